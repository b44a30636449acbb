// CNewPcbPropsDlg, the dialog of a layered board: the "Properties" page (shape, conductivity,
// dielectric and layers) and the "Components" page (its resistor-model components). Both pages
// edit the board in place; Cancel puts back, in the board's place in the model, the copy of the
// whole board taken when the dialog was made. The page shown when the last board dialog's values
// were saved opens next time.
#pragma once

#include "dialogs/MultiPageAdaptor.h"
#include "dialogs/PropDlgBase.h"
#include "model/tree/ObjBase.h"

#include <memory>

class CNewPcbObj;
class CNodeObj;
class CPropPanelPCB_CompTable;
class CPropPanelPCB_Layers;

class CNewPcbPropsDlg : public CPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 405;
    enum : int { kTabs = 11113, kPlaceholder = 11114 };
    static constexpr uint32_t kApplyHint = 0x10E00;

    CNewPcbPropsDlg(CNewPcbObj* board, CFernixDoc* doc, QWidget* parent);
    ~CNewPcbPropsDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    // The properties page first, then the components page, each shown while it is checked.
    bool Validate() override;
    void ApplyToModel() override;
    // The backup takes the board's place in its parent and becomes the current node.
    void RevertModel() override;
    void EndEdit(bool committed) override;

    CNewPcbObj* GetBoard() const { return m_board; }
    CNewPcbObj* GetBackup() const { return m_backup.Get(); }
    CPropPanelPCB_Layers& GetLayersPanel() const { return *m_layers; }
    CPropPanelPCB_CompTable& GetComponentsPanel() const { return *m_components; }
    int GetCurrentPage() const { return m_adaptor.GetCurrentPage(); }
    void SelectPage(int page) { m_adaptor.SelectPage(page); }
    // The page the next board dialog opens at (0 or 1).
    static int GetRememberedPage();
    static void SetRememberedPage(int page);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CNewPcbObj* m_board;
    fx::RefPtr<CNewPcbObj> m_backup;
    // The edited board after Cancel put the backup in its place.
    fx::RefPtr<CNodeObj> m_taken;
    CTabPageSelector* m_selector = nullptr;
    CMultiPageAdaptor m_adaptor;
    std::unique_ptr<CPropPanelPCB_Layers> m_layers;
    std::unique_ptr<CPropPanelPCB_CompTable> m_components;
};
