/*
 * Builds and runs one configurable panel for conductivity, power, solid properties and
 * temperatures, with the traits deciding which fields exist. The constructor binds the power and
 * conductivity edits and maps the change handlers; the owner then fills the public members, and
 * initialisation attaches labels, enables fields and loads the controls. After that, typing in x
 * can copy itself to y and z, and changes ask the owner to refresh its caption. m_bLoading is
 * shared by the loading code and these handlers, so that values written by the program are not
 * taken for typing. The derived panels at the end add only a traits constant and an optional
 * owner.
 */
#include "dialogs/kinds/PropPanelHeatTransfer.h"

#include "dialogs/FooButton.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractButton>

namespace {

using P = CPropPanelHeatTransfer;

// These lists are passed without a length, so each has to end with kEndOfIds. They are also passed
// whatever the traits say, and so can name controls that a given panel never built.
constexpr int kConductivityIds[] = {P::kLabelX, P::kConductivityX, P::kLabelY, P::kConductivityY,
                                    P::kLabelZ, P::kConductivityZ, P::kConductivityLabel, P::kIsotropic,
                                    P::kConductivityDependence, P::kConductivityHidden, kEndOfIds};
constexpr int kSolidValueIds[] = {P::kHeatCapacity, P::kHeatCapacityLabel, P::kDensity, P::kDensityLabel,
                                  P::kInitial, P::kInitialLabel, kEndOfIds};
constexpr int kOtherHeatIds[] = {P::kMax, P::kMaxLabel, CPowerTypeControl::kPowerLabel, P::kDistribute, kEndOfIds};

} // namespace

CPropPanelHeatTransfer::CPropPanelHeatTransfer(const TTraits& traits, CFernixDoc* doc, CKindPropDlgBase* owner)
    : m_traits(traits), m_pDoc(doc), m_pOwner(owner)
{
    const TKindDlgSwitches switches = ReadKindDlgSwitches(doc);
    m_bHeatTransferOn = switches.heatTransfer;
    m_bTransientRun = switches.transient;
    // The casts give both branches the common base type: pointers to two sibling classes have no
    // common type of their own for the conditional operator.
    m_pHeatSource = fx::RefPtr<CProps_HSx>(traits.surfaceSource ? static_cast<CProps_HSx*>(new CProps_HS2)
                                                                 : static_cast<CProps_HSx*>(new CProps_HS3));
    m_powerEdit.Bind(this, CPowerTypeControl::kPower, CPowerTypeControl::kDependence, m_pUnitsTable,
                     CUnitsTable::qPower, true);
    AddCmdTarget(&m_powerEdit);
    if (traits.conductivityTable) {
        m_conductivityEdit.Bind(this, kConductivityHidden, kConductivityDependence, m_pUnitsTable,
                                CUnitsTable::qThermalConductivity, true);
        m_conductivityEdit.EnableTable(IDS_TEMPERATURE_DEPENDENT_CONDUCTIVITY, IDS_COLUMN_CONDUCTIVITY, IDS_COLUMN_TEMPERATURE,
                                       CUnitsTable::qTemperature, false);
        // The constant is typed in the x field, so the edit's own constant field stays out of
        // sight. The edit serves for the table and for the choice between constant and table.
        m_conductivityEdit.SetConstantHidden(true);
        m_conductivityEdit.SetValidation(&CheckPositiveTablePoint);
        AddCmdTarget(&m_conductivityEdit);
    }
    AddCmdTarget(&m_powerType);
    MapCommand(kIsotropic, [this] { OnIsotropicClicked(); });
    // x has its own handler because with the isotropic box set it also rewrites y and z; the other
    // fields only affect the caption.
    MapNotify(kConductivityX, EN_CHANGE, [this] { OnConductivityXChanged(); });
    for (int id : {int(kConductivityY), int(kConductivityZ), int(kDensity), int(kHeatCapacity)})
        MapNotify(id, EN_CHANGE, [this] { AskCaptionRefresh(); });
}

CPropPanelHeatTransfer::~CPropPanelHeatTransfer() = default;

