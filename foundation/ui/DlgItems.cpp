/*
 * Finds controls by id and reads or changes their text, state, focus and place, on a dialog or a
 * plain widget alike. Lookups go through GetDlgItem, and callers test its answer for null before
 * they touch the item. Texts pass through GetWindowText and SetWindowText, which keep a label's
 * full text in a property because the visible text may have lost its "&" marks. Radio groups are
 * worked out anew on each call from the order of the controls and their group start marks.
 */
#include "foundation/ui/DlgItems.h"

#include <QtWidgets/QTreeView>

#include <QtWidgets/QHeaderView>

#include "foundation/ui/DialogBase.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

#include <utility>
#include <vector>

namespace {

// The text a label was given, mnemonics and all; the label itself may show it stripped.
constexpr char kTemplateTextProperty[] = "fxText";

// A dialog answers its registered order, which group scanning relies on; for a plain widget the
// order is that of findChildren, which includes nested descendants.
std::vector<QWidget*> ControlsInOrder(const QWidget* parent)
{
    if (const auto* dialog = dynamic_cast<const CDialogBase*>(parent))
        return dialog->GetControls();
    std::vector<QWidget*> controls;
    for (QWidget* child : parent->findChildren<QWidget*>())
        controls.push_back(child);
    return controls;
}

// The radio buttons of the group that starts at the item.
std::vector<QRadioButton*> RadioGroup(const QWidget* parent, int firstId)
{
    std::vector<QRadioButton*> buttons;
    QWidget* first = GetDlgItem(parent, firstId);
    // Also covers a null parent, which ControlsInOrder would dereference.
    if (!first)
        return buttons;
    const std::vector<QWidget*> controls = ControlsInOrder(parent);
    bool inGroup = false;
    for (QWidget* control : controls) {
        // The first item is tested before the mark, since it usually carries a group start mark
        // itself and would otherwise end its own group. For a marked radio, a radio, a label, a
        // radio and then a marked edit, the scan collects three buttons and stops at the edit.
        if (control == first) {
            inGroup = true;
        } else if (inGroup && control->property(kGroupStartProperty).toBool()) {
            break;
        }
        if (!inGroup)
            continue;
        if (auto* radio = dynamic_cast<QRadioButton*>(control))
            buttons.push_back(radio);
    }
    return buttons;
}

// Keeps a control on the place of another while layouts move that one.
class CPlacementFollower final : public QObject
{
public:
    // The follower is a child of the target and is deleted with it. The source may go earlier; its
    // QPointer then turns null and Follow does nothing.
    CPlacementFollower(QWidget* source, QWidget* target) : QObject(target), m_source(source), m_target(target)
    {
        source->installEventFilter(this);
        Follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_source && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            Follow();
        // The event is only observed, so the source still handles its own move or resize.
        return false;
    }

private:
    void Follow()
    {
        if (!m_source || !m_target)
            return;
        QRect rect = m_source->geometry();
        // Geometry is relative to the parent, so under different parents the corner is converted
        // through screen coordinates. A source at (10, 20) in a parent at screen (100, 100) is at
        // (110, 120), which is (60, 70) in a target parent at (50, 50). The size stays as it is.
        if (m_source->parentWidget() != m_target->parentWidget() && m_source->parentWidget() && m_target->parentWidget())
            rect.moveTopLeft(m_target->parentWidget()->mapFromGlobal(m_source->parentWidget()->mapToGlobal(rect.topLeft())));
        m_target->setGeometry(rect);
        // Both widgets now cover the same rectangle, so the target has to lie on top to be seen.
        m_target->raise();
    }

    QPointer<QWidget> m_source;
    QPointer<QWidget> m_target;
};

} // namespace

QWidget* GetDlgItem(const QWidget* parent, int id)
{
    // Many controls can share IDC_STATIC, so it identifies none of them.
    if (!parent || id == IDC_STATIC)
        return nullptr;
    if (const auto* dialog = qobject_cast<const CDialogBase*>(parent))
        return dialog->GetDlgItem(id);
    // A plain widget has no id map, so the id is matched as a decimal objectName among all
    // descendants.
    return parent->findChild<QWidget*>(QString::number(id));
}

// Drops each "&" and copies the character after it unexamined, which is how "&&" yields one "&". A
// lone "&" at the very end is kept: "&&A&B&" becomes "&AB&".
QString StripMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

QString GetWindowText(const QWidget* control)
{
    if (!control)
        return {};
    if (const auto* label = dynamic_cast<const QLabel*>(control)) {
        // The stored text wins over the visible one, so a label that has it must be changed
        // through SetWindowText, or later reads answer the old text. An empty stored text still
        // counts as valid.
        const QVariant stored = label->property(kTemplateTextProperty);
        return stored.isValid() ? stored.toString() : label->text();
    }
    if (const auto* edit = dynamic_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* text = dynamic_cast<const QPlainTextEdit*>(control))
        return text->toPlainText();
    if (const auto* button = dynamic_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* combo = dynamic_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* group = dynamic_cast<const QGroupBox*>(control))
        return group->title();
    return control->windowTitle();
}

