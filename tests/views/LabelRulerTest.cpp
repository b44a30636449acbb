// The corner label's glyph and letter positions and colours, and the rulers' tick steps and marker.
#include "views/RecordingView.h"
#include "views/ViewTestSupport.h"

#include "foundation/FontLookupTable.h"
#include "foundation/ValueAxis.h"
#include "views/LabelWnd.h"
#include "views/ProjView.h"
#include "views/RulerWnd.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <utility>

using namespace fxtest;

namespace {

// A view whose screen axes the test chooses.
class CAxesView : public CRecordingView
{
public:
    CAxesView(int h, int hs, int v, int vs) : CRecordingView(nullptr, true), m_axes{h, v}, m_signs{hs, vs} {}
    int32_t GetModelAxis(int32_t screenAxis) const override { return m_axes[screenAxis]; }
    int32_t GetScreenSign(int32_t screenAxis) const override { return m_signs[screenAxis]; }

private:
    int m_axes[2];
    int m_signs[2];
};

TEST(LabelWnd, GlyphAndLettersGoToTheOriginCorner)
{
    struct TCase
    {
        bool hNeg, vNeg;
        int index;
        QPoint glyph, hLetter, vLetter;
    };
    const TCase cases[] = {
        {false, false, 0, {1, 9}, {12, 12}, {1, 1}},
        {true, false, 1, {8, 9}, {1, 12}, {12, 1}},
        {false, true, 2, {1, 1}, {12, 1}, {1, 12}},
        {true, true, 3, {8, 1}, {1, 1}, {12, 12}},
    };
    for (const TCase& c : cases)
    {
        const TLabelLayout layout = CLabelWnd::Layout(21, 21, c.hNeg, c.vNeg);
        EXPECT_EQ(layout.glyphIndex, c.index);
        EXPECT_EQ(layout.glyph, c.glyph) << c.index;
        EXPECT_EQ(layout.horizontalLetter, c.hLetter) << c.index;
        EXPECT_EQ(layout.verticalLetter, c.vLetter) << c.index;
    }
}

TEST(LabelWnd, PaintsTheLettersWhereTheLayoutPutsThem)
{
    // "XY - Rear": x runs to the left, so the horizontal letter X sits at the left.
    CAxesView view(0, -1, 1, 1);
    CLabelWnd* label = view.GetLabelWnd();
    const QImage shot = label->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(21, 21));
    const TLabelLayout layout = CLabelWnd::Layout(21, 21, true, false);
    auto inkAt = [&](QPoint p) { return QColor(shot.pixel(p)) == QColor(Qt::black); };
    // X has ink at its corners, Y none at its bottom-left.
    EXPECT_TRUE(inkAt(layout.horizontalLetter));
    EXPECT_TRUE(inkAt(layout.horizontalLetter + QPoint(0, 6)));
    EXPECT_TRUE(inkAt(layout.verticalLetter));
    EXPECT_FALSE(inkAt(layout.verticalLetter + QPoint(0, 6)));
    // The corner glyph's origin is at its bottom-right for this index.
    EXPECT_TRUE(inkAt(layout.glyph + QPoint(9, 9)));
    EXPECT_EQ(QColor(shot.pixel(5, 3)), QColor(0, 192, 191)); // a standalone view counts as active, unfocused
}

TEST(RulerWnd, TickStepsFollowTheLength)
{
    CRulerWnd horizontal(CRulerWnd::kHorizontal, nullptr, nullptr);
    horizontal.resize(400, 16);
    horizontal.SetRange(-100, 100, false);
    EXPECT_EQ(horizontal.GetTickStep(), 5.0);
    EXPECT_EQ(horizontal.GetTicksPerLabel(), 10);
    horizontal.resize(1000, 16);
    horizontal.SetRange(-100, 100, false);
    EXPECT_EQ(horizontal.GetTickStep(), 1.0);
    CRulerWnd vertical(CRulerWnd::kVertical, nullptr, nullptr);
    vertical.resize(16, 400);
    vertical.SetRange(100, -100, false);
    EXPECT_EQ(vertical.GetTickStep(), 5.0);
}

TEST(RulerWnd, TheVerticalRulersLabelsReadUpwardsWithinItsWidth)
{
    // The program's font for the vertical ruler: 9 pixels high, meant for text turned upwards.
    struct TFonts : IFontLookupTable
    {
        TFonts() { font.setPixelSize(9); }
        const QFont* GetFont(int32_t index) const override { return index == 2 ? &font : nullptr; }
        QFont font{QStringLiteral("Arial")};
    } fonts;
    // A plan of the default 9 m room in millimetres: labels of four and five digits.
    for (const auto& [start, end] : {std::pair{0.0, 9144.0}, std::pair{-12000.0, 3000.0}}) {
        SCOPED_TRACE(start);
        CRulerWnd ruler(CRulerWnd::kVertical, &fonts, nullptr);
        ruler.resize(CProjView::kLabelSize, 400);
        ruler.SetRange(end, start, false);
        TAxisStyle style = ruler.GetStyle();
        style.font = fonts.font;
        const TAxisPlan plan = PlanAxis(Qt::Vertical, ruler.height() - 1, 0, ruler.width() - 1, end, start,
                                        ruler.GetTickStep(), ruler.GetTicksPerLabel(), style);
        ASSERT_GT(plan.tickLabels.size(), 2u);
        for (const TAxisLabel& label : plan.tickLabels) {
            SCOPED_TRACE(label.text.toStdString());
            EXPECT_GE(label.rect.left(), 0);
            EXPECT_LE(label.rect.right(), ruler.width() - 1);
            // Turned: the text runs along the ruler, its height across it.
            EXPECT_EQ(label.rect.width(), QFontMetrics(fonts.font).height());
            EXPECT_EQ(label.rect.height(), QFontMetrics(fonts.font).horizontalAdvance(label.text));
        }
    }
}

TEST(RulerWnd, MarkerInvertsOneLineAndNegativeDrawsNone)
{
    CRulerWnd ruler(CRulerWnd::kHorizontal, nullptr, nullptr);
    ruler.resize(200, 16);
    ruler.SetRange(0, 10, false);
    const QImage plain = ruler.Render();
    ruler.SetMarker(-5);
    EXPECT_EQ(ruler.Render(), plain);
    ruler.SetMarker(50);
    ruler.SetMarker(50);
    const QImage marked = ruler.Render();
    for (int x = 0; x < 200; ++x)
    {
        if (x == 50) {
            EXPECT_NE(marked.pixel(x, 2), plain.pixel(x, 2));
        } else {
            EXPECT_EQ(marked.pixel(x, 2), plain.pixel(x, 2)) << x;
        }
    }
}

} // namespace
