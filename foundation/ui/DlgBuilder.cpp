/*
 * Turns a sequence of build calls into Qt widgets and layouts, using a stack of open boxes whose
 * top receives whatever is made next. Begin calls push a layout and End calls pop one, so they
 * must nest like brackets. Control methods configure a widget and hand it to AddControl, which
 * marks group starts, places and registers the control, and settles whether a waiting label gets
 * it as buddy. Label texts are stored first and displayed only once that is settled, at the latest
 * in the destructor.
 */
#include "foundation/ui/DlgBuilder.h"

#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"
#include "platform/CommandIds.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

CDlgBuilder::CDlgBuilder(CDialogBase& dialog) : m_dialog(dialog)
{
    // Qt lets a widget have one layout, so the dialog must not have one yet when a builder is made
    // for it.
    auto* column = new QVBoxLayout(&dialog);
    m_boxes.push_back({column, nullptr, 0, 0});
}

// m_labels holds plain pointers, so the labels made here must outlive the builder.
CDlgBuilder::~CDlgBuilder()
{
    while (m_boxes.size() > 1)
        Close();
    // Labels without a buddy show their text without the "&" marks.
    for (QLabel* label : m_labels)
        SetWindowText(label, GetWindowText(label));
}

// A layout without an owner is added to the current box before it becomes the current box itself,
// so widgets placed in it later find their parent through it. A group box comes as owner because
// its layout is already installed on it and must not be added to a second layout.
void CDlgBuilder::Open(QLayout* layout, QWidget* owner, int columns)
{
    if (!owner)
        PlaceLayout(layout);
    m_boxes.push_back({layout, owner, columns, 0});
}

// Pops the innermost box whatever its kind, since the End calls all come here. A surplus call
// leaves the dialog's column in place, so m_boxes.back() stays valid.
void CDlgBuilder::Close()
{
    if (m_boxes.size() > 1)
        m_boxes.pop_back();
}

void CDlgBuilder::BeginRow()
{
    Open(new QHBoxLayout, nullptr, 0);
}

void CDlgBuilder::EndRow()
{
    Close();
}

void CDlgBuilder::BeginColumn()
{
    Open(new QVBoxLayout, nullptr, 0);
}

void CDlgBuilder::EndColumn()
{
    Close();
}

void CDlgBuilder::BeginGrid(int columns)
{
    // A count below 1 becomes 1: placing divides by the count, and 0 marks a box as a row or
    // column.
    Open(new QGridLayout, nullptr, columns < 1 ? 1 : columns);
}

void CDlgBuilder::EndGrid()
{
    Close();
}

QGroupBox* CDlgBuilder::BeginGroup(int id, const QString& text)
{
    auto* group = new QGroupBox;
    // The frame belongs in the box that is open now, so this comes before Open. It is not marked
    // as a group start, so it does not end a radio group.
    AddControl(id, group, false);
    SetWindowText(group, text);
    Open(new QVBoxLayout(group), group, 0);
    return group;
}

void CDlgBuilder::EndGroup()
{
    Close();
}

void CDlgBuilder::Stretch()
{
    TBox& box = m_boxes.back();
    if (auto* line = dynamic_cast<QBoxLayout*>(box.layout))
        line->addStretch(1);
    else
        Skip();
}

void CDlgBuilder::Skip()
{
    TBox& box = m_boxes.back();
    if (box.columns > 0)
        ++box.cell;
}

void CDlgBuilder::PlaceLayout(QLayout* layout)
{
    TBox& box = m_boxes.back();
    if (auto* grid = dynamic_cast<QGridLayout*>(box.layout)) {
        // Cells count left to right, then down: with 3 columns, cell 4 lands in row 4 / 3 = 1,
        // column 4 % 3 = 1. A nested layout uses up one cell.
        grid->addLayout(layout, box.cell / box.columns, box.cell % box.columns);
        ++box.cell;
    } else if (auto* line = dynamic_cast<QBoxLayout*>(box.layout)) {
        line->addLayout(layout);
    }
}

void CDlgBuilder::Place(QWidget* control)
{
    TBox& box = m_boxes.back();
    if (auto* grid = dynamic_cast<QGridLayout*>(box.layout)) {
        grid->addWidget(control, box.cell / box.columns, box.cell % box.columns);
        ++box.cell;
    } else {
        box.layout->addWidget(control);
    }
}

// The group mark set here is what RadioGroup in DlgItems.cpp reads later to find where a radio
// group ends. Opening a row, column or grid does not pass through here, so a waiting label can
// still reach a control in the next box.
void CDlgBuilder::AddControl(int id, QWidget* control, bool startsGroup, bool takesBuddy)
{
    control->setProperty(kGroupStartProperty, startsGroup);
    Place(control);
    m_dialog.RegisterControl(id, control);
    if (takesBuddy)
        TakeAsBuddy(control);
    else
        m_pendingLabel = nullptr; // a label's mnemonic reaches only the control right after it
}

void CDlgBuilder::TakeAsBuddy(QWidget* control)
{
    if (!m_pendingLabel)
        return;
    // The buddy is set before the text is written again, because SetWindowText keeps the "&" only
    // for a label that has a buddy.
    m_pendingLabel->setBuddy(control);
    SetWindowText(m_pendingLabel, GetWindowText(m_pendingLabel)); // shows its mnemonic now
    m_pendingLabel = nullptr;
}

