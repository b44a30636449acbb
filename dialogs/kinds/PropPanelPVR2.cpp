/*
 * Edits a porous volume resistance in three tabs: which resistance model applies, the flow values
 * of that model, and its heat values. The constructors read the properties object into plain
 * members, DoDataExchange moves those members to and from the controls, and ApplyToModel writes
 * them back. Validate and ApplyToModel work on the members, so the exchange has to run in its
 * saving direction first. The model number (0 library filter, 1 custom filter, 2 custom) ties the
 * tabs together: a click in the first tab reports it through a callback, and SelectModel in the
 * other two switches what they show. The flow and heat tabs stack their sub-panels on one
 * placeholder and pass validation and storing to the current one.
 */
#include "dialogs/kinds/PropPanelPVR2.h"

#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "dialogs/kinds/PropPanelTemperature.h"
#include "dialogs/kinds/ResistancePages.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PVR.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeObj.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace {

// The three ids follow on from firstId, so a radio's offset in the group is the axis number
// itself: 0 x, 1 y, 2 z. With firstId 10729, z is 10731. The two ids after firstId must therefore
// stay free in any panel that uses this.
void BuildDirectionRadios(CDlgBuilder& b, int firstId)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Main Flow Direction"));
    b.BeginRow();
    b.Radio(firstId, QStringLiteral("x"), ERadio::kFirstInGroup);
    b.Radio(firstId + 1, QStringLiteral("y"));
    b.Radio(firstId + 2, QStringLiteral("z"));
    b.EndRow();
    b.EndGroup();
}

// A stored axis outside 0-2 shows x, and is stored so.
int ShownAxis(int32_t axis)
{
    return axis >= 0 && axis <= 2 ? axis : 0;
}

// The flow mode helpers find this panel's controls through this table. It is filled by position,
// so the entries must keep the order of the fields in TFlowModeIds.
constexpr TFlowModeIds kFlowModeIds{
    CPropPanelPVR2_Dynamic_CF::kModeFlowRate,  CPropPanelPVR2_Dynamic_CF::kModeVelocity,
    CPropPanelPVR2_Dynamic_CF::kFlowRateLabel, CPropPanelPVR2_Dynamic_CF::kFlowRate,
    CPropPanelPVR2_Dynamic_CF::kCurve,         CPropPanelPVR2_Dynamic_CF::kVelocityLabel,
    CPropPanelPVR2_Dynamic_CF::kVelocity,      CPropPanelPVR2_Dynamic_CF::kPressureDropLabel,
    CPropPanelPVR2_Dynamic_CF::kPressureDrop,  "&Approach Velocity (%s)"};

} // namespace

// ---- Modelled object -------------------------------------------------------------------------------

CPropPanelPVR2_Model::CPropPanelPVR2_Model(CProps_PVR* props) : m_pProps(props)
{
    const int model = props ? props->GetResistanceType() : 0;
    // A stored type outside 0-2 falls back to the library filter, so 7 becomes 0 and not the
    // nearest valid model.
    m_nModel = model >= kPorousLibraryFilter && model <= kPorousCustom ? model : kPorousLibraryFilter;
    for (int id : {int(kLibraryFilter), int(kCustomFilter), int(kCustom)})
        MapCommand(id, [this] { OnModelClicked(); });
}

void CPropPanelPVR2_Model::BuildTemplate(CDlgBuilder& b)
{
    b.Radio(kLibraryFilter, QStringLiteral("&UAF Filter"), ERadio::kFirstInGroup);
    b.Radio(kCustomFilter, QStringLiteral("Custom Filter/&Flow Resistance"));
    b.Radio(kCustom, QStringLiteral("&Custom"));
}

void CPropPanelPVR2_Model::DoDataExchange(CDataExchange& dx)
{
    // The radios in the order of the models.
    if (dx.m_bSaveAndValidate) {
        // The position in this array is the model number. The control ids do not run in that order
        // (10706, 10737, 10707), so the model cannot be worked out from an id by subtraction. If
        // no radio is checked, m_nModel keeps its former value.
        const int ids[] = {kLibraryFilter, kCustomFilter, kCustom};
        for (int model = 0; model < 3; ++model)
            if (auto* radio = GetDlgItemAs<QRadioButton>(ids[model]); radio && radio->isChecked())
                m_nModel = model;
        return;
    }
    const int ids[] = {kLibraryFilter, kCustomFilter, kCustom};
    for (int model = 0; model < 3; ++model)
        if (auto* radio = GetDlgItemAs<QRadioButton>(ids[model]))
            radio->setChecked(model == m_nModel);
}

