/*
 * Runs the page on which a board's layer stack, shape, dielectric, power and surface values are
 * edited, and shows the conductivity, density and heat capacity that follow from them.
 * OnInitDialog copies the board group's and body's values into members, and data exchange moves
 * them between members and controls. Changes to layers, method and dielectric go straight to the
 * model; each path that alters the conductivity ends in Recompute, which stores the dielectric and
 * reads the group's effective values back. Shape, power, emissivity and initial temperature wait
 * for ApplyToModel, which needs a saving data exchange first. RevertModel puts back the method,
 * dielectric and effective values taken at construction.
 */
#include "boards/ui/PropPanelPCB_Layers.h"

#include "boards/BoardLayerImport.h"
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbLayer.h"
#include "boards/NewPcbObj.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "dialogs/kinds/PropDlgTHV.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/materials/MaterialObj.h"
#include "model/services/UiOperations.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>

#include <cmath>

namespace {

constexpr int kQConductivity = CUnitsTable::qThermalConductivity;
constexpr int kQLength = CUnitsTable::qLength;
// Header string ids, indexed by the column enum; a new or moved column needs the same change here,
// in the quantities below and in FillGrid.
constexpr uint32_t kLayerHeaderIds[CPropPanelPCB_Layers::kColumnCount] = {1359, 1360, 1730, 1361, 1759, 1362, 1776};
// The unit quantity of each column's header. Dimensionless marks a header whose text SetHeaders
// leaves as loaded.
constexpr int kLayerHeaderQuantity[CPropPanelPCB_Layers::kColumnCount] = {
    CUnitsTable::qDimensionless, CUnitsTable::qDimensionless, kQConductivity, kQLength, kQLength,
    CUnitsTable::qDimensionless, CUnitsTable::qCurrent};
// One name more than there are conductivities below: the last entry is the custom one, whose
// conductivity the user types.
constexpr uint32_t kPresetNames[4] = {1377, 1378, 1379, 1729};
// SI values, W/(m K). PresetOf finds a row by its exact number, so two presets with the same
// conductivity could not be told apart.
constexpr double kPresetConductivity[3] = {0.3, 0.5, 0.55};
// Density and specific heat are shared by all the presets, the custom one included; no preset
// differs in anything but conductivity.
constexpr double kPresetDensity = 1200.0;
constexpr double kPresetSpecificHeat = 880.0;
constexpr int kLayerNameIndent = 6;
// Marks a cell that does not apply to its layer's kind and that BeginCellEdit will not open.
const QColor kLayerGreyText(128, 128, 128);
constexpr int kLayerGridMinWidth = 820; // pixels
// The category of the probe material a lookup starts from.
constexpr int32_t kMaterialLookupCategory = 8;

// The id lists end with -1. This one holds what the user may type or look up in the manual method
// alone.
constexpr int kManualIds[] = {CPropPanelPCB_Layers::kInPlane, CPropPanelPCB_Layers::kThroughPlane,
                              CPropPanelPCB_Layers::kInPlaneLabel, CPropPanelPCB_Layers::kThroughPlaneLabel,
                              CPropPanelPCB_Layers::kInPlaneMaterial, CPropPanelPCB_Layers::kThroughPlaneMaterial,
                              -1};
// Kept apart from the list above because density and heat capacity need a transient run with heat
// transfer as well as the manual method.
constexpr int kTransientManualIds[] = {CPropPanelPCB_Layers::kDensity, CPropPanelPCB_Layers::kDensityLabel,
                                       CPropPanelPCB_Layers::kHeatCapacity,
                                       CPropPanelPCB_Layers::kHeatCapacityLabel, -1};
constexpr int kTransientIds[] = {CPropPanelPCB_Layers::kInitialTemperature,
                                 CPropPanelPCB_Layers::kInitialTemperatureLabel, -1};
// Greyed in the manual method, where neither the layers nor the dielectric decide the result.
constexpr int kLayerIds[] = {CPropPanelPCB_Layers::kGrid,       CPropPanelPCB_Layers::kAddLayer,
                             CPropPanelPCB_Layers::kImportDxf,  CPropPanelPCB_Layers::kRemove,
                             CPropPanelPCB_Layers::kRemoveAll,  CPropPanelPCB_Layers::kDielectric,
                             CPropPanelPCB_Layers::kCustomDielectric, CPropPanelPCB_Layers::kDielectricLabel,
                             -1};
constexpr int kEmissivityIds[] = {CPropPanelPCB_Layers::kEmissivity, CPropPanelPCB_Layers::kEmissivityLabel, -1};

// Takes a value already in the shown unit: a thickness of 0.000035 m shown in millimetres reads
// 0.0350. A number cell's editor starts from this text.
QString FormatLayerCell(double value)
{
    return QString::asprintf("%.4f", value);
}

// The icons: a copper square for an entered layer, traces for an imported one, greyed when hidden.
QImage MakeIcon(int index)
{
    QImage icon(CPropPanelPCB_Layers::kIconWidth, CPropPanelPCB_Layers::kIconWidth, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    QPainter p(&icon);
    // Leaves a white line, one pixel wide, along the left and top; the frame drawn last covers 16
    // by 16 pixels from there.
    p.translate(1, 1);
    const QColor copper = index == CPropPanelPCB_Layers::kIconImportedHidden ? QColor(190, 190, 190)
                                                                            : QColor(0xB8, 0x73, 0x33);
    if (index == CPropPanelPCB_Layers::kIconEntered) {
        p.fillRect(2, 2, 12, 12, copper);
    } else {
        p.setPen(QPen(copper, 2));
        p.drawLine(2, 4, 14, 4);
        p.drawLine(2, 8, 8, 8);
        p.drawLine(8, 8, 8, 14);
        p.drawLine(11, 8, 14, 11);
    }
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 15, 15);
    return icon;
}

} // namespace

