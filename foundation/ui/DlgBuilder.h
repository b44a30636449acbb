// CDlgBuilder makes a dialog's controls from its template table, row for row, in
// CDialogBase::BuildTemplate. Each control gets its id and text and is entered in the dialog's
// map and order; Qt layouts place the controls (template pixels are not kept). Controls go into
// the innermost open box: the dialog is a column, rows place side by side, grids fill their
// columns left to right, group boxes hold a column of their own.
//
// A label takes the next edit, combo box or list as its buddy (its "&" mnemonic then focuses it).
// A radio group starts with a button made with ERadio::kFirstInGroup and ends at the next control
// that starts a group (any control but a label or another radio button of the group).
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class CDialogBase;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPixmap;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QWidget;

enum class EEdit { kNormal, kReadOnly, kPassword };
enum class EButton { kNormal, kDefault };
enum class ERadio { kInGroup, kFirstInGroup };
enum class EListView { kUnsorted, kSortedAscending };

class CDlgBuilder
{
public:
    explicit CDlgBuilder(CDialogBase& dialog);
    // Closes every open box and gives the last labels their display text.
    ~CDlgBuilder();
    CDlgBuilder(const CDlgBuilder&) = delete;
    CDlgBuilder& operator=(const CDlgBuilder&) = delete;

    // ---- Boxes ----------------------------------------------------------------------------------
    void BeginRow();
    void EndRow();
    void BeginColumn();
    void EndColumn();
    void BeginGrid(int columns);
    void EndGrid();
    // A group box (a frame with a title) holding a column; id may be IDC_STATIC.
    QGroupBox* BeginGroup(int id, const QString& text);
    void EndGroup();
    // Space that takes what is left in the current row or column.
    void Stretch();
    // An empty cell of a grid.
    void Skip();

    // ---- Controls --------------------------------------------------------------------------------
    QLabel* Label(int id, const QString& text);
    QLineEdit* Edit(int id, EEdit style = EEdit::kNormal);
    QPlainTextEdit* MultiLineEdit(int id, EEdit style = EEdit::kNormal);
    QPushButton* Button(int id, const QString& text, EButton style = EButton::kNormal);
    QCheckBox* CheckBox(int id, const QString& text);
    QRadioButton* Radio(int id, const QString& text, ERadio position = ERadio::kInGroup);
    // A drop-down list (no typing) and a combo box the user may type in.
    QComboBox* DropList(int id);
    QComboBox* DropDown(int id);
    QListWidget* ListBox(int id);
    // A list view in report style: single selection, the selection always shown.
    QTreeWidget* ListView(int id, const QStringList& columns, EListView sorting = EListView::kUnsorted);
    QTreeWidget* TreeView(int id);
    QProgressBar* ProgressBar(int id);
    QTabBar* TabBar(int id);
    // An invisible container that panels fill (CDlgPanelBase::CreateAtPlaceholder). It is at
    // least `least` in size, and larger when a panel needs more.
    QWidget* Placeholder(int id, QSize least = {});
    QFrame* Separator();
    QLabel* Picture(int id, const QPixmap& picture);
    // Any other control, entered like the rest; answers it.
    template <class Control>
    Control* Add(int id, Control* control)
    {
        AddControl(id, control);
        return control;
    }
    // The row "OK" (default), "Cancel" and, when asked, "Help", on the right.
    void StandardButtons(bool withHelp);
    // The templates' own Help button (57670): kept so the controls stay as the templates list
    // them, hidden unless the dialog has a section of the user's guide (SetHelpSection).
    void HiddenHelpButton();

private:
    struct TBox
    {
        QLayout* layout = nullptr;
        QWidget* owner = nullptr; // the group box that holds the layout, when there is one
        int columns = 0;          // a grid's column count, 0 for a row or column
        int cell = 0;             // the next cell of a grid
    };
    void AddControl(int id, QWidget* control, bool startsGroup = true, bool takesBuddy = false);
    void Place(QWidget* control);
    void PlaceLayout(QLayout* layout);
    void Open(QLayout* layout, QWidget* owner, int columns);
    void Close();
    void TakeAsBuddy(QWidget* control);

    CDialogBase& m_dialog;
    std::vector<TBox> m_boxes;
    QLabel* m_pendingLabel = nullptr;
    QButtonGroup* m_radioGroup = nullptr;
    std::vector<QLabel*> m_labels;
};