// The exchange comes first, because the callback is handed m_nModel and would otherwise report the
// model from before the click.
void CPropPanelPVR2_Model::OnModelClicked()
{
    (void)UpdateData(true);
    if (onModelChanged)
        onModelChanged(m_nModel);
}

// Stores the choice of model alone; the values belonging to it are stored by the flow and heat
// tabs.
void CPropPanelPVR2_Model::ApplyToModel()
{
    if (m_pProps)
        m_pProps->SetResistanceType(m_nModel);
}

// ---- Library filter ----------------------------------------------------------------------------------

CPropPanelPVR2_Dynamic_UAF::CPropPanelPVR2_Dynamic_UAF(CProps_PVR* props) : m_pProps(props)
{
    const int32_t index = props ? props->GetLibraryFilter().GetIndex() : 0;
    // A stored medium outside the table shows the first, and OK stores what was shown.
    m_nMaterial = GetLibraryFilter(index) ? index : 0;
    m_nDirection = ShownAxis(props ? props->GetLibraryFlowDirection() : 0);
    // The row is used without a null check: m_nMaterial is either an index just found in the table
    // or 0, so the library must hold at least one filter.
    const TLibraryFilter* row = GetLibraryFilter(m_nMaterial);
    m_dThickness = row->thickness;
    m_dConductivity = row->conductivity;
    MapNotify(kMaterial, CBN_SELCHANGE, [this] { OnMaterialChanged(); });
}

void CPropPanelPVR2_Dynamic_UAF::BuildTemplate(CDlgBuilder& b)
{
    b.Label(IDC_STATIC, QStringLiteral("&Filter material"));
    b.DropList(kMaterial);
    BuildDirectionRadios(b, kDirectionX);
}

bool CPropPanelPVR2_Dynamic_UAF::OnInitDialog()
{
    // Rows are added in library order, so the list index is the library index and can go straight
    // into m_nMaterial. The count check keeps a second initialisation from adding every name
    // twice.
    if (auto* combo = GetDlgItemAs<QComboBox>(kMaterial); combo && combo->count() == 0)
        for (int32_t row = 0; row < GetLibraryFilterCount(); ++row)
            combo->addItem(GetLibraryFilterName(row));
    return CKindPanelBase::OnInitDialog();
}

// Reads the list directly instead of running a full exchange. If the index has no library row, the
// former medium stays together with its thickness and conductivity, so the three members always
// describe the same row.
void CPropPanelPVR2_Dynamic_UAF::OnMaterialChanged()
{
    const int row = GetDlgItemAs<QComboBox>(kMaterial)->currentIndex();
    if (const TLibraryFilter* filter = GetLibraryFilter(row)) {
        m_nMaterial = row;
        m_dThickness = filter->thickness;
        m_dConductivity = filter->conductivity;
    }
}

void CPropPanelPVR2_Dynamic_UAF::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kMaterial, m_nMaterial);
    DDX_Radio(dx, kDirectionX, m_nDirection);
}

// A missing selection arrives as a negative index and is stored as the first medium; a direction
// outside 0-2 is likewise stored as x.
void CPropPanelPVR2_Dynamic_UAF::ApplyToModel()
{
    if (!m_pProps)
        return;
    // The medium's rated values, its conductivity along every axis, and the media's density and
    // heat capacity.
    m_pProps->SelectLibraryFilter(m_nMaterial < 0 ? 0 : m_nMaterial);
    m_pProps->SetLibraryFlowDirection(ShownAxis(m_nDirection));
}

// ---- Custom filter -----------------------------------------------------------------------------------

