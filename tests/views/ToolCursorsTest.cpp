// The view tools' own cursors: one picture per tool, their hot spots, and the cursor each 3-D
// tool shows.
#include "views/ViewTestSupport.h"

#include "document/DocViewState.h"
#include "views/3DView.h"
#include "views/2DView.h"
#include "views/ToolCursors.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <vector>

using namespace fxtest;

namespace {

// The first test compares the picture of each id here with those before it, so a picture used for
// two ids fails.
const int kToolCursorIds[] = {125, 141, 142, 305, 306, 307, 329};

TEST(ToolCursors, EachToolHasAPictureOfItsOwn)
{
    std::vector<QImage> images;
    for (int id : kToolCursorIds)
    {
        const std::optional<QCursor> cursor = ToolCursorOf(id);
        ASSERT_TRUE(cursor) << id;
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor) << id;
        // QImage's comparison also looks at the format, so all pictures are brought to one format
        // before they are compared.
        const QImage image = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << id;
        int opaque = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor c = image.pixelColor(x, y);
                // Each condition adds 0 or 1: opaque counts pixels that are more than half
                // visible, and dark counts those among them that are nearly black. Out of 1024
                // pixels, fewer than 512 may be opaque.
                opaque += c.alpha() > 128;
                dark += c.alpha() > 128 && c.value() < 64;
            }
        // Something to see, in black lines with room left around them.
        EXPECT_GT(dark, 20) << id;
        EXPECT_LT(opaque, 32 * 32 / 2) << id;
        const QPoint hot = cursor->hotSpot();
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(hot)) << id;
        for (const QImage& other : images) {
            EXPECT_NE(image, other) << id;
        }
        images.push_back(image);
    }
    // An id without a picture gives an empty optional and not a default cursor.
    EXPECT_FALSE(ToolCursorOf(0));
    EXPECT_FALSE(ToolCursorOf(118));
}

TEST(ToolCursors, TheThreeDToolsShowTheirCursors)
{
    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
    C3DView view(false, &doc);
    view.resize(200, 200);
    // Id 0 stands for a tool without a cursor of its own, for which GetToolCursor must return
    // nothing.
    const struct
    {
        int mode, id;
    } cases[] = {{CDocViewState::kSelect, 0},       {CDocViewState::kZoom, 125}, {CDocViewState::kPanRotate, 141},
                 {CDocViewState::kPaint, 307},       {CDocViewState::kRotateTexture, 305},
                 {CDocViewState::kPick, 306}};
    for (const auto& c : cases)
    {
        doc.GetViewState().SetMouseMode(c.mode);
        // The mode is set on the document's view state; the view takes up the matching tool in
        // this call, so it has to come second.
        view.SelectTool();
        EXPECT_EQ(view.GetToolCursorId(), c.id) << c.mode;
        const std::optional<QCursor> cursor = view.GetToolCursor(QPoint(10, 10));
        EXPECT_EQ(cursor.has_value(), c.id != 0) << c.mode;
        if (cursor)
        {
            // Equal cache keys mean both cursors share the same pixmap data, not just pictures
            // that look alike.
            EXPECT_EQ(cursor->pixmap().cacheKey(), ToolCursorOf(c.id)->pixmap().cacheKey()) << c.mode;
        }
    }
    // Turning: the held picture while the button is down.
    doc.GetViewState().SetMouseMode(CDocViewState::kPanRotate);
    view.SelectTool();
    Press(view, QPoint(50, 50));
    // The id goes from 141 to 142 on the press and back to 141 on the release.
    EXPECT_EQ(view.GetToolCursorId(), 142);
    Release(view, QPoint(50, 50));
    EXPECT_EQ(view.GetToolCursorId(), 141);
}

TEST(ToolCursors, ThePlanViewsShareTheZoomAndTurnCursors)
{
    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
    auto view = MakePlanView(doc, 0);
    doc.GetViewState().SetMouseMode(CDocViewState::kZoom);
    const std::optional<QCursor> cursor = view->GetToolCursor(QPoint(100, 100));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->pixmap().cacheKey(), ToolCursorOf(125)->pixmap().cacheKey());
}

} // namespace