void CPropPanelHeatTransfer::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    if (m_traits.conductivity) {
        b.Label(kConductivityLabel, QStringLiteral("Thermal Conductivity (%s) "));
        b.CheckBox(kIsotropic, QStringLiteral("&Isotropic"));
        b.Skip();
        b.Label(kLabelX, QStringLiteral("In  &x  direction"));
        b.BeginRow();
        b.Edit(kConductivityX);
        // The hidden field shares the row cell with x, so it takes no grid column, yet the control
        // that m_conductivityEdit is bound to exists.
        if (m_traits.conductivityTable)
            b.Edit(kConductivityHidden)->hide();
        b.EndRow();
        if (m_traits.conductivityTable)
            b.CheckBox(kConductivityDependence, QStringLiteral("T-Dep"));
        else
            b.Skip();
        b.Label(kLabelY, QStringLiteral("In  &y  direction"));
        b.Edit(kConductivityY);
        b.Skip();
        b.Label(kLabelZ, QStringLiteral("In  &z  direction"));
        b.Edit(kConductivityZ);
        b.Skip();
    }
    CPowerTypeControl::BuildPowerLine(b);
    if (m_traits.solidValues) {
        b.Label(kDensityLabel, QStringLiteral("&Density (%s)"));
        b.Edit(kDensity);
        b.Skip();
        b.Label(kHeatCapacityLabel, QStringLiteral("&Heat Capacity (%s)"));
        b.Edit(kHeatCapacity);
        b.Skip();
    }
    if (m_traits.initial) {
        b.Label(kInitialLabel, QStringLiteral("I&nitial Temperature (%s)"));
        b.Edit(kInitial);
        b.Skip();
    }
    if (m_traits.maximum) {
        b.Label(kMaxLabel, QStringLiteral("&Max Temperature (%s)"));
        b.Edit(kMax);
        b.Skip();
    }
    b.EndGrid();
    // The text doubles as the flag: a null pointer means no box here and no exchange of
    // m_nDistributePower later.
    if (m_traits.distribute)
        b.CheckBox(kDistribute, QString::fromUtf8(m_traits.distribute));
}

bool CPropPanelHeatTransfer::OnInitDialog()
{
    struct TLabel
    {
        int id;
        int quantity;
        bool present;
    };
    // An entry's position is also its index in m_labels, so an absent field leaves its slot unused
    // and the others keep theirs. The six entries match the array's size; a seventh needs both
    // changed.
    const TLabel labels[] = {
        {kConductivityLabel, CUnitsTable::qThermalConductivity, m_traits.conductivity},
        {CPowerTypeControl::kPowerLabel, CUnitsTable::qPower, true},
        {kDensityLabel, CUnitsTable::qDensity, m_traits.solidValues},
        {kHeatCapacityLabel, CUnitsTable::qHeatCapacity, m_traits.solidValues},
        {kInitialLabel, CUnitsTable::qTemperature, m_traits.initial},
        {kMaxLabel, CUnitsTable::qTemperature, m_traits.maximum},
    };
    for (size_t i = 0; i < std::size(labels); ++i)
        if (labels[i].present)
            m_labels[i].Attach(this, labels[i].id, labels[i].quantity, m_pUnitsTable, GetOwnerListener());
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(m_bHeatTransferOn, false);
    if (m_traits.conductivityTable) {
        m_conductivityEdit.BuildCommandMap();
        m_conductivityEdit.Enable(m_bHeatTransferOn, false);
    }
    CDlgPanelBase::OnInitDialog();

    // With heat transfer on and a steady run, a solid block (valuesNeedTransient true) gives true
    // && (false || false), so density, heat capacity and initial temperature are greyed. The
    // filter panel has the flag false and gets true && (false || true), so its initial temperature
    // stays editable.
    const bool valuesOn = m_bHeatTransferOn && (m_bTransientRun || !m_traits.valuesNeedTransient);
    EnableDlgItems(this, kConductivityIds, m_bHeatTransferOn);
    EnableDlgItems(this, kOtherHeatIds, m_bHeatTransferOn);
    EnableDlgItems(this, kSolidValueIds, valuesOn);

    m_powerType.Attach(this, &m_powerEdit, m_pHeatSource.Get(), m_bTransientRun, m_bHeatTransferOn);
    m_powerType.Refresh(true);
    if (m_traits.conductivity) {
        // The box is derived from the loaded values, whatever the owner put in m_nIsotropic. The
        // comparison is exact: 200, 200, 200 sets it, 200, 200, 5 clears it, and three zeros count
        // as isotropic.
        m_nIsotropic = m_dConductivityX == m_dConductivityY && m_dConductivityX == m_dConductivityZ ? 1 : 0;
        if (auto* box = GetDlgItemAs<QAbstractButton>(kIsotropic))
            box->setChecked(m_nIsotropic != 0);
    }
    // Filling the fields can raise the same change notifications as typing. The flag keeps them
    // from copying x or refreshing the caption while only part of the fields is loaded.
    m_bLoading = true;
    UpdateData(false);
    m_bLoading = false;
    m_powerType.Refresh(false);
    EnableConductivities();
    m_powerType.SetUpMenuButton(m_bHeatTransferOn);
    return true;
}

