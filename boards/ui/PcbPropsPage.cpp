/*
 * Edits the board's conductivities, layer stack, power, color and emissivity. The plain values are
 * loaded into members by OnInitDialog and reach the working layout when DoDataExchange saves,
 * whereas the layer buttons change the layers vector at once. After a layer change FillList
 * rebuilds the rows, and Recompute derives the two board conductivities and the remainder from the
 * new stack. These conductivities are passed through the same fields that the user fills under the
 * other method, so DoDataExchange reads both cases alike. The document's radiation settings decide
 * whether emissivity can be edited and is checked.
 */
#include "boards/ui/PcbPropsPage.h"

#include "boards/PcbObj.h"
#include "boards/ui/LookSwatch.h"
#include "boards/ui/PcbLayerDlg.h"
#include "boards/ui/PcbLayoutDlg.h"
#include "boards/ui/PcbSheetControls.h"
#include "dialogs/SolidConductivityChoice.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "boards/ui/PcbSheetMessages.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "model/looks/VisualProps.h"
#include "model/services/UiOperations.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Controls marked 0x1 serve conductivities entered directly, those marked 0x2 the layer stack. The
// remainder field is read-only under either method and so is not listed. The -1 entry closes the
// table.
const TDlgItemMask kBoardMethodItems[] = {
    {CPcbPropsPage::kInPlane, 0x1},          {CPcbPropsPage::kInPlaneMaterials, 0x1},
    {CPcbPropsPage::kThroughPlane, 0x1},     {CPcbPropsPage::kThroughPlaneMaterials, 0x1},
    {CPcbPropsPage::kLayers, 0x2},           {CPcbPropsPage::kAddLayer, 0x2},
    {CPcbPropsPage::kEditLayer, 0x2},        {CPcbPropsPage::kRemoveLayer, 0x2},
    {CPcbPropsPage::kRemoveAllLayers, 0x2},  {-1, 0},
};

} // namespace

CPcbPropsPage::CPcbPropsPage(CPcbLayoutDlg& sheet)
    : CPropertyPage(IDD_PCB_BOARD_MATERIAL, LoadString(IDD_PCB_BOARD_MATERIAL)), m_sheet(sheet)
{
    MapCommand(kEntered, [this] { OnMethodChosen(); });
    MapCommand(kFromLayers, [this] { OnMethodChosen(); });
    MapCommand(kAddLayer, [this] { OnAddLayer(); });
    MapCommand(kEditLayer, [this] { OnEditLayer(); });
    MapCommand(kRemoveLayer, [this] { OnRemoveLayer(); });
    MapCommand(kRemoveAllLayers, [this] { OnRemoveAllLayers(); });
    MapCommand(kInPlaneMaterials, [this] { OnMaterials(kInPlane); });
    MapCommand(kThroughPlaneMaterials, [this] { OnMaterials(kThroughPlane); });
    MapCommand(kColor, [this] { OnColor(); });
    MapCommand(kEnableEmissivity, [this] { UpdateEmissivityControls(); });
}

// Null when the layout has no board or the board has no properties. Callers either test for this
// or come through SelectedRow, which returns -1 in that case.
CPcbBoardProps* CPcbPropsPage::Props() const
{
    const CPcbLayout& layout = m_sheet.GetWorkingLayout();
    return layout.board ? layout.board->properties.get() : nullptr;
}

// This is the thickness held in the working layout, so a value still being typed on the geometry
// page does not count until that page has been saved. Without a geometry the result is 0.0.
double CPcbPropsPage::BoardThickness() const
{
    const CPcbLayout& layout = m_sheet.GetWorkingLayout();
    return layout.board && layout.board->geometry ? layout.board->geometry->thickness : 0.0;
}

QTreeWidget* CPcbPropsPage::GetList() const
{
    return GetDlgItemAs<QTreeWidget>(kLayers);
}

