/*
 * Implements the pages that describe a flow resistance as a perforated plate, a grille, a custom
 * filter, a library filter or loss coefficients. A page copies the model's values into its own
 * members when constructed, edits and checks those copies, and writes them back in ApplyToModel,
 * which also sets the model's type to the page's kind. Plates, grilles and custom filters share a
 * base page for two property classes, which differ in the values object and a setType callback.
 * The flow mode functions hold the switch between flow rate and velocity as free functions, so
 * that other pages can use them with their own control ids.
 */
#include "dialogs/kinds/ResistancePages.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/ResistanceValues.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeObj.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// The percent line is the same on the plate, custom filter and loss coefficient pages. It adds two
// cells and so expects the caller to have a grid of two columns open.
void PercentOpenLine(CDlgBuilder& b, const QString& label)
{
    b.Label(kPercentOpenLabel, label);
    b.Edit(kPercentOpenEdit);
}

// The page shows percent while the model stores a ratio, so the limits here are 0 and 100, not 0
// and 1.
bool ValidatePercentOpen(double percent, IControlFocus* page)
{
    return CheckValueBetween(percent, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, page, kPercentOpenEdit);
}

// x times y of the component, else of the active document's current object, else 1.
double FaceArea(const CNodeObj* component)
{
    // The given component wins over the current node, and the current node is looked up only when
    // there is no component. With neither, the area of 1 makes the velocity equal in number to the
    // flow rate.
    const CNodeObj* node = component;
    if (!node)
        if (const CDocFacade* doc = CDocFacade::GetActive())
            node = doc->GetCurrentNode();
    if (!node)
        return 1.0;
    // The z size plays no part. A face of 0.5 by 0.4 gives 0.2, and the page then uses 1 / 0.2 = 5
    // as its factor from flow rate to velocity.
    const TPoint3d size = node->GetSize();
    return size.x * size.y;
}

// The entries are matched to the fields of TFlowModeIds by position, so a reordering there must be
// repeated here.
constexpr TFlowModeIds kFlowModeIds{
    CResistanceCustFiltersPage::kModeFlowRate,  CResistanceCustFiltersPage::kModeVelocity,
    CResistanceCustFiltersPage::kFlowRateLabel, CResistanceCustFiltersPage::kFlowRate,
    CResistanceCustFiltersPage::kCurve,         CResistanceCustFiltersPage::kVelocityLabel,
    CResistanceCustFiltersPage::kVelocity,      CResistanceCustFiltersPage::kPressureDropLabel,
    CResistanceCustFiltersPage::kPressureDrop,  "Approach &Velocity (%s)"};

} // namespace

void BuildFlowModeLines(CDlgBuilder& b, const TFlowModeIds& ids)
{
    // The two radios are built one after the other, so that they make one group.
    b.BeginRow();
    // The radios stand in a column of their own beside the grid, which keeps the edits between
    // them out of the build order. The first built is mode 0, flow rate, and the second is mode 1,
    // velocity.
    b.BeginColumn();
    b.Radio(ids.flowMode, QString(), ERadio::kFirstInGroup);
    b.Radio(ids.velocityMode, QString());
    b.Stretch();
    b.EndColumn();
    b.BeginGrid(2);
    b.Label(ids.flowLabel, QStringLiteral("&Flow Rate (%s)"));
    b.BeginRow();
    b.Edit(ids.flow);
    b.CheckBox(ids.curve, QStringLiteral("Curve"));
    b.EndRow();
    // The caption comes from the ids because it differs between users of these lines. It is a
    // runtime string, which QStringLiteral cannot take.
    b.Label(ids.velocityLabel, QString::fromUtf8(ids.velocityText));
    b.Edit(ids.velocity);
    b.Label(ids.pressureLabel, QStringLiteral("&Pressure Drop (%s)"));
    b.Edit(ids.pressure);
    b.EndGrid();
    b.EndRow();
}

