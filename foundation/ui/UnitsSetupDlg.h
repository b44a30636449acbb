// "Units Setup" (template 4102): every quantity with its current display unit; the user picks
// another unit, edits a quantity's units or goes back to the first units. EditUnits is how the
// program runs it (the Units Setup command 32886 and the property dialogs' Units button).
#pragma once

#include "foundation/ui/DialogBase.h"

#include <vector>

class CUnitsTable;
class QTreeWidget;

class CUnitsSetupDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 4102;
    static constexpr int kEdit = 12112;
    static constexpr int kDefault = 12113;
    static constexpr int kSelect = 12114;
    static constexpr int kQuantityList = 12115;

    CUnitsSetupDlg(CUnitsTable* table, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The current units as they were when the dialog opened, each brought into its list.
    void OnCancel() override;

    void FillList();
    void OnSelect();
    void OnEdit();
    void OnDefault();
    // An "Edit Units" ended with OK: the unit lists changed, whatever this dialog's end.
    bool WereUnitListsEdited() const { return m_listsEdited; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QTreeWidget* List() const;
    int SelectedQuantity() const;
    void ShowCurrentUnit(int row);

    CUnitsTable* m_table; // not owned
    std::vector<int> m_savedIndices;
    bool m_listsEdited = false;
};

// Runs Units Setup on the application's table: the unit listeners hear the coming change first;
// after OK, or after a Cancel that follows a confirmed "Edit Units" (its lists stay changed),
// the change is announced (hint 0x2, the table stored) and the listeners hear it. True on OK.
bool EditUnits(QWidget* parent);