CPropPanelPVR2_Dynamic_CF::CPropPanelPVR2_Dynamic_CF(CProps_PVR* props, CNodeObj* component)
    : m_pProps(props), m_pComponent(component)
{
    if (props) {
        const CCustomFilterValues& f = props->GetCustomFilter();
        // Mode 0 takes a flow rate and mode 1 an approach velocity; any other stored number is
        // treated as 0.
        m_nMode = f.GetMode() == 1 ? 1 : 0;
        m_dVelocity = f.GetApproachVelocity();
        m_dPressureDrop = f.GetPressureDrop();
        m_nDirection = ShownAxis(props->GetCustomFilterFlowDirection());
        m_flowRate.GetPlainValue().Assign(f.GetFlowRate());
    }
    // Has to come after the direction is loaded, since the area depends on it, and before
    // BindBuddy below, which takes 1 / area as the factor from flow rate to velocity. With an area
    // of 8 m^2 the factor is 0.125, so 4 m^3/s shows as 0.5 m/s.
    ComputeArea();
    m_flowRate.Bind(this, kFlowRate, kCurve, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, true);
    m_flowRate.EnableTable(IDS_PVR_CURVE, IDS_COLUMN_FLOW_RATE, IDS_COLUMN_PRESSURE_DROP, CUnitsTable::qPressure, true);
    m_flowRate.BindBuddy(kVelocity, IDS_COLUMN_VELOCITY, CUnitsTable::qVelocity, 1.0 / m_dArea, true);
    AddCmdTarget(&m_flowRate);
    MapCommand(kModeFlowRate, [this] { OnModeClicked(0); });
    MapCommand(kModeVelocity, [this] { OnModeClicked(1); });
    for (int axis = 0; axis < 3; ++axis)
        MapCommand(kDirectionX + axis, [this] { OnDirectionClicked(); });
}

void CPropPanelPVR2_Dynamic_CF::ComputeArea()
{
    const CNodeObj* node = m_pComponent;
    if (!node)
        if (const CDocFacade* doc = CDocFacade::GetActive())
            node = doc->GetCurrentNode();
    const TPoint3d size = node ? node->GetSize() : TPoint3d{1, 1, 1};
    // Entry i is the product of the two sizes other than axis i, which is the face the flow along
    // that axis passes through. A size of 2 x 3 x 4 gives 12, 8 and 6, so flow along y uses 8.
    const double across[] = {size.y * size.z, size.x * size.z, size.x * size.y};
    m_dArea = across[ShownAxis(m_nDirection)];
}

void CPropPanelPVR2_Dynamic_CF::BuildTemplate(CDlgBuilder& b)
{
    BuildFlowModeLines(b, kFlowModeIds);
    BuildDirectionRadios(b, kDirectionX);
}

bool CPropPanelPVR2_Dynamic_CF::OnInitDialog()
{
    // The unit labels and the flow rate editor are hooked up before the values are shown. The
    // closing UpdateData(false) goes through DoDataExchange, which also sets the enabling for the
    // current mode.
    const CUnitsTable* u = m_pUnitsTable;
    m_labels[0].Attach(this, kFlowRateLabel, CUnitsTable::qVolumetricFlowRate, u, GetOwnerListener());
    m_labels[1].Attach(this, kVelocityLabel, CUnitsTable::qVelocity, u, GetOwnerListener());
    m_labels[2].Attach(this, kPressureDropLabel, CUnitsTable::qPressure, u, GetOwnerListener());
    m_flowRate.BuildCommandMap();
    m_flowRate.Enable(true, false);
    CKindPanelBase::OnInitDialog();
    UpdateData(false);
    return true;
}

void CPropPanelPVR2_Dynamic_CF::UpdateModeControls()
{
    EnableFlowModeLines(*this, kFlowModeIds, m_flowRate, m_nMode == 1);
}

// The flow rate editor sends this message when its kind of dependence changes. Which lines are
// enabled depends on that as well as on the mode, so the enabling is worked out again; every other
// message goes to the base.
bool CPropPanelPVR2_Dynamic_CF::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message != CDependentPropEdit::kDependenceChangedMessage)
        return CKindPanelBase::OnDlgMessage(message, wParam, lParam);
    UpdateModeControls();
    return true;
}

// SwitchFlowMode receives the mode clicked, the current mode and the velocity, along with the
// factor for the present area. The enabling is redone only when it returns true.
void CPropPanelPVR2_Dynamic_CF::OnModeClicked(int mode)
{
    if (SwitchFlowMode(*this, kFlowModeIds, m_flowRate, 1.0 / m_dArea, mode, m_nMode, m_dVelocity))
        UpdateModeControls();
}

