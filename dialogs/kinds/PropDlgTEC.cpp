/*
 * Edits a thermoelectric cooler through three tab pages that hold copies of its values. The
 * constructor fills the pages from the properties, OnInitDialog creates their windows, and
 * ApplyToModel is the one place that writes the copies back. A pick from the library refills the
 * same pages through LoadPages, but changes the component's size and name immediately. For that
 * reason the constructor records the opening size and name, and OnCancel puts them back.
 */
#include "dialogs/kinds/PropDlgTEC.h"

#include "dialogs/SelectObjectDlg.h"
#include "dialogs/kinds/PropPanelTEC.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "document/ObjLib.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_TEC.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// String ids of the tab titles, indexed in the order of EPage; CreateTabs gets the pages in the
// same order.
constexpr uint32_t kPageTitles[] = {1281, 1259, 1167};

} // namespace

// The pages exist from here on, without windows, so LoadPages can fill their members before
// OnInitDialog creates the tabs.
CPropDlgTEC::CPropDlgTEC(CProps_TEC* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindTabbedDlgBase(kTemplateId, props, component, doc, parent, s_nRememberedPage), m_pProps(props),
      m_pRequirements(std::make_unique<CPropPanelTEC_Model>()),
      m_pSettings(std::make_unique<CPropPanelTEC_Main>(GetSwitches())),
      m_pElements(std::make_unique<CPropPanelTEC_Elements>())
{
    // What OnCancel restores. It has to be taken before OnLibrary can change the component.
    if (component) {
        m_openingSize = component->GetSize();
        m_strOpeningName = component->GetName();
    }
    // Null properties are tolerated here, since OnInitDialog then refuses to open the dialog.
    if (props)
        LoadPages(*props);
    MapCommand(kLibrary, [this] { OnLibrary(); });
}

CPropDlgTEC::~CPropDlgTEC() = default;

void CPropDlgTEC::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("TEC"));
    BuildTabs(b, kTabs, kPlaceholder);
    b.BeginRow();
    b.Button(kLibrary, QStringLiteral("&Library"));
    b.Stretch();
    b.EndRow();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

// Sets only the members of the pages, from the edited cooler or from one of the library. Once the
// windows exist, the caller has to follow with UpdateData(false), or the controls keep the old
// values and the next exchange reads those back.
void CPropDlgTEC::LoadPages(const CProps_TEC& p)
{
    CPropPanelTEC_Model& r = *m_pRequirements;
    // A stored requirement outside the three opens on the first, and OK stores what was shown.
    const int32_t mode = p.GetOperatingMode();
    r.m_nRequirement = mode >= CProps_TEC::kModeColdSideTemperature && mode <= CProps_TEC::kModeVoltage ? mode : 0;
    r.m_dColdSideTemperature = p.GetColdSideTemperature();
    r.m_dCurrent = p.GetCurrent();
    r.m_dVoltage = p.GetVoltage();
    CPropPanelTEC_Main& s = *m_pSettings;
    s.m_nCouples = p.GetCouples();
    s.m_dGFactor = p.GetGFactor();
    s.GetResistivityEdit().GetPlainValue().Assign(p.GetElectricalResistivity());
    s.GetSeebeckEdit().GetPlainValue().Assign(p.GetSeebeckCoefficient());
    // The flag shown depends on the switches as well as on the stored one, which is why
    // ApplyToModel does not write it back in every case.
    s.m_nEmissivityEnabled = ShownEmissivityEnabled(GetSwitches(), p.IsEmissivityEnabled());
    s.m_dEmissivity = p.GetEmissivity();
    s.m_dSolarAbsorptivity = p.GetSolarAbsorptivity();
    s.m_dMaxCurrent = p.GetMaxCurrent();
    CPropPanelTEC_Elements& e = *m_pElements;
    e.GetConductivityEdit().GetPlainValue().Assign(p.GetCoupleConductivity());
    e.m_dDensity = p.GetDensity();
    e.m_dHeatCapacity = p.GetSpecificHeat();
}

bool CPropDlgTEC::OnInitDialog()
{
    // Returning false without properties also protects ApplyToModel, which dereferences m_pProps
    // unchecked.
    if (!m_pProps)
        return false;
    // The pages come with the dialog's window, so the first exchange reaches them.
    if (!CreateTabs({{m_pRequirements.get(), CPropPanelTEC_Model::kTemplateId, kPageTitles[0]},
                     {m_pSettings.get(), CPropPanelTEC_Main::kTemplateId, kPageTitles[1]},
                     {m_pElements.get(), CPropPanelTEC_Elements::kTemplateId, kPageTitles[2]}},
                    false))
        return false;
    SetKindCaption();
    RememberRadiation(m_pSettings->m_nEmissivityEnabled, m_pSettings->m_dEmissivity);
    if (!CKindTabbedDlgBase::OnInitDialog())
        return false;
    SelectRememberedTab();
    m_strLibraryPath = QDir(GetAppFacade().GetProgramFolder()).filePath(QString::fromUtf8(kLibraryFileName));
    // The button is usable only when the library file is present at opening; OnLibrary loads from
    // the same path.
    EnableDlgItem(this, kLibrary, QFileInfo(m_strLibraryPath).isFile());
    return true;
}