void SetWindowText(QWidget* control, const QString& text)
{
    if (!control)
        return;
    if (auto* label = dynamic_cast<QLabel*>(control)) {
        label->setProperty(kTemplateTextProperty, text);
        // A label shows its mnemonic only with a buddy to focus.
        label->setText(label->buddy() ? text : StripMnemonics(text));
    } else if (auto* edit = dynamic_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* plain = dynamic_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* combo = dynamic_cast<QComboBox*>(control)) {
        // A drop-down list without typing ignores the text, so its selection stays;
        // DisableAndUnselectCombo is the way to empty one.
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* group = dynamic_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else {
        control->setWindowTitle(text);
    }
}

void EnableDlgItem(QWidget* parent, int id, bool enable)
{
    if (QWidget* item = GetDlgItem(parent, id))
        item->setEnabled(enable);
}

void EnableDlgItems(QWidget* parent, const int* ids, bool enable, bool clear)
{
    // A null list counts as empty. IDC_STATIC equals the end mark, so it cannot stand in a list.
    for (; ids && *ids != kEndOfIds; ++ids) {
        QWidget* item = GetDlgItem(parent, *ids);
        if (!item)
            continue;
        item->setEnabled(enable);
        if (clear)
            SetWindowText(item, QString());
    }
}

void EnableDlgItemsByMask(QWidget* parent, const TDlgItemMask* table, int bit)
{
    // The cast and the AND keep the shift within 0 to 31 even for a negative number: 33 gives bit
    // 1. With bit 2 the flag is 4, so an item with mask 6 is enabled and one with mask 3 is
    // disabled.
    const uint32_t flag = 1u << (static_cast<unsigned>(bit) & 31u);
    for (; table && table->id != kEndOfIds; ++table)
        EnableDlgItem(parent, table->id, (table->mask & flag) != 0);
}

void DisableAndClearDlgItem(QWidget* parent, int id)
{
    if (QWidget* item = GetDlgItem(parent, id)) {
        item->setEnabled(false);
        SetWindowText(item, QString());
    }
}

void DisableAndUnselectCombo(QWidget* parent, int id)
{
    if (auto* combo = dynamic_cast<QComboBox*>(GetDlgItem(parent, id))) {
        combo->setEnabled(false);
        // Blocks the combo's signals until the end of this block, so clearing the selection does
        // not reach handlers as a change.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
    }
}

bool IsDlgItemEnabled(const QWidget* parent, int id)
{
    const QWidget* item = GetDlgItem(parent, id);
    // A disabled container between the item and the parent counts, but the parent's own state does
    // not.
    return item && item->isEnabledTo(const_cast<QWidget*>(parent));
}

bool IsDlgButtonChecked(const QWidget* parent, int id)
{
    const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(parent, id));
    return button && button->isChecked();
}

bool IsDlgItemVisible(const QWidget* parent, int id)
{
    const QWidget* item = GetDlgItem(parent, id);
    // Answers true for an unhidden item even before the dialog is shown, where isVisible would be
    // false.
    return item && item->isVisibleTo(parent);
}

bool IsFocusOnDlgItem(const QWidget* parent, int id)
{
    const QWidget* item = GetDlgItem(parent, id);
    return item && QApplication::focusWidget() == item;
}

QWidget* FocusDlgItem(QWidget* parent, int id)
{
    QWidget* item = GetDlgItem(parent, id);
    if (!item)
        return nullptr;
    // Read before setFocus, which would replace it. The caller can use the answer to put the focus
    // back.
    QWidget* previous = QApplication::focusWidget();
    item->setFocus(Qt::OtherFocusReason);
    return previous;
}

void ShowDlgItem(QWidget* parent, int id, bool show)
{
    if (QWidget* item = GetDlgItem(parent, id))
        item->setVisible(show);
}

void ShowDlgItems(QWidget* parent, const int* ids, bool show)
{
    for (; ids && *ids != kEndOfIds; ++ids)
        ShowDlgItem(parent, *ids, show);
}

void KeepSizeWhenHidden(QWidget& widget)
{
    // sizePolicy answers a copy, so the changed policy has to be set again.
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

void CopyDlgItemPlacement(QWidget* parent, int fromId, int toId)
{
    QWidget* from = GetDlgItem(parent, fromId);
    QWidget* to = GetDlgItem(parent, toId);
    // An item must not follow itself, as each move would trigger another placement.
    if (!from || !to || from == to)
        return;
    if (QWidget* owner = to->parentWidget(); owner && owner->layout())
        owner->layout()->removeWidget(to); // placed by the follower from now on
    // Nothing needs to keep the pointer, because the constructor makes the target the owner.
    new CPlacementFollower(from, to);
}

// Counts radio buttons only, so labels between them do not shift the index. An empty group also
// gives -1.
int GetRadioGroupIndex(const QWidget* parent, int firstId)
{
    const std::vector<QRadioButton*> buttons = RadioGroup(parent, firstId);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

// An index that matches no button, such as -1, leaves the whole group unchecked.
void SetRadioGroupIndex(QWidget* parent, int firstId, int index)
{
    const std::vector<QRadioButton*> buttons = RadioGroup(parent, firstId);
    // The checked button of an exclusive group refuses to be unchecked alone, so exclusivity is
    // off while the group is set.
    std::vector<std::pair<QRadioButton*, bool>> autoExclusive;
    std::vector<QButtonGroup*> groups;
    for (QRadioButton* button : buttons) {
        autoExclusive.emplace_back(button, button->autoExclusive());
        button->setAutoExclusive(false);
        // Buttons of one group share this object. The first of them turns exclusivity off, so the
        // rest skip it and the group is listed once; a group that was not exclusive is left alone.
        if (QButtonGroup* group = button->group(); group && group->exclusive()) {
            group->setExclusive(false);
            groups.push_back(group);
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(static_cast<int>(i) == index);
    // Exclusivity returns only after all checks are set, otherwise clearing the old button could
    // be refused again.
    for (const auto& [button, on] : autoExclusive)
        button->setAutoExclusive(on);
    for (QButtonGroup* group : groups)
        group->setExclusive(true);
}

void ScrollTreeSideways(QTreeView& tree)
{
    // A stretched last column would be fitted to the view's width. Sized to its contents instead,
    // it can grow wider than the view, and the horizontal scroll bar appears.
    tree.header()->setStretchLastSection(false);
    tree.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