// Takes the references and the state that RevertModel needs, and wires the commands; no control is
// touched before OnInitDialog. The group and the body may both be null, so later methods test them
// before use.
CPropPanelPCB_Layers::CPropPanelPCB_Layers(CNewPcbObj& board, CDialogBase* dialog, CFernixDoc& doc)
    : m_board(board), m_group(board.GetBoardGroup()), m_body(m_group ? m_group->GetBoardProps() : nullptr),
      m_dialog(dialog), m_doc(doc)
{
    const CGlobalSettings* settings = doc.GetGlobalSettings();
    m_bHeatTransfer = settings && settings->m_bHeatTransfer != 0;
    m_bTransient = doc.IsTransient();
    // Radiation counts only together with heat transfer, so the emissivity field stays greyed when
    // heat transfer is off.
    m_bRadiation = m_bHeatTransfer && settings && settings->m_bRadiation != 0;
    // Must be read before the page changes anything: OnMethodChosen and Recompute write to the
    // group while the dialog is still open.
    if (m_group) {
        m_group->GetEffectiveProps(m_savedEffective);
        const TBoardMaterial& dielectric = m_group->GetDielectricMaterial();
        m_savedDielectric[0] = dielectric.conductivity;
        m_savedDielectric[1] = dielectric.density;
        m_savedDielectric[2] = dielectric.specificHeat;
        m_nSavedMethod = m_group->method;
    } else {
        m_savedDielectric[0] = m_savedDielectric[1] = m_savedDielectric[2] = 0.0;
        m_nSavedMethod = CNewPcbBoardGrp::kMethodLayers;
    }
    for (int i = 0; i < 3; ++i)
        m_icons[i] = MakeIcon(i);
    // A working copy of the body's heat source. OnInitDialog fills it, the power controls work on
    // it, and ApplyToModel copies it back, so the body keeps its own power until then.
    m_heatSource = fx::RefPtr<CProps_HSx>(new CProps_HS3);
    m_powerEdit.Bind(this, CPowerTypeControl::kPower, CPowerTypeControl::kDependence, m_pUnitsTable,
                     CUnitsTable::qPower, true);
    AddCmdTarget(&m_powerEdit);
    AddCmdTarget(&m_powerType);
    MapCommand(kShapeBox, [this] { OnShapeChosen(); });
    MapCommand(kShapeCylinder, [this] { OnShapeChosen(); });
    // One handler serves the four radios: it reads the checked index of the group and not the id
    // that was clicked.
    for (int id : {kMethodImportedVias, kMethodUniformVias, kMethodLayers, kMethodManual})
        MapCommand(id, [this] { OnMethodChosen(); });
    MapNotify(kDielectric, CBN_SELCHANGE, [this] { Recompute(); });
    MapCommand(kAddLayer, [this] { OnAddLayer(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kImportDxf, [this] { OnImportDxf(); });
    MapCommand(kViasProperties, [this] { OnViasProperties(); });
    MapCommand(kInPlaneMaterial, [this] { OnMaterial(kInPlane); });
    MapCommand(kThroughPlaneMaterial, [this] { OnMaterial(kThroughPlane); });
}

// The flag goes up before the editors are ended, so a completion call arriving from them returns
// without storing text or refilling the grid.
CPropPanelPCB_Layers::~CPropPanelPCB_Layers()
{
    m_bClosing = true;
    if (m_pTextEditor)
        m_pTextEditor->EndForGoingOwner();
    if (m_pComboEditor)
        m_pComboEditor->EndForGoingOwner();
}

void CPropPanelPCB_Layers::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Board Shape"));
    // The order of the radios in a group is their value: the checked index is stored as it is in
    // m_nShape here and in m_nMethod below, and from there in the board group. Reordering the
    // buttons would change what is stored.
    b.Radio(kShapeBox, QStringLiteral("Rectangular"), ERadio::kFirstInGroup);
    b.Radio(kShapeCylinder, QStringLiteral("Cylindrical"));
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Conductivity"));
    b.Radio(kMethodImportedVias, QStringLiteral("Calculate using &layes and imported vias"), ERadio::kFirstInGroup);
    b.Radio(kMethodUniformVias, QStringLiteral("&Calculate using layers and vias"));
    b.Radio(kMethodLayers, QStringLiteral("Calculate &using layers"));
    b.Radio(kMethodManual, QStringLiteral("En&ter manually"));
    b.Button(kViasProperties, QStringLiteral("&Vias Properties"));
    b.EndGroup();
    // Three cells to a row: label, field and a button or second field. Skip fills the third cell
    // where a row has nothing for it, otherwise the next label would move up into it.
    b.BeginGrid(3);
    b.Label(kInPlaneLabel, QStringLiteral("I&n-plane (%s)"));
    b.Edit(kInPlane);
    b.Button(kInPlaneMaterial, QStringLiteral("&Material..."));
    b.Label(kThroughPlaneLabel, QStringLiteral("Throu&gh-plane (%s)"));
    b.Edit(kThroughPlane);
    b.Button(kThroughPlaneMaterial, QStringLiteral("Material..."));
    b.Label(kDielectricLabel, QStringLiteral("&Dielectric Material (%s)"));
    b.DropList(kDielectric);
    b.Edit(kCustomDielectric);
    CPowerTypeControl::BuildPowerLine(b);
    b.Label(kEmissivityLabel, QStringLiteral("&Emissivity"));
    b.Edit(kEmissivity);
    b.Skip();
    b.Label(kHeatCapacityLabel, QStringLiteral("&Heat Capacity (%s)"));
    b.Edit(kHeatCapacity);
    b.Skip();
    b.Label(kDensityLabel, QStringLiteral("Densit&y (%s)"));
    b.Edit(kDensity);
    b.Skip();
    b.Label(kInitialTemperatureLabel, QStringLiteral("Initial Tempe&rature (%s)"));
    b.Edit(kInitialTemperature);
    b.Skip();
    b.EndGrid();
    b.EndRow();
    b.Add(kGrid, new CGridCtrl)->setMinimumSize(kLayerGridMinWidth, 160);
    b.BeginRow();
    b.Button(kAddLayer, QStringLiteral("&Add layer"));
    b.Button(kImportDxf, QStringLiteral("&Import DXF..."));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.Stretch();
    b.EndRow();
}

// Out-of-range indexes are clamped to the table. The custom row comes back with zero conductivity,
// which the callers replace with the typed value: Preset(1) gives 0.5, 1200 and 880,
// Preset(kCustomPreset) gives 0, 1200 and 880.
TBoardMaterial CPropPanelPCB_Layers::Preset(int index)
{
    const int row = std::clamp(index, 0, kCustomPreset);
    return {row < kCustomPreset ? kPresetConductivity[row] : 0.0, kPresetDensity, kPresetSpecificHeat};
}

// The exact comparison holds because a preset's number goes from the table to the board without a
// unit conversion. A stored 0.5 gives row 1; 0.4 matches nothing and gives the custom row.
int CPropPanelPCB_Layers::PresetOf(double conductivity)
{
    for (int i = 0; i < kCustomPreset; ++i)
        if (kPresetConductivity[i] == conductivity)
            return i;
    return kCustomPreset;
}

CGridCtrl* CPropPanelPCB_Layers::GetGrid() const
{
    return GetDlgItemAs<CGridCtrl>(kGrid);
}

// Fills the members from the model first, then the power controls, the dielectric list and the
// grid, and puts the values into the controls at the end. The unit labels are attached here, so
// nothing may refresh them earlier.
bool CPropPanelPCB_Layers::OnInitDialog()
{
    CDlgPanelBase::OnInitDialog();
    IUnitLabelListener* listener = GetOwnerListener();
    m_inPlaneLabel.Attach(this, kInPlaneLabel, kQConductivity, m_pUnitsTable, listener);
    m_throughPlaneLabel.Attach(this, kThroughPlaneLabel, kQConductivity, m_pUnitsTable, listener);
    m_dielectricLabel.Attach(this, kDielectricLabel, kQConductivity, m_pUnitsTable, listener);
    m_heatCapacityLabel.Attach(this, kHeatCapacityLabel, CUnitsTable::qHeatCapacity, m_pUnitsTable, listener);
    m_densityLabel.Attach(this, kDensityLabel, CUnitsTable::qDensity, m_pUnitsTable, listener);
    m_initialTemperatureLabel.Attach(this, kInitialTemperatureLabel, CUnitsTable::qTemperature, m_pUnitsTable,
                                     listener);
    if (m_group) {
        // The method is used as a radio index, so a stored value outside 0 to 3 is brought to the
        // nearest end.
        m_nMethod = std::clamp(m_group->method, 0, 3);
        m_nShape = m_group->GetBoardShape();
        TBoardEffectiveProps effective;
        m_group->GetEffectiveProps(effective);
        // Element 0 is the in-plane conductivity and element 2 the through-plane one.
        m_dInPlane = effective.conductivity[0];
        m_dThroughPlane = effective.conductivity[2];
        m_dDensity = effective.density;
        m_dHeatCapacity = effective.specificHeat;
        m_dCustomDielectric = m_group->GetDielectricMaterial().conductivity;
    }
    if (m_body) {
        m_dInitialTemperature = m_body->GetInitialTemperature();
        m_dEmissivity = m_body->GetEmissivity();
        // Copied before the power controls are attached below, so that they start from the body's
        // power and not from an empty source.
        fx::RefPtr<CModelProps> part;
        if (m_body->GetHeatSourcePart(part) && part)
            m_heatSource->CopyFrom(*part);
    }
    m_powerLabel.Attach(this, CPowerTypeControl::kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, listener);
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(m_bHeatTransfer, false);
    m_powerType.Attach(this, &m_powerEdit, m_heatSource.Get(), m_bTransient, m_bHeatTransfer);
    m_powerType.Refresh(true);
    // Items are added in preset order, which lets SelectedPreset use the list's index as the
    // preset number.
    if (auto* combo = GetDlgItemAs<QComboBox>(kDielectric)) {
        for (int i = 0; i <= kCustomPreset; ++i)
            combo->addItem(LoadString(kPresetNames[i]), i);
        combo->setCurrentIndex(PresetOf(m_dCustomDielectric));
    }
    if (CGridCtrl* grid = GetGrid()) {
        grid->SetRedraw(false);
        grid->SetCols(kColumnCount);
        // A header and one blank row for now; FillGrid sets the real number when the data exchange
        // runs.
        grid->SetRows(2);
        grid->SetFixedRows(1);
        grid->SetRow(0);
        // Laid out later than this: the width the grid will get at least.
        const int w = grid->PixelsToTwips(std::max(grid->width(), grid->minimumWidth()) - 10) / kColumnCount;
        // Six columns of 0.9 shares and one of 1.4 take 6.8 of the seven shares, so the grid needs
        // no sideways scrolling. At 820 pixels a share is about 115 pixels: about 162 for the
        // conductivity, whose header is long, and 104 for the others.
        for (int col = 0; col < kColumnCount; ++col)
            grid->SetColWidth(col, col == kColConductivity ? static_cast<int>(1.4 * w) : static_cast<int>(0.9 * w));
        SetHeaders();
        grid->SetRowHeightMin(grid->PixelsToTwips(grid->rowHeight(0)) + 75);
        grid->SetCurrentCell(0, 0);
        grid->SetRedraw(true);
        // Set after the grid is built, so the cell changes above do not come back to this page as
        // events.
        grid->SetListener(this);
    }
    // Opens LoadFromModel, which until now returned at once because the labels and the grid were
    // not ready.
    m_bInitialised = true;
    UpdateControlStates();
    UpdateData(false);
    m_powerType.Refresh(false);
    m_powerType.SetUpMenuButton(m_bHeatTransfer);
    EnableDlgItem(this, kImportDxf, m_nShape != CNewPcbBoardGrp::kBoardCylinder && m_nMethod != 3);
    // An outline board is neither a box nor a cylinder, so both radios are greyed and its shape
    // cannot be changed here.
    EnableDlgItem(this, kShapeBox, m_nShape != CNewPcbBoardGrp::kBoardOutline);
    EnableDlgItem(this, kShapeCylinder, m_nShape != CNewPcbBoardGrp::kBoardOutline);
    return true;
}

// Reloads each text before putting the unit in: once "%s" has been replaced, the cell's own text
// could not take another unit.
void CPropPanelPCB_Layers::SetHeaders()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    for (int col = 0; col < kColumnCount; ++col) {
        QString text = LoadString(kLayerHeaderIds[col]);
        if (kLayerHeaderQuantity[col] != CUnitsTable::qDimensionless)
            text.replace(QLatin1String("%s"), m_pUnitsTable->GetCurrentUnitName(kLayerHeaderQuantity[col]));
        grid->SetTextMatrix(0, col, text);
    }
}