// A sheet opened without a document has no settings, and radiation then counts as off.
bool CPcbPropsPage::IsRadiationOn() const
{
    const CGlobalSettings* settings = m_sheet.GetDocument() ? m_sheet.GetDocument()->GetGlobalSettings() : nullptr;
    return settings && settings->m_bRadiation != 0;
}

// Tells only which model is set, not whether radiation is on, so callers that need both must ask
// both.
bool CPcbPropsPage::IsAdvancedRadiation() const
{
    const CGlobalSettings* settings = m_sheet.GetDocument() ? m_sheet.GetDocument()->GetGlobalSettings() : nullptr;
    return settings && settings->m_nRadiationModel == CGlobalSettings::kRadiationAdvanced;
}

void CPcbPropsPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral(" Thermal Conductivity "));
    b.BeginRow();
    b.Radio(kEntered, QStringLiteral("Enter manually"), ERadio::kFirstInGroup);
    b.Radio(kFromLayers, QStringLiteral("Calculate using layers"));
    b.Stretch();
    b.EndRow();
    b.BeginGrid(3);
    b.Label(kInPlaneLabel, QStringLiteral("k, in plane (%s)"));
    b.Edit(kInPlane);
    b.Button(kInPlaneMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.Label(kThroughPlaneLabel, QStringLiteral("k, through plane (%s)"));
    b.Edit(kThroughPlane);
    b.Button(kThroughPlaneMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.EndGrid();
    b.BeginRow();
    b.ListView(kLayers, {QStringLiteral("#"), LoadString(IDS_PCB_COLUMN_THICKNESS), LoadString(IDS_PCB_COLUMN_K_LAYER)});
    b.BeginColumn();
    b.Button(kAddLayer, QStringLiteral("A&dd"))->setAutoDefault(false);
    b.Button(kEditLayer, QStringLiteral("&Edit"))->setAutoDefault(false);
    b.Button(kRemoveLayer, QStringLiteral("&Remove"))->setAutoDefault(false);
    b.Button(kRemoveAllLayers, QStringLiteral("Remove A&ll"))->setAutoDefault(false);
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.BeginRow();
    b.Label(kRemainderLabel, QStringLiteral("Remainder (%s):"));
    b.Edit(kRemainder, EEdit::kReadOnly);
    b.Stretch();
    b.EndRow();
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kPowerLabel, QStringLiteral("&Power (%s)"));
    b.Edit(kPower);
    b.Label(kColorLabel, QStringLiteral("Color"));
    // The button has no text; ShowLookColor gives it an icon in the look's color.
    QPushButton* color = b.Button(kColor, QString());
    color->setAutoDefault(false);
    color->setIconSize(QSize(28, 14));
    b.CheckBox(kEnableEmissivity, QStringLiteral("Enable Emissivity"));
    b.Skip();
    b.Label(kEmissivityLabel, QStringLiteral("Emissivity"));
    b.Edit(kEmissivity);
    b.EndGrid();
}

bool CPcbPropsPage::OnInitDialog()
{
    SetUnitText(kInPlaneLabel, QStringLiteral("k, in plane (%s)"), CUnitsTable::qThermalConductivity);
    SetUnitText(kThroughPlaneLabel, QStringLiteral("k, through plane (%s)"), CUnitsTable::qThermalConductivity);
    SetUnitText(kRemainderLabel, QStringLiteral("Remainder (%s):"), CUnitsTable::qLength);
    SetUnitText(kPowerLabel, QStringLiteral("&Power (%s)"), CUnitsTable::qPower);
    QTreeWidget* list = GetList();
    list->setColumnWidth(0, 20);
    list->setColumnWidth(1, 100);
    list->setColumnWidth(2, 100);
    RouteListKeys(*this, *list, kAddLayer, kRemoveLayer, kEditLayer);
    const CPcbBoardProps* props = Props();
    if (!props) {
        // A damaged board: nothing to show, nothing to write.
        for (QWidget* control : GetControls())
            control->setEnabled(false);
        return CPropertyPage::OnInitDialog();
    }
    m_method = props->conductivityMethod;
    m_kThroughPlane = props->kThroughPlane;
    m_kInPlane = props->kInPlane;
    m_power = props->power;
    m_emissivity = props->emissivity;
    // The stored flag counts only under the advanced model. Otherwise the check starts out set,
    // even if emissivityEnabled is 0, so that the emissivity field depends on radiation alone.
    m_emissivityChecked = !IsAdvancedRadiation() || props->emissivityEnabled != 0;
    const bool shown = CPropertyPage::OnInitDialog();
    // The steps from here on read the controls, not the members: SelectedMethod asks the radio
    // buttons and UpdateEmissivityControls the check box. They must therefore follow the base
    // class call.
    FillList(-1);
    EnableDlgItemsByMask(this, kBoardMethodItems, SelectedMethod());
    // The check can be changed only with radiation on and the advanced model set.
    EnableDlgItem(this, kEnableEmissivity, IsRadiationOn() && IsAdvancedRadiation());
    UpdateEmissivityControls();
    Recompute();
    ShowLookColor();
    return shown;
}

