// "IC Package": an IC package object's name, its package type and the type's tab pages. The
// dialog edits a working copy of the object's layout: Apply rebuilds the package from the pages,
// a type switch gives it a new layout of that type at the next Apply, "Library..." takes over a
// library package's values, and Cancel gives the package back as it was opened.
#pragma once

#include "packages/ui/ChipPagesPanel.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>
#include <memory>

class CChipObj;
class CChipPropsTabs;
class QComboBox;

class CChipObjPropsDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 4937;
    enum : int { kName = 12928, kType = 12930, kMaterial = 10506, kApplyButton = 12925, kLibraryButton = 12901,
                 kPanels = 12932 };

    CChipObjPropsDlg(CChipObj* object, CFernixDoc* doc, QWidget* parent);
    ~CChipObjPropsDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // A changed name as Rename takes it, then the shown panel's checks.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // The package type shown (-1: none) and its panel.
    int GetCurrentType() const { return m_nCurrentType; }
    IChipPagesPanel* GetPanel(int packageType) const;
    CChipPropsTabs* GetCurrentTabs() const;
    // Shows the type's panel; the one hidden keeps what was typed on it. False, with the list
    // back on the type shown, when the shown panel's fields do not read.
    bool SelectTypePanel(int packageType);
    void OnLibrary();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnTypeChanged();
    void OnMaterial();
    // The working layout's name, type and values; after Apply only the page in front at once.
    void ShowLayout(bool afterApply);
    void UpdateMaterialButton();
    // The units may change in a child dialog: its fields are read first and shown again after.
    bool ReadBeforeChild();
    void ShowAfterChild();

    std::array<std::unique_ptr<IChipPagesPanel>, kChipPageCount> m_panels; // by package type
    QComboBox* m_pType = nullptr;
    int m_nCurrentType = -1;
    bool m_bInitialised = false;
};
