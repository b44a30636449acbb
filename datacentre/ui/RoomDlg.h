// CRoomDlg, the room's dialog: its "Dimensions" (size, raised floor, tiles, drop ceiling,
// leakages) and its "Global Settings" (air, gravity, steady or transient, turbulence model).
// Nothing reaches the model before OK, which writes both pages and rebuilds the room from the
// settings in one edit. The page shown when the last room dialog's values were read opens next.
#pragma once

#include "dialogs/MultiPageAdaptor.h"
#include "dialogs/PropDlgBase.h"

#include <memory>

class CPropPanelRoomGeom;
class CPropPanelRoomGlobal;

class CRoomDlg : public CPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 5325;
    enum : int { kTabs = 14169, kPlaceholder = 14170 };

    CRoomDlg(CFernixDoc* doc, QWidget* parent);
    ~CRoomDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    // Each page in turn, shown while it is checked; a refusal keeps it shown.
    bool Validate() override;
    // Both pages, the room rebuilt in between.
    void ApplyToModel() override;

    CPropPanelRoomGeom& GetGeomPanel() const { return *m_geom; }
    CPropPanelRoomGlobal& GetGlobalPanel() const { return *m_global; }
    int GetCurrentPage() const { return m_adaptor.GetCurrentPage(); }
    void SelectPage(int page) { m_adaptor.SelectPage(page); }
    // The page the next room dialog opens at (0 or 1).
    static int GetRememberedPage();
    static void SetRememberedPage(int page);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CTabPageSelector* m_selector = nullptr;
    CMultiPageAdaptor m_adaptor;
    std::unique_ptr<CPropPanelRoomGeom> m_geom;
    std::unique_ptr<CPropPanelRoomGlobal> m_global;
};
