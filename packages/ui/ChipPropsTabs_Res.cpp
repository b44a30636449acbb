/*
 * Edits a package modelled as a box with three thermal resistances, on one page for sizes and
 * resistances and another for power, thermal mass and surface values. Both pages keep working
 * copies in members: LoadFromLayout fills them, UpdateData moves them to and from the controls,
 * and SaveToLayout writes them back. The two pages share a single CProps_RES inside the layout,
 * each setting its own part of it. Row tables drive the building of controls, the unit labels and
 * the lists of editable ids, so a new row also needs a line in DoDataExchange, Validate and the
 * load and save methods.
 */
#include "foundation/ui/WindowHost.h"
#include "packages/ui/ChipPropsTabs_Res.h"

#include "dialogs/PropDlgBase.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "model/kinds/Props_HSx.h"
#include "model/materials/MaterialObj.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ui/RjbCalculator.h"
#include "platform/StringIds.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>

namespace {

using PPkg = CChipEditPage_RES_Package;
using PProps = CChipEditPage_RES_Properties;

// Program-wide: the tab the resistor-model panel was last left on.
int g_lastResPage = 0;

// One row of a page: the edit's id, its label's id, the CUnitsTable quantity and the label text,
// in which %s marks the place of the unit.
struct TResField
{
    int id, label, quantity;
    const char* text;
};

// OnInitDialog pairs these rows with m_labels by index and loops to the size of that array, so
// there must be at least as many rows as label objects.
constexpr TResField kPackageFields[] = {
    {PPkg::kWidth, PPkg::kWidthLabel, CUnitsTable::qLength, "Width (%s)"},
    {PPkg::kLength, PPkg::kLengthLabel, CUnitsTable::qLength, "Length (%s)"},
    {PPkg::kThickness, PPkg::kThicknessLabel, CUnitsTable::qLength, "Thickness (%s)"},
    {PPkg::kJunctionBoard, PPkg::kJunctionBoardLabel, CUnitsTable::qThermalResistance, "R junction-board (%s)"},
    {PPkg::kJunctionCase, PPkg::kJunctionCaseLabel, CUnitsTable::qThermalResistance, "R junction-case (%s)"},
    {PPkg::kJunctionSide, PPkg::kJunctionSideLabel, CUnitsTable::qThermalResistance, "R junction-side (%s)"},
};

// The Properties page's rows after the power line; quantity -1 has no unit.
constexpr TResField kPropertyFields[] = {
    {PProps::kDensity, PProps::kDensityLabel, CUnitsTable::qDensity, "Density (%s)"},
    {PProps::kHeatCapacity, PProps::kHeatCapacityLabel, CUnitsTable::qHeatCapacity, "Heat Capacity (%s)"},
    {PProps::kInitialTemperature, PProps::kInitialTemperatureLabel, CUnitsTable::qTemperature,
     "Initial Temperature (%s)"},
    {PProps::kMaxTemperature, PProps::kMaxTemperatureLabel, CUnitsTable::qTemperature, "Max Temperature (%s)"},
    {PProps::kEmissivity, PProps::kEmissivityLabel, -1, "Emissivity"},
    {PProps::kSolarAbsorptivity, PProps::kSolarAbsorptivityLabel, -1, "Solar Absorptivity"},
};

// The controls of the power line, which do not come from kPropertyFields and so are missing from
// the list EditableIds builds. ApplyEnablingRules disables them itself when the page is read-only.
constexpr int kPowerIds[] = {CPowerTypeControl::kPowerLabel, CPowerTypeControl::kPower,
                             CPowerTypeControl::kDependence, CPowerTypeControl::kJoule,
                             CPowerTypeControl::kEditJoule, CPowerTypeControl::kMenuButton};

// Gives null for a layout of another kind. Callers take that as nothing to do: loading returns
// early and saving reports success.
CChipObjLayout_RES* AsResistorLayout(CChipObjLayout& layout)
{
    return dynamic_cast<CChipObjLayout_RES*>(&layout);
}

// The layout's resistor properties, made when it has none (a damaged or older layout).
CProps_RES& EnsureResistor(CChipObjLayout_RES& layout)
{
    // Used when saving; loading leaves a missing object missing. The reference points into the
    // layout, so values set through it need no further store.
    if (!layout.resistor)
        layout.resistor.Store(dynamic_cast<CProps_RES*>(CreateModelProps(kKindRES)));
    return *layout.resistor;
}

// Lists each edit together with its label so that both are treated alike, after any extra ids. The
// package page gets 13: the estimate button and two for each of six rows.
std::vector<int> EditableIds(const TResField* fields, std::size_t count, std::initializer_list<int> more)
{
    std::vector<int> ids(more);
    for (std::size_t i = 0; i < count; ++i) {
        ids.push_back(fields[i].id);
        ids.push_back(fields[i].label);
    }
    return ids;
}

} // namespace

