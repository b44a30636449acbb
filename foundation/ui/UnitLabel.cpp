/*
 * Draws a one-line label in three runs, prefix, unit and suffix, and lets a click on the middle
 * run switch the unit. Attach puts the label in place of a dialog's static text and SetTemplate
 * cuts that text up; the unit run stays empty until UpdateUnitText reads the table. Painting, the
 * size hint and the click test each measure the runs with the same fonts, so a change to one must
 * be made in the others. ChooseUnit changes the shared quantity between two broadcasts and does
 * not refresh this label's own text.
 */
#include "foundation/ui/UnitLabel.h"

#include "foundation/UnitLabelListener.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

namespace {

const QColor kUnitColour(0, 0, 255);

// The marks are stripped because paintEvent draws with TextShowMnemonic, which shows no ampersand:
// "&Width" must measure as "Width", or the unit would start too far right.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(StripMnemonics(text));
}

} // namespace

CUnitLabel::CUnitLabel() = default;

CUnitLabel::~CUnitLabel()
{
    // Balances the AddUnitLabelListener of a successful Attach; a label that never attached has
    // registered nothing and must not take the listener out.
    if (m_attached && m_listener)
        fx::RemoveUnitLabelListener(m_listener);
}

bool CUnitLabel::Attach(CDialogBase* dialog, int controlId, int quantity, const CUnitsTable* table,
                        IUnitLabelListener* listener)
{
    if (m_attached || !dialog)
        return false;
    auto* old = dialog->GetDlgItemAs<QLabel>(controlId);
    if (!old || old == this)
        return false;
    // Whatever is kept from the old label is read before ReplaceControl; after that call the
    // pointer is not used again.
    const QString text = GetWindowText(old);
    setAlignment(old->alignment());
    setBuddy(old->buddy());
    setFont(old->font());
    dialog->ReplaceControl(controlId, this); // the static text goes
    m_table = table;
    m_quantity = quantity;
    m_listener = listener;
    m_attached = true;
    if (listener)
        fx::AddUnitLabelListener(listener);
    SetTemplate(text);
    return true;
}

void CUnitLabel::SetTemplate(const QString& text)
{
    // "Height [%s]:" gives the prefix "Height [" and the suffix "]:", the 2 skipping the marker
    // itself. A second "%s" would stay in the suffix as plain text.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    m_prefix = at < 0 ? text : text.left(at);
    m_suffix = at < 0 ? QString() : text.mid(at + 2);
    // The plain text stays what a reader of the label's text sees.
    setProperty("fxText", text);
    QLabel::setText(StripMnemonics(m_prefix + m_unit + m_suffix));
    updateGeometry();
    update();
}

void CUnitLabel::UpdateUnitText()
{
    // Without a table the unit is empty, so UnitRect has width 0 and no click can hit it.
    m_unit = m_table ? m_table->GetCurrentUnitName(m_quantity) : QString();
    QLabel::setText(StripMnemonics(m_prefix + m_unit + m_suffix));
    updateGeometry();
    update();
}

void CUnitLabel::SetQuantity(int quantity)
{
    m_quantity = quantity;
    UpdateUnitText();
}

QFont CUnitLabel::UnitFont() const
{
    QFont underlined = font();
    underlined.setUnderline(true);
    return underlined;
}

QRect CUnitLabel::BlockRect() const
{
    const QFontMetrics plain(font());
    const QFontMetrics unit(UnitFont());
    const int width = TextWidth(plain, m_prefix) + TextWidth(unit, m_unit) + TextWidth(plain, m_suffix);
    const int height = plain.height();
    const QRect client = contentsRect();
    // For a block 80 wide in contents 200 wide starting at 0, right alignment gives 199 + 1 - 80 =
    // 120 (QRect::right() is the last pixel, hence the + 1) and centring gives 60. A block wider
    // than the label can start left of it and is clipped in paintEvent.
    int left = client.left();
    if (alignment() & Qt::AlignRight)
        left = client.right() + 1 - width;
    else if (alignment() & Qt::AlignHCenter)
        left = client.left() + (client.width() - width) / 2;
    const int top = (alignment() & Qt::AlignVCenter) ? client.top() + (client.height() - height) / 2 : client.top();
    return {left, top, width, height};
}