// A group with nothing checked gives a negative index, taken as x. The new face changes the
// velocity that belongs to a given flow rate, so in flow rate mode the factor is replaced: going
// from 8 m^2 to 12 m^2 turns 4 m^3/s from 0.5 into about 0.33 m/s. In velocity mode the velocity
// is the input and is left alone; OnModeClicked passes the up-to-date factor on a later switch.
void CPropPanelPVR2_Dynamic_CF::OnDirectionClicked()
{
    m_nDirection = std::max(0, GetRadioGroupIndex(this, kDirectionX));
    ComputeArea();
    if (m_nMode == 0)
        m_flowRate.SetBuddyFactor(1.0 / m_dArea);
}

void CPropPanelPVR2_Dynamic_CF::DoDataExchange(CDataExchange& dx)
{
    ExchangeFlowModeLines(dx, *this, kFlowModeIds, m_flowRate, m_nMode, m_dVelocity, m_dPressureDrop);
    DDX_Radio(dx, kDirectionX, m_nDirection);
    // Only when showing: the velocity line is filled according to the mode, either from the flow
    // rate through the factor or from m_dVelocity, and then the lines are enabled to match.
    if (!dx.m_bSaveAndValidate) {
        ShowVelocityOfMode(*this, m_flowRate, kVelocity, m_nMode == 1, 1.0 / m_dArea, m_dVelocity);
        UpdateModeControls();
    }
}

bool CPropPanelPVR2_Dynamic_CF::Validate()
{
    return ValidateFlowModeLines(*this, kFlowModeIds, m_flowRate.GetCurrent(), m_nMode == 1, m_dVelocity,
                                 m_dPressureDrop, false);
}

void CPropPanelPVR2_Dynamic_CF::ApplyToModel()
{
    if (!m_pProps)
        return;
    CCustomFilterValues& f = m_pProps->GetCustomFilter();
    // The flow rate and the velocity are both stored, whichever mode is chosen, so the input of
    // the other mode is still there when the panel is next opened.
    f.SetMode(m_nMode < 0 ? 0 : m_nMode);
    f.GetFlowRate().Assign(m_flowRate.GetPlainValue());
    f.SetApproachVelocity(m_dVelocity);
    f.SetPressureDrop(m_dPressureDrop);
    m_pProps->SetCustomFilterFlowDirection(ShownAxis(m_nDirection));
}

// Does not read m_pProps again, so values typed but not yet applied are not replaced by the stored
// ones; just the texts that depend on units are renewed.
void CPropPanelPVR2_Dynamic_CF::LoadFromModel()
{
    RefreshUnitTexts();
}

// ---- Custom resistance -------------------------------------------------------------------------------

CPropPanelPVR2_Dynamic_Expert::CPropPanelPVR2_Dynamic_Expert(CProps_PVR* props) : m_pProps(props)
{
    // Without properties both values stay 0. Validate then accepts the inertial resistance but
    // rejects the permeability, which must be above 0.
    if (props) {
        m_dInertial = props->GetInertialResistance();
        m_dPermeability = props->GetPermeability();
    }
}

void CPropPanelPVR2_Dynamic_Expert::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kInertialLabel, QStringLiteral("&Inertial Resistance (%s)"));
    b.Edit(kInertial);
    b.Label(kPermeabilityLabel, QStringLiteral("&Permeability Coefficient (%s)"));
    b.Edit(kPermeability);
    b.EndGrid();
}

bool CPropPanelPVR2_Dynamic_Expert::OnInitDialog()
{
    m_labels[0].Attach(this, kInertialLabel, CUnitsTable::qInertialResistanceFactor, m_pUnitsTable,
                       GetOwnerListener());
    m_labels[1].Attach(this, kPermeabilityLabel, CUnitsTable::qPermeabilityCoefficient, m_pUnitsTable,
                       GetOwnerListener());
    CKindPanelBase::OnInitDialog();
    UpdateData(false);
    return true;
}