void EnableFlowModeLines(CUtilDlgBase& page, const TFlowModeIds& ids, const CDependentPropEdit& flow,
                         bool velocityMode)
{
    // The table button has no id in TFlowModeIds; the editor knows it. It is switched together
    // with the flow field and the "Curve" box.
    for (int id : {ids.flowLabel, ids.flow, ids.curve, flow.GetTableButtonId()})
        EnableDlgItem(&page, id, !velocityMode);
    EnableDlgItem(&page, ids.velocityLabel, velocityMode);
    EnableDlgItem(&page, ids.velocity, velocityMode);
    // A curve gives flow rate against pressure drop, so it already contains the pressures and the
    // single field has no use. The field is therefore closed in just one case: flow rate mode with
    // a curve.
    const bool pressure = velocityMode || !flow.GetCurrent().IsFunction();
    EnableDlgItem(&page, ids.pressure, pressure);
    EnableDlgItem(&page, ids.pressureLabel, pressure);
}

bool ValidateFlowModeLines(CUtilDlgBase& page, const TFlowModeIds& ids, const CDependentPropImpl& flow,
                           bool velocityMode, double velocity, double pressureDrop, bool curvePressuresPositive)
{
    const CUnitsTable* u = page.GetUnitsTable();
    // What is checked follows what EnableFlowModeLines leaves open. In velocity mode the flow rate
    // is not looked at, and in flow rate mode the velocity is not.
    if (!velocityMode) {
        // For a curve this tests the smallest flow rate, so one point at 0 is enough to refuse the
        // whole curve.
        if (!ValidateGreater(flow.GetMinValue(), 0.0, u, CUnitsTable::qVolumetricFlowRate, &page, ids.flow))
            return false;
        // A curve ends the check here, since the single pressure drop is not in use. The curve's
        // pressures are its arguments, and they must be above 0 only if the caller asks for it.
        if (flow.IsFunction())
            return !curvePressuresPositive ||
                   ValidateGreater(flow.GetMinArgument(), 0.0, u, CUnitsTable::qPressure, &page, ids.flow);
    } else if (!ValidateGreater(velocity, 0.0, u, CUnitsTable::qVelocity, &page, ids.velocity)) {
        return false;
    }
    // Reached in velocity mode and with a constant flow rate, the two cases in which one pressure
    // drop applies.
    return ValidateGreater(pressureDrop, 0.0, u, CUnitsTable::qPressure, &page, ids.pressure);
}

void ShowVelocityOfMode(CUtilDlgBase& page, CDependentPropEdit& flow, int velocityId, bool velocityMode,
                        double factor, double velocity)
{
    // The velocity field has two roles. In flow rate mode it shows the flow rate times the factor,
    // kept up to date by the editor; in velocity mode the user types in it, and a factor of 0 ends
    // that link.
    flow.SetBuddyFactor(velocityMode ? 0.0 : factor);
    if (!velocityMode)
        return;
    // The link is dropped before the field is opened and filled, so the stored velocity is the
    // last thing written and stays visible.
    if (auto* edit = page.GetDlgItemAs<QLineEdit>(velocityId))
        edit->setReadOnly(false);
    SetDlgItemUnitValue(&page, velocityId, velocity, page.GetUnitsTable(), CUnitsTable::qVelocity);
}

bool SwitchFlowMode(CUtilDlgBase& page, const TFlowModeIds& ids, CDependentPropEdit& flow, double factor,
                    int newMode, int& mode, double& velocity)
{
    // Clicking the radio that is already chosen must not rewrite the velocity field, as that would
    // discard what the user has typed there. The false result tells the caller that there is
    // nothing to update.
    if (newMode == mode)
        return false;
    // A typed velocity is saved before the field becomes a derived display. With a velocity of 2,
    // a factor of 5 and a flow rate of 3, switching to flow rate mode keeps 2 in the variable
    // while the field shows 15; switching back shows 2 again.
    if (mode == 1)
        (void)GetDlgItemUnitValue(&page, ids.velocity, &velocity, page.GetUnitsTable(), CUnitsTable::qVelocity);
    mode = newMode;
    ShowVelocityOfMode(page, flow, ids.velocity, mode == 1, factor, velocity);
    return true;
}

