// CPropDlgPVR2: the property dialog of a porous volume resistance, on three tabs: the modelled
// object, its flow properties and its heat properties. The tab used last is where the next
// such dialog opens. A library filter's medium brings its thickness: a committed edit gives the
// component that thickness along the main flow direction.
#pragma once

#include "dialogs/kinds/KindTabbedDlgBase.h"

#include <algorithm>
#include <memory>

class CProps_PVR;
class CPropPanelPVR2_Dynamic;
class CPropPanelPVR2_Heat;
class CPropPanelPVR2_Model;

class CPropDlgPVR2 : public CKindTabbedDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 435;
    enum : int { kTabs = 11150, kPlaceholder = 11152, kMaterial = 10506 };
    enum EPage { kPageModel = 0, kPageFlow = 1, kPageHeat = 2 };

    CPropDlgPVR2(CProps_PVR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgPVR2() override;

    // The tab the next dialog of the kind opens on (0 at program start).
    static int GetRememberedPage() { return s_nRememberedPage; }
    static void SetRememberedPage(int page) { s_nRememberedPage = std::clamp(page, 0, 2); }

    bool OnInitDialog() override;
    // Committed: the component's size follows the model (see the class comment), then the
    // radiation hint where the surface changed.
    void EndEdit(bool committed) override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // What the pages ask of the dialog.
    void EnableMaterial(bool enable);
    int GetModelIndex() const;
    void SetModelIndex(int model);

    void OnMaterial();

    CPropPanelPVR2_Model& GetModelPage() const { return *m_pModel; }
    CPropPanelPVR2_Dynamic& GetFlowPage() const { return *m_pFlow; }
    CPropPanelPVR2_Heat& GetHeatPage() const { return *m_pHeat; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const override;

private:
    static inline int s_nRememberedPage = 0;

    CProps_PVR* m_pProps;
    std::unique_ptr<CPropPanelPVR2_Model> m_pModel;
    std::unique_ptr<CPropPanelPVR2_Dynamic> m_pFlow;
    std::unique_ptr<CPropPanelPVR2_Heat> m_pHeat;
    bool m_bPagesCreated = false;
};