void CPropDlgTEC::ApplyToModel()
{
    CProps_TEC& p = *m_pProps;
    const CPropPanelTEC_Model& r = *m_pRequirements;
    // A negative requirement, meaning no choice, is stored as 0, the first one.
    p.SetOperatingMode(r.m_nRequirement < 0 ? 0 : r.m_nRequirement);
    p.SetColdSideTemperature(r.m_dColdSideTemperature);
    p.SetCurrent(r.m_dCurrent);
    p.SetVoltage(r.m_dVoltage);
    CPropPanelTEC_Main& s = *m_pSettings;
    p.SetCouples(s.m_nCouples);
    p.SetGFactor(s.m_dGFactor);
    p.GetElectricalResistivity().Assign(s.GetResistivityEdit().GetPlainValue());
    p.GetSeebeckCoefficient().Assign(s.GetSeebeckEdit().GetPlainValue());
    // Without advanced radiation the stored flag stays untouched, so OK does not replace it with
    // one that was only shown. The emissivity itself is written in both cases.
    if (GetSwitches().advancedRadiation)
        p.SetEmissivityEnabled(s.m_nEmissivityEnabled != 0);
    p.SetEmissivity(s.m_dEmissivity);
    p.SetSolarAbsorptivity(s.m_dSolarAbsorptivity);
    p.SetMaxCurrent(s.m_dMaxCurrent);
    CPropPanelTEC_Elements& e = *m_pElements;
    p.GetCoupleConductivity().Assign(e.GetConductivityEdit().GetPlainValue());
    p.SetDensity(e.m_dDensity);
    p.SetSpecificHeat(e.m_dHeatCapacity);
}

// Answers from the settings page and not from the properties, so the result includes values not
// yet applied.
bool CPropDlgTEC::GetRadiationValues(int& emissivityEnabled, double& emissivity) const
{
    emissivityEnabled = m_pSettings->m_nEmissivityEnabled;
    emissivity = m_pSettings->m_dEmissivity;
    return true;
}

// Serves both OnLibrary and OnCancel, and does nothing without a component.
void CPropDlgTEC::SetComponentSizeAndName(const TPoint3d& size, const QString& name)
{
    CNodeObj* component = GetComponent();
    if (!component)
        return;
    const TPoint3d now = component->GetSize();
    // The comparison is exact, and a change along one axis is enough. Cancelling without a library
    // pick finds the size equal, so the views and the grid get no needless update.
    if (now.x != size.x || now.y != size.y || now.z != size.z) {
        component->SetSize(size.x, size.y, size.z);
        if (CFernixDoc* doc = GetDocument())
            doc->NotifyUpdate(nullptr, kHintMovedResized | kHintGrid);
    }
    component->SetName(name);
}

// Each early return leaves the pages and the component as they were: a library that does not load,
// a cancelled or empty selection, or a chosen node that is no cooler.
void CPropDlgTEC::OnLibrary()
{
    CObjLib library;
    if (!library.Load(m_strLibraryPath))
        return;
    // The picker shows the nodes of the local library, so chosen and its properties are used only
    // within this method, while library is alive.
    CSelectObjectDlg picker(library.GetRoot(), this, false);
    if (picker.DoModal() != IDOK || picker.GetSelectedNodes().empty())
        return;
    // Only the first selected node counts. The cast then rejects a component whose properties are
    // of another kind.
    CCompObj* chosen = picker.GetSelectedNodes().front()->AsCompObj();
    const auto* cooler = chosen ? dynamic_cast<const CProps_TEC*>(chosen->GetProps()) : nullptr;
    if (!cooler)
        return;
    // The values go to the tabs only; the size and name at once, as a cooler of that type has
    // them. The name must not repeat a sibling's, or node paths would be ambiguous.
    LoadPages(*cooler);
    // LoadPages changed members only; this brings the new values into the controls.
    UpdateData(false);
    if (CNodeObj* component = GetComponent()) {
        const QString name = MakeUniqueNodeName(component->GetParent(), chosen->GetName(), component);
        SetComponentSizeAndName(chosen->GetSize(), name);
    }
    m_pRequirements->UpdateData(false);
}

// The properties need no restoring, because nothing before ApplyToModel writes to them.
void CPropDlgTEC::OnCancel()
{
    SetComponentSizeAndName(m_openingSize, m_strOpeningName);
    CKindTabbedDlgBase::OnCancel();
}