// The label stays blank at first. With "&Name", a following Edit makes it show the mnemonic, while
// a following CheckBox leaves it to the destructor, which shows "Name".
QLabel* CDlgBuilder::Label(int id, const QString& text)
{
    auto* label = new QLabel;
    AddControl(id, label, false);
    // The property name must match the one GetWindowText reads in DlgItems.cpp.
    label->setProperty("fxText", text);
    m_labels.push_back(label);
    // Set after AddControl, which has just cleared the pending label.
    m_pendingLabel = label;
    return label;
}

QLineEdit* CDlgBuilder::Edit(int id, EEdit style)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(style == EEdit::kReadOnly);
    if (style == EEdit::kPassword)
        edit->setEchoMode(QLineEdit::Password);
    AddControl(id, edit, true, true);
    return edit;
}

QPlainTextEdit* CDlgBuilder::MultiLineEdit(int id, EEdit style)
{
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(style == EEdit::kReadOnly);
    AddControl(id, edit, true, true);
    return edit;
}

QPushButton* CDlgBuilder::Button(int id, const QString& text, EButton style)
{
    auto* button = new QPushButton(text);
    // Enter presses the default button wherever the focus is, as in the templates.
    button->setAutoDefault(false);
    button->setDefault(style == EButton::kDefault);
    AddControl(id, button);
    return button;
}

QCheckBox* CDlgBuilder::CheckBox(int id, const QString& text)
{
    auto* box = new QCheckBox(text);
    AddControl(id, box);
    return box;
}

// The button group stays current until the next kFirstInGroup, whatever controls come between. A
// kInGroup button with no group yet opens one, but carries no group start mark.
QRadioButton* CDlgBuilder::Radio(int id, const QString& text, ERadio position)
{
    auto* radio = new QRadioButton(text);
    if (position == ERadio::kFirstInGroup || !m_radioGroup) {
        // Exclusive within its template group, not within its parent widget.
        m_radioGroup = new QButtonGroup(&m_dialog);
        m_radioGroup->setExclusive(true);
    }
    m_radioGroup->addButton(radio);
    AddControl(id, radio, position == ERadio::kFirstInGroup);
    return radio;
}

QComboBox* CDlgBuilder::DropList(int id)
{
    auto* combo = new QComboBox;
    AddControl(id, combo, true, true);
    return combo;
}

QComboBox* CDlgBuilder::DropDown(int id)
{
    auto* combo = new QComboBox;
    combo->setEditable(true);
    // Pressing Enter does not add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    AddControl(id, combo, true, true);
    return combo;
}

QListWidget* CDlgBuilder::ListBox(int id)
{
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    AddControl(id, list, true, true);
    return list;
}

QTreeWidget* CDlgBuilder::ListView(int id, const QStringList& columns, EListView sorting)
{
    auto* view = new QTreeWidget;
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setColumnCount(static_cast<int>(columns.size()));
    view->setHeaderLabels(columns);
    if (sorting == EListView::kSortedAscending) {
        view->setSortingEnabled(true);
        view->sortByColumn(0, Qt::AscendingOrder);
        // Comes after setSortingEnabled, which makes the header clickable; this way a click cannot
        // change the order.
        view->header()->setSectionsClickable(false);
    }
    AddControl(id, view, true, true);
    return view;
}

QTreeWidget* CDlgBuilder::TreeView(int id)
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    ScrollTreeSideways(*tree);
    AddControl(id, tree, true, true);
    return tree;
}

QProgressBar* CDlgBuilder::ProgressBar(int id)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    AddControl(id, bar);
    return bar;
}

QTabBar* CDlgBuilder::TabBar(int id)
{
    return Add(id, new QTabBar);
}

QWidget* CDlgBuilder::Placeholder(int id, QSize least)
{
    // Panels laid over it share its one cell and so its rectangle. The least size goes on the
    // cell, not the holder: a widget's own minimum would override what its panels need.
    auto* holder = new QWidget;
    auto* cell = new QGridLayout(holder);
    cell->setContentsMargins(0, 0, 0, 0);
    // The default QSize is -1 by -1, which the clamp turns into no minimum.
    cell->setColumnMinimumWidth(0, std::max(least.width(), 0));
    cell->setRowMinimumHeight(0, std::max(least.height(), 0));
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    AddControl(id, holder, false);
    return holder;
}

QFrame* CDlgBuilder::Separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    AddControl(IDC_STATIC, line, false);
    return line;
}

QLabel* CDlgBuilder::Picture(int id, const QPixmap& picture)
{
    auto* label = new QLabel;
    label->setPixmap(picture);
    AddControl(id, label, false);
    return label;
}

void CDlgBuilder::HiddenHelpButton()
{
    // An explicit hide lasts when the dialog is shown; a child left alone would appear with it.
    Button(ID_HELP, QStringLiteral("&Help"))->hide();
}

void CDlgBuilder::StandardButtons(bool withHelp)
{
    BeginRow();
    // Added before the buttons, so the spare width lies to their left.
    Stretch();
    Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    Button(IDC_CANCEL, QStringLiteral("Cancel"));
    if (withHelp)
        Button(IDC_HELP, QStringLiteral("Help"));
    EndRow();
}