void ExchangeFlowModeLines(CDataExchange& dx, CUtilDlgBase& page, const TFlowModeIds& ids, CDependentPropEdit& flow,
                           int& mode, double& velocity, double& pressureDrop)
{
    // The mode is exchanged first, because the velocity line below depends on the value just read.
    DDX_Radio(dx, ids.flowMode, mode);
    DDX_DependentProp(dx, flow);
    // In flow rate mode the field holds a derived number, and reading it would overwrite the
    // velocity the user once gave. On loading the field is not filled here either; the caller does
    // that with ShowVelocityOfMode after this call.
    if (dx.m_bSaveAndValidate && mode == 1)
        DDX_UnitValue(dx, ids.velocity, velocity, page.GetUnitsTable(), CUnitsTable::qVelocity);
    DDX_UnitValue(dx, ids.pressure, pressureDrop, page.GetUnitsTable(), CUnitsTable::qPressure);
}

// ---- Perforated plate ----------------------------------------------------------------------------

CResistancePlatesPage::CResistancePlatesPage(CPlateValues* values, std::function<void()> setType)
    : m_pValues(values), m_setType(std::move(setType))
{
    // Without values the members keep their defaults, and ApplyToModel later does nothing.
    if (values) {
        m_dHoleDiameter = values->GetHoleDiameter();
        // The model's ratio becomes a percentage for display: 0.35 shows as 35, and ApplyToModel
        // multiplies by 0.01 to get back.
        m_dPercentOpen = values->GetOpenRatio() * 100.0;
    }
}

void CResistancePlatesPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kHoleDiameterLabel, QStringLiteral("&Hole Hydraulic Diameter (%s)"));
    b.Edit(kHoleDiameter);
    PercentOpenLine(b, QStringLiteral("&Percent Open"));
    b.EndGrid();
}

bool CResistancePlatesPage::OnInitDialog()
{
    m_label.Attach(this, kHoleDiameterLabel, CUnitsTable::qLength, m_pUnitsTable, GetOwnerListener());
    return CKindPanelBase::OnInitDialog();
}

void CResistancePlatesPage::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kHoleDiameter, m_dHoleDiameter, m_pUnitsTable, CUnitsTable::qLength);
    DDX_Number(dx, kPercentOpenEdit, m_dPercentOpen);
}

bool CResistancePlatesPage::Validate()
{
    // The diameter is checked first; the percentage is looked at only once that has passed.
    return ValidateGreater(m_dHoleDiameter, 0.0, m_pUnitsTable, CUnitsTable::qLength, this, kHoleDiameter) &&
           ValidatePercentOpen(m_dPercentOpen, this);
}

void CResistancePlatesPage::LoadFromModel()
{
    RefreshUnitTexts();
}

void CResistancePlatesPage::ApplyToModel()
{
    if (!m_pValues)
        return;
    // The callback uses the props pointer without testing it. That holds because the derived
    // classes pass null values whenever props is null, and the return above then keeps the
    // callback from running.
    m_setType();
    m_pValues->SetHoleDiameter(m_dHoleDiameter);
    m_pValues->SetOpenRatio(m_dPercentOpen * 0.01);
}

// The address of the plate values points into the props object, so props must outlive the page.
CPPRPage_Plates::CPPRPage_Plates(CProps_PPR* props)
    : CResistancePlatesPage(props ? &props->GetPlate() : nullptr,
                            [props] { props->SetResistanceType(CProps_PPR::kPerforatedPlate); })
{
}

// Differs from the page above in the property class and in the type set on applying; layout,
// checks and storage are shared.
CEVTPage_Plates::CEVTPage_Plates(CProps_EVT* props)
    : CResistancePlatesPage(props ? &props->GetPlate() : nullptr,
                            [props] { props->SetVentType(CProps_EVT::kPerforatedPlate); })
{
}

// ---- Grille ---------------------------------------------------------------------------------------

CResistanceGrillesPage::CResistanceGrillesPage(CGrilleValues* values, std::function<void()> setType)
    : m_pValues(values), m_setType(std::move(setType))
{
    // The page works on copies, so leaving the dialog without ApplyToModel leaves the model's
    // slats as they were.
    if (values) {
        m_dSlatThickness = values->GetSlatThickness();
        m_dSlatPitch = values->GetSlatPitch();
        m_dSlatAngle = values->GetSlatAngle();
    }
}

void CResistanceGrillesPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kSlatThicknessLabel, QStringLiteral("&Slat Thickness (%s)"));
    b.Edit(kSlatThickness);
    b.Label(kSlatPitchLabel, QStringLiteral("Slat &Pitch (%s)"));
    b.Edit(kSlatPitch);
    b.Label(kSlatAngleLabel, QStringLiteral("Slat &Angle (%s)"));
    b.Edit(kSlatAngle);
    b.EndGrid();
}

bool CResistanceGrillesPage::OnInitDialog()
{
    m_labels[0].Attach(this, kSlatThicknessLabel, CUnitsTable::qLength, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kSlatPitchLabel, CUnitsTable::qLength, m_pUnitsTable, GetOwnerListener());
    // Angles have a unit of their own: the member and kMaxSlatAngle are in radians, whatever unit
    // the field shows.
    m_labels[2].Attach(this, kSlatAngleLabel, CUnitsTable::qAngle, m_pUnitsTable, GetOwnerListener());
    return CKindPanelBase::OnInitDialog();
}

void CResistanceGrillesPage::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kSlatThickness, m_dSlatThickness, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kSlatPitch, m_dSlatPitch, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kSlatAngle, m_dSlatAngle, m_pUnitsTable, CUnitsTable::qAngle);
}

bool CResistanceGrillesPage::Validate()
{
    // 60 typed in degrees may come back from the unit's factor an ulp above pi/3; it is the
    // limit itself and is accepted.
    const double angle = std::abs(m_dSlatAngle - kMaxSlatAngle) <= 1e-12 * kMaxSlatAngle ? kMaxSlatAngle : m_dSlatAngle;
    // The snapped angle serves this check alone; the member keeps the converted value, and that is
    // what ApplyToModel stores. The angle is tested before the thickness and the pitch, so its
    // complaint comes first.
    const CUnitsTable* u = m_pUnitsTable;
    if (!CheckValueInRange(angle, 0.0, kMaxSlatAngle, u, CUnitsTable::qAngle, this, kSlatAngle) ||
        !ValidateGreater(m_dSlatThickness, 0.0, u, CUnitsTable::qLength, this, kSlatThickness) ||
        !ValidateGreater(m_dSlatPitch, 0.0, u, CUnitsTable::qLength, this, kSlatPitch))
        return false;
    // Slats need a gap between them. A pitch equal to the thickness leaves none and is refused
    // too, with the complaint put on the pitch.
    if (m_dSlatPitch <= m_dSlatThickness)
        return RefuseField(kSlatPitch, IDP_SLAT_PITCH_NOT_ABOVE_THICKNESS);
    return true;
}

void CResistanceGrillesPage::LoadFromModel()
{
    RefreshUnitTexts();
}

void CResistanceGrillesPage::ApplyToModel()
{
    if (!m_pValues)
        return;
    m_setType();
    // Thickness and pitch go to the model in one call, as a pair that Validate has compared.
    m_pValues->SetSlats(m_dSlatThickness, m_dSlatPitch);
    m_pValues->SetSlatAngle(m_dSlatAngle);
}

// The null test on props guards the address taken from it; the page can then be shown without a
// model object behind it.
CPPRPage_Grilles::CPPRPage_Grilles(CProps_PPR* props)
    : CResistanceGrillesPage(props ? &props->GetGrille() : nullptr,
                             [props] { props->SetResistanceType(CProps_PPR::kGrille); })
{
}

CEVTPage_Grilles::CEVTPage_Grilles(CProps_EVT* props)
    : CResistanceGrillesPage(props ? &props->GetGrille() : nullptr,
                             [props] { props->SetVentType(CProps_EVT::kGrille); })
{
}

// ---- Custom filter --------------------------------------------------------------------------------