// An index other than 1 counts as kEntered, so there is a defined method even with no radio button
// set.
int CPcbPropsPage::SelectedMethod() const
{
    return GetRadioGroupIndex(this, kEntered) == 1 ? CPcbBoardProps::kFromLayers : CPcbBoardProps::kEntered;
}

void CPcbPropsPage::OnMethodChosen()
{
    EnableDlgItemsByMask(this, kBoardMethodItems, SelectedMethod());
    Recompute();
}

// Follows the check box as it stands on screen. The field is enabled only while radiation is on
// and the box is checked, and the handler of kEnableEmissivity calls this again at each click.
void CPcbPropsPage::UpdateEmissivityControls()
{
    const auto* check = GetDlgItemAs<QCheckBox>(kEnableEmissivity);
    const bool on = IsRadiationOn() && check && check->isChecked();
    EnableDlgItem(this, kEmissivityLabel, on);
    EnableDlgItem(this, kEmissivity, on);
}

void CPcbPropsPage::Recompute()
{
    const CPcbBoardProps* props = Props();
    if (!props)
        return;
    const CUnitsTable* units = GetUnitsTable();
    // With entered conductivities both k fields belong to the user and are left alone. Coming from
    // the layer method they keep the computed values as a starting point.
    if (SelectedMethod() != CPcbBoardProps::kFromLayers) {
        SetDlgItemText(kRemainder, QStringLiteral("0"));
        return;
    }
    double through = 0.0, inPlane = 0.0;
    if (props->ComputeLayerConductivities(through, inPlane)) {
        SetDlgItemUnitValue(this, kThroughPlane, through, units, CUnitsTable::qThermalConductivity);
        SetDlgItemUnitValue(this, kInPlane, inPlane, units, CUnitsTable::qThermalConductivity);
    } else if (props->layers.empty()) {
        SetDlgItemText(kThroughPlane, QString());
        SetDlgItemText(kInPlane, QString());
    }
    // A stack of no thickness gives no conductivities: the fields keep what they showed.
    SetDlgItemUnitValue(this, kRemainder, BoardThickness() - props->GetTotalLayerThickness(), units, CUnitsTable::qLength);
}

// Rebuilds the whole list, because the first column numbers the layers from 1 and an insertion or
// removal shifts the numbers that follow. Clearing also loses the selection, so the caller passes
// the row to select, or -1 for none.
void CPcbPropsPage::FillList(int selected)
{
    QTreeWidget* list = GetList();
    list->clear();
    const CPcbBoardProps* props = Props();
    if (!props)
        return;
    const CUnitsTable* units = GetUnitsTable();
    for (size_t i = 0; i < props->layers.size(); ++i) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::number(i + 1));
        item->setText(1, ListUnitText(props->layers[i]->thickness, units, CUnitsTable::qLength));
        item->setText(2, ListUnitText(props->layers[i]->kLayer, units, CUnitsTable::qThermalConductivity));
        list->addTopLevelItem(item);
    }
    SelectListViewRow(list, selected);
}