// Refreshes what depends on the chosen units: labels, headers and grid cells. The numbers in the
// edit fields are put there by DoDataExchange.
void CPropPanelPCB_Layers::LoadFromModel()
{
    if (!m_bInitialised)
        return;
    for (CUnitLabel* label : {&m_powerLabel, &m_inPlaneLabel, &m_throughPlaneLabel, &m_dielectricLabel, &m_heatCapacityLabel,
                              &m_densityLabel, &m_initialTemperatureLabel})
        label->UpdateUnitText();
    SetHeaders();
    FillGrid();
}

void CPropPanelPCB_Layers::DoDataExchange(CDataExchange& dx)
{
    DDX_DependentProp(dx, m_powerEdit);
    DDX_Radio(dx, kShapeBox, m_nShape);
    DDX_Radio(dx, kMethodImportedVias, m_nMethod);
    DDX_UnitValue(dx, kInPlane, m_dInPlane, m_pUnitsTable, kQConductivity);
    DDX_UnitValue(dx, kThroughPlane, m_dThroughPlane, m_pUnitsTable, kQConductivity);
    DDX_UnitValue(dx, kInitialTemperature, m_dInitialTemperature, m_pUnitsTable, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kDensity, m_dDensity, m_pUnitsTable, CUnitsTable::qDensity);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, m_pUnitsTable, CUnitsTable::qHeatCapacity);
    DDX_UnitValue(dx, kCustomDielectric, m_dCustomDielectric, m_pUnitsTable, kQConductivity);
    DDX_Number(dx, kEmissivity, m_dEmissivity, false);
    // The power entry is applied and the ranges are tested after the fields above have reached the
    // members, since Validate looks at members and not at controls.
    if (dx.m_bSaveAndValidate) {
        m_powerType.Apply();
        if (!Validate())
            dx.Fail();
    } else {
        // After loading, the power controls are shown to suit the dependence, and the grid is
        // filled from the board, since its cells have no members of their own.
        m_powerType.ShowControls();
        FillGrid();
    }
}