CResistanceCustFiltersPage::CResistanceCustFiltersPage(CCustomFilterValues* values, std::function<void()> setType,
                                                       uint32_t curveTitleId, bool curvePressuresPositive,
                                                       CNodeObj* component)
    : m_pValues(values), m_setType(std::move(setType)), m_bCurvePressuresPositive(curvePressuresPositive),
      m_dArea(FaceArea(component))
{
    // Any stored mode other than velocity is shown as flow rate, mode 0. The flow rate, constant
    // or curve, is copied into the page's own editor, so edits reach the model only through
    // ApplyToModel.
    if (values) {
        m_nMode = values->GetMode() == CCustomFilterValues::kVelocity ? 1 : 0;
        m_dVelocity = values->GetApproachVelocity();
        m_dPressureDrop = values->GetPressureDrop();
        m_dPercentOpen = values->GetOpenRatio() * 100.0;
        m_flowRate.GetPlainValue().Assign(values->GetFlowRate());
    }
    // The editor's main value is the flow rate and its table argument is the pressure drop. The
    // area behind the factor was computed once on construction, so a later resize of the component
    // does not change the velocity shown by this page.
    m_flowRate.Bind(this, kFlowRate, kCurve, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, true);
    m_flowRate.EnableTable(curveTitleId, IDS_COLUMN_FLOW_RATE, IDS_COLUMN_PRESSURE_DROP, CUnitsTable::qPressure, true);
    // A face of area 0 gives no factor: the velocity beside the flow rate stays empty.
    m_flowRate.BindBuddy(kVelocity, IDS_COLUMN_VELOCITY, CUnitsTable::qVelocity, 1.0 / m_dArea, true);
    AddCmdTarget(&m_flowRate);
    // Both radios lead to the same handler, which finds the new mode from the group.
    MapCommand(kModeFlowRate, [this] { OnModeClicked(); });
    MapCommand(kModeVelocity, [this] { OnModeClicked(); });
}

void CResistanceCustFiltersPage::BuildTemplate(CDlgBuilder& b)
{
    BuildFlowModeLines(b, kFlowModeIds);
    b.BeginGrid(2);
    PercentOpenLine(b, QStringLiteral("&Percent Open"));
    b.EndGrid();
}

bool CResistanceCustFiltersPage::OnInitDialog()
{
    const CUnitsTable* u = m_pUnitsTable;
    m_labels[0].Attach(this, kFlowRateLabel, CUnitsTable::qVolumetricFlowRate, u, GetOwnerListener());
    m_labels[1].Attach(this, kVelocityLabel, CUnitsTable::qVelocity, u, GetOwnerListener());
    m_labels[2].Attach(this, kPressureDropLabel, CUnitsTable::qPressure, u, GetOwnerListener());
    m_flowRate.BuildCommandMap();
    // The flow rate starts enabled; the load branch of DoDataExchange later closes it if the mode
    // is velocity.
    m_flowRate.Enable(true, false);
    return CKindPanelBase::OnInitDialog();
}

void CResistanceCustFiltersPage::OnModeClicked()
{
    // A negative index, as for no checked radio, counts as flow rate mode. SwitchFlowMode changes
    // m_nMode and m_dVelocity by reference, so both are current when the controls are updated.
    const int mode = std::max(0, GetRadioGroupIndex(this, kModeFlowRate));
    if (SwitchFlowMode(*this, kFlowModeIds, m_flowRate, 1.0 / m_dArea, mode, m_nMode, m_dVelocity))
        UpdateModeControls();
}

void CResistanceCustFiltersPage::UpdateModeControls()
{
    EnableFlowModeLines(*this, kFlowModeIds, m_flowRate, m_nMode == 1);
}

bool CResistanceCustFiltersPage::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // Ticking or clearing "Curve" changes whether the pressure drop field is needed, so the
    // controls are updated on that message. Other messages go on to the base class.
    if (message != CDependentPropEdit::kDependenceChangedMessage)
        return CKindPanelBase::OnDlgMessage(message, wParam, lParam);
    UpdateModeControls();
    return true;
}

void CResistanceCustFiltersPage::DoDataExchange(CDataExchange& dx)
{
    ExchangeFlowModeLines(dx, *this, kFlowModeIds, m_flowRate, m_nMode, m_dVelocity, m_dPressureDrop);
    DDX_Number(dx, kPercentOpenEdit, m_dPercentOpen);
    if (!dx.m_bSaveAndValidate) {
        // This must come after the exchange, which on loading leaves the velocity field alone. The
        // factor is set again here as well, since the mode may have been loaded without a click.
        ShowVelocityOfMode(*this, m_flowRate, kVelocity, m_nMode == 1, 1.0 / m_dArea, m_dVelocity);
        UpdateModeControls();
    }
}

