// CModelErrorsCSpcPage: the Closely Spaced page of the Model Check dialog: the warnings about
// grid lines closer than the project's threshold, sortable by each column; the objects and zones
// that make each of the two lines; the threshold; and the fixes (an editable line removed, or
// the zone's anchor tolerances raised after the user confirms them), each one undo step.
#pragma once

#include "checks/ModelErrorsCSpcFixes.h"
#include "checks/ui/ModelErrorsBasePage.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QList>

class CModelErrorsDlg;
class CUnitsTable;
class QTreeWidget;
class QTreeWidgetItem;

class CModelErrorsCSpcPage : public CModelErrorsBasePage
{
public:
    static constexpr uint32_t kTemplateId = 296;
    static constexpr uint32_t kCategory = 1024;
    enum EControl : int {
        kListLabel = 10635,
        kList = 10696,
        kLowerLabel = 10644, kLowerCount = 10643, kLowerList = 10642,
        kUpperLabel = 10639, kUpperCount = 10638, kUpperList = 10637,
        kFixAll = 10784, kFixSelected = 11403,
        kThresholdLabel = 10641, kThreshold = 10640,
    };
    enum EColumn : int { kColZone, kColAxis, kColMin, kColMax, kColDistance, kColPath };

    // The dialog may be null (a page used without a window).
    CModelErrorsCSpcPage(CFernixDoc& doc, const CUnitsTable* units, uint32_t category, CModelErrorsDlg* dialog);

    uint32_t GetCategory() const override { return kCategory; }
    bool Validate() override { return true; }
    void LoadFromModel() override;
    bool Refresh() override;
    bool ApplySettings() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

    CModelErrorsCSpcFixes& GetFixes() { return m_fixes; }
    QTreeWidget* GetList() const;
    // The warning index of each row, top to bottom.
    std::vector<int> RowOrder() const;
    // Sorts by the column as a click on its header does.
    void OnHeaderClick(int column);
    void ShowSelection();
    void OnFixAll();
    void OnFixSelected();
    // The list's double click: the entry names an object or zone to select, or the editable line.
    void OnLineListDblClk(bool upper);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QTreeWidgetItem* MakeRow(int index) const;
    int CompareRows(int a, int b) const;
    void SortItems(QList<QTreeWidgetItem*>& rows) const;
    void SortRows();
    void ShowLine(bool upper, const CCloseSpcWarning* warning);
    // A fix that changed the model: the dialog checks the model again and shows the page.
    void AfterFix();
    int SelectedWarning() const;
    bool RowsRemain() const;

    CModelErrorsDlg* m_pDialog;
    CModelErrorsCSpcFixes m_fixes;
    double m_dThreshold = 0.0;
    bool m_bEdited = false; // typed since shown: only then read back
    bool m_bLoading = false;
    double m_editableX[2] = {0.0, 0.0};
    int m_sortColumn = -1;
    bool m_bAscending = true;
    QString m_lineFormats[2];
    QString m_editableText;
    CUnitLabel m_listLabel;
};