// Tests the members in order and stops at the first that fails, handing its control's id to the
// check. Which tests run depends on the method, on the chosen dielectric and on whether the run is
// transient.
bool CPropPanelPCB_Layers::Validate()
{
    // The emissivity is the board's surface whatever the method gives its conductivity.
    if (!CheckValueBetween(m_dEmissivity, 0.0, 1.0, m_pUnitsTable, CUnitsTable::qDimensionless, this, kEmissivity))
        return false;
    if (m_nMethod == CNewPcbBoardGrp::kMethodImportedVias)
        return true;
    if (!ValidateGreaterOrEqual(m_dInPlane, 0.0, m_pUnitsTable, kQConductivity, this, kInPlane) ||
        !ValidateGreaterOrEqual(m_dThroughPlane, 0.0, m_pUnitsTable, kQConductivity, this, kThroughPlane))
        return false;
    // A custom dielectric must be above zero, while the effective conductivities before it may be
    // zero. For a preset the field merely shows the table's number, so it needs no test.
    if (SelectedPreset() == kCustomPreset &&
        !ValidateGreater(m_dCustomDielectric, 0.0, m_pUnitsTable, kQConductivity, this, kCustomDielectric))
        return false;
    // These three fields can be edited in transient runs only, so a steady run must not be held up
    // by them.
    if (m_bTransient &&
        (!ValidateGreaterOrEqual(m_dInitialTemperature, 0.0, m_pUnitsTable, CUnitsTable::qTemperature, this,
                                 kInitialTemperature) ||
         !ValidateGreaterOrEqual(m_dDensity, 0.0, m_pUnitsTable, CUnitsTable::qDensity, this, kDensity) ||
         !ValidateGreaterOrEqual(m_dHeatCapacity, 0.0, m_pUnitsTable, CUnitsTable::qHeatCapacity, this,
                                 kHeatCapacity)))
        return false;
    return true;
}

// Writes the members to the group and body. They must be current, so a successful saving data
// exchange comes first. Without a group nothing is written.
void CPropPanelPCB_Layers::ApplyToModel()
{
    if (!m_group)
        return;
    // The two branches store different things: the manual method the four typed values, the others
    // the dielectric from which the group works out its effective values.
    if (m_nMethod == CNewPcbBoardGrp::kMethodManual) {
        m_group->SetEffectiveProps(m_dInPlane, m_dThroughPlane, m_dDensity, m_dHeatCapacity);
    } else {
        TBoardMaterial material = Preset(SelectedPreset());
        if (SelectedPreset() == kCustomPreset)
            material.conductivity = m_dCustomDielectric;
        m_group->SetDielectricMaterial(material);
    }
    m_group->method = m_nMethod;
    // The part is fetched again and its contents overwritten, so the body keeps the same heat
    // source object.
    fx::RefPtr<CModelProps> part;
    if (m_body && m_body->GetHeatSourcePart(part) && part)
        part->CopyFrom(*m_heatSource);
    if (m_body) {
        m_body->SetEmissivity(m_dEmissivity);
        m_body->SetInitialTemperature(m_dInitialTemperature);
    }
    m_group->SetBoardShape(m_nShape);
    // Comes after the method, dielectric and shape are in the group, because the numbers shown are
    // read back from it.
    if (m_nMethod != CNewPcbBoardGrp::kMethodManual)
        Recompute();
}