// ---- Package page ---------------------------------------------------------------------------------

CChipEditPage_RES_Package::CChipEditPage_RES_Package() : CChipEditPage(kTemplateId)
{
    SetEditableControls(EditableIds(kPackageFields, std::size(kPackageFields), {kEstimate}));
    MapCommand(kEstimate, [this] { OnEstimate(); });
}

void CChipEditPage_RES_Package::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    // Each row must fill all three grid columns. Skip takes the third where there is no button;
    // without it the next label would move up into the gap.
    for (const TResField& f : kPackageFields) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
        if (f.id == kJunctionBoard) {
            QPushButton* estimate = b.Button(kEstimate, QString());
            estimate->setIcon(QIcon(QPixmap::fromImage(
                CIconSet::Render(QStringLiteral(":/pictures/rjb-estimate.svg"), QSize(16, 16)))));
            estimate->setToolTip(QStringLiteral("Estimate Rjb"));
        } else {
            b.Skip();
        }
    }
    b.EndGrid();
    b.Stretch();
}

bool CChipEditPage_RES_Package::OnInitDialog()
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, kPackageFields[i].label, kPackageFields[i].quantity, m_pUnitsTable,
                           GetOwnerListener());
    CChipEditPage::OnInitDialog();
    CDialogBase::UpdateData(false);
    RefreshUnitLabels();
    SetReadOnly(IsReadOnly());
    return true;
}

void CChipEditPage_RES_Package::DoDataExchange(CDataExchange& dx)
{
    // The same lines serve both directions: UpdateData(true) reads the controls into the members
    // and UpdateData(false) writes the members out.
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kWidth, m_dWidth, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kLength, m_dLength, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kThickness, m_dThickness, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kJunctionBoard, m_dJunctionBoard, u, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kJunctionCase, m_dJunctionCase, u, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kJunctionSide, m_dJunctionSide, u, CUnitsTable::qThermalResistance);
}

bool CChipEditPage_RES_Package::Validate()
{
    // The checks look at the members, so the controls must have been read by UpdateData(true)
    // beforehand. The chain stops at the first failure, so one field is reported at a time, in
    // screen order. A resistance of 0 is accepted, a size of 0 is not.
    const CUnitsTable* u = m_pUnitsTable;
    const int len = CUnitsTable::qLength;
    const int r = CUnitsTable::qThermalResistance;
    // A box without extent cannot carry the resistor: the sizes are checked as on the other
    // package pages.
    return ValidateGreater(m_dWidth, 0.0, u, len, this, kWidth) &&
           ValidateGreater(m_dLength, 0.0, u, len, this, kLength) &&
           ValidateGreater(m_dThickness, 0.0, u, len, this, kThickness) &&
           ValidateGreaterOrEqual(m_dJunctionBoard, 0.0, u, r, this, kJunctionBoard) &&
           ValidateGreaterOrEqual(m_dJunctionCase, 0.0, u, r, this, kJunctionCase) &&
           ValidateGreaterOrEqual(m_dJunctionSide, 0.0, u, r, this, kJunctionSide);
}

bool CChipEditPage_RES_Package::SaveToLayout(CChipObjLayout& layout)
{
    // When the controls cannot be read, the page leaves before touching the layout, so no partly
    // updated set of values is stored.
    if (!CDialogBase::UpdateData(true))
        return false;
    CChipObjLayout_RES* res = AsResistorLayout(layout);
    if (!res)
        return true;
    res->width = m_dWidth;
    res->length = m_dLength;
    res->thickness = m_dThickness;
    // Whichever page saves first creates the object if it is missing; the other then finds it and
    // adds its own values.
    CProps_RES& props = EnsureResistor(*res);
    props.SetJunctionBoardResistance(m_dJunctionBoard);
    props.SetJunctionCaseResistance(m_dJunctionCase);
    props.SetJunctionSideResistance(m_dJunctionSide);
    return true;
}

