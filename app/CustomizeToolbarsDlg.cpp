/*
 * Builds a two-sided picker: command categories on the left and one toolbar's buttons on the
 * right. The constructor fills the category table once, from the main menu and then the toolbars,
 * filters it and only then creates the widgets that display it. Selecting a category or a toolbar
 * refills the list beside it. Each list item carries its key in Qt::UserRole, a command id on the
 * left and a button position on the right, and the add and remove steps read these keys back.
 * After a successful change the button list is rebuilt, so its stored positions match the toolbar
 * again.
 */
#include "app/CustomizeToolbarsDlg.h"

#include "app/CommandTable.h"
#include "app/ToolBarBase.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>

// The frame argument is not used. The toolbar pointers are copied but not owned, so the toolbars
// must outlive the dialog, and any of the six may be null.
CCustomizeToolbarsDlg::CCustomizeToolbarsDlg(QWidget& /*frame*/, CCommandTable& commands,
                                             const std::array<CToolBarBase*, 6>& bars, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_bars(bars)
{
    setObjectName(QStringLiteral("customize-toolbars"));
    setWindowTitle(QStringLiteral("Customize"));
    // The menu bar's popups, then each toolbar's own commands.
    const std::vector<TMenuLine>& menu = CCommandTable::MainMenu();
    // The menu arrives as a flat list with depths. A line of depth 0 opens a category, and deeper
    // lines of whatever depth go into the latest one, so submenus are flattened. For example,
    // depths 0, 1, 2 with ids 0, 10, 11 give one category holding 10 and 11.
    for (const TMenuLine& line : menu) {
        if (line.depth == 0) {
            m_categoryTable.push_back({CCommandTable::MenuTextOf(line.text).remove(u'&'), {}});
        } else if (line.id != 0 && !m_categoryTable.empty()) {
            // A command that occurs twice under one popup is listed once, at its first position.
            // The same command may still appear in several categories.
            std::vector<uint32_t>& list = m_categoryTable.back().commands;
            if (std::find(list.begin(), list.end(), line.id) == list.end())
                list.push_back(line.id);
        }
    }
    for (CToolBarBase* bar : m_bars) {
        if (!bar)
            continue;
        std::vector<uint32_t> list;
        // Lines with id 0 carry no command, so there is nothing to offer for them.
        for (const TToolButtonLine& line : bar->GetResource().buttons)
            if (line.id != 0)
                list.push_back(line.id);
        AddCategory(bar->windowTitle(), list);
    }
    // Filtering waits until both sources are in, so one pass covers menu and toolbar categories
    // alike. It also drops ids without an action, which ShowCategory relies on when it uses the
    // action without a null test. A category left empty stays in the table, which keeps list rows
    // equal to table indexes.
    for (TCategory& category : m_categoryTable)
        category.commands.erase(std::remove_if(category.commands.begin(), category.commands.end(),
                                               [this](uint32_t id) { return IsRemoved(id) || !m_commands.Action(id); }),
                                category.commands.end());

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Categories:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Commands:")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Toolbar:")), 0, 2);
    // The widgets are created without a parent; adding them to the grid makes the dialog their
    // owner.
    m_categories = new QListWidget;
    m_commandList = new QListWidget;
    m_toolBarChoice = new QComboBox;
    m_buttonList = new QListWidget;
    // The two left lists span rows 1 to 3, beside the toolbar choice, its button list and the add
    // and remove buttons stacked in the third column.
    grid->addWidget(m_categories, 1, 0, 3, 1);
    grid->addWidget(m_commandList, 1, 1, 3, 1);
    grid->addWidget(m_toolBarChoice, 1, 2);
    grid->addWidget(m_buttonList, 2, 2);
    auto* add = new QPushButton(QStringLiteral("&Add >>"));
    auto* remove = new QPushButton(QStringLiteral("<< &Remove"));
    add->setObjectName(QStringLiteral("add"));
    remove->setObjectName(QStringLiteral("remove"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    grid->addLayout(buttons, 3, 2);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    grid->addWidget(close, 4, 0, 1, 3);
    for (const TCategory& category : m_categoryTable)
        m_categories->addItem(category.name);
    for (CToolBarBase* bar : m_bars)
        if (bar)
            m_toolBarChoice->addItem(bar->windowTitle());
    // The signals are connected after the lists are filled, so filling them does not trigger any
    // refresh.
    connect(m_categories, &QListWidget::currentRowChanged, this, [this](int row) { ShowCategory(row); });
    connect(m_toolBarChoice, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { ShowToolBar(i); });
    connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::close);
    // A filled list widget has no current row yet, so this emits the change that shows the first
    // category. The combo box already selected its first entry while it was being filled, before
    // the connection existed, hence the direct ShowToolBar call.
    m_categories->setCurrentRow(0);
    ShowToolBar(0);
}