// Undoes what the method radios, the dielectric list and the effective values may have changed in
// the group. Shape, power, emissivity and initial temperature are not among them, as the page
// writes those in ApplyToModel alone; changes to the layers are not put back here.
void CPropPanelPCB_Layers::RevertModel()
{
    if (!m_group)
        return;
    m_group->method = m_nSavedMethod;
    m_group->SetDielectricMaterial({m_savedDielectric[0], m_savedDielectric[1], m_savedDielectric[2]});
    m_group->SetEffectiveProps(m_savedEffective.conductivity[0], m_savedEffective.conductivity[2],
                               m_savedEffective.density, m_savedEffective.specificHeat);
}

// Handles the one message that tells of a changed power dependence, with the new dependence in
// wParam; the base class gets the rest.
bool CPropPanelPCB_Layers::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message != CDependentPropEdit::kDependenceChangedMessage)
        return CDlgPanelBase::OnDlgMessage(message, wParam, lParam);
    m_powerType.OnDependenceChanged(static_cast<int>(wParam));
    return true;
}

// With no list or no selection the answer is the custom row, so the conductivity then comes from
// the typed value and not from a preset.
int CPropPanelPCB_Layers::SelectedPreset() const
{
    const auto* combo = GetDlgItemAs<QComboBox>(kDielectric);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : kCustomPreset;
}

// ---- Method, shape and the effective values ------------------------------------------------------

void CPropPanelPCB_Layers::OnShapeChosen()
{
    // A group with nothing checked would give a negative index, which becomes the first shape. The
    // group itself learns the shape in ApplyToModel.
    m_nShape = std::max(0, GetRadioGroupIndex(this, kShapeBox));
    EnableDlgItem(this, kImportDxf, m_nShape == CNewPcbBoardGrp::kBoardBox);
}

// The method goes into the group at once, unlike the shape, because the effective values are asked
// of the group and have to suit the method just chosen.
void CPropPanelPCB_Layers::OnMethodChosen()
{
    m_nMethod = std::max(0, GetRadioGroupIndex(this, kMethodImportedVias));
    if (m_group)
        m_group->method = m_nMethod;
    UpdateControlStates();
    if (m_nMethod != CNewPcbBoardGrp::kMethodManual)
        Recompute();
}

// Sets which controls are open from the method and the document's heat transfer, transient and
// radiation flags. Call it after m_nMethod has changed.
void CPropPanelPCB_Layers::UpdateControlStates()
{
    const bool manual = m_nMethod == CNewPcbBoardGrp::kMethodManual;
    EnableDlgItems(this, kManualIds, manual);
    EnableDlgItems(this, kTransientManualIds, manual && m_bHeatTransfer && m_bTransient);
    EnableDlgItems(this, kTransientIds, m_bHeatTransfer && m_bTransient);
    EnableDlgItems(this, kLayerIds, !manual);
    EnableDlgItem(this, kViasProperties, m_nMethod == CNewPcbBoardGrp::kMethodImportedVias ||
                                             m_nMethod == CNewPcbBoardGrp::kMethodUniformVias);
    // Open when the board has imported vias, and also when the method is already chosen, so that
    // the checked radio is not greyed on a board whose vias are gone.
    EnableDlgItem(this, kMethodImportedVias,
                  (m_group && !m_group->vias.empty()) || m_nMethod == CNewPcbBoardGrp::kMethodImportedVias);
    EnableDlgItems(this, kEmissivityIds, m_bHeatTransfer && m_bRadiation);
    if (CGridCtrl* grid = GetGrid()) {
        grid->SetGreyed(manual);
        if (!manual)
            Recompute();
    }
}

// Has to follow each change to layers, vias, method or dielectric. It stores the chosen dielectric
// in the group and shows the effective values that result. In the manual method it returns at
// once, since it would otherwise overwrite the numbers the user typed.
void CPropPanelPCB_Layers::Recompute()
{
    if (m_nMethod == CNewPcbBoardGrp::kMethodManual || !m_group)
        return;
    const int preset = SelectedPreset();
    EnableDlgItem(this, kCustomDielectric, preset == kCustomPreset);
    // The custom row takes its conductivity from the field; a preset overwrites the member
    // instead, so the greyed field shows the preset's number, such as 0.3 for the first.
    if (preset == kCustomPreset)
        GetDlgItemUnitValue(this, kCustomDielectric, &m_dCustomDielectric, m_pUnitsTable, kQConductivity);
    else
        m_dCustomDielectric = Preset(preset).conductivity;
    TBoardMaterial material = Preset(preset);
    material.conductivity = m_dCustomDielectric;
    m_group->SetDielectricMaterial(material);
    ShowEffectiveValues();
}

// Needs a group; Recompute tests for it before calling. Members and fields are set together, so a
// later saving exchange reads back the same state.
void CPropPanelPCB_Layers::ShowEffectiveValues()
{
    TBoardEffectiveProps effective;
    m_group->GetEffectiveProps(effective);
    m_dInPlane = effective.conductivity[0];
    m_dThroughPlane = effective.conductivity[2];
    m_dDensity = effective.density;
    m_dHeatCapacity = effective.specificHeat;
    SetDlgItemUnitValue(this, kInPlane, m_dInPlane, m_pUnitsTable, kQConductivity);
    SetDlgItemUnitValue(this, kThroughPlane, m_dThroughPlane, m_pUnitsTable, kQConductivity);
    SetDlgItemUnitValue(this, kDensity, m_dDensity, m_pUnitsTable, CUnitsTable::qDensity);
    SetDlgItemUnitValue(this, kHeatCapacity, m_dHeatCapacity, m_pUnitsTable, CUnitsTable::qHeatCapacity);
    SetDlgItemUnitValue(this, kCustomDielectric, m_dCustomDielectric, m_pUnitsTable, kQConductivity);
}