void CPropPanelPVR2_Dynamic_Expert::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kInertial, m_dInertial, m_pUnitsTable, CUnitsTable::qInertialResistanceFactor);
    DDX_UnitValue(dx, kPermeability, m_dPermeability, m_pUnitsTable, CUnitsTable::qPermeabilityCoefficient);
}

bool CPropPanelPVR2_Dynamic_Expert::Validate()
{
    // The second check runs only if the first passes, so one failing field is reported at a time,
    // from the top of the panel down.
    return ValidateGreaterOrEqual(m_dInertial, 0.0, m_pUnitsTable, CUnitsTable::qInertialResistanceFactor, this,
                                  kInertial) &&
           ValidateGreater(m_dPermeability, 0.0, m_pUnitsTable, CUnitsTable::qPermeabilityCoefficient, this,
                           kPermeability);
}

void CPropPanelPVR2_Dynamic_Expert::ApplyToModel()
{
    if (!m_pProps)
        return;
    m_pProps->SetInertialResistance(m_dInertial);
    m_pProps->SetPermeability(m_dPermeability);
}

void CPropPanelPVR2_Dynamic_Expert::LoadFromModel()
{
    RefreshUnitTexts();
}

// ---- Flow tab ----------------------------------------------------------------------------------------

CPropPanelPVR2_Dynamic::CPropPanelPVR2_Dynamic(CProps_PVR* props, CNodeObj* component)
    : m_nModel(std::clamp(props ? props->GetResistanceType() : 0, 0, 2)),
      m_pUaf(std::make_unique<CPropPanelPVR2_Dynamic_UAF>(props)),
      m_pCustomFilter(std::make_unique<CPropPanelPVR2_Dynamic_CF>(props, component)),
      m_pExpert(std::make_unique<CPropPanelPVR2_Dynamic_Expert>(props))
{
    // The clamp in the initialiser list would turn a stored 5 into 2, the custom resistance. This
    // replaces it with the library filter, the same fallback the model tab uses.
    if (props && (props->GetResistanceType() < 0 || props->GetResistanceType() > 2))
        m_nModel = kPorousLibraryFilter;
}

CPropPanelPVR2_Dynamic::~CPropPanelPVR2_Dynamic() = default;

void CPropPanelPVR2_Dynamic::BuildTemplate(CDlgBuilder& b)
{
    b.Placeholder(kPlaceholder);
}

bool CPropPanelPVR2_Dynamic::OnInitDialog()
{
    // All three sub-panels are created on the same placeholder at once, because DoDataExchange
    // visits each of them whichever is showing. SelectModel below then leaves one visible.
    m_pUaf->CreateAtPlaceholder(CPropPanelPVR2_Dynamic_UAF::kTemplateId, kPlaceholder, this, false);
    m_pCustomFilter->CreateAtPlaceholder(CPropPanelPVR2_Dynamic_CF::kTemplateId, kPlaceholder, this, false);
    m_pExpert->CreateAtPlaceholder(CPropPanelPVR2_Dynamic_Expert::kTemplateId, kPlaceholder, this, false);
    CKindPanelBase::OnInitDialog();
    SelectModel(m_nModel);
    return true;
}

// Validate and ApplyToModel both go through this, so the sub-panel that is checked is also the one
// that is stored.
CKindPanelBase* CPropPanelPVR2_Dynamic::Current() const
{
    switch (m_nModel) {
    case kPorousCustomFilter:
        return m_pCustomFilter.get();
    case kPorousCustom:
        return m_pExpert.get();
    default:
        return m_pUaf.get();
    }
}

void CPropPanelPVR2_Dynamic::SelectModel(int model)
{
    // The clamp keeps m_nModel within 0-2, so exactly one of the three comparisons below holds and
    // one sub-panel is visible.
    m_nModel = std::clamp(model, 0, 2);
    m_pUaf->setVisible(m_nModel == kPorousLibraryFilter);
    m_pCustomFilter->setVisible(m_nModel == kPorousCustomFilter);
    m_pExpert->setVisible(m_nModel == kPorousCustom);
    if (m_nModel == kPorousCustomFilter)
        m_pCustomFilter->UpdateModeControls();
}

