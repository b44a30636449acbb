/*
 * Coordinates three pages that hold the edited values themselves, while the dialog passes state
 * between them. A model picked on the first page goes through SetModelIndex to the flow and heat
 * pages, and the heat page reports back whether the Material button applies. OnMaterial exchanges
 * values with the heat page alone. When a committed edit ends, EndEdit adjusts the component's
 * size from the stored model and notifies the document before the base class finishes.
 */
#include "dialogs/kinds/PropDlgPVR2.h"

#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "dialogs/kinds/PropPanelPVR2.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_PVR.h"
#include "model/tree/NodeObj.h"
#include "platform/StringTable.h"

#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Indexed in the order of EPage; OnInitDialog pairs the entries with the pages by position.
constexpr uint32_t kPageTitles[] = {1445, 1446, 1447};
// Stands in when the flow page reports a thickness of zero or less.
constexpr double kDefaultThickness = 0.0254; // m

} // namespace

CPropDlgPVR2::CPropDlgPVR2(CProps_PVR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindTabbedDlgBase(kTemplateId, props, component, doc, parent, s_nRememberedPage), m_pProps(props),
      m_pModel(std::make_unique<CPropPanelPVR2_Model>(props)),
      m_pFlow(std::make_unique<CPropPanelPVR2_Dynamic>(props, component)),
      m_pHeat(std::make_unique<CPropPanelPVR2_Heat>(props, GetDocument()))
{
    MapCommand(kMaterial, [this] { OnMaterial(); });
    // The callbacks capture this; the dialog owns both panels through unique_ptr, so they go with
    // it.
    m_pModel->onModelChanged = [this](int model) { SetModelIndex(model); };
    m_pHeat->onMaterialApplies = [this](bool applies) { EnableMaterial(applies); };
}

CPropDlgPVR2::~CPropDlgPVR2() = default;

void CPropDlgPVR2::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Porous Volume Resistance"));
    BuildTabs(b, kTabs, kPlaceholder);
    b.BeginRow();
    b.Button(kMaterial, QStringLiteral("Material..."));
    b.Stretch();
    b.EndRow();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgPVR2::OnInitDialog()
{
    if (!m_pProps)
        return false;
    // The pages come with the dialog's window, so the first exchange reaches them.
    if (!CreateTabs({{m_pModel.get(), CPropPanelPVR2_Model::kTemplateId, kPageTitles[0]},
                     {m_pFlow.get(), CPropPanelPVR2_Dynamic::kTemplateId, kPageTitles[1]},
                     {m_pHeat.get(), CPropPanelPVR2_Heat::kTemplateId, kPageTitles[2]}},
                    true))
        return false;
    // EnableMaterial ignores calls until this is set, so a page callback that fires while the tabs
    // are being built does not ask for a current page.
    m_bPagesCreated = true;
    SetKindCaption();
    // Recorded before the user can edit: the baseline for the two heat page members that
    // GetRadiationValues returns later.
    RememberRadiation(m_pHeat->m_nEmissivityEnabled, m_pHeat->m_dEmissivity);
    if (!CKindTabbedDlgBase::OnInitDialog())
        return false;
    SelectRememberedTab();
    // Opening on the model or flow tab leaves the button greyed even when the solid panel is
    // current, because EnableMaterial also tests the page.
    EnableMaterial(m_pHeat->IsSolidPanelCurrent());
    return true;
}

bool CPropDlgPVR2::GetRadiationValues(int& emissivityEnabled, double& emissivity) const
{
    emissivityEnabled = m_pHeat->m_nEmissivityEnabled;
    emissivity = m_pHeat->m_dEmissivity;
    return true;
}

void CPropDlgPVR2::EndEdit(bool committed)
{
    CNodeObj* component = GetComponent();
    // The model comes from the properties, not from the page. A custom model skips this block: no
    // resize and no hint from here.
    const int model = m_pProps->GetResistanceType();
    if (committed && component && model != kPorousCustom) {
        TPoint3d size = component->GetSize();
        if (model == kPorousLibraryFilter) {
            // The medium's thickness along the main flow; a model without an axis (-1) has no
            // size to take it.
            const int axis = m_pProps->GetLibraryFlowDirection();
            const double thickness = m_pFlow->GetUafThickness();
            if (axis >= 0 && axis <= 2) {
                // The axis indexes the three extents: axis 1 with a thickness of 0.05 sets size.y
                // to 0.05 and keeps x and z, while a thickness of 0 gives 0.0254.
                double* along[] = {&size.x, &size.y, &size.z};
                *along[axis] = thickness > 0 ? thickness : kDefaultThickness;
                component->SetSize(size.x, size.y, size.z);
            }
        }
        if (CFernixDoc* doc = GetDocument())
            doc->NotifyUpdate(nullptr, kHintMovedResized | kHintGrid);
    }
    // The base runs last, so its radiation hint follows the resize.
    CKindTabbedDlgBase::EndEdit(committed);
}

bool CPropDlgPVR2::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == kMsgPageChanged) {
        // The flow page is matched to the model again as it comes into view; wParam is the index
        // of the new page.
        if (wParam == kPageFlow)
            m_pFlow->SelectModel(m_pModel->m_nModel);
        EnableMaterial(wParam == kPageHeat && m_pHeat->IsSolidPanelCurrent());
        return true;
    }
    return CKindTabbedDlgBase::OnDlgMessage(message, wParam, lParam);
}

void CPropDlgPVR2::EnableMaterial(bool enable)
{
    if (m_bPagesCreated)
        EnableDlgItem(this, kMaterial, enable && GetAdaptor().GetCurrentPage() == kPageHeat);
}

int CPropDlgPVR2::GetModelIndex() const
{
    return m_pModel->m_nModel;
}

void CPropDlgPVR2::SetModelIndex(int model)
{
    m_pFlow->SelectModel(model);
    m_pHeat->SelectModel(model, true);
}

void CPropDlgPVR2::OnMaterial()
{
    if (!m_pHeat->IsSolidPanelCurrent())
        return;
    CPropPanelHeatTransfer& solidPanel = m_pHeat->GetSolidPanel();
    // The typed values must be read and accepted first, since they are what the selection starts
    // from.
    if (!m_pHeat->UpdateData(true) || !m_pHeat->Validate())
        return;
    TSolidValues solid{solidPanel.m_dConductivityX, solidPanel.m_dConductivityY, solidPanel.m_dConductivityZ,
                       solidPanel.m_dDensity, solidPanel.m_dHeatCapacity};
    double emissivity = m_pHeat->m_dEmissivity;
    double absorptivity = m_pHeat->m_dSolarAbsorptivity;
    const bool chosen = SelectMaterials(solid, &emissivity, &absorptivity, kSolidAndSurfaceMask);
    (void)m_pHeat->UpdateData(true);
    // The selection worked on local copies, and the page was read again after it, so a cancelled
    // choice keeps what the fields hold.
    if (!chosen)
        return;
    solidPanel.m_dConductivityX = solid.kx;
    solidPanel.m_dConductivityY = solid.ky;
    solidPanel.m_dConductivityZ = solid.kz;
    solidPanel.m_dDensity = solid.density;
    solidPanel.m_dHeatCapacity = solid.heatCapacity;
    m_pHeat->m_dEmissivity = emissivity;
    m_pHeat->m_dSolarAbsorptivity = absorptivity;
    m_pHeat->UpdateData(false);
}