void CPropPanelHeatTransfer::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropPanelHeatTransfer::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    if (m_traits.distribute)
        DDX_Check(dx, kDistribute, m_nDistributePower);
    DDX_DependentProp(dx, m_powerEdit);
    if (m_traits.conductivityTable)
        DDX_DependentProp(dx, m_conductivityEdit);
    const bool loading = !dx.m_bSaveAndValidate;
    // Set only when values go to the controls; when they are read back, the fields are not written
    // and there is nothing to suppress.
    m_bLoading = loading;
    if (m_traits.conductivity) {
        DDX_UnitValue(dx, kConductivityX, m_dConductivityX, u, CUnitsTable::qThermalConductivity);
        DDX_UnitValue(dx, kConductivityY, m_dConductivityY, u, CUnitsTable::qThermalConductivity);
        DDX_UnitValue(dx, kConductivityZ, m_dConductivityZ, u, CUnitsTable::qThermalConductivity);
    }
    if (m_traits.solidValues) {
        DDX_UnitValue(dx, kDensity, m_dDensity, u, CUnitsTable::qDensity);
        DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, u, CUnitsTable::qHeatCapacity);
    }
    if (m_traits.initial)
        DDX_UnitValue(dx, kInitial, m_dInitialTemperature, u, CUnitsTable::qTemperature);
    if (m_traits.maximum)
        DDX_UnitValue(dx, kMax, m_dMaxTemperature, u, CUnitsTable::qTemperature);
    m_bLoading = false;
    if (m_traits.conductivity)
        DDX_Check(dx, kIsotropic, m_nIsotropic);
    // Both branches need the exchange above to be finished: Apply comes after the power edit has
    // been read, and EnableConductivities looks at the isotropic flag and at the conductivity's
    // table state.
    if (dx.m_bSaveAndValidate) {
        m_powerType.Apply();
    } else {
        m_powerType.ShowControls();
        EnableConductivities();
    }
}

bool CPropPanelHeatTransfer::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    constexpr int k = CUnitsTable::qThermalConductivity;
    constexpr int t = CUnitsTable::qTemperature;
    // The first failure returns, so later fields are not checked. A conductivity of 0 passes,
    // while a density or heat capacity of 0 does not. The points of a conductivity table are not
    // looked at here; their check is the one given to SetValidation in the constructor.
    if (m_traits.conductivity &&
        !(ValidateGreaterOrEqual(m_dConductivityX, 0.0, u, k, this, kConductivityX) &&
          ValidateGreaterOrEqual(m_dConductivityY, 0.0, u, k, this, kConductivityY) &&
          ValidateGreaterOrEqual(m_dConductivityZ, 0.0, u, k, this, kConductivityZ)))
        return false;
    if (m_traits.solidValues &&
        !(ValidateGreater(m_dDensity, 0.0, u, CUnitsTable::qDensity, this, kDensity) &&
          ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity)))
        return false;
    if (m_traits.initial && !ValidateGreaterOrEqual(m_dInitialTemperature, 0.0, u, t, this, kInitial))
        return false;
    if (m_traits.maximum && !ValidateGreaterOrEqual(m_dMaxTemperature, 0.0, u, t, this, kMax))
        return false;
    return true;
}

bool CPropPanelHeatTransfer::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message != CDependentPropEdit::kDependenceChangedMessage)
        return CDlgPanelBase::OnDlgMessage(message, wParam, lParam);
    // wParam carries the id of the box that changed. The conductivity box changes whether x can be
    // typed and what the caption should say; the power control is then told of the change
    // whichever id it was, and returning true ends the handling here.
    const int id = static_cast<int>(wParam);
    if (id == kConductivityDependence) {
        EnableConductivities();
        AskCaptionRefresh();
    }
    m_powerType.OnDependenceChanged(id);
    return true;
}

void CPropPanelHeatTransfer::OnIsotropicClicked()
{
    auto* box = GetDlgItemAs<QAbstractButton>(kIsotropic);
    m_nIsotropic = box && box->isChecked() ? 1 : 0;
    // Setting the box copies x to y and z at once. Clearing it leaves the copied numbers in place
    // and only makes the two fields editable, so no caption refresh is asked for.
    EnableConductivities();
    if (m_nIsotropic)
        OnConductivityXChanged();
}

void CPropPanelHeatTransfer::OnConductivityXChanged()
{
    if (m_bLoading)
        return;
    auto* box = GetDlgItemAs<QAbstractButton>(kIsotropic);
    m_nIsotropic = box && box->isChecked() ? 1 : 0;
    double x = 0.0;
    // Typing 45 in x puts 45 in y and z. If the text in x does not read as a number, as halfway
    // through typing, y and z keep what they had, though the caption refresh is still asked for.
    if (m_nIsotropic && GetDlgItemUnitValue(this, kConductivityX, &x, m_pUnitsTable, CUnitsTable::qThermalConductivity)) {
        m_bLoading = true; // the copies are not changes of their own
        SetDlgItemUnitValue(this, kConductivityY, x, m_pUnitsTable, CUnitsTable::qThermalConductivity);
        SetDlgItemUnitValue(this, kConductivityZ, x, m_pUnitsTable, CUnitsTable::qThermalConductivity);
        m_bLoading = false;
    }
    AskCaptionRefresh();
}