// The panel passed in is not looked at: Validate asks the current sub-panel alone, and that one is
// already showing within this tab. What remains is to show the tab and hand the request up with
// the tab itself as the panel, so that each level can uncover its own part. The chain ends at an
// owner that is not an IPanelRevealer.
void CPropPanelPVR2_Dynamic::RevealPanel(CDlgPanelBase&)
{
    show();
    if (auto* revealer = dynamic_cast<IPanelRevealer*>(GetOwner()))
        revealer->RevealPanel(*this);
}

void CPropPanelPVR2_Dynamic::DoDataExchange(CDataExchange& dx)
{
    DDX_ChildDialog(dx, *m_pUaf);
    DDX_ChildDialog(dx, *m_pCustomFilter);
    DDX_ChildDialog(dx, *m_pExpert);
}

// A bad value left under a model that is no longer chosen does not block the dialog, since only
// the current sub-panel is asked.
bool CPropPanelPVR2_Dynamic::Validate()
{
    return Current()->Validate();
}

// Values typed under the other models are not written; their stored values stay as they were.
void CPropPanelPVR2_Dynamic::ApplyToModel()
{
    Current()->ApplyToModel();
}

void CPropPanelPVR2_Dynamic::LoadFromModel()
{
    // The hidden sub-panels are included, so that their unit texts are already right when a change
    // of model brings them up.
    m_pUaf->LoadFromModel();
    m_pCustomFilter->LoadFromModel();
    m_pExpert->LoadFromModel();
}

double CPropPanelPVR2_Dynamic::GetUafThickness() const
{
    return m_nModel == kPorousLibraryFilter ? m_pUaf->m_dThickness : 0.0;
}

// ---- Heat tab ----------------------------------------------------------------------------------------

CPropPanelPVR2_Heat::CPropPanelPVR2_Heat(CProps_PVR* props, CFernixDoc* doc)
    : m_pProps(props), m_switches(ReadKindDlgSwitches(doc)),
      m_nModel(std::clamp(props ? props->GetResistanceType() : 0, 0, 2)),
      m_pSolid(std::make_unique<CPropPanelHeatTransferSBL>(doc, nullptr)),
      m_pFilter(std::make_unique<CPropPanelHeatTransferFiltersPVR>(doc)),
      m_pTemperature(std::make_unique<CPropPanelTemperature>(doc))
{
    MapNotify(kMode, CBN_SELCHANGE, [this] { OnHeatModeChanged(); });
    MapCommand(kEmissivityEnabledCheck, [this] { ApplyEmissivityRule(*this, m_switches, m_nEmissivityEnabled); });
    // Comes last because it fills the sub-panels and uses m_nModel and m_switches, all of which
    // the initialiser list has set up by now.
    LoadFromProps();
}

// The header only forward-declares the sub-panel classes. Their unique_ptr members can be
// destroyed only where those classes are complete, so the destructor is defaulted here and not in
// the class.
CPropPanelPVR2_Heat::~CPropPanelPVR2_Heat() = default;

// Each model keeps its own open ratio, as a fraction. m_pProps must not be null here; both callers
// check it first.
double CPropPanelPVR2_Heat::OpenFractionOfModel(int model) const
{
    switch (model) {
    case kPorousCustomFilter:
        return m_pProps->GetCustomFilter().GetOpenRatio();
    case kPorousCustom:
        return m_pProps->GetCustomOpenRatio();
    default:
        return m_pProps->GetLibraryFilter().GetOpenRatio();
    }
}

void CPropPanelPVR2_Heat::LoadFromProps()
{
    if (!m_pProps)
        return;
    CProps_PVR& p = *m_pProps;
    m_pSolid->LoadConjugate(p);
    m_pSolid->m_dMaxTemperature = 573.15; // shown, not stored
    m_pTemperature->GetTemperatureEdit().GetPlainValue().Assign(p.GetSpecifiedTemperature());
    m_pFilter->m_dInitialTemperature = p.GetInitialTemperature();
    m_pFilter->GetHeatSource().CopyFrom(p.GetHeatSource());
    // Any stored thermal model other than 1 is shown as a specified temperature.
    m_nHeatMode = p.GetThermalModel() == 1 ? 1 : 0;
    m_nEmissivityEnabled = ShownEmissivityEnabled(m_switches, p.IsEmissivityEnabled());
    m_dEmissivity = p.GetEmissivity();
    m_dSolarAbsorptivity = p.GetSolarAbsorptivity();
    // The properties hold a fraction and the tab works in percent: 0.35 becomes 35 here, and
    // ApplyToModel divides by 100 again.
    m_dPercentOpen = OpenFractionOfModel(m_nModel) * 100.0;
}

