// The traces of a layered board's imported layer in the 3-D view, by their pixels under Mesa:
// drawn on the board's top face in the trace colour, also when a self-drawn precise outline
// stands for the board's body, and gone when the layer's traces are hidden.
#include "views/gl/ThreeDViewFixture.h"

#include "boards/NewPcbObj.h"
#include "boards/ui/BoardLayerPainter.h"
#include "parametric/ImportObj.h"

#include <QtGui/QImage>

#include "common/BuiltInUnits.h"
#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class BoardTracesGLTest : public ThreeDViewTest
{
protected:
    BoardTracesGLTest()
    {
        board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        NodeFrame frame;
        frame.translation = {3, 3, 3};
        board->SetFrame(frame);
        board->GetBoardGroup()->SetSize(4, 4, 0.2);
        layer = board->GetLayer(0);
        layer->kind = CNewPcbLayer::kImported;
        // Half a unit wide across the board at y = 1.
        layer->AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(0.0f, 1.0f, 4.0f, 1.0f, 2.0f));
        Interior()->AddChild(board);
    }
    // The picture straight down the z axis.
    QImage TopDown()
    {
        Changed();
        view = MakeView();
        view->GetCamera().SetRotation(TRotation());
        view->RefreshProjection();
        return view->GrabFrame();
    }
    // The client pixel of a point of the board's own frame.
    QPoint Pixel(double x, double y, double z) { return PixelOf(*view, {3 + x, 3 + y, 3 + z}); }

    fx::RefPtr<CNewPcbObj> board;
    CNewPcbLayer* layer = nullptr;
    CBoardLayerPainter painter;
    TServiceScope<IBoardLayerPainter> installed{&painter};
    std::unique_ptr<C3DView> view;
};

} // namespace

TEST_F(BoardTracesGLTest, ATraceShowsOnTheTopFaceUnlessItsLayerIsHidden)
{
    const QImage shown = TopDown();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(Pixel(2, 1, 0.2)), QColor(CBoardLayerPainter::kTraceColour));
    EXPECT_EQ(shown.pixelColor(Pixel(2, 1.2, 0.2)), QColor(CBoardLayerPainter::kTraceColour));
    const QColor body = shown.pixelColor(Pixel(2, 3, 0.2));
    EXPECT_NE(body, QColor(CBoardLayerPainter::kTraceColour));

    layer->tracesShown = 0;
    const QImage hidden = TopDown();
    EXPECT_EQ(hidden.pixelColor(Pixel(2, 1, 0.2)), hidden.pixelColor(Pixel(2, 3, 0.2)));
    EXPECT_EQ(hidden.pixelColor(Pixel(2, 3, 0.2)), body);
}

TEST_F(BoardTracesGLTest, ATraceShowsOnAPreciseOutlineStandingForTheBody)
{
    // The outline's solid in the body's place, as the IDF import leaves it.
    TStlSolid slab = AxisBoxSolid({4, 4, 0.2});
    slab.color = 0x00E0A040;
    auto* outline = new CImportObj;
    outline->SetName(QStringLiteral("Board outline"));
    outline->SetStlGeometry(&slab, 0, 0, 0, BuiltInUnits(), 2, false);
    board->GetBoardGroup()->ReplaceChild(0, outline);
    const QImage image = TopDown();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(Pixel(1, 1, 0.2)), QColor(CBoardLayerPainter::kTraceColour));
    const QColor face = image.pixelColor(Pixel(1, 3, 0.2));
    EXPECT_NE(face, QColor(CBoardLayerPainter::kTraceColour));
    EXPECT_NE(face, Background());
}