QRect CUnitLabel::UnitRect() const
{
    // With a block starting at 60, a prefix 30 wide and a unit 20 wide, the unit covers x 90 to
    // 109, the same pixels paintEvent gives it.
    const QRect block = BlockRect();
    const int left = block.left() + TextWidth(QFontMetrics(font()), m_prefix);
    return {left, 0, TextWidth(QFontMetrics(UnitFont()), m_unit), height()};
}

QSize CUnitLabel::sizeHint() const
{
    const QFontMetrics plain(font());
    const int width = TextWidth(plain, m_prefix) + TextWidth(QFontMetrics(UnitFont()), m_unit) +
                      TextWidth(plain, m_suffix);
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), plain.height() + margins.top() + margins.bottom()};
}

QSize CUnitLabel::minimumSizeHint() const
{
    // The line does not wrap, so a layout must not squeeze it below its full width.
    return sizeHint();
}

void CUnitLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const bool enabled = isEnabled();
    const QRect block = BlockRect();
    QStyle* style = this->style();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    int x = block.left();
    auto draw = [&](const QString& text, const QFont& font, const QPalette& colours) {
        painter.setFont(font);
        const int width = TextWidth(QFontMetrics(font), text);
        // The spare pixel in the rectangle is not added to x, so the runs stay where UnitRect
        // expects them.
        style->drawItemText(&painter, QRect(x, block.top(), width + 1, block.height()), flags, colours, enabled,
                            text, QPalette::WindowText);
        x += width;
    };
    draw(m_prefix, font(), palette());
    QPalette unitColours = palette();
    // The Disabled group is left alone, so a disabled label does not show its unit in blue.
    unitColours.setColor(QPalette::Active, QPalette::WindowText, kUnitColour);
    unitColours.setColor(QPalette::Inactive, QPalette::WindowText, kUnitColour);
    draw(m_unit, UnitFont(), unitColours);
    draw(m_suffix, font(), palette());
}

void CUnitLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Only the unit part answers; the height is not tested.
    const QRect unit = UnitRect();
    const int x = event->position().toPoint().x();
    if (x >= unit.left() && x < unit.left() + unit.width())
        ChooseUnit();
}

void CUnitLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void CUnitLabel::ChooseUnit()
{
    CUnitsQuantity* quantity = m_table ? m_table->GetQuantity(m_quantity) : nullptr;
    if (!quantity || m_quantity < 0)
        return;
    QMenu menu(this);
    const int current = quantity->GetCurrentIndex();
    for (int i = 0; i < quantity->GetUnitCount(); ++i) {
        QAction* action = menu.addAction(quantity->GetUnit(i)->m_name);
        // Stored one higher than the index so that 0 can mean a dismissed menu: the third unit has
        // i = 2 and data 3, and id - 1 gives 2 again below.
        action->setData(i + 1);
        action->setCheckable(true);
        action->setChecked(i == current);
    }
    const QPoint at = mapToGlobal(QPoint(UnitRect().left(), height()));
    QAction* chosen = GetModalRunner().RunMenu(menu, at);
    const int id = chosen ? chosen->data().toInt() : 0;
    // Picking the unit that is already current ends here, so listeners are not told of a change
    // that did not happen.
    if (id < 1 || id > quantity->GetUnitCount() || id - 1 == current)
        return;
    // The first broadcast must go out while the old unit is still current, and the second only
    // once the new index is set.
    BroadcastUnitChanging();
    quantity->SetCurrentIndex(id - 1);
    BroadcastUnitChanged();
}