void CChipEditPage_RES_Package::LoadFromLayout(CChipObjLayout& layout)
{
    CChipObjLayout_RES* res = AsResistorLayout(layout);
    if (!res)
        return;
    m_dWidth = res->width;
    m_dLength = res->length;
    m_dThickness = res->thickness;
    // Without a resistor object the sizes are still loaded, and the resistances keep the values
    // the page already holds.
    if (res->resistor) {
        m_dJunctionBoard = res->resistor->GetJunctionBoardResistance();
        m_dJunctionCase = res->resistor->GetJunctionCaseResistance();
        m_dJunctionSide = res->resistor->GetJunctionSideResistance();
    }
    CDialogBase::UpdateData(false);
    SetReadOnly(IsReadOnly());
}

void CChipEditPage_RES_Package::RefreshUnitLabels()
{
    for (auto& label : m_labels)
        label.UpdateUnitText();
}

void CChipEditPage_RES_Package::OnEstimate()
{
    bool ok = false;
    // If RunChildDialog returns false, the method ends without using the page again. Cancelling
    // the calculator is a different case: ok stays false and the old resistance is kept.
    if (!RunChildDialog([&] {
            CRjbCalculator calculator(this);
            ok = calculator.DoModal() == IDOK;
        }))
        return;
    // The result is read through a static accessor, since the calculator object itself is gone
    // once the lambda ends. A result of 0 does not replace the current value.
    if (ok && CRjbCalculator::Values().rjb > 0.0)
        m_dJunctionBoard = CRjbCalculator::Values().rjb;
    CDialogBase::UpdateData(false);
}

// ---- Properties page ------------------------------------------------------------------------------

CChipEditPage_RES_Properties::CChipEditPage_RES_Properties()
    : CChipEditPage(kTemplateId), m_pHeatSource(new CProps_HS3)
{
    // These values show until a layout with a resistor is loaded.
    const TAppDefaultValues& defaults = GetAppFacade().GetDefaultValues();
    m_dDensity = defaults.density;
    m_dHeatCapacity = defaults.heatCapacity;
    SetEditableControls(EditableIds(kPropertyFields, std::size(kPropertyFields), {}));
    m_powerEdit.Bind(this, CPowerTypeControl::kPower, CPowerTypeControl::kDependence, m_pUnitsTable,
                     CUnitsTable::qPower, true);
    // Both helpers are registered as command targets because the power line's commands are theirs
    // to handle, not this page's.
    AddCmdTarget(&m_powerEdit);
    AddCmdTarget(&m_powerType);
}

CChipEditPage_RES_Properties::~CChipEditPage_RES_Properties() = default;

void CChipEditPage_RES_Properties::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    CPowerTypeControl::BuildPowerLine(b);
    for (const TResField& f : kPropertyFields) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
        b.Skip();
    }
    b.EndGrid();
    b.Stretch();
}

void CChipEditPage_RES_Properties::ReadSwitches()
{
    if (IsInLibrary())
        return; // every switch stays on
    auto* owner = dynamic_cast<CPropDlgBase*>(parentWidget());
    const TKindDlgSwitches s = ReadKindDlgSwitches(owner ? owner->GetDocument() : nullptr);
    m_bHeatTransfer = s.heatTransfer;
    m_bTransient = s.transient;
    // Radiation needs heat transfer as well, so a document with radiation on and heat transfer off
    // gives false here. The solar switch is taken as it stands.
    m_bRadiation = s.heatTransfer && s.radiation;
    m_bSolar = s.solar;
}

bool CChipEditPage_RES_Properties::OnInitDialog()
{
    // Comes first because the power edit, the power type control and the enabling rules below all
    // use these switches.
    ReadSwitches();
    m_labels[0].Attach(this, CPowerTypeControl::kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, GetOwnerListener());
    // Slot 0 belongs to the power label, so each row goes one slot further on: density, row 0,
    // uses m_labels[1]. The bound tests i + 1 to keep the shifted index inside the array.
    for (std::size_t i = 0; i + 1 < m_labels.size(); ++i)
        m_labels[i + 1].Attach(this, kPropertyFields[i].label, kPropertyFields[i].quantity, m_pUnitsTable,
                               GetOwnerListener());
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(m_bHeatTransfer, false);
    CChipEditPage::OnInitDialog();
    // The control works on the page's own heat source, not the layout's, so edits reach the layout
    // only when SaveToLayout copies the source across.
    m_powerType.Attach(this, &m_powerEdit, m_pHeatSource.Get(), m_bTransient, m_bHeatTransfer);
    // LoadFromLayout uses the same sequence of Refresh, UpdateData and Refresh; a change to it
    // here belongs there too.
    m_powerType.Refresh(true);
    CDialogBase::UpdateData(false);
    m_powerType.Refresh(false);
    m_powerType.SetUpMenuButton(m_bHeatTransfer);
    RefreshUnitLabels();
    SetReadOnly(IsReadOnly());
    return true;
}