void CCustomizeToolbarsDlg::AddCategory(QString name, std::vector<uint32_t> commands)
{
    m_categoryTable.push_back({std::move(name), std::move(commands)});
}

// One toolbar that reports the command as removed is enough to hide it from every category,
// including those of the other toolbars.
bool CCustomizeToolbarsDlg::IsRemoved(uint32_t id) const
{
    for (const CToolBarBase* bar : m_bars) {
        if (!bar)
            continue;
        const std::vector<uint32_t> removed = bar->GetRemovedCommands();
        if (std::find(removed.begin(), removed.end(), id) != removed.end())
            return true;
    }
    return false;
}

QStringList CCustomizeToolbarsDlg::GetCategories() const
{
    QStringList names;
    for (const TCategory& category : m_categoryTable)
        names.append(category.name);
    return names;
}

// Returns a copy. An index out of range, such as the row -1 of a list without a selection, gives
// an empty list instead of an error.
std::vector<uint32_t> CCustomizeToolbarsDlg::GetCommandsOf(int category) const
{
    return category >= 0 && category < static_cast<int>(m_categoryTable.size()) ? m_categoryTable[category].commands
                                                                                 : std::vector<uint32_t>{};
}

void CCustomizeToolbarsDlg::ShowCategory(int category)
{
    m_commandList->clear();
    for (uint32_t id : GetCommandsOf(category)) {
        const QAction* action = m_commands.Action(id);
        // A command with a toolbar picture shows it, as its menu entry does.
        auto* item = new QListWidgetItem(action->icon(), action->text().remove(u'&'), m_commandList);
        item->setData(Qt::UserRole, id);
    }
}

// The list is cleared before the toolbar is looked up, so an index without a toolbar leaves it
// empty.
void CCustomizeToolbarsDlg::ShowToolBar(int index)
{
    m_buttonList->clear();
    const CToolBarBase* bar = index >= 0 && index < static_cast<int>(m_bars.size()) ? m_bars[index] : nullptr;
    if (!bar)
        return;
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
        const QAction* button = bar->GetButtonAction(i);
        auto* item = new QListWidgetItem(button->icon(), button->isSeparator() ? QStringLiteral("----") : button->toolTip(),
                                         m_buttonList);
        // The item keeps the button's position, separators included, because RemoveSelected
        // addresses buttons by position. It holds only until the toolbar changes.
        item->setData(Qt::UserRole, i);
    }
}

// Returns false, with the list left as it is, when no command is selected, no toolbar is found or
// the toolbar refuses the button.
bool CCustomizeToolbarsDlg::AddSelected()
{
    const QListWidgetItem* command = m_commandList->currentItem();
    const int index = m_toolBarChoice->currentIndex();
    CToolBarBase* bar = index >= 0 && index < static_cast<int>(m_bars.size()) ? m_bars[index] : nullptr;
    if (!command || !bar || !bar->AddUserButton(command->data(Qt::UserRole).toUInt()))
        return false;
    ShowToolBar(index);
    return true;
}

bool CCustomizeToolbarsDlg::RemoveSelected()
{
    const QListWidgetItem* button = m_buttonList->currentItem();
    const int index = m_toolBarChoice->currentIndex();
    CToolBarBase* bar = index >= 0 && index < static_cast<int>(m_bars.size()) ? m_bars[index] : nullptr;
    if (!button || !bar || !bar->RemoveButtonAt(button->data(Qt::UserRole).toInt()))
        return false;
    // Taking off a button shifts those behind it: without button 1 of 0, 1, 2, the old button 2 is
    // at position 1. The rebuild renews the stored positions before the next removal.
    ShowToolBar(index);
    return true;
}
