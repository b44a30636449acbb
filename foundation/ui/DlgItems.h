// Dialog items by id: enabling and showing them by lists and masks, focus, texts, radio groups
// and copying one item's place to another. The parent is a dialog or panel (CDialogBase, whose
// map finds the item) or any widget (the item is its descendant of that objectName). A missing
// item is never an error: the call does nothing and answers 0, false or null.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class QTreeView;
class QWidget;

// Item id lists end with -1.
inline constexpr int kEndOfIds = -1;

// The property that marks a control starting a group (a radio group ends before the next one).
inline constexpr char kGroupStartProperty[] = "fxGroupStart";

// An entry of a mask table; the table ends with an entry whose id is -1.
struct TDlgItemMask
{
    int id;
    uint32_t mask;
};

QWidget* GetDlgItem(const QWidget* parent, int id);

// The text a control shows: an edit's, a button's or label's (with its "&" mnemonics), a combo
// box's current text, a group box's title.
QString GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);

void EnableDlgItem(QWidget* parent, int id, bool enable);
// With clear, each item's text is emptied too.
void EnableDlgItems(QWidget* parent, const int* ids, bool enable, bool clear = false);
// Each item of the table is enabled exactly when its mask has bit number (bit AND 31) set.
void EnableDlgItemsByMask(QWidget* parent, const TDlgItemMask* table, int bit);
void DisableAndClearDlgItem(QWidget* parent, int id);
// Disables a combo box and selects no entry.
void DisableAndUnselectCombo(QWidget* parent, int id);
// Enabled and visible as far as the dialog goes (whether the dialog itself shows is not asked).
bool IsDlgItemEnabled(const QWidget* parent, int id);
// A check box or radio button that is checked; false for any other item.
bool IsDlgButtonChecked(const QWidget* parent, int id);
bool IsDlgItemVisible(const QWidget* parent, int id);
// The keyboard focus is on that item of that parent.
bool IsFocusOnDlgItem(const QWidget* parent, int id);
// Gives the item the focus; answers the widget that had it (null when none, or no such item).
QWidget* FocusDlgItem(QWidget* parent, int id);
void ShowDlgItem(QWidget* parent, int id, bool show);
void ShowDlgItems(QWidget* parent, const int* ids, bool show);
// The second item takes the place and size of the first, and keeps following it when layouts
// move the first (the second leaves its own layout).
void CopyDlgItemPlacement(QWidget* parent, int fromId, int toId);
// Widgets that take turns in one place (pages, panels of one area): each keeps counting in the
// layout while hidden, so the place has room for the largest and a switch resizes nothing.
void KeepSizeWhenHidden(QWidget& widget);
// A tree whose long items and deep branches scroll sideways instead of being cut short.
void ScrollTreeSideways(QTreeView& tree);

// From the first item to the next control that starts a group: the index among the radio
// buttons of the first one checked, -1 when none is; SetRadioGroupIndex checks the one of that
// index and unchecks the others.
int GetRadioGroupIndex(const QWidget* parent, int firstId);
void SetRadioGroupIndex(QWidget* parent, int firstId, int index);

// "&x" shows as x, "&&" as "&".
QString StripMnemonics(const QString& text);