// ---- The layer grid ------------------------------------------------------------------------------

CNewPcbLayer* CPropPanelPCB_Layers::LayerOfRow(int row) const
{
    // Row 0 is the header, so row 1 is layer 0. The header and rows past the last layer give null,
    // which the callers take as nothing to edit.
    return row >= 1 && row <= m_board.GetLayerCount() ? m_board.GetLayer(row - 1) : nullptr;
}

// Rebuilds the rows from the board, which holds the only copy of the layers. It runs after each
// accepted or dropped edit, so a refused text is replaced by the stored value. With no layers just
// the header remains.
void CPropPanelPCB_Layers::FillGrid()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    const int count = m_board.GetLayerCount();
    grid->SetRows(1 + count);
    for (int i = 0; i < count; ++i) {
        const CNewPcbLayer& layer = *m_board.GetLayer(i);
        const int row = i + 1;
        const bool imported = layer.kind == CNewPcbLayer::kImported;
        // The spaces leave room for the picture at the left of the cell. They are not part of the
        // name, so BeginCellEdit takes its text from the layer.
        grid->SetTextMatrix(row, kColName, QString(kLayerNameIndent, QLatin1Char(' ')) + layer.name);
        grid->SetCellPicture(row, kColName,
                             m_icons[!imported ? kIconEntered : (layer.tracesShown ? kIconImportedShown
                                                                                   : kIconImportedHidden)]);
        grid->SetTextMatrix(row, kColMaterial, layer.GetMetalName());
        grid->SetTextMatrix(row, kColConductivity, FormatLayerCell(m_pUnitsTable->FromSI(kQConductivity, layer.metalConductivity)));
        grid->SetTextMatrix(row, kColThickness, FormatLayerCell(m_pUnitsTable->FromSI(kQLength, layer.thickness)));
        grid->SetTextMatrix(row, kColOffset, FormatLayerCell(m_pUnitsTable->FromSI(kQLength, layer.offset)));
        grid->SetTextMatrix(row, kColCoverage, FormatLayerCell(layer.metalPercent));
        grid->SetTextMatrix(row, kColCurrent, FormatLayerCell(layer.current));
        // Coverage belongs to entered layers and current to imported ones; the other of the two is
        // grey. BeginCellEdit applies the same rule, and the two must agree. An invalid QColor
        // means the grid's usual colour.
        grid->SetCellForeColor(row, kColCoverage, imported ? kLayerGreyText : QColor());
        grid->SetCellForeColor(row, kColCurrent, imported ? QColor() : kLayerGreyText);
    }
}

void CPropPanelPCB_Layers::OnAddLayer()
{
    m_board.AddLayer(nullptr);
    FillGrid();
    Recompute();
}

void CPropPanelPCB_Layers::OnRemove()
{
    CGridCtrl* grid = GetGrid();
    if (!grid || m_board.GetLayerCount() == 0)
        return;
    const int current = grid->GetRow();
    const int other = grid->GetRowSel();
    // The selection may run upwards and may include the header, so its ends are sorted and kept
    // within the layer rows. With just the header selected, first is 1 and last is 0, and nothing
    // is removed.
    const int first = std::max(1, std::min(current, other));
    const int last = std::min(m_board.GetLayerCount(), std::max(current, other));
    if (first > last)
        return;
    // Later layers move up after each removal, so the same index is removed again. With five
    // layers and rows 2 to 4 selected, index 1 is removed three times, and the old layers 1 and 5
    // remain.
    for (int n = last - first + 1; n > 0 && m_board.GetLayerCount() > 0; --n)
        m_board.RemoveLayer(std::min(first, m_board.GetLayerCount()) - 1);
    FillGrid();
    // Stays at the place of the removal, or on the new last layer: removing rows 4 and 5 of five
    // leaves row 3 current. An empty board makes the header current.
    const int row = std::min(first, std::max(1, m_board.GetLayerCount()));
    grid->SetCurrentCell(m_board.GetLayerCount() > 0 ? row : 0, grid->GetCol());
    Recompute();
}

void CPropPanelPCB_Layers::OnRemoveAll()
{
    if (m_board.GetLayerCount() == 0 || !AskYesNo(this, IDP_DELETE_ALL_ITEMS))
        return;
    // The rows go before the layers, so that no row is left standing for a layer already removed.
    if (CGridCtrl* grid = GetGrid())
        grid->SetRows(1);
    m_board.RemoveAllLayers();
    UpdateData(false);
    Recompute();
}

void CPropPanelPCB_Layers::OnImportDxf()
{
    // The import dialog is reached through a slot that may be empty. In that case, or when its Run
    // returns false, no layer is added.
    IBoardLayerImportDialog* dialog = TBoardLayerImportSlot::Get();
    TBoardLayerImport import;
    if (!dialog || !dialog->Run(this, m_doc, import))
        return;
    AddImportedLayers(m_board, import, *m_pUnitsTable);
    FillGrid();
    Recompute();
    update();
}

void CPropPanelPCB_Layers::OnViasProperties()
{
    CProps_THV* props = m_group ? m_group->GetViaProps() : nullptr;
    if (!props)
        return;
    // The group's first child goes to the dialog as the body, or null when the group has no
    // children.
    CNodeObj* body = m_group->GetChildCount() > 0 ? m_group->GetChildAt(0) : nullptr;
    CPropDlgTHV dialog(props, body, &m_doc, this);
    // The number of imported vias matters for that method alone. The uniform method passes -1 and
    // not 0, because 0 can be a real count when the imported vias are gone.
    dialog.SetImportedCount(m_nMethod == CNewPcbBoardGrp::kMethodImportedVias ? static_cast<int>(m_group->vias.size())
                                                                             : -1);
    if (dialog.DoModal() == IDOK)
        Recompute();
}

