/*
 * Paints a push button by hand from a few look flags and keeps its own checked, hover and
 * arrow-press state. SetStyle and SetButtonType turn a number into flags, the mouse handlers keep
 * the state current and ask for a repaint, and paintEvent reads both. Painting starts with
 * background and frame, then goes from left to right: image, box and text each begin where the
 * part before them ended. The mark is separate from QAbstractButton's own checked state, so
 * isChecked does not report it.
 */
#include "dialogs/FooButton.h"

#include "foundation/ColorRef.h"
#include "foundation/ui/ModalRunner.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

// The hyperlink's text colour (0xE00000 as 0x00BBGGRR).
const QColor kHyperlinkColor(0, 0, 0xE0);

} // namespace

FooButton::FooButton(QWidget* parent) : QPushButton(parent), m_textColor(palette().color(QPalette::ButtonText))
{
    // Without tracking, Qt sends moves just while a mouse button is held, and mouseMoveEvent could
    // not notice the pointer arriving.
    setMouseTracking(true);
    SetStyle(kTextCentred);
}

void FooButton::SetImage(const QImage& image, uint32_t transparent)
{
    m_image = image;
    m_transparent = transparent;
    update();
}

void FooButton::SetStyle(int style)
{
    // The flags are cleared before the range check, so a style such as 4 hides the text while
    // GetStyle still answers the earlier one.
    m_bTextShown = false;
    m_bTextCentred = false;
    m_bTextMultiLine = false;
    if (style < kNoText || style > kTextMultiLine)
        return;
    m_bTextShown = style != kNoText;
    m_bTextCentred = style == kTextCentred;
    m_bTextMultiLine = style == kTextMultiLine;
    m_nTextStyle = style;
    update();
}

void FooButton::SetButtonType(int type)
{
    // Looks are combinations of independent flags: type 6 sets m_bHotTrack and m_bSplitArrow,
    // while type 8 sets m_bHotTrack alone and differs from type 2 by m_nButtonType.
    m_bNoFrame = false;
    m_bHotTrack = false;
    m_bDropArrow = false;
    m_bSplitArrow = false;
    m_bHyperlink = false;
    if (type < kNoFrame || type > kHyperlink)
        return;
    m_bNoFrame = type == kNoFrame;
    m_bHotTrack = type == kHotTrack || type == kHotDropArrow || type == kHotSplitArrow || type == kHotToggle;
    m_bDropArrow = type == kDropArrow || type == kHotDropArrow;
    m_bSplitArrow = type == kSplitArrow || type == kHotSplitArrow;
    m_bHyperlink = type == kHyperlink;
    m_nButtonType = type;
    // Check and radio boxes lose their mark here too, so SetCheck has to come after SetButtonType.
    if (type != kToggle && type != kHotToggle)
        m_bChecked = false;
    if (m_bHyperlink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void FooButton::SetCheck(bool checked)
{
    m_bChecked = checked;
    update();
}

int FooButton::TrackMenu(QMenu* menu)
{
    update();
    if (!menu)
        return 0;
    // An action whose data holds no number also answers 0, so 0 cannot serve as a command id.
    QAction* chosen = GetModalRunner().RunMenu(*menu, mapToGlobal(QPoint(0, height())));
    return chosen ? chosen->data().toInt() : 0;
}

void FooButton::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class runs, since that emits pressed() and a slot may ask
    // IsPressedOnArrow. In a split button 80 wide the zone starts at x = 62, 4 pixels left of the
    // part DrawFrame sinks.
    m_bPressedOnArrow = m_bSplitArrow && event->position().x() >= width() - kSplitPressWidth;
    QPushButton::mousePressEvent(event);
}

void FooButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The release has to land inside the button to change the mark. This comes before the base
    // call, which emits clicked(), so a slot already reads the new state from GetCheck.
    if (m_nButtonType >= kToggle && m_nButtonType <= kRadio && rect().contains(event->position().toPoint())) {
        // A click turns a radio button on but never off.
        m_bChecked = m_nButtonType == kRadio ? true : !m_bChecked;
        update();
    }
    QPushButton::mouseReleaseEvent(event);
    // Cleared after the base call, so a clicked() slot can still tell the arrow part from the main
    // part.
    m_bPressedOnArrow = false;
    update();
}

