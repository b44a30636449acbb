// Where a tool window opens beside its owner when it has no placement of its own, and the label
// that cuts a long line with an ellipsis and keeps it whole in its tooltip.
#include "foundation/ui/ElidedLabel.h"
#include "foundation/ui/WindowPlacement.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// The window goes right of the frame if it fits on the screen there, else below it, else into the
// lower right corner of the work area. Its top never lies above the work area's top, even if the
// window then runs off the bottom of the screen.
TEST(PlaceBesideWorkArea, RightOfTheOwnerElseBelowItElseOverTheWorkAreasCornerBelowTheBars)
{
    struct TCase
    {
        const char* what;
        QRect frame, workArea;
        QSize size;
        QRect screen, expected;
    };
    const QRect screen(0, 0, 1920, 1080);
    // Room below: the frame ends at x 1800, and 1800 + 500 passes 1920, but 500 + 500 fits in
    // 1080. So y is 500, and x is the work area's right end less the width, 1790 - 500 = 1290.
    // Lower work area: its end less the height gives 530 - 500 = 30, which is raised to its top,
    // 130.
    const TCase cases[] = {
        {"room on the right", {0, 0, 1200, 800}, {10, 120, 1180, 640}, {500, 500}, screen, {1200, 120, 500, 500}},
        {"room below only", {100, 0, 1700, 500}, {110, 110, 1680, 360}, {500, 500}, screen, {1290, 500, 500, 500}},
        {"a maximised owner", {0, 0, 1920, 1080}, {0, 130, 1920, 900}, {500, 500}, screen, {1420, 530, 500, 500}},
        {"a work area lower than the window", {0, 0, 1920, 600}, {0, 130, 1920, 400}, {500, 500}, {0, 0, 1920, 600},
         {1420, 130, 500, 500}},
        {"a screen that starts left of 0", {-1600, 0, 1600, 1000}, {-1590, 120, 1580, 800}, {500, 500},
         {-1600, 0, 1600, 1000}, {-510, 420, 500, 500}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = PlaceBesideWorkArea(c.frame, c.workArea, c.size, c.screen);
        EXPECT_EQ(placed, c.expected);
        EXPECT_GE(placed.top(), c.workArea.top()) << "over the owner's menus and toolbars";
    }
}

TEST(ElidedLabel, ShowsWhatItsWidthHoldsWithAnEllipsisAndKeepsTheWholeText)
{
    const QString line = QStringLiteral("Physics (stand-in solver): computed heat conduction in solids and fluids at "
                                        "rest; left out: air flow, convection, radiation");
    CElidedLabel label;
    label.SetFullText(line);
    EXPECT_EQ(label.text(), line);
    EXPECT_EQ(label.toolTip(), line);
    const QFontMetrics metrics(label.font());
    // A third of the line's width forces a cut, and the height still holds one full line.
    label.resize(metrics.horizontalAdvance(line) / 3, metrics.height() + 4);
    const QString shown = label.ShownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), label.width());
    EXPECT_LT(label.minimumSizeHint().width(), label.width()) << "a layout may make it narrower";
    // What it paints is the shortened line, not the whole one cut at the edge.
    QLabel plain;
    plain.setText(shown);
    plain.resize(label.size());
    // Both images are brought to one pixel format, so that the comparison sees the pixels alone.
    EXPECT_EQ(label.grab().toImage().convertToFormat(QImage::Format_RGB32),
              plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
    // Widening must bring the whole line back, so the shortening has to start from the full text
    // and not from what was shown last.
    label.resize(metrics.horizontalAdvance(line) + 10, label.height());
    EXPECT_EQ(label.ShownText(), line);
}

} // namespace