void CChipEditPage_RES_Properties::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_DependentProp(dx, m_powerEdit);
    DDX_UnitValue(dx, kDensity, m_dDensity, u, CUnitsTable::qDensity);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, u, CUnitsTable::qHeatCapacity);
    DDX_UnitValue(dx, kInitialTemperature, m_dInitialTemperature, u, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kMaxTemperature, m_dMaxTemperature, u, CUnitsTable::qTemperature);
    DDX_Number(dx, kEmissivity, m_dEmissivity);
    DDX_Number(dx, kSolarAbsorptivity, m_dSolarAbsorptivity);
    // Apply follows the exchange above so that it works with the power text just read. In the
    // other direction the controls are shown first and the enabling rules have the last word.
    if (dx.m_bSaveAndValidate) {
        m_powerType.Apply();
    } else {
        m_powerType.ShowControls();
        ApplyEnablingRules();
    }
}

bool CChipEditPage_RES_Properties::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    const int t = CUnitsTable::qTemperature;
    const int none = CUnitsTable::qDimensionless;
    // Absorptivity is checked only while solar loading is on; otherwise its edit is disabled, and
    // the user would be stopped at a value that cannot be changed. The two fractions have no unit,
    // hence the null table.
    return ValidateGreaterOrEqual(m_dInitialTemperature, 0.0, u, t, this, kInitialTemperature) &&
           ValidateGreaterOrEqual(m_dMaxTemperature, 0.0, u, t, this, kMaxTemperature) &&
           CheckValueBetween(m_dEmissivity, 0.0, 1.0, nullptr, none, this, kEmissivity) &&
           (!m_bSolar || CheckValueBetween(m_dSolarAbsorptivity, 0.0, 1.0, nullptr, none, this, kSolarAbsorptivity));
}

bool CChipEditPage_RES_Properties::SaveToLayout(CChipObjLayout& layout)
{
    if (!CDialogBase::UpdateData(true))
        return false;
    CChipObjLayout_RES* res = AsResistorLayout(layout);
    if (!res)
        return true;
    CProps_RES& props = EnsureResistor(*res);
    // UpdateData(true) has already run Apply through DoDataExchange, so the page's heat source is
    // up to date when it is copied.
    props.GetHeatSource().CopyFrom(*m_pHeatSource);
    props.SetDensity(m_dDensity);
    props.SetSpecificHeat(m_dHeatCapacity);
    props.SetInitialTemperature(m_dInitialTemperature);
    props.SetMaxTemperature(m_dMaxTemperature);
    props.SetEmissivity(m_dEmissivity);
    props.SetSolarAbsorptivity(m_dSolarAbsorptivity);
    return true;
}

void CChipEditPage_RES_Properties::LoadFromLayout(CChipObjLayout& layout)
{
    CChipObjLayout_RES* res = AsResistorLayout(layout);
    if (!res)
        return;
    // With no resistor object the members keep their values, but the controls are still refreshed
    // below.
    if (const CProps_RES* props = res->resistor.Get()) {
        m_pHeatSource->CopyFrom(props->GetHeatSource());
        m_dDensity = props->GetDensity();
        m_dHeatCapacity = props->GetSpecificHeat();
        m_dInitialTemperature = props->GetInitialTemperature();
        m_dMaxTemperature = props->GetMaxTemperature();
        m_dEmissivity = props->GetEmissivity();
        m_dSolarAbsorptivity = props->GetSolarAbsorptivity();
    }
    m_powerType.Refresh(true);
    CDialogBase::UpdateData(false);
    m_powerType.Refresh(false);
    SetReadOnly(IsReadOnly());
}

