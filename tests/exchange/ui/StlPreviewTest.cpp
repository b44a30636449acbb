// The import window's 3-D preview on a real X server (Mesa): what it draws, by its pixels, and
// what its picks and the select tool choose.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "exchange/StlFixtures.h"
#include "exchange/ui/3DViewStl.h"
#include "exchange/ui/ExchangeUiTestSupport.h"
#include "exchange/ui/StlImportWnd.h"
#include "model/services/ServiceSlot.h"
#include "platform/CommandIds.h"
#include "views/ViewTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads coloured boxes into a shown import window, looks at them straight down the z axis and
// checks the preview by reading pixels, picking and sending mouse and key events. Model points are
// turned into pixels by the preview's own projection, and those same pixels serve for colours and
// clicks. The window must be exposed before a frame can be grabbed, and the camera set before a
// point is projected.
constexpr uint32_t kRed = 0x0000FF;   // 0x00BBGGRR
constexpr uint32_t kGreen = 0x00FF00;

// Unlike the fixture for the window tests this one has no document, as nothing is imported into a
// model here. No destructor is needed: the members go in reverse order, the window first.
class StlPreviewTest : public ::testing::Test
{
protected:
    StlPreviewTest()
    {
        window = std::make_unique<CStlImportWnd>();
        window->resize(800, 600);
        window->show();
        // Grabbing needs a window that is really on the screen, so the constructor waits up to
        // five seconds. The first frame is then drawn once, before any test relies on it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
        Preview().GrabFrame();
    }

    C3DViewStl& Preview() const { return *window->GetPreview(); }
    // Solids from boxes (lo, hi) in file units, each with its colour.
    void Load(const std::vector<std::pair<TPoint3d, TPoint3d>>& boxes, const std::vector<uint32_t>& colours)
    {
        QStringList paths;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QString path = folder.filePath(QStringLiteral("solid%1.stl").arg(i));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The file object ends with each pass of the loop, so all files are closed before the
            // window reads them.
            file.write(BinaryStl(AxisBox(boxes[i].first, boxes[i].second)));
            paths << path;
        }
        window->LoadStlFiles(paths);
        // Colour i belongs to object i + 1, since entry 0 is the assembly.
        for (size_t i = 0; i < colours.size(); ++i)
            Object(static_cast<int>(i) + 1).m_color = colours[i];
        // Straight down the z axis: the viewer is above, nearer the higher z.
        Preview().GetCamera().SetRotation(TRotation());
        // The projection still belongs to the old camera until it is refreshed, and PixelOf would
        // give wrong places. The frame grabbed next draws the new view.
        Preview().RefreshProjection();
        Preview().GrabFrame();
    }
    CStlObject& Object(int index) const { return *window->GetObjects()[static_cast<size_t>(index)]; }
    QPoint PixelOf(const TPoint3d& model) const
    {
        // The projected z is a depth and is dropped here; the pick test compares it directly.
        const TPoint3d p = Preview().ProjectToClient(model);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    QColor ColourAt(const TPoint3d& model)
    {
        const QImage frame = Preview().GrabFrame();
        // The image is in device pixels while PixelOf gives logical ones. At a ratio of 2 the
        // point (100, 50) is read at (200, 100).
        const qreal ratio = frame.devicePixelRatio();
        const QPoint p = PixelOf(model);
        return frame.pixelColor(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio));
    }
    void Click(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Press and release at the same place make a click; with moves in between it would be a
        // rubber band.
        fxtest::Press(Preview(), at, Qt::LeftButton, modifiers);
        fxtest::Release(Preview(), at, Qt::LeftButton, modifiers);
    }
    std::vector<const CStlObject*> Selected() const
    {
        std::vector<const CStlObject*> selected;
        // Follows the order of the window's list, not the order of the clicks, so expected lists
        // name the assembly first.
        for (const auto& object : window->GetObjects())
            if (window->IsSelected(*object))
                selected.push_back(object.get());
        return selected;
    }

    fxtest::CDialogTestApp app;
    fxtest::CProgressRecorder progress;
    TServiceScope<IProgressRunner> progressScope{&progress};
    CTestPrompt prompt;
    QTemporaryDir folder;
    std::unique_ptr<CStlImportWnd> window;
};

