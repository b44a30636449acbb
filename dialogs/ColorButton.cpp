/*
 * Draws a push button made of a colour swatch and three dots, and opens the colour dialog when
 * clicked. An accepted pick is stored, repainted and then reported to the sink, while SetColor
 * changes the colour silently. Buttons without a table of their own share one set of custom
 * colours.
 */
#include "dialogs/ColorButton.h"

#include "foundation/ColorRef.h"
#include "foundation/Frame3D.h"
#include "foundation/ui/ColorDlg.h"
#include "platform/Prompt.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>

namespace {

uint32_t g_builtInCustomColors[CColorDlg::kCustomColorCount] = {
    0x606060, 0x606000, 0x80A0A0, 0xC0A070, 0xE9C227, 0xE46DBE, 0xA2DB09, 0x45AF55,
    0x486FC8, 0x2EC1E7, 0xC7F8F7, 0xF2AECE, 0x82915B, 0x6AFBC1, 0xFBF0DB, 0xE0F0F0};

// A one-pixel frame in one colour.
void FrameRect(QPainter& painter, const TRect& r, const QColor& color)
{
    const TFrameColors colors{color, color, color, color};
    DrawFrame3D(painter, r, FRAME_SOLID, 1, &colors);
}

} // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent), m_customColors(g_builtInCustomColors)
{
    QObject::connect(this, &QPushButton::clicked, this, [this] { PickColor(); });
}

uint32_t* CColorButton::GetBuiltInCustomColors()
{
    return g_builtInCustomColors;
}

// The pointer is kept, not the colours, so the caller's array must outlive its use here and hold
// CColorDlg::kCustomColorCount entries. Null goes back to the shared table.
void CColorButton::SetCustomColors(uint32_t* colors)
{
    m_customColors = colors ? colors : g_builtInCustomColors;
}

void CColorButton::SetColor(uint32_t color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void CColorButton::PickColor()
{
    CColorDlg dialog(m_color, m_customColors, this);
    if (dialog.DoModal() != IDOK)
        return; // a cancelled pick is no click
    // The colour is stored before the sink is called, so a handler that asks the button gets the
    // new one. Accepting the same colour still notifies.
    m_color = dialog.GetColor();
    update();
    if (m_sink)
        m_sink(BN_CLICKED);
}

// Paints from the outside in, with r shrinking to what is left. The insets add up to 4 pixels a
// side in each state, for example 1 + 2 + 1 when focused and 2 + 2 when not, so the content does
// not jump as the focus changes.
void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const TFrameColors edge{pal.color(QPalette::Light), pal.color(QPalette::Dark), pal.color(QPalette::Button),
                            pal.color(QPalette::Shadow)};
    const bool focused = hasFocus();
    const bool pressed = isDown();
    TRect r = TRect::FromQRect(rect());
    if (focused) {
        FrameRect(painter, r, pal.color(QPalette::Shadow));
        r = r.Deflated(1);
    }
    if (pressed) {
        FrameRect(painter, r, pal.color(QPalette::Dark));
        r = r.Deflated(1);
        FrameRect(painter, r, pal.color(QPalette::Button));
        r = r.Deflated(1);
    } else {
        DrawFrame3D(painter, r, FRAME_BUTTON_RAISED, 0, &edge);
        r = r.Deflated(2);
    }
    painter.fillRect(r.ToQRect(), pal.color(QPalette::Button));
    r = r.Deflated(focused ? 1 : 2);
    if (pressed)
        r = r.Offset(1, 1);

    const QString dots = QStringLiteral("...");
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(dots);
    const int h = metrics.height();
    // The dots sit centred in a strip w + 8 wide at the right. With w = 9 the strip is 17 wide and
    // the text starts 13 from the edge, leaving 4 on each side.
    const QRect dotsRect(r.right - (2 * w + 8) / 2, r.top, w, h);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (isEnabled()) {
        painter.setPen(pal.color(QPalette::ButtonText));
        painter.drawText(dotsRect, flags, dots);
    } else {
        // The embossed look of disabled text.
        painter.setPen(pal.color(QPalette::Light));
        // The light copy goes first, one pixel down and right, so that the dark text lies over it.
        painter.drawText(dotsRect.translated(1, 1), flags, dots);
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawText(dotsRect, flags, dots);
    }
    if (focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(r.right - (w + 8) + 2, r.top, w + 8 - 4, r.Height());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    // The strip is cut off just now because the dots and the focus frame measure from the old
    // right edge; the rest is the swatch.
    r.right -= w + 8;
    FrameRect(painter, r, pal.color(QPalette::Dark));
    r = r.Deflated(1);
    // A disabled button shows an empty frame instead of its colour.
    if (isEnabled())
        painter.fillRect(r.ToQRect(), QColorFromColorRef(m_color));
}