void FooButton::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bHotTrack && !m_bHovering) {
        m_bHovering = true;
        update();
    }
    QPushButton::mouseMoveEvent(event);
}

void FooButton::leaveEvent(QEvent* event)
{
    m_bHovering = false;
    m_bPressedOnArrow = false;
    update();
    QPushButton::leaveEvent(event);
}

void FooButton::DrawFrame(QPainter& painter, bool pressed)
{
    if (IsBoxType() || m_bNoFrame || m_bHyperlink)
        return;
    const QPalette& pal = palette();
    // A hot-tracking button stays flat until the pointer is over it, then gets a thin edge whose
    // light and dark sides swap while pressed. A checked one takes the other branch and looks
    // sunken without hovering.
    if (m_bHotTrack && !m_bChecked) {
        if (m_bHovering) {
            painter.fillRect(rect(), pal.color(QPalette::Button));
            const QColor lit = pal.color(pressed ? QPalette::Dark : QPalette::Light);
            const QColor dark = pal.color(pressed ? QPalette::Light : QPalette::Dark);
            const QRect r = rect().adjusted(0, 0, -1, -1);
            painter.setPen(lit);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(dark);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        // A pressed split button keeps its main panel raised; a press on the arrow sinks just that
        // part, painted over the panel below.
        if (m_bChecked)
            option.state |= QStyle::State_On | QStyle::State_Sunken;
        else if (pressed && !m_bSplitArrow)
            option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    }
    if (m_bSplitArrow && m_bPressedOnArrow) {
        QStyleOptionButton part;
        part.initFrom(this);
        part.rect = QRect(width() - 14, 0, 14, height() - 1);
        part.state |= QStyle::State_On | QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &part, &painter, this);
    }
}

int FooButton::DrawImage(QPainter& painter, bool offset)
{
    if (m_image.isNull())
        return 0;
    const int x = (m_bTextShown || IsBoxType()) ? 5 : (width() - m_image.width()) / 2;
    const int y = (height() - m_image.height()) / 2;
    const QPoint at = QPoint(x, y) + (offset ? QPoint(1, 1) : QPoint());
    // The QRgb cast below relies on four bytes a pixel, and clearing pixels in this copy leaves
    // m_image as it was set.
    QImage masked = m_image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides of the comparison, so a pixel matches by colour alone.
    const QRgb key = QColorFromColorRef(m_transparent).rgb() & 0xFFFFFF;
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col)
            if ((line[col] & 0xFFFFFF) == key)
                line[col] = 0;
    }
    if (isEnabled()) {
        painter.drawImage(at, masked);
    } else {
        // Embossed: every pixel that is not background (transparent or white) is painted in the
        // highlight colour one pixel down and right, then in the shadow colour in place.
        const QPalette& pal = palette();
        // The order matters: the dark shape covers the light one except along its lower right
        // edges, which gives the engraved look.
        for (const auto& [shift, role] : {std::pair{QPoint(1, 1), QPalette::Light}, std::pair{QPoint(), QPalette::Dark}}) {
            QImage shape(masked.size(), QImage::Format_ARGB32);
            shape.fill(Qt::transparent);
            const QRgb ink = pal.color(role).rgb();
            for (int row = 0; row < masked.height(); ++row)
                for (int col = 0; col < masked.width(); ++col) {
                    const QRgb p = masked.pixel(col, row);
                    if (qAlpha(p) != 0 && (p & 0xFFFFFF) != 0xFFFFFF)
                        shape.setPixel(col, row, ink);
                }
            painter.drawImage(at + shift, shape);
        }
    }
    return at.x() + m_image.width();
}