// Returns an index that is valid in the layers vector, or -1 if nothing is selected, the
// properties are missing or the row lies past the end. OnEditLayer and OnRemoveLayer rely on this
// when they dereference Props() untested.
int CPcbPropsPage::SelectedRow() const
{
    const CPcbBoardProps* props = Props();
    const int row = GetListViewSelRow(GetList());
    return props && row >= 0 && row < static_cast<int>(props->layers.size()) ? row : -1;
}

void CPcbPropsPage::OnAddLayer()
{
    CPcbBoardProps* props = Props();
    if (!props)
        return;
    const double k = GetAppFacade().GetDefaultValues().conductivity;
    auto layer = std::make_unique<CPcbBoardLayer>();
    layer->thickness = 0.005;
    layer->conductivityMethod = CPcbBoardLayer::kEntered;
    layer->metalFraction = 0.5;
    // All three conductivities start equal, so switching the new layer to the metal share method
    // gives the same k: (50 * k + k * 50) * 0.01 = k.
    layer->kLayer = layer->kMetal = layer->kNonMetal = k;
    CPcbLayerDlg dialog(*layer, this);
    // Until this returns IDOK the layer belongs to the local unique_ptr alone, so Cancel leaves
    // the stack unchanged.
    if (dialog.DoModal() != IDOK)
        return;
    const int selected = SelectedRow();
    // The layer goes in below the selected one, or at the end without a selection. With three
    // layers, selected row 0 gives index 1 and no selection gives index 3, which insert accepts as
    // the end position.
    const int row = selected < 0 ? static_cast<int>(props->layers.size()) : selected + 1;
    props->layers.insert(props->layers.begin() + row, std::move(layer));
    FillList(row);
    Recompute();
}

void CPcbPropsPage::OnEditLayer()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The dialog writes into the layer in place on OK. The list and the derived fields are then
    // out of date and are refreshed below.
    CPcbLayerDlg dialog(*Props()->layers[static_cast<size_t>(row)], this);
    if (dialog.DoModal() != IDOK)
        return;
    FillList(row);
    Recompute();
}

void CPcbPropsPage::OnRemoveLayer()
{
    const int row = SelectedRow();
    if (row < 0 || !AskYesNo(this, IDP_PCB_DELETE_LAYER))
        return;
    TPcbBoardLayers& layers = Props()->layers;
    layers.erase(layers.begin() + row);
    // The size is taken after the erase. Removing row 2 of three leaves two layers and selects
    // min(2, 1) = 1; removing the sole layer gives min(0, -1) = -1, no row.
    FillList(std::min(row, static_cast<int>(layers.size()) - 1));
    Recompute();
}

void CPcbPropsPage::OnRemoveAllLayers()
{
    CPcbBoardProps* props = Props();
    // With no layers there is nothing to confirm, so the question is not asked.
    if (!props || props->layers.empty() || !AskYesNo(this, IDP_PCB_DELETE_ALL_LAYERS))
        return;
    props->layers.clear();
    FillList(-1);
    Recompute();
}

// Zero is accepted here, in line with DoDataExchange, while the layer dialog asks for more than
// zero. The negated comparison also turns away NaN. No Recompute follows, since these buttons are
// enabled for entered conductivities, which nothing else on the page is derived from.
void CPcbPropsPage::OnMaterials(int fieldId)
{
    const CUnitsTable* units = GetUnitsTable();
    double k = 0.0;
    if (!GetDlgItemUnitValue(this, fieldId, &k, units, CUnitsTable::qThermalConductivity) || !(k >= 0.0)) {
        ShowResWarning(this, IDP_PCB_CONDUCTIVITY);
        FocusControl(fieldId, true);
        return;
    }
    if (SelectSolidConductivity(this, k))
        SetDlgItemUnitValue(this, fieldId, k, units, CUnitsTable::qThermalConductivity);
}

