/*
 * Edits an LED's size, junction resistances, forward current, forward voltage and efficiency.
 * OnInitDialog copies them from the working layout, DoDataExchange moves them to and from the
 * controls, Validate checks the members, and ApplyToModel writes them back and rebuilds the
 * object. The voltage takes its own path: m_voltage holds either a constant or a temperature curve
 * and runs its own controls and exchange. Validate sees only what the last saving exchange stored,
 * so that exchange must come first.
 */
#include "parametric/ui/LedDlg.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "parametric/LedLayout.h"
#include "parametric/LedObj.h"
#include "platform/StringIds.h"

CLedDlg::CLedDlg(CLedObj* led, CFernixDoc* doc, QWidget* parent) : CParametricPropDlgBase(kTemplateId, led, doc, parent)
{
    m_voltage.Bind(this, kVoltage, kVoltageTable, m_pUnitsTable, CUnitsTable::qVoltage, false);
    // The dialog maps no commands itself; as a command target, m_voltage gets those of the "T-Dep"
    // box and the table button.
    AddCmdTarget(&m_voltage);
    m_voltage.EnableTable(IDS_REPORT_T_DEPENDENT_VOLTAGE, IDS_VOLTAGE_COLUMN, IDS_COLUMN_TEMPERATURE, CUnitsTable::qTemperature, false);
}

CLedDlg::~CLedDlg() = default;

void CLedDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("LED"));
    b.Label(IDC_STATIC, QStringLiteral("&Name:"));
    b.Edit(kName);
    b.BeginGrid(2);
    // Each row is the caption's id, the edit's id and the caption, whose %s is the place for the
    // unit. The caption ids return in OnInitDialog, where they are paired with their quantities,
    // so a new row with a unit needs an entry there too.
    const std::array<std::tuple<int, int, const char*>, 8> rows = {{
        {kWidthLabel, kWidth, "&Width (%s)"},
        {kLengthLabel, kLength, "&Length (%s)"},
        {kThicknessLabel, kThickness, "&Thickness (%s)"},
        {kBoardLabel, kBoard, "R &junction-board (%s)"},
        {kCaseLabel, kCase, "R junction-&case (%s)"},
        {kSideLabel, kSide, "R junction-&side (%s)"},
        {kCurrentLabel, kCurrent, "&Forward Current (%s)"},
        {kVoltageLabel, kVoltage, "Forward &Voltage (%s)"},
    }};
    for (const auto& [label, edit, text] : rows) {
        b.Label(label, QString::fromUtf8(text));
        if (edit == kVoltage) {
            b.BeginRow();
            b.Edit(kVoltage);
            b.CheckBox(kVoltageTable, QStringLiteral("T-Dep"));
            // The button's id is derived from the edit's id by the offset CDependentPropEdit
            // defines; a different id would not be recognised as its table button.
            b.Button(kVoltage + CDependentPropEdit::kTableButtonOffset, QStringLiteral("Edit Table..."));
            b.EndRow();
        } else {
            b.Edit(edit);
        }
    }
    // Stands outside the table because a percentage has no unit to convert and so needs no unit
    // label.
    b.Label(IDC_STATIC, QStringLiteral("Wall &Plug Efficiency (%)"));
    b.Edit(kEfficiency);
    b.EndGrid();
    BuildButtons(b);
}

bool CLedDlg::OnInitDialog()
{
    const std::array<std::pair<int, int>, 8> labels = {{
        {kWidthLabel, CUnitsTable::qLength}, {kLengthLabel, CUnitsTable::qLength},
        {kThicknessLabel, CUnitsTable::qLength}, {kBoardLabel, CUnitsTable::qThermalResistance},
        {kCaseLabel, CUnitsTable::qThermalResistance}, {kSideLabel, CUnitsTable::qThermalResistance},
        {kCurrentLabel, CUnitsTable::qCurrent}, {kVoltageLabel, CUnitsTable::qVoltage},
    }};
    // Entry i goes to m_labels[i], so m_labels must have at least as many elements as this table.
    for (size_t i = 0; i < labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, this);
    if (const auto* layout = WorkingLayoutAs<CLedLayout>()) {
        m_size = layout->size;
        m_board = layout->junctionBoard;
        m_case = layout->junctionCase;
        m_side = layout->junctionSide;
        m_current = layout->current;
        m_efficiency = layout->efficiency;
        // The voltage is assigned as a whole, curve included, and goes back the same way in
        // ApplyToModel.
        m_voltage.GetPlainValue().Assign(layout->voltage);
    }
    m_voltage.BuildCommandMap();
    m_voltage.Enable(true, false);
    return CParametricPropDlgBase::OnInitDialog();
}

// Only the captions follow a change of units here; the values are not reloaded from the layout.
void CLedDlg::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CLedDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_UnitValue(dx, kWidth, m_size.x, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kLength, m_size.y, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kThickness, m_size.z, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kBoard, m_board, m_pUnitsTable, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kCase, m_case, m_pUnitsTable, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kSide, m_side, m_pUnitsTable, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kCurrent, m_current, m_pUnitsTable, CUnitsTable::qCurrent);
    // m_voltage exchanges its own controls and only reports success, so its failure has to be
    // passed on to dx by hand or the exchange would count as good.
    if (!m_voltage.UpdateData(dx.m_bSaveAndValidate))
        dx.Fail();
    DDX_Number(dx, kEfficiency, m_efficiency);
}

// Checks stop at the first refusal, in the order size, resistances, current, voltage, efficiency,
// so the user is shown one problem at a time.
bool CLedDlg::Validate()
{
    const std::array<std::pair<double, int>, 3> sizes = {{{m_size.x, kWidth}, {m_size.y, kLength}, {m_size.z, kThickness}}};
    for (const auto& [value, id] : sizes)
        if (!(value > 0))
            return RefuseField(id, IDP_ENTER_NUMBER_POSITIVE);
    // Unlike the sizes, a resistance may be exactly 0.
    for (const auto& [value, id] : {std::pair(m_board, int(kBoard)), std::pair(m_case, int(kCase)),
                                    std::pair(m_side, int(kSide))})
        if (!ValidateGreaterOrEqual(value, 0, m_pUnitsTable, CUnitsTable::qThermalResistance, this, id))
            return false;
    if (!ValidateGreater(m_current, 0, m_pUnitsTable, CUnitsTable::qCurrent, this, kCurrent))
        return false;
    // Every value of a voltage curve heats the LED: none may be 0 or below.
    if (!ValidateGreater(m_voltage.GetPlainValue().GetMinValue(), 0, m_pUnitsTable, CUnitsTable::qVoltage, this,
                         kVoltage))
        return false;
    // The efficiency is kept as a percentage, not a fraction: 40 means 40 %, and 0.4 would pass as
    // 0.4 %.
    return CheckValueBetween(m_efficiency, 0, 100, m_pUnitsTable, CUnitsTable::qDimensionless, this, kEfficiency);
}

// Writes the members without checking them again, so it relies on Validate having accepted them.
// The rebuild follows even if there was no LED layout to write to.
void CLedDlg::ApplyToModel()
{
    if (auto* layout = WorkingLayoutAs<CLedLayout>()) {
        layout->size = m_size;
        layout->junctionBoard = m_board;
        layout->junctionCase = m_case;
        layout->junctionSide = m_side;
        layout->current = m_current;
        layout->efficiency = m_efficiency;
        layout->voltage.Assign(m_voltage.GetPlainValue());
    }
    RebuildObject();
}