void FooButton::DrawArrow(QPainter& painter, bool pressed)
{
    if (!m_bDropArrow && !m_bSplitArrow)
        return;
    const QPalette& pal = palette();
    QColor pen = m_bHyperlink ? pal.color(QPalette::Link)
                              : (isEnabled() ? m_textColor : pal.color(QPalette::Disabled, QPalette::ButtonText));
    const int R = width();
    const int B = height();
    const int d = (pressed || m_bPressedOnArrow) ? 1 : 0;
    // Rows 5, 3 and 1 pixels wide form the triangle: in an 80 by 24 button they start at (70, 16),
    // (71, 17) and (72, 18), or one pixel further right and down when pressed.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(R + d - 10 + i, B + d - 8 + i, 5 - 2 * i, 1), pen);
    if (m_bSplitArrow && !m_bPressedOnArrow) {
        // A sunken two-pixel separator before the arrow part.
        painter.fillRect(QRect(R - 15, 3, 1, B - 6), pal.color(QPalette::Dark));
        painter.fillRect(QRect(R - 14, 3, 1, B - 6), pal.color(QPalette::Light));
    }
}

void FooButton::DrawText(QPainter& painter, int left, bool offset)
{
    if (!m_bTextShown || text().isEmpty())
        return;
    if (!m_bTextCentred)
        left += 5;
    int right = width();
    // An arrow takes its room from the right: in a split button 80 wide whose image ends at 21,
    // left-aligned text gets x = 26 to 67.
    if (m_bDropArrow)
        right -= 6;
    if (m_bSplitArrow)
        right -= 12;
    if (right <= left)
        return;
    QFont textFont = font();
    if (m_bHyperlink)
        textFont.setUnderline(true);
    painter.setFont(textFont);
    const QFontMetrics metrics(textFont);
    QRect area(left, 0, right - left, height());
    int flags = Qt::AlignVCenter;
    QString shown = text();
    if (m_bTextMultiLine) {
        flags |= Qt::TextWordWrap | Qt::AlignLeft;
    } else {
        flags |= Qt::TextSingleLine | (m_bTextCentred ? Qt::AlignHCenter : Qt::AlignLeft);
        shown = metrics.elidedText(shown, Qt::ElideRight, area.width());
    }
    if (offset)
        area.translate(1, 1);
    if (isEnabled()) {
        painter.setPen(m_bHyperlink ? kHyperlinkColor : m_textColor);
        painter.drawText(area, flags, shown);
    } else {
        const QPalette& pal = palette();
        painter.setPen(pal.color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, shown);
        painter.setPen(pal.color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(area, flags, shown);
    }
}

void FooButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown();
    // Image and text shift with a press where the whole button seems to sink; a press on the arrow
    // part shifts just the arrow.
    const bool offset = pressed && !IsBoxType() && !m_bNoFrame && !m_bHyperlink && !m_bPressedOnArrow;
    painter.fillRect(rect(), palette().color(QPalette::Button));
    DrawFrame(painter, pressed);
    int right = DrawImage(painter, offset);
    if (IsBoxType()) {
        const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
        QStyleOptionButton box;
        box.initFrom(this);
        // With an image 16 wide and an indicator of 13, the image ends at 21, the box covers 26 to
        // 38 and the text area starts from 39.
        box.rect = QRect(right + (m_image.isNull() ? 0 : 5), (height() - side) / 2, side, side);
        box.state |= m_bChecked ? QStyle::State_On : QStyle::State_Off;
        if (pressed)
            box.state |= QStyle::State_Sunken;
        style()->drawPrimitive(m_nButtonType == kCheckBox ? QStyle::PE_IndicatorCheckBox
                                                          : QStyle::PE_IndicatorRadioButton,
                               &box, &painter, this);
        right = box.rect.right() + 1;
    }
    DrawArrow(painter, pressed);
    DrawText(painter, right, offset);
}

void EnableAndRedraw(QWidget* window, bool enable)
{
    if (!window)
        return;
    window->setEnabled(enable);
    // setEnabled does nothing when the state is unchanged, so the repaint is asked for separately.
    window->update();
}