// The look is edited through its own dialog and not through this page's members, so DoDataExchange
// has no part in it; just the button's icon needs refreshing here.
void CPcbPropsPage::OnColor()
{
    CVisualProps* look = Props() ? Props()->GetVisualProps() : nullptr;
    if (look && look->EditDialog(m_sheet.GetDocument(), this, nullptr))
        ShowLookColor();
}

void CPcbPropsPage::ShowLookColor()
{
    const CVisualProps* look = Props() ? Props()->GetVisualProps() : nullptr;
    if (auto* button = GetDlgItemAs<QPushButton>(kColor); button && look)
        button->setIcon(LookSwatchIcon(look->GetColor()));
}

// Moves values both ways, then checks them and writes them into the working layout when saving.
// The checks come before the first write to props, so that order has to be kept when a field is
// added.
void CPcbPropsPage::DoDataExchange(CDataExchange& dx)
{
    CPcbBoardProps* props = Props();
    if (!props)
        return;
    const CUnitsTable* units = GetUnitsTable();
    // The radio pair is read first because the check of the stack below depends on the new
    // m_method.
    DDX_Radio(dx, kEntered, m_method);
    DDX_Check(dx, kEnableEmissivity, m_emissivityChecked);
    // The stack is checked before the fields it fills are read: without layers they are empty.
    if (dx.m_bSaveAndValidate && m_method == CPcbBoardProps::kFromLayers) {
        // The tolerance is relative, one millionth of the board's thickness: at 0.002 a difference
        // above 2e-9 brings the warning. It absorbs rounding in the sum of the layers.
        const double thickness = BoardThickness();
        if (!props->layers.empty() &&
            std::abs(thickness - props->GetTotalLayerThickness()) > 1e-6 * thickness)
            ShowResWarning(this, IDP_PCB_LAYERS_SUM); // a warning only: the stack may be meant so
        if (props->layers.empty())
            DDX_FailCtrlWithMessage(dx, kLayers, IDP_PCB_AT_LEAST_ONE_LAYER);
    }
    DDX_UnitValue(dx, kThroughPlane, m_kThroughPlane, units, CUnitsTable::qThermalConductivity);
    DDX_UnitValue(dx, kInPlane, m_kInPlane, units, CUnitsTable::qThermalConductivity);
    DDX_UnitValue(dx, kPower, m_power, units, CUnitsTable::qPower);
    DDX_Number(dx, kEmissivity, m_emissivity);
    if (!dx.m_bSaveAndValidate)
        return;
    if (m_kThroughPlane < 0.0)
        DDX_FailWithMessage(dx, kThroughPlane, IDP_PCB_CONDUCTIVITY);
    if (m_kInPlane < 0.0)
        DDX_FailWithMessage(dx, kInPlane, IDP_PCB_CONDUCTIVITY);
    // Emissivity has to lie between 0 and 1 only where it is used, that is with radiation on and
    // either the check set or a model other than the advanced one. In other cases the number is
    // stored without this range test.
    if (IsRadiationOn() && (m_emissivityChecked || !IsAdvancedRadiation())) {
        const int q = CUnitsTable::qDimensionless;
        if (!ValidateGreater(m_emissivity, 0.0, nullptr, q, this, kEmissivity) ||
            !ValidateLess(m_emissivity, 1.0, nullptr, q, this, kEmissivity)) {
            dx.PrepareEditCtrl(kEmissivity);
            dx.Fail();
        }
    }
    // If m_method is neither of the two known values, the method stored in the layout is left as
    // it was.
    if (m_method == CPcbBoardProps::kEntered || m_method == CPcbBoardProps::kFromLayers)
        props->conductivityMethod = m_method;
    // Under the layer method these are the values Recompute last left in the fields, so the
    // computed conductivities are stored along with the stack.
    props->kThroughPlane = m_kThroughPlane;
    props->kInPlane = m_kInPlane;
    props->power = m_power;
    props->emissivity = m_emissivity;
    // A disabled check keeps what it shows: with the fast model the flag becomes 1.
    props->emissivityEnabled = m_emissivityChecked ? 1 : 0;
}