void CPropPanelPVR2_Heat::BuildTemplate(CDlgBuilder& b)
{
    // The order of the items is the heat mode number, 0 for a specified temperature and 1 for
    // conjugate heat transfer, because the list index is exchanged directly with m_nHeatMode.
    b.DropList(kMode)->addItems({QStringLiteral("Specified Temperature"), QStringLiteral("Conjugate Heat Transfer")});
    b.Placeholder(kPlaceholder);
    b.Separator();
    b.BeginGrid(2);
    b.Label(kPercentOpenLabel, QStringLiteral("&Percent Open"));
    b.Edit(kPercentOpen);
    CKindPropDlgBase::BuildSurfaceLines(b, true);
    b.EndGrid();
}

bool CPropPanelPVR2_Heat::OnInitDialog()
{
    m_pSolid->CreateAtPlaceholder(CPropPanelHeatTransferSBL::kTemplateId, kPlaceholder, this, false);
    m_pFilter->CreateAtPlaceholder(CPropPanelHeatTransferFiltersPVR::kTemplateId, kPlaceholder, this, false);
    m_pTemperature->CreateAtPlaceholder(CPropPanelTemperature::kTemplateId, kPlaceholder, this, false);
    CKindPanelBase::OnInitDialog();
    EnableDlgItem(this, kMode, m_switches.heatTransfer);
    EnableDlgItem(this, kSolarEdit, m_switches.solar);
    EnableDlgItem(this, kSolarLabel, m_switches.solar);
    // The members are shown first. SelectModel then picks the visible sub-panel and sets the
    // percent open line, which the exchange skips for a library filter, and the emissivity rule is
    // applied last, on controls that already have their values.
    UpdateData(false);
    SelectModel(m_nModel, true);
    ApplyEmissivityRule(*this, m_switches, m_nEmissivityEnabled);
    return true;
}

// Mode 0 uses the temperature panel whatever the model is. In mode 1 a library filter gets the
// filter panel and the two custom models get the solid panel.
CKindPanelBase* CPropPanelPVR2_Heat::Current() const
{
    if (m_nHeatMode == 0)
        return m_pTemperature.get();
    return m_nModel == kPorousLibraryFilter ? static_cast<CKindPanelBase*>(m_pFilter.get()) : m_pSolid.get();
}

bool CPropPanelPVR2_Heat::IsSolidPanelCurrent() const
{
    return Current() == m_pSolid.get();
}

void CPropPanelPVR2_Heat::SelectModel(int model, bool show)
{
    m_nModel = std::clamp(model, 0, 2);
    // Without show just the model number changes; the panels, the percent open line and the
    // callback are left alone.
    if (!show)
        return;
    CKindPanelBase* current = Current();
    for (CKindPanelBase* panel : {static_cast<CKindPanelBase*>(m_pSolid.get()),
                                  static_cast<CKindPanelBase*>(m_pFilter.get()),
                                  static_cast<CKindPanelBase*>(m_pTemperature.get())})
        panel->setVisible(panel == current);
    const bool percent = m_nModel != kPorousLibraryFilter;
    if (m_pProps) {
        // The line is shared by the models, so it is refilled with the open ratio of the model now
        // chosen: a stored 0.4 shows as 40.
        m_dPercentOpen = OpenFractionOfModel(m_nModel) * 100.0;
        SetDlgItemNumber(this, kPercentOpen, m_dPercentOpen);
    }
    // The open ratio of a library filter is not edited here, so its line is disabled and hidden.
    // DoDataExchange, Validate and ApplyToModel leave it out for the same model; the four
    // conditions must stay in step.
    for (int id : {int(kPercentOpen), int(kPercentOpenLabel)}) {
        EnableDlgItem(this, id, percent);
        ShowDlgItem(this, id, percent);
    }
    // A change of either the model or the heat mode can bring the solid panel in or out, and both
    // pass through here, so the listener is told each time.
    if (onMaterialApplies)
        onMaterialApplies(IsSolidPanelCurrent());
}