void CChipEditPage_RES_Properties::SetReadOnly(bool readOnly)
{
    // The base class goes first because it knows nothing of the analysis switches; the rules then
    // disable what the document does not use.
    CChipEditPage::SetReadOnly(readOnly);
    m_powerType.ShowControls();
    ApplyEnablingRules();
}

void CChipEditPage_RES_Properties::ApplyEnablingRules()
{
    // Returns before the rules below, which would otherwise enable controls again on a read-only
    // page.
    if (IsReadOnly()) {
        m_powerEdit.Enable(false, true);
        for (int id : kPowerIds)
            EnableDlgItem(this, id, false);
        return;
    }
    EnableDlgItem(this, CPowerTypeControl::kMenuButton, m_bHeatTransfer);
    // Density, heat capacity and initial temperature matter only when temperatures change with
    // time. In a steady heat-transfer model m_bTransient is false, so these three edits and their
    // labels are disabled.
    const bool thermalMass = m_bHeatTransfer && m_bTransient;
    for (int id : {int(kInitialTemperature), int(kInitialTemperatureLabel), int(kDensity), int(kDensityLabel),
                   int(kHeatCapacity), int(kHeatCapacityLabel)})
        EnableDlgItem(this, id, thermalMass);
    for (int id : {int(kEmissivity), int(kEmissivityLabel)})
        EnableDlgItem(this, id, m_bRadiation);
    for (int id : {int(kSolarAbsorptivity), int(kSolarAbsorptivityLabel)})
        EnableDlgItem(this, id, m_bSolar);
}

void CChipEditPage_RES_Properties::RefreshUnitLabels()
{
    for (auto& label : m_labels)
        label.UpdateUnitText();
}

void CChipEditPage_RES_Properties::OnMaterial()
{
    // Reads and checks the controls first, so the probes below carry what the user has typed and
    // not older member values.
    if (!CDialogBase::UpdateData(true) || !Validate())
        return;
    CMaterialSolid probeSolid;
    probeSolid.Init(nullptr, 1.0, 1.0, 1.0, m_dDensity, m_dHeatCapacity, kCategoryOthers);
    CMaterialSurface probeSurface;
    probeSurface.Init(nullptr, m_dEmissivity, m_dSolarAbsorptivity);
    // The null entry ends the list.
    static const CRuntimeClass* const kSolids[] = {CMaterialSolid::GetThisClass(), nullptr};
    const CMaterialObj* surface = nullptr;
    const CMaterialObj* solid = nullptr;
    if (!RunChildDialog([&] {
            solid = GetWindowHost().SelectMaterials(this, &surface, true, kSolids, &probeSolid, &probeSurface, 97);
        }))
        return;
    // The solid comes back as the return value and the surface through the pointer argument, and
    // either may be null. A null one leaves its two values alone. Only numbers are copied; the
    // page keeps no pointer to the chosen materials.
    if (solid) {
        GetMaterialPropDouble(solid, kMatPropDensity, m_dDensity);
        GetMaterialPropDouble(solid, kMatPropHeatCapacity, m_dHeatCapacity);
    }
    if (surface) {
        GetMaterialPropDouble(surface, kMatPropEmissivity, m_dEmissivity);
        GetMaterialPropDouble(surface, kMatPropAbsorptivity, m_dSolarAbsorptivity);
    }
    CDialogBase::UpdateData(false);
}

bool CChipEditPage_RES_Properties::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // The power edit reports a changed dependence by message, with the new dependence in wParam.
    // Other messages must go on to the base class, or its own handling would be lost.
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        m_powerType.OnDependenceChanged(static_cast<int>(wParam));
        return true;
    }
    return CChipEditPage::OnDlgMessage(message, wParam, lParam);
}

// ---- Panel ----------------------------------------------------------------------------------------

CChipPropsTabs_Res::CChipPropsTabs_Res() : CChipPropsTabs(g_lastResPage)
{
    AddPageClass(std::make_unique<CChipEditPage_RES_Package>(), IDS_PACKAGE_PAGE_RES_PACKAGE);
    AddPageClass(std::make_unique<CChipEditPage_RES_Properties>(), IDS_PACKAGE_PAGE_RES_PROPERTIES);
}

bool CChipPropsTabs_Res::Validate()
{
    // No condition here spans both pages, so the callback accepts every page and the limits are
    // those in each page's own Validate.
    return ValidatePages([](int) { return true; });
}