// Looks up a material for one of the two conductivity fields, starting from the number in it. An
// unreadable or negative number ends the lookup with a message. The choice is written to the
// controls, and the members get it at the next saving exchange.
void CPropPanelPCB_Layers::OnMaterial(int fieldId)
{
    double value = 0.0;
    if (!GetDlgItemUnitValue(this, fieldId, &value, m_pUnitsTable, kQConductivity)) {
        ShowNumberEntryError(false);
        return;
    }
    if (!ValidateGreaterOrEqual(value, 0.0, m_pUnitsTable, kQConductivity, this, fieldId))
        return;
    double emissivity = m_dEmissivity;
    GetDlgItemNumber(this, kEmissivity, &emissivity);
    CMaterialSolid solid;
    // A probe with the same conductivity in all three directions, as one field gives one number.
    solid.Init(nullptr, value, value, value, m_dDensity, m_dHeatCapacity, kMaterialLookupCategory);
    CMaterialSurface surface;
    surface.Init(nullptr, emissivity, 0.0);
    const CMaterialObj* chosenSurface = nullptr;
    const CMaterialObj* chosen =
        GetWindowHost().SelectMaterials(this, &chosenSurface, true, nullptr, &solid, &surface, 0);
    // The cast gives null both when nothing was chosen and when the choice is not a solid, and the
    // fields then keep their text.
    if (const auto* picked = dynamic_cast<const CMaterialSolid*>(chosen)) {
        SetDlgItemUnitValue(this, fieldId, picked->GetConductivity(0), m_pUnitsTable, kQConductivity);
        // The board has one density and one heat capacity, and they follow the in-plane material;
        // a through-plane choice changes its conductivity alone. A material with zero for either
        // leaves that field as it was.
        if (fieldId == kInPlane) {
            if (picked->GetDensity() > 0.0)
                SetDlgItemUnitValue(this, kDensity, picked->GetDensity(), m_pUnitsTable, CUnitsTable::qDensity);
            if (picked->GetHeatCapacity() > 0.0)
                SetDlgItemUnitValue(this, kHeatCapacity, picked->GetHeatCapacity(), m_pUnitsTable,
                                    CUnitsTable::qHeatCapacity);
        }
    }
    if (const auto* picked = dynamic_cast<const CMaterialSurface*>(chosenSurface))
        SetDlgItemNumber(this, kEmissivity, picked->GetEmissivity());
}

// ---- Cell edits ----------------------------------------------------------------------------------

void CPropPanelPCB_Layers::OnGridClick(CGridCtrl& grid)
{
    // The grid reports a cell but not the point within it, so the cursor is mapped to the
    // viewport. A click within kIconWidth pixels of the name cell's left edge counts as a click on
    // the picture.
    const QPoint at = grid.viewport()->mapFromGlobal(QCursor::pos());
    const QRect cell = grid.GetCellRect(grid.GetRow(), kColName, grid.viewport());
    BeginCellEdit(grid.GetCol() == kColName && at.x() >= cell.left() && at.x() < cell.left() + kIconWidth);
}

// Opens the editor that suits the current cell: a list for the material, a text box for the rest.
// Nothing opens while another editor is up, in the manual method, or on a row without a layer.
void CPropPanelPCB_Layers::BeginCellEdit(bool iconClick)
{
    CGridCtrl* grid = GetGrid();
    if (!grid || m_pTextEditor || m_pComboEditor || m_nMethod == CNewPcbBoardGrp::kMethodManual)
        return;
    const int row = grid->GetRow();
    const int col = grid->GetCol();
    CNewPcbLayer* layer = LayerOfRow(row);
    if (!layer)
        return;
    QRect rect = grid->GetCellRect(row, col);
    // A click on the picture shows or hides an imported layer's traces and tells the document's
    // views. On an entered layer it does nothing; in both cases no name editor opens.
    if (col == kColName && iconClick) {
        if (layer->kind == CNewPcbLayer::kImported) {
            layer->tracesShown = layer->tracesShown ? 0 : 1;
            FillGrid();
            m_doc.NotifyUpdate(nullptr, kHintGeometryInPlace);
        }
        return;
    }
    if (col == kColMaterial) {
        m_nEditRow = row;
        m_nEditColumn = col;
        m_pComboEditor = CInPlaceComboBox::CreateInPlace(grid->parentWidget(), rect, this);
        for (int i = 0; i < 3; ++i)
            m_pComboEditor->addItem(LoadString(GetBoardMetal(i).nameId), i);
        // The first two metals are recognised by their exact conductivity. A layer that matches
        // neither, for instance after its conductivity was typed in, gets the third entry.
        int selected = 2;
        for (int i = 0; i < 2; ++i)
            if (GetBoardMetal(i).conductivity == layer->metalConductivity) {
                selected = i;
                break;
            }
        m_pComboEditor->setCurrentIndex(selected);
        m_pComboEditor->setFocus();
        return;
    }
    if ((col == kColCoverage && layer->kind != CNewPcbLayer::kEntered) ||
        (col == kColCurrent && layer->kind != CNewPcbLayer::kImported))
        return;
    QString text = grid->GetTextMatrix(row, col);
    // The name's editor starts to the right of the picture, which stays visible, and gets the name
    // without its indent.
    if (col == kColName) {
        rect.setLeft(rect.left() + kIconWidth);
        text = layer->name;
    } else {
        text = text.trimmed();
    }
    // Set before the editor exists, since its completion call reads the row and column from here.
    m_nEditRow = row;
    m_nEditColumn = col;
    m_pTextEditor = CInPlaceTextBox::CreateInPlace(grid->parentWidget(), rect, this, kCellEditor);
    if (col != kColName)
        m_pTextEditor->setMaxLength(100);
    m_pTextEditor->setFont(grid->font());
    m_pTextEditor->setText(text);
    m_pTextEditor->selectAll();
    m_pTextEditor->setFocus();
}

