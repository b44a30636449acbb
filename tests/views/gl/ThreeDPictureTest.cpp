// Off-screen pictures of the 3-D view: the reduction of large prints, the frame, the 250 x 250
// PCX picture read back by ImageMagick and by our decoder, and the project's thumbnail.
#include "views/gl/ThreeDViewFixture.h"

#include "views/3DPictureSlot.h"
#include "views/Pcx.h"
#include "views/ViewUndoQueue.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

TEST(ThreeDPicture, LargeTargetsAreReducedBelowTheByteLimit)
{
    EXPECT_EQ(C3DView::ReductionFactor(4800, 3200), 3);
    EXPECT_EQ(C3DView::ReductionFactor(1600, 1600), 1);
    EXPECT_EQ(C3DView::ReductionFactor(1601, 1600), 2);
    EXPECT_EQ(C3DView::ReductionFactor(0, 0), 1);
}

TEST_F(ThreeDViewTest, RenderToDCDrawsTheSceneAndFramesItEvenForAViewNeverShown)
{
    AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    C3DView hidden(false, &doc);
    ASSERT_FALSE(hidden.HasGLContext());
    QImage page(400, 300, QImage::Format_RGB888);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        hidden.RenderToDC(painter, QRect(50, 50, 200, 100), 0.26, 0.26);
    }
    EXPECT_EQ(page.pixelColor(50, 100), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(150, 50), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(20, 20), QColor(Qt::white));
    // The scene's background inside the frame: the picture was drawn.
    EXPECT_EQ(page.pixelColor(60, 60), Background());
    EXPECT_FALSE(hidden.HasGLContext());
}

// A block high in the room stands in the upper half of the off-screen picture, as it does on the
// screen, and not in the lower half.
TEST_F(ThreeDViewTest, APictureShowsTheSceneTheRightWayUp)
{
    AddComp(Interior(), kKindSBL, "high", {4, 7, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const QPoint high = PixelOf(*view, {5, 8, 6});
    ASSERT_LT(high.y(), 150);
    const QPoint mirrored(high.x(), 299 - high.y());
    const QImage screen = view->GrabFrame();
    ASSERT_NE(screen.pixelColor(high), Background());
    ASSERT_EQ(screen.pixelColor(mirrored), Background());

    QImage page(300, 300, QImage::Format_RGB888);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view->RenderToDC(painter, QRect(0, 0, 300, 300), 0.26, 0.26);
    }
    EXPECT_NE(page.pixelColor(high), Background());
    EXPECT_EQ(page.pixelColor(mirrored), Background());
}

TEST_F(ThreeDViewTest, ThePictureIsA250SquarePcxWithWhiteMarginsAndNoGadgets)
{
    AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.pcx"));
    view->SavePicture(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const QImage picture = DecodePcx(file.readAll(), &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    ASSERT_EQ(picture.size(), QSize(250, 250));
    for (QPoint corner : {QPoint(2, 2), QPoint(247, 2), QPoint(2, 247), QPoint(247, 247)}) {
        EXPECT_EQ(picture.pixelColor(corner), QColor(Qt::white));
    }
    // No frame at the picture's edge and no triad in its bottom-left corner: background there.
    EXPECT_EQ(picture.pixelColor(10, 125), Background());
    EXPECT_EQ(picture.pixelColor(20, 230), Background());
    EXPECT_EQ(picture.pixelColor(20, 20), Background());

    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    // A raw PPM carries no gamma or colour profile to be applied on the way back.
    const QString ppm = dir.filePath(QStringLiteral("picture.ppm"));
    ASSERT_EQ(QProcess::execute(convert, {path, ppm}), 0);
    QImage read(ppm);
    ASSERT_EQ(read.size(), QSize(250, 250));
    read = read.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(read, picture);
}

TEST_F(ThreeDViewTest, ASavedProjectCarriesThePictureAsItsThumbnail)
{
    AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    C3DPictureSlot slot([&view](CFernixDoc&) { return view.get(); });
    TServiceScope<IProjectThumbnail> scope(&slot);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("thumb.hqd"));
    ASSERT_TRUE(doc.OnSaveDocument(project));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage picture = view->RenderPicture();
    const QByteArray pcx = EncodePcx(picture);
    EXPECT_TRUE(bytes.contains(pcx.left(128))) << "no PCX header in the project";
}

TEST_F(ThreeDViewTest, TheSolverPictureIsTakenInTheStandardViewAndTheCameraComesBack)
{
    AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    AddComp(Interior(), kKindSBL, "post", {1, 1, 1}, {1, 6, 1});
    Changed();
    auto view = MakeView();
    // What the standard view shows, from a view of its own.
    auto standard = MakeView();
    standard->ResetCamera();
    standard->SetStandardView();
    const QImage expected = standard->RenderPicture();
    // The user has turned and zoomed the model.
    view->GetCamera().SetRotation(TRotation().Then(0.9, {0, 1, 0}));
    ASSERT_TRUE(view->GetCamera().ZoomByKey(Qt::Key_Up, true, false, QRect(0, 0, 300, 300)));
    ASSERT_NE(view->RenderPicture(), expected) << "the turned view would pass for the standard one";
    CViewUndoState before;
    view->SaveViewState(&before);

    C3DPictureSlot slot([&view](CFernixDoc&) { return view.get(); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.dat"));
    slot.SaveViewPicture(doc, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), EncodePcx(expected));

    CViewUndoState after;
    view->SaveViewState(&after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after.matrix[i], before.matrix[i]) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after.rotation[i], before.rotation[i]) << i;
        EXPECT_EQ(after.windowBox1[i], before.windowBox1[i]) << i;
    }
    EXPECT_EQ(after.zoom, before.zoom);
    EXPECT_EQ(after.scrollPosition3D[0], before.scrollPosition3D[0]);
    EXPECT_EQ(after.scrollPosition3D[1], before.scrollPosition3D[1]);
}

} // namespace