void CPropPanelPVR2_Heat::OnHeatModeChanged()
{
    // Reads the list alone, without an exchange of the other fields; no selection counts as mode
    // 0.
    m_nHeatMode = std::max(0, GetDlgItemAs<QComboBox>(kMode)->currentIndex());
    SelectModel(m_nModel, true);
}

void CPropPanelPVR2_Heat::RevealPanel(CDlgPanelBase& panel)
{
    // The sub-panel to reveal decides the heat mode, which must be set before SelectModel because
    // Current() depends on it. The solid and filter panels both mean mode 1, and the model settles
    // which of them appears. An unknown panel leaves the mode unchanged.
    if (&panel == m_pTemperature.get())
        m_nHeatMode = 0;
    else if (&panel == m_pSolid.get() || &panel == m_pFilter.get())
        m_nHeatMode = 1;
    if (auto* combo = GetDlgItemAs<QComboBox>(kMode))
        combo->setCurrentIndex(m_nHeatMode);
    SelectModel(m_nModel, true);
    show();
    if (auto* revealer = dynamic_cast<IPanelRevealer*>(GetOwner()))
        revealer->RevealPanel(*this);
}

void CPropPanelPVR2_Heat::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kMode, m_nHeatMode);
    DDX_Check(dx, kEmissivityEnabledCheck, m_nEmissivityEnabled);
    DDX_ChildDialog(dx, *m_pSolid);
    DDX_ChildDialog(dx, *m_pFilter);
    DDX_ChildDialog(dx, *m_pTemperature);
    DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
    if (m_nModel != kPorousLibraryFilter)
        DDX_Number(dx, kPercentOpen, m_dPercentOpen);
}

bool CPropPanelPVR2_Heat::Validate()
{
    // The checks stop at the first failure. The surface values apply to every model and come
    // first; of the sub-panels, only the current one is checked.
    if (!ValidateEmissivityAndSolar(*this, m_switches, m_nEmissivityEnabled, m_dEmissivity, m_dSolarAbsorptivity))
        return false;
    if (m_nModel != kPorousLibraryFilter &&
        !CheckValueBetween(m_dPercentOpen, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this, kPercentOpen))
        return false;
    return Current()->Validate();
}

void CPropPanelPVR2_Heat::ApplyToModel()
{
    if (!m_pProps)
        return;
    CProps_PVR& p = *m_pProps;
    // Only the current sub-panel is stored, so a temperature typed before switching to conjugate
    // heat transfer is not written. The choice rests on this tab's own mode and model, not on the
    // type held in the properties, and so does not need the model tab to be applied first.
    CKindPanelBase* current = Current();
    if (current == m_pSolid.get()) {
        m_pSolid->StoreConjugate(p);
    } else if (current == m_pTemperature.get()) {
        p.GetSpecifiedTemperature().Assign(m_pTemperature->GetTemperatureEdit().GetPlainValue());
    } else {
        p.SetInitialTemperature(m_pFilter->m_dInitialTemperature);
        p.GetHeatSource().CopyFrom(m_pFilter->GetHeatSource());
    }
    p.SetThermalModel(m_nHeatMode < 0 ? 0 : m_nHeatMode);
    // Without advanced radiation the stored flag is left as it is, since the value shown then
    // comes from the switches as well as from the properties.
    if (m_switches.advancedRadiation)
        p.SetEmissivityEnabled(m_nEmissivityEnabled != 0);
    p.SetEmissivity(m_dEmissivity);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
    // The percent goes back as a fraction to the model it was shown for, 35 as 0.35; for a library
    // filter nothing is written.
    if (m_nModel == kPorousCustomFilter)
        p.GetCustomFilter().SetOpenRatio(m_dPercentOpen / 100.0);
    else if (m_nModel == kPorousCustom)
        p.SetCustomOpenRatio(m_dPercentOpen / 100.0);
}

void CPropPanelPVR2_Heat::LoadFromModel()
{
    RefreshUnitTexts();
    m_pSolid->LoadFromModel();
    m_pFilter->LoadFromModel();
    m_pTemperature->LoadFromModel();
}
