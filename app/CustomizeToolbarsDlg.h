// The toolbar customisation of command 33064: the menu commands by category (the menu bar's
// popups and the toolbars' own buttons), which the user adds to a toolbar or takes off it. The
// toolbars' removed commands are never offered.
#pragma once

#include <QtWidgets/QDialog>

#include <array>
#include <cstdint>
#include <vector>

class CCommandTable;
class CToolBarBase;
class QComboBox;
class QListWidget;
class QWidget;

class CCustomizeToolbarsDlg : public QDialog
{
public:
    CCustomizeToolbarsDlg(QWidget& frame, CCommandTable& commands, const std::array<CToolBarBase*, 6>& bars,
                          QWidget* parent);

    // The categories and the command ids each offers.
    QStringList GetCategories() const;
    std::vector<uint32_t> GetCommandsOf(int category) const;

    // The chosen command added at the end of the chosen toolbar, or the chosen button taken off.
    bool AddSelected();
    bool RemoveSelected();

    QListWidget* GetCategoryList() const { return m_categories; }
    QListWidget* GetCommandList() const { return m_commandList; }
    QComboBox* GetToolBarChoice() const { return m_toolBarChoice; }
    QListWidget* GetButtonList() const { return m_buttonList; }

private:
    struct TCategory
    {
        QString name;
        std::vector<uint32_t> commands;
    };
    void ShowCategory(int category);
    void ShowToolBar(int index);
    bool IsRemoved(uint32_t id) const;
    void AddCategory(QString name, std::vector<uint32_t> commands);

    CCommandTable& m_commands;
    std::array<CToolBarBase*, 6> m_bars;
    std::vector<TCategory> m_categoryTable;
    QListWidget* m_categories = nullptr;
    QListWidget* m_commandList = nullptr;
    QComboBox* m_toolBarChoice = nullptr;
    QListWidget* m_buttonList = nullptr;
};