// Writes one entry to the layer and returns whether it was stored. A false result has two forms:
// with keepOpen the user should correct the entry, without it the entry is dropped and the old
// value comes back. Numbers are typed in the current units and stored in SI.
bool CPropPanelPCB_Layers::StoreCell(int row, int column, const QString& text, bool* keepOpen)
{
    *keepOpen = false;
    CNewPcbLayer* layer = LayerOfRow(row);
    if (!layer)
        return false;
    // A name is taken as typed, spaces and empty text included, and needs no Recompute.
    if (column == kColName) {
        layer->name = text;
        return true;
    }
    double value = 0.0;
    if (!ParseNumber(text.trimmed(), &value) || !std::isfinite(value))
        return false;
    // Both ends are allowed: 0 and 100 are stored, while 100.5 is dropped without a message.
    if (column == kColCoverage && !(value >= 0.0 && value <= 100.0))
        return false;
    // A layer without metal conductivity or thickness, or below the board's bottom, is no layer:
    // the entry is refused with the range message and its editor stays open.
    const auto refuse = [&](int q, uint32_t messageId) {
        m_bRefusing = true;
        ShowRangeWarning(0.0, m_pUnitsTable, q, nullptr, 0, messageId);
        m_bRefusing = false;
        *keepOpen = true;
        return false;
    };
    switch (column) {
    case kColConductivity: {
        // Converted before the test, because the limit and the stored value are both in SI.
        const double conductivity = m_pUnitsTable->ToSI(kQConductivity, value);
        if (!(conductivity > 0.0))
            return refuse(kQConductivity, IDP_ENTER_NUMBER_GREATER);
        layer->metalConductivity = conductivity;
        break;
    }
    case kColThickness: {
        const double thickness = m_pUnitsTable->ToSI(kQLength, value);
        if (!(thickness > 0.0))
            return refuse(kQLength, IDP_ENTER_NUMBER_GREATER);
        layer->thickness = thickness;
        break;
    }
    case kColOffset: {
        const double offset = m_pUnitsTable->ToSI(kQLength, value);
        if (!(offset >= 0.0))
            return refuse(kQLength, IDP_ENTER_NUMBER_GREATER_OR_EQUAL);
        // The layer's top must lie within the board. With a board of 1.6 mm and a layer of 0.035
        // mm, an offset of 1.5 mm puts the top at 1.535 mm and is stored; 1.58 mm puts it at 1.615
        // mm, and the editor stays open.
        if (m_board.GetBoardThickness() < layer->thickness + offset) {
            *keepOpen = true;
            return false;
        }
        layer->offset = offset;
        break;
    }
    case kColCoverage:
        layer->metalPercent = value;
        break;
    // Returns before the Recompute below: the current has no part in the effective values shown.
    case kColCurrent:
        layer->current = value;
        return true;
    default:
        return false;
    }
    Recompute();
    return true;
}

bool CPropPanelPCB_Layers::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    // The focus a refusal's box takes is no end of the edit.
    if (m_bRefusing || textBox != m_pTextEditor)
        return false;
    // Accepts the end without storing, as the grid and the board may be going too.
    if (m_bClosing)
        return true;
    const int row = m_nEditRow;
    const int column = m_nEditColumn;
    if (reason == CInPlaceTextBox::kEscape) {
        m_pTextEditor = nullptr;
        m_nEditColumn = kNoColumn;
        FillGrid();
        return true;
    }
    bool keepOpen = false;
    const bool stored = StoreCell(row, column, textBox->text(), &keepOpen);
    // A refused entry can be corrected while the editor still has the focus. Once the focus is
    // lost the edit ends anyway, and FillGrid brings the old value back.
    if (keepOpen && reason != CInPlaceTextBox::kFocusLost)
        return false;
    // Cleared before the refill and the focus change, so that a further completion call for the
    // same box fails the test at the top, and a new edit can begin.
    m_pTextEditor = nullptr;
    m_nEditColumn = kNoColumn;
    FillGrid();
    if (CGridCtrl* grid = GetGrid()) {
        grid->SetCurrentCell(row, column);
        // The focus returns to the grid after a stored entry, so that the arrow keys go on from
        // the edited cell.
        if (stored)
            grid->setFocus();
    }
    return true;
}

bool CPropPanelPCB_Layers::OnComboEditDone(int reason, CInPlaceComboBox* comboBox)
{
    if (comboBox != m_pComboEditor)
        return false;
    const int row = m_nEditRow;
    m_pComboEditor = nullptr;
    m_nEditColumn = kNoColumn;
    // Escape and Tab leave the layer as it was; any other ending takes the selected metal. The
    // editor is forgotten before this, so each way out lets a new edit start.
    if (m_bClosing || reason == CInPlaceComboBox::kEscape || reason == CInPlaceComboBox::kTab)
        return true;
    CNewPcbLayer* layer = LayerOfRow(row);
    const int item = comboBox->currentIndex();
    if (!layer || item < 0)
        return true;
    // The item's data is the metal's index. Conductivity, density and specific heat are copied
    // together, so that the layer does not mix the values of two metals.
    const TBoardMetal& metal = GetBoardMetal(comboBox->itemData(item).toInt());
    layer->metalConductivity = metal.conductivity;
    layer->metalDensity = metal.density;
    layer->metalSpecificHeat = metal.specificHeat;
    FillGrid();
    // Written after FillGrid, which puts the layer's own metal name in the cell; the chosen item's
    // text therefore shows until the next refill.
    if (CGridCtrl* grid = GetGrid())
        grid->SetTextMatrix(row, kColMaterial, comboBox->itemText(item));
    Recompute();
    return true;
}

// The arrows are tried first, then the keys for adding, removing and editing. False leaves the key
// to the grid.
bool CPropPanelPCB_Layers::OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers)
{
    if (grid.MoveCurrentCellByArrow(key))
        return true;
    switch (key) {
    case Qt::Key_Insert:
        OnAddLayer();
        return true;
    case Qt::Key_Delete:
        OnRemove();
        return true;
    case Qt::Key_F2:
        // False means that F2 on a name edits the name and does not switch the traces, wherever
        // the mouse is.
        BeginCellEdit(false);
        return true;
    default:
        return false;
    }
}