bool CResistanceCustFiltersPage::Validate()
{
    // Takes the state from the members, so it relies on a preceding save through DoDataExchange.
    return ValidateFlowModeLines(*this, kFlowModeIds, m_flowRate.GetCurrent(), m_nMode == 1, m_dVelocity,
                                 m_dPressureDrop, m_bCurvePressuresPositive) &&
           ValidatePercentOpen(m_dPercentOpen, this);
}

void CResistanceCustFiltersPage::LoadFromModel()
{
    RefreshUnitTexts();
}

void CResistanceCustFiltersPage::ApplyToModel()
{
    if (!m_pValues)
        return;
    m_setType();
    // Flow rate, velocity and pressure drop are all stored whichever mode is chosen, so the values
    // of the unused mode survive for the next time the page is opened.
    m_pValues->SetMode(m_nMode == 1 ? CCustomFilterValues::kVelocity : CCustomFilterValues::kFlowRate);
    m_pValues->GetFlowRate().Assign(m_flowRate.GetPlainValue());
    m_pValues->SetApproachVelocity(m_dVelocity);
    m_pValues->SetPressureDrop(m_dPressureDrop);
    m_pValues->SetOpenRatio(m_dPercentOpen * 0.01);
}

// Passes false for the curve's pressures, so a curve with a pressure drop of 0 is accepted here,
// while the page below refuses it.
CPPRPage_CustFilters::CPPRPage_CustFilters(CProps_PPR* props, CNodeObj* component)
    : CResistanceCustFiltersPage(props ? &props->GetCustomFilter() : nullptr,
                                 [props] { props->SetResistanceType(CProps_PPR::kCustomFilter); }, IDS_PPR_CURVE,
                                 false, component)
{
}

CEVTPage_CustFilters::CEVTPage_CustFilters(CProps_EVT* props, CNodeObj* component)
    : CResistanceCustFiltersPage(props ? &props->GetCustomFilter() : nullptr,
                                 [props] { props->SetVentType(CProps_EVT::kCustomFilter); }, IDS_EVT_CURVE, true,
                                 component)
{
}

// ---- Library filter --------------------------------------------------------------------------------

CPPRPage_LibFilters::CPPRPage_LibFilters(CProps_PPR* props) : m_pProps(props)
{
    // Without props the page starts on the first row of the library.
    const int32_t row = props ? props->GetLibraryFilter().GetIndex() : 0;
    // A stored row outside the table shows the first, and OK stores what was shown.
    TakeRow(GetLibraryFilter(row) ? row : 0);
    // A library filter keeps its own medium until the user picks a row; one without a usable
    // medium takes its row's.
    if (props && props->GetResistanceType() == CProps_PPR::kLibraryFilter && GetLibraryFilter(row) &&
        props->GetThickness() > 0.0 && props->GetConductivity() > 0.0)
        m_nStoredRow = row;
    MapNotify(kMaterial, CBN_SELCHANGE, [this] { OnRowChanged(); });
}

void CPPRPage_LibFilters::TakeRow(int row)
{
    // A row unknown to the library changes nothing, so row, thickness and conductivity always move
    // together.
    const TLibraryFilter* filter = GetLibraryFilter(row);
    if (!filter)
        return;
    m_nRow = row;
    m_dThickness = filter->thickness;
    m_dConductivity = filter->conductivity;
}

void CPPRPage_LibFilters::BuildTemplate(CDlgBuilder& b)
{
    b.Label(IDC_STATIC, QStringLiteral("Filter &Material"));
    b.DropList(kMaterial);
}

bool CPPRPage_LibFilters::OnInitDialog()
{
    // The list is filled only while empty, so a repeated initialisation does not double its
    // entries. It has to be filled before the exchange selects an index in it.
    if (auto* combo = GetDlgItemAs<QComboBox>(kMaterial); combo && combo->count() == 0)
        for (int32_t row = 0; row < GetLibraryFilterCount(); ++row)
            combo->addItem(GetLibraryFilterName(row));
    return CKindPanelBase::OnInitDialog();
}