void CPropPanelHeatTransfer::AskCaptionRefresh()
{
    // The plate and filter panels pass no owner, so for them this does nothing.
    if (m_pOwner && !m_bLoading)
        m_pOwner->RequestCaptionRefresh();
}

void CPropPanelHeatTransfer::EnableConductivities()
{
    if (!m_traits.conductivity)
        return;
    // A table replaces only the constant x; y and z depend on the isotropic box alone. An
    // isotropic block with a table therefore has all three fields disabled. m_nIsotropic has to be
    // up to date before the call, which is why the click handler sets it first.
    const bool table = m_traits.conductivityTable && m_conductivityEdit.GetCurrent().IsFunction();
    EnableDlgItem(this, kConductivityX, m_bHeatTransferOn && !table);
    EnableDlgItem(this, kConductivityY, m_bHeatTransferOn && !m_nIsotropic);
    EnableDlgItem(this, kConductivityZ, m_bHeatTransferOn && !m_nIsotropic);
}

void CPropPanelHeatTransfer::ReadTypedSolid(double& kx, double& ky, double& kz, double& density,
                                            double& heatCapacity) const
{
    // The members go in first as fallbacks, then each field that reads overwrites its own. The
    // members themselves are left alone, so a caption can follow the typing before anything is
    // committed.
    kx = m_dConductivityX;
    ky = m_dConductivityY;
    kz = m_dConductivityZ;
    density = m_dDensity;
    heatCapacity = m_dHeatCapacity;
    const CUnitsTable* u = m_pUnitsTable;
    GetDlgItemUnitValue(this, kConductivityX, &kx, u, CUnitsTable::qThermalConductivity);
    GetDlgItemUnitValue(this, kConductivityY, &ky, u, CUnitsTable::qThermalConductivity);
    GetDlgItemUnitValue(this, kConductivityZ, &kz, u, CUnitsTable::qThermalConductivity);
    GetDlgItemUnitValue(this, kDensity, &density, u, CUnitsTable::qDensity);
    GetDlgItemUnitValue(this, kHeatCapacity, &heatCapacity, u, CUnitsTable::qHeatCapacity);
}

// ---- The five panels ---------------------------------------------------------------------------

namespace {

// The initialisers are positional and must keep the order of TTraits, where a swap of two flags
// would still compile. The leading number has to equal the kTemplateId of the class that uses the
// constant.
constexpr CPropPanelHeatTransfer::TTraits kSBLTraits{227, true, true, true, true, true, nullptr, false, true};
constexpr CPropPanelHeatTransfer::TTraits kSBLPowerTraits{
    284, true, true, true, true, false, "Distribute Power &among selected components", false, true};
constexpr CPropPanelHeatTransfer::TTraits kPLTTraits{226, true, false, false, false, false, nullptr, true, false};
// The second-to-last flag makes the plate's heat source a CProps_HS2; the solid blocks and the
// filter get a CProps_HS3.
constexpr CPropPanelHeatTransfer::TTraits kPLTPowerTraits{
    285, true, false, false, false, false, "&Distribute Power among selected components", true, false};
constexpr CPropPanelHeatTransfer::TTraits kFiltersPVRTraits{282, false, false, false, true, false, nullptr, false,
                                                            false};

} // namespace

// The owner is handed on so that the dialog's caption follows conductivity, density and heat
// capacity as they are typed.
CPropPanelHeatTransferSBL::CPropPanelHeatTransferSBL(CFernixDoc* doc, CKindPropDlgBase* owner)
    : CPropPanelHeatTransfer(kSBLTraits, doc, owner)
{
}

CPropPanelHeatTransferSBLPower::CPropPanelHeatTransferSBLPower(CFernixDoc* doc, CKindPropDlgBase* owner)
    : CPropPanelHeatTransfer(kSBLPowerTraits, doc, owner)
{
}

CPropPanelHeatTransferPLT::CPropPanelHeatTransferPLT(CFernixDoc* doc)
    : CPropPanelHeatTransfer(kPLTTraits, doc, nullptr)
{
}

CPropPanelHeatTransferPLTPower::CPropPanelHeatTransferPLTPower(CFernixDoc* doc)
    : CPropPanelHeatTransfer(kPLTPowerTraits, doc, nullptr)
{
}

CPropPanelHeatTransferFiltersPVR::CPropPanelHeatTransferFiltersPVR(CFernixDoc* doc)
    : CPropPanelHeatTransfer(kFiltersPVRTraits, doc, nullptr)
{
}