bool IsReddish(const QColor& c)
{
    // Compares the channels with each other, because lighting changes the brightness. (120, 40,
    // 40) passes, since 120 is above 60 and above 80; grey (200, 200, 200) fails, and so does a
    // very dark (50, 0, 0).
    return c.red() > 60 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

TEST_F(StlPreviewTest, SolidsAreLitInTheirColoursAndWireframesLeaveTheirFacesOpen)
{
    Load({{{0, 0, 0}, {10, 10, 10}}}, {kRed});
    // The middle of the upper face, away from the box's edges, so a wireframe leaves the
    // background visible there.
    const TPoint3d top{5, 5, 10};
    ASSERT_TRUE(Preview().HasGLContext());
    EXPECT_TRUE(IsReddish(ColourAt(top))) << ColourAt(top).name().toStdString();
    Preview().SetDisplayMode(C3DViewStl::kWireframe);
    const uint32_t bg = app.GetColor(0);
    // The colour is unpacked from the low byte up: red, green, blue.
    EXPECT_EQ(ColourAt(top), QColor(bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF));
    // Hidden solids are not drawn.
    Preview().SetDisplayMode(C3DViewStl::kSolid);
    window->SetObjectShown(Object(1), false);
    EXPECT_FALSE(IsReddish(ColourAt(top)));
}

TEST_F(StlPreviewTest, APickFindsTheNearerOfTwoSolidsAndNeverAHiddenOne)
{
    // The small red box floats above a wider green one, so looking down both lie under the centre
    // but only the green one under the corner.
    Load({{{0, 0, 20}, {10, 10, 30}}, {{-10, -10, 0}, {20, 20, 10}}}, {kRed, kGreen});
    const QPoint centre = PixelOf({5, 5, 30});
    // A smaller depth is nearer to the viewer. If the camera looked from the other side, the picks
    // below would prove the opposite.
    ASSERT_LT(Preview().ProjectToClient({5, 5, 30}).z, Preview().ProjectToClient({5, 5, 10}).z);
    EXPECT_EQ(Preview().PickAt(centre), &Object(1));
    window->SetObjectShown(Object(1), false);
    // With the red box hidden the same pixel reaches the green one behind it: a hidden solid does
    // not block the pick.
    EXPECT_EQ(Preview().PickAt(centre), &Object(2));
    EXPECT_EQ(Preview().PickAt(PixelOf({15, 15, 10})), &Object(2));
}

TEST_F(StlPreviewTest, ClicksSelectCtrlAddsEmptySpaceClearsAndTheAssemblysBoxSelectsTheAssembly)
{
    Load({{{0, 0, 0}, {10, 10, 10}}, {{20, 0, 0}, {30, 10, 10}}}, {kRed, kGreen});
    // Compared again after the clicks, to show that picking leaves this size as it found it.
    const int buffer = C3DViewStl::GetPointBufferSize();
    Click(PixelOf({5, 5, 10}));
    EXPECT_EQ(Selected(), (std::vector<const CStlObject*>{&Object(1)}));
    Click(PixelOf({25, 5, 10}), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<const CStlObject*>{&Object(1), &Object(2)}));
    // Empty space inside the assembly's box: nothing is selected, also with Ctrl held.
    Click(PixelOf({15, 5, 10}), Qt::ControlModifier);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(C3DViewStl::GetPointBufferSize(), buffer);
    // The assembly's wire box between the two solids.
    Click(PixelOf({15, 0, 10}));
    // The point lies on an edge of the union box, which runs from x = 0 to 30 at y = 0 and z = 10,
    // in the gap between the solids at 10 and 20.
    EXPECT_EQ(Selected(), (std::vector<const CStlObject*>{&window->GetAssembly()}));
    // Ctrl and a double click hide the solid under the cursor.
    const QPoint second = PixelOf({25, 5, 10});
    fxtest::SendMouse(Preview().GetCanvas(), QEvent::MouseButtonDblClick, second, Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    EXPECT_EQ(Object(2).m_shown, 0);
}

TEST_F(StlPreviewTest, ARubberBandSelectsWhatItCoversAndOneWithoutWidthNothing)
{
    Load({{{0, 0, 0}, {10, 10, 10}}, {{20, 0, 0}, {30, 10, 10}}}, {kRed, kGreen});
    // Two units beyond the union box on each side, so the band covers the assembly's own box as
    // well as both solids.
    const QPoint from = PixelOf({-2, -2, 10}), to = PixelOf({32, 12, 10});
    fxtest::Press(Preview(), from);
    fxtest::MoveHeld(Preview(), (from + to) / 2);
    fxtest::MoveHeld(Preview(), to);
    fxtest::Release(Preview(), to);
    EXPECT_EQ(Selected(), (std::vector<const CStlObject*>{&window->GetAssembly(), &Object(1), &Object(2)}));

    window->SelectObject(nullptr, false);
    // Both ends have x = 5, so the band has no width although it runs right across the first
    // solid.
    const QPoint top = PixelOf({5, -2, 10}), bottom = PixelOf({5, 12, 10});
    fxtest::Press(Preview(), top);
    fxtest::MoveHeld(Preview(), bottom);
    fxtest::Release(Preview(), bottom);
    // The press itself picked empty space; a band without width adds nothing.
    EXPECT_TRUE(Selected().empty());
}

TEST_F(StlPreviewTest, KeysSwitchToolsAndDisplayAndSpaceRotatesWhileHeld)
{
    Load({{{0, 0, 0}, {10, 10, 10}}}, {kRed});
    C3DViewStl& view = Preview();
    fxtest::SendKey(view, Qt::Key_Z, true);
    EXPECT_EQ(view.GetTool(), C3DViewStl::kToolZoom);
    EXPECT_TRUE(window->GetCommandAction(ID_STL_ZOOM_TOOL)->isChecked());
    fxtest::SendKey(view, Qt::Key_Space, true);
    EXPECT_EQ(view.GetTool(), C3DViewStl::kToolRotate);
    fxtest::SendKey(view, Qt::Key_Space, true, Qt::NoModifier, true); // a repeat changes nothing
    EXPECT_EQ(view.GetTool(), C3DViewStl::kToolRotate);
    // Releasing the key brings back the tool used before it went down. Had the repeat stored the
    // current tool again, the view would stay in rotation instead of returning to zoom.
    fxtest::SendKey(view, Qt::Key_Space, false);
    EXPECT_EQ(view.GetTool(), C3DViewStl::kToolZoom);
    fxtest::SendKey(view, Qt::Key_F7, true);
    EXPECT_EQ(view.GetDisplayMode(), C3DViewStl::kWireframe);
    EXPECT_TRUE(window->GetCommandAction(ID_STL_WIREFRAME)->isChecked());
    fxtest::SendKey(view, Qt::Key_S, true);
    EXPECT_EQ(view.GetTool(), C3DViewStl::kToolSelect);
}

} // namespace