void CPPRPage_LibFilters::OnRowChanged()
{
    TakeRow(GetDlgItemAs<QComboBox>(kMaterial)->currentIndex());
    // The pick is remembered even if it is the row already stored, because choosing it again is
    // how a user asks for the library's own medium.
    m_bRowPicked = true;
    // The listener is optional. It is called after TakeRow, so it finds the new row's thickness
    // and conductivity in the members.
    if (onRowChanged)
        onRowChanged();
}

void CPPRPage_LibFilters::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kMaterial, m_nRow);
    // A list without a selection gives a negative index, which counts as the first row. Taking the
    // row again keeps thickness and conductivity in step with the index just read.
    if (dx.m_bSaveAndValidate)
        TakeRow(m_nRow < 0 ? 0 : m_nRow);
}

void CPPRPage_LibFilters::ApplyToModel()
{
    if (!m_pProps)
        return;
    const int row = m_nRow < 0 ? 0 : m_nRow;
    // An untouched page leaves the model alone if it already holds this library filter with a
    // usable medium. For example, with stored row 3 and a thickness of its own, OK changes
    // nothing; picking row 3 again sets the flag and selects it anew.
    if (!m_bRowPicked && row == m_nStoredRow)
        return;
    m_pProps->SetResistanceType(CProps_PPR::kLibraryFilter);
    m_pProps->SelectLibraryFilter(row);
}

// ---- Loss coefficients ---------------------------------------------------------------------------------

CPPRPage_Expert::CPPRPage_Expert(CProps_PPR* props) : m_pProps(props)
{
    if (props) {
        m_dInertial = props->GetInertialResistance();
        m_dPermeability = props->GetPermeability();
        // This open ratio is the one kept for custom coefficients, separate from the plate's and
        // the custom filter's. It is shown as a percentage, so 0.4 becomes 40.
        m_dPercentOpen = props->GetCustomOpenRatio() * 100.0;
    }
}

void CPPRPage_Expert::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kInertialLabel, QStringLiteral("&Inertial Resistance (%s)"));
    b.Edit(kInertial);
    b.Label(kPermeabilityLabel, QStringLiteral("&Permeability Coefficient (%s)"));
    b.Edit(kPermeability);
    PercentOpenLine(b, QStringLiteral("Percent &Open"));
    b.EndGrid();
}

bool CPPRPage_Expert::OnInitDialog()
{
    m_labels[0].Attach(this, kInertialLabel, CUnitsTable::qInertialResistanceFactor, m_pUnitsTable,
                       GetOwnerListener());
    m_labels[1].Attach(this, kPermeabilityLabel, CUnitsTable::qPermeabilityCoefficient, m_pUnitsTable,
                       GetOwnerListener());
    return CKindPanelBase::OnInitDialog();
}

void CPPRPage_Expert::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kInertial, m_dInertial, m_pUnitsTable, CUnitsTable::qInertialResistanceFactor);
    DDX_UnitValue(dx, kPermeability, m_dPermeability, m_pUnitsTable, CUnitsTable::qPermeabilityCoefficient);
    DDX_Number(dx, kPercentOpenEdit, m_dPercentOpen);
}

bool CPPRPage_Expert::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    // An inertial resistance of 0 is allowed, but the permeability must be above 0.
    return ValidateGreaterOrEqual(m_dInertial, 0.0, u, CUnitsTable::qInertialResistanceFactor, this, kInertial) &&
           ValidateGreater(m_dPermeability, 0.0, u, CUnitsTable::qPermeabilityCoefficient, this, kPermeability) &&
           ValidatePercentOpen(m_dPercentOpen, this);
}

void CPPRPage_Expert::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPPRPage_Expert::ApplyToModel()
{
    if (!m_pProps)
        return;
    // Applying makes the resistance a custom one, whatever type it had before, and the percentage
    // goes back as a ratio.
    m_pProps->SetResistanceType(CProps_PPR::kCustom);
    m_pProps->SetInertialResistance(m_dInertial);
    m_pProps->SetPermeability(m_dPermeability);
    m_pProps->SetCustomOpenRatio(m_dPercentOpen * 0.01);
}
