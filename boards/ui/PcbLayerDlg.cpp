/*
 * Edits one layer on copies of its values and writes them back in OnOK after DoDataExchange has
 * accepted them. The radio pair decides which fields are enabled and which conductivities must be
 * positive. Under the metal share method, ShowComputedK reads the three mix fields and puts the
 * result into the k, layer field, from where it is read and stored like a typed value. It
 * therefore has to run after whatever changes one of those three fields.
 */
#include "boards/ui/PcbLayerDlg.h"

#include "boards/PcbBoard.h"
#include "dialogs/SolidConductivityChoice.h"
#include "foundation/NumberEntry.h"
#include "boards/ui/PcbSheetMessages.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Controls marked 0x1 belong to a conductivity entered directly, those marked 0x2 to the metal
// mix. The thickness field is absent because it applies to both methods. The -1 entry closes the
// table.
const TDlgItemMask kLayerMethodItems[] = {
    {CPcbLayerDlg::kKLayer, 0x1},       {CPcbLayerDlg::kKLayerMaterials, 0x1},
    {CPcbLayerDlg::kKNonMetal, 0x2},    {CPcbLayerDlg::kKNonMetalMaterials, 0x2},
    {CPcbLayerDlg::kKMetal, 0x2},       {CPcbLayerDlg::kKMetalMaterials, 0x2},
    {CPcbLayerDlg::kMetalPercent, 0x2}, {-1, 0},
};

} // namespace

// The layer holds the metal share as a fraction and the dialog as a percentage: 0.25 becomes 25
// here, and OnOK divides it by 100 again.
CPcbLayerDlg::CPcbLayerDlg(CPcbBoardLayer& layer, QWidget* parent)
    : CUtilDlgBase(IDD_PCB_LAYER, parent), m_layer(layer), m_method(layer.conductivityMethod),
      m_thickness(layer.thickness), m_kLayer(layer.kLayer), m_kMetal(layer.kMetal), m_kNonMetal(layer.kNonMetal),
      m_percent(layer.metalFraction * 100.0)
{
    setWindowTitle(LoadString(IDD_PCB_LAYER));
    MapCommand(kEntered, [this] { OnMethodChosen(); });
    MapCommand(kFromMetal, [this] { OnMethodChosen(); });
    MapCommand(kKLayerMaterials, [this] { OnMaterials(kKLayer); });
    MapCommand(kKMetalMaterials, [this] { OnMaterials(kKMetal); });
    MapCommand(kKNonMetalMaterials, [this] { OnMaterials(kKNonMetal); });
}

void CPcbLayerDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    b.Label(kThicknessLabel, QStringLiteral("Thickness (%s)"));
    b.Edit(kThickness);
    b.Skip();
    b.Radio(kEntered, QStringLiteral("Enter manually"), ERadio::kFirstInGroup);
    b.Radio(kFromMetal, QStringLiteral("Calculate using % of metal"));
    b.Skip();
    b.Label(kKLayerLabel, QStringLiteral("k, layer (%s)"));
    b.Edit(kKLayer);
    b.Button(kKLayerMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.Label(kKNonMetalLabel, QStringLiteral("k, non-metal (%s)"));
    b.Edit(kKNonMetal);
    b.Button(kKNonMetalMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.Label(kKMetalLabel, QStringLiteral("k, metal (%s)"));
    b.Edit(kKMetal);
    b.Button(kKMetalMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.Label(IDC_STATIC, QStringLiteral("% of metal"));
    b.Edit(kMetalPercent);
    b.Skip();
    b.EndGrid();
    b.StandardButtons(false);
}

bool CPcbLayerDlg::OnInitDialog()
{
    SetUnitText(kThicknessLabel, QStringLiteral("Thickness (%s)"), CUnitsTable::qLength);
    SetUnitText(kKLayerLabel, QStringLiteral("k, layer (%s)"), CUnitsTable::qThermalConductivity);
    SetUnitText(kKNonMetalLabel, QStringLiteral("k, non-metal (%s)"), CUnitsTable::qThermalConductivity);
    SetUnitText(kKMetalLabel, QStringLiteral("k, metal (%s)"), CUnitsTable::qThermalConductivity);
    const bool shown = CUtilDlgBase::OnInitDialog();
    // Qt emits textEdited for the user's typing but not for setText, so code that fills one of
    // these fields has to call ShowComputedK itself, as OnMaterials does.
    for (const int id : {kMetalPercent, kKMetal, kKNonMetal})
        if (auto* edit = GetDlgItemAs<QLineEdit>(id))
            connect(edit, &QLineEdit::textEdited, this, [this] { ShowComputedK(); });
    // SelectedMethod reads the radio buttons, so this has to follow the base class call, once they
    // show m_method.
    EnableDlgItemsByMask(this, kLayerMethodItems, SelectedMethod());
    if (SelectedMethod() == CPcbBoardLayer::kFromMetalFraction)
        ShowComputedK();
    return shown;
}

// An index other than 1 counts as kEntered, which gives an unexpected state a defined method. OnOK
// treats m_method in the same way.
int CPcbLayerDlg::SelectedMethod() const
{
    return GetRadioGroupIndex(this, kEntered) == 1 ? CPcbBoardLayer::kFromMetalFraction : CPcbBoardLayer::kEntered;
}

void CPcbLayerDlg::OnMethodChosen()
{
    EnableDlgItemsByMask(this, kLayerMethodItems, SelectedMethod());
    if (SelectedMethod() == CPcbBoardLayer::kFromMetalFraction)
        ShowComputedK();
}

// Weights each conductivity by its share. With 10 % metal at 400 and non-metal at 0.3 the result
// is (90 * 0.3 + 400 * 10) * 0.01 = 40.27. If a field does not read as a number or is out of
// range, as can happen halfway through typing, k, layer keeps its last value.
void CPcbLayerDlg::ShowComputedK()
{
    const CUnitsTable* units = GetUnitsTable();
    double metal = 0.0, nonMetal = 0.0, percent = 0.0;
    // The negated comparisons also turn away NaN, for which metal > 0.0 is false.
    if (!GetDlgItemUnitValue(this, kKMetal, &metal, units, CUnitsTable::qThermalConductivity) || !(metal > 0.0) ||
        !GetDlgItemUnitValue(this, kKNonMetal, &nonMetal, units, CUnitsTable::qThermalConductivity) || !(nonMetal > 0.0) ||
        !GetDlgItemNumber(this, kMetalPercent, &percent) || !(percent >= 0.0 && percent <= 100.0))
        return;
    SetDlgItemUnitValue(this, kKLayer, ((100.0 - percent) * nonMetal + metal * percent) * 0.01, units, CUnitsTable::qThermalConductivity);
}

// Serves the three Materials buttons. The field's present value goes into the selection and the
// chosen one comes back in k, so the field must hold a positive number first; otherwise the user
// is warned and sent to it.
void CPcbLayerDlg::OnMaterials(int fieldId)
{
    double k = 0.0;
    if (!GetDlgItemUnitValue(this, fieldId, &k, GetUnitsTable(), CUnitsTable::qThermalConductivity) || !(k > 0.0)) {
        ShowResWarning(this, IDP_PCB_CONDUCTIVITY);
        FocusControl(fieldId, true);
        return;
    }
    if (!SelectSolidConductivity(this, k))
        return;
    SetDlgItemUnitValue(this, fieldId, k, GetUnitsTable(), CUnitsTable::qThermalConductivity);
    // A new metal or non-metal value changes the mix. A value picked for k, layer is itself the
    // result and needs no recomputing.
    if (fieldId != kKLayer && SelectedMethod() == CPcbBoardLayer::kFromMetalFraction)
        ShowComputedK();
}

void CPcbLayerDlg::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* units = GetUnitsTable();
    DDX_Radio(dx, kEntered, m_method);
    DDX_Number(dx, kMetalPercent, m_percent);
    // The percentage is checked whichever method is chosen, while the conductivities further down
    // are tested only for the method that uses them.
    if (dx.m_bSaveAndValidate &&
        !CheckValueInRange(m_percent, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this, kMetalPercent)) {
        dx.PrepareEditCtrl(kMetalPercent);
        dx.Fail();
    }
    DDX_UnitValue(dx, kThickness, m_thickness, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kKLayer, m_kLayer, units, CUnitsTable::qThermalConductivity);
    DDX_UnitValue(dx, kKMetal, m_kMetal, units, CUnitsTable::qThermalConductivity);
    DDX_UnitValue(dx, kKNonMetal, m_kNonMetal, units, CUnitsTable::qThermalConductivity);
    if (!dx.m_bSaveAndValidate)
        return;
    if (m_thickness <= 0.0)
        DDX_FailWithMessage(dx, kThickness, IDP_PCB_THICKNESS);
    if (m_method == CPcbBoardLayer::kEntered && m_kLayer <= 0.0)
        DDX_FailWithMessage(dx, kKLayer, IDP_PCB_CONDUCTIVITY);
    // Here k, layer is not tested, as it is derived from the two values that are.
    if (m_method == CPcbBoardLayer::kFromMetalFraction) {
        if (m_kMetal <= 0.0)
            DDX_FailWithMessage(dx, kKMetal, IDP_PCB_CONDUCTIVITY);
        if (m_kNonMetal <= 0.0)
            DDX_FailWithMessage(dx, kKNonMetal, IDP_PCB_CONDUCTIVITY);
    }
}

void CPcbLayerDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_layer.conductivityMethod = m_method == CPcbBoardLayer::kFromMetalFraction ? CPcbBoardLayer::kFromMetalFraction
                                                                                : CPcbBoardLayer::kEntered;
    m_layer.thickness = m_thickness;
    // Stored under both methods. With the metal share this is what ShowComputedK last put into the
    // field, so readers of kLayer need not know the method.
    m_layer.kLayer = m_kLayer;
    m_layer.metalFraction = m_percent / 100.0;
    m_layer.kMetal = m_kMetal;
    m_layer.kNonMetal = m_kNonMetal;
    EndDialog(IDOK);
}
