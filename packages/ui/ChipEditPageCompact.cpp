/*
 * Shows and edits a layout's choice between the detailed and the compact model. LoadFromLayout
 * copies the layout into the members and UpdateData writes them to the controls; SaveToLayout goes
 * the opposite way. ApplyEnablingRules works from the controls rather than the members, so the
 * controls have to be filled before it runs, which is why SetReadOnly follows UpdateData(false) in
 * both OnInitDialog and LoadFromLayout.
 */
#include "packages/ui/ChipEditPageCompact.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "packages/ChipObjLayout.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

namespace {

constexpr int kTypeRadios[] = {CChipEditPage_Bga_Compact::kKelb14R, CChipEditPage_Bga_Compact::kKelb2RPlus,
                               CChipEditPage_Bga_Compact::kJedec2R, CChipEditPage_Bga_Compact::kCustom2R};
constexpr int kCoolingIds[] = {CChipEditPage_Bga_Compact::kForced, CChipEditPage_Bga_Compact::kFree,
                               CChipEditPage_Bga_Compact::kHeatSink};
constexpr int kResistanceIds[] = {CChipEditPage_Bga_Compact::kJunctionCase, CChipEditPage_Bga_Compact::kJunctionBoard};

// A stored choice outside its list shows as the first entry.
int InList(int value, int count)
{
    // With a count of 4, a stored 3 stays 3, while 4 and -1 both become 0.
    return value >= 0 && value < count ? value : 0;
}

} // namespace

CChipEditPage_Bga_Compact::CChipEditPage_Bga_Compact() : CChipEditPage(kTemplateId) {}

void CChipEditPage_Bga_Compact::BuildTemplate(CDlgBuilder& b)
{
    QGroupBox* group = b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kModel, QStringLiteral("Convert to Compact Model"));
    // The order of these four radios is the index kept in compactModelType, from 0 for Kelb 14R to
    // 3 for Custom 2R, so moving one would change what stored layouts mean.
    b.Radio(kKelb14R, QStringLiteral("Kelb 14R"), ERadio::kFirstInGroup);
    b.Radio(kKelb2RPlus, QStringLiteral("Kelb 2R+"));
    b.Radio(kJedec2R, QStringLiteral("JEDEC 2R"));
    b.Radio(kCustom2R, QStringLiteral("Custom 2R"));
    // Starts a second radio group, which keeps the convection index (0 or 1) independent of the
    // model type above.
    b.Radio(kForced, QStringLiteral("Forced Convection"), ERadio::kFirstInGroup);
    b.Radio(kFree, QStringLiteral("Free Convection"));
    b.CheckBox(kHeatSink, QStringLiteral("Heat Sink"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Resistances"));
    b.BeginGrid(2);
    b.Label(kJunctionCaseLabel, QStringLiteral("R junction-case (%s)"));
    b.Edit(kJunctionCase, EEdit::kReadOnly);
    b.Label(kJunctionBoardLabel, QStringLiteral("R junction-board (%s)"));
    b.Edit(kJunctionBoard, EEdit::kReadOnly);
    b.EndGrid();
    b.EndGroup();
    b.EndGroup();
    b.Stretch();
    (void)group;
    // The box and the type radios run the same rules, since what is enabled depends on both
    // together.
    MapCommand(kModel, [this] { ApplyEnablingRules(); });
    for (int id : kTypeRadios)
        MapCommand(id, [this] { ApplyEnablingRules(); });
}

bool CChipEditPage_Bga_Compact::OnInitDialog()
{
    CChipEditPage::OnInitDialog();
    m_labels[0].Attach(this, kJunctionCaseLabel, CUnitsTable::qThermalResistance, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kJunctionBoardLabel, CUnitsTable::qThermalResistance, m_pUnitsTable,
                       GetOwnerListener());
    CDialogBase::UpdateData(false);
    RefreshUnitLabels();
    SetReadOnly(IsReadOnly());
    return true;
}

void CChipEditPage_Bga_Compact::ExchangeResistance(CDataExchange& dx, int id, double& value)
{
    // The precision holds until this function returns, so it covers just the one exchange below.
    const fx::NumberPrecisionScope twoDigits(2);
    DDX_UnitValue(dx, id, value, m_pUnitsTable, CUnitsTable::qThermalResistance);
}

void CChipEditPage_Bga_Compact::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kModel, m_nModel);
    // Clamped only on the way to the controls; when saving, the index comes from the radios
    // themselves.
    if (!dx.m_bSaveAndValidate)
        m_nCompactModelType = InList(m_nCompactModelType, 4);
    DDX_Radio(dx, kKelb14R, m_nCompactModelType);
    if (!dx.m_bSaveAndValidate)
        m_nConvection = InList(m_nConvection, 2);
    DDX_Radio(dx, kForced, m_nConvection);
    DDX_Check(dx, kHeatSink, m_nHeatSink);
    // The type was exchanged a few lines up, so on saving this tests the radio now chosen. For the
    // other types the resistance members keep their values on saving, and the boxes are blanked on
    // showing.
    if (m_nCompactModelType == CChipObjLayout::kCompactJedec2R ||
        m_nCompactModelType == CChipObjLayout::kCompactCustom2R) {
        ExchangeResistance(dx, kJunctionCase, m_dJunctionCase);
        ExchangeResistance(dx, kJunctionBoard, m_dJunctionBoard);
    } else if (!dx.m_bSaveAndValidate) {
        for (int id : kResistanceIds)
            SetDlgItemText(id, QString());
    }
}

bool CChipEditPage_Bga_Compact::Validate()
{
    // Only a custom model's resistances can be typed in, so the other types have nothing to check.
    if (m_nCompactModelType != CChipObjLayout::kCompactCustom2R)
        return true;
    return ValidateGreaterOrEqual(m_dJunctionCase, 0.0, m_pUnitsTable, CUnitsTable::qThermalResistance, this,
                                  kJunctionCase) &&
           ValidateGreaterOrEqual(m_dJunctionBoard, 0.0, m_pUnitsTable, CUnitsTable::qThermalResistance, this,
                                  kJunctionBoard);
}

bool CChipEditPage_Bga_Compact::SaveToLayout(CChipObjLayout& layout)
{
    // If the controls cannot be read, the layout is left entirely as it was.
    if (!CDialogBase::UpdateData(true))
        return false;
    layout.model = m_nModel ? CChipObjLayout::kCompactModel : CChipObjLayout::kDetailedModel;
    layout.compactModelType = m_nCompactModelType;
    layout.convection = m_nConvection;
    layout.heatSink = m_nHeatSink;
    // For the other types the result already in the layout stays. Note the argument order: board
    // first, then case.
    if (m_nCompactModelType == CChipObjLayout::kCompactCustom2R)
        layout.compactModel.SetResult(m_dJunctionBoard, m_dJunctionCase);
    return true;
}

void CChipEditPage_Bga_Compact::LoadFromLayout(CChipObjLayout& layout)
{
    // The type and convection are taken as stored, even out of range; DoDataExchange brings them
    // into range when UpdateData(false) shows them.
    m_nModel = layout.model == CChipObjLayout::kCompactModel ? 1 : 0;
    m_nCompactModelType = layout.compactModelType;
    m_nConvection = layout.convection;
    m_nHeatSink = layout.heatSink ? 1 : 0;
    m_dJunctionBoard = layout.compactModel.GetJunctionBoard();
    m_dJunctionCase = layout.compactModel.GetJunctionCase();
    CDialogBase::UpdateData(false);
    SetReadOnly(IsReadOnly());
}

void CChipEditPage_Bga_Compact::SetReadOnly(bool readOnly)
{
    CChipEditPage::SetReadOnly(readOnly);
    for (int id : kTypeRadios)
        EnableDlgItem(this, id, !readOnly);
    EnableDlgItem(this, kModel, !readOnly);
    for (int id : kCoolingIds)
        EnableDlgItem(this, id, !readOnly);
    // Returns before ApplyEnablingRules, which would enable controls again whenever the compact
    // box is checked.
    if (readOnly) {
        for (int id : kResistanceIds)
            EnableDlgItem(this, id, false);
        return;
    }
    ApplyEnablingRules();
}

void CChipEditPage_Bga_Compact::ApplyEnablingRules()
{
    auto* model = GetDlgItemAs<QCheckBox>(kModel);
    const bool compact = model && model->isChecked();
    const int labels[] = {kJunctionCaseLabel, kJunctionBoardLabel};
    // Without the compact model only the box itself stays usable. The member for the type is not
    // touched, so the earlier choice survives.
    if (!compact) {
        for (int id : kTypeRadios)
            EnableDlgItem(this, id, false);
        for (int id : kCoolingIds)
            EnableDlgItem(this, id, false);
        for (int id : kResistanceIds)
            EnableDlgItem(this, id, false);
        for (int id : labels)
            EnableDlgItem(this, id, false);
        return;
    }
    // A negative index, meaning no radio in the group, counts as the first type.
    m_nCompactModelType = std::max(0, GetRadioGroupIndex(this, kKelb14R));
    for (int id : kTypeRadios)
        EnableDlgItem(this, id, true);
    for (int id : kCoolingIds)
        EnableDlgItem(this, id, true);
    for (int id : kResistanceIds)
        EnableDlgItem(this, id, true);
    for (int id : labels)
        EnableDlgItem(this, id, true);
    // Types below kCompactJedec2R show no resistances, so both boxes are emptied; returning here
    // leaves the cooling choices enabled.
    if (m_nCompactModelType < CChipObjLayout::kCompactJedec2R) {
        for (int id : kResistanceIds) {
            EnableDlgItem(this, id, false);
            SetDlgItemText(id, QString());
        }
        return;
    }
    // From here on the type is one of the two-resistor ones, for which the cooling choices are
    // switched off.
    for (int id : kCoolingIds)
        EnableDlgItem(this, id, false);
    // Custom boxes accept typing. JEDEC boxes stay enabled but read-only, so their values can
    // still be seen.
    const bool custom = m_nCompactModelType == CChipObjLayout::kCompactCustom2R;
    for (int id : kResistanceIds)
        if (auto* edit = GetDlgItemAs<QLineEdit>(id))
            edit->setReadOnly(!custom);
    double value = 0.0;
    // Coming from a Kelb type the boxes are blank, and a blank would leave the next exchange
    // without a number. The board box is tested for both, because the branch above empties them
    // together.
    if (!GetDlgItemUnitValue(this, kJunctionBoard, &value, m_pUnitsTable, CUnitsTable::qThermalResistance)) {
        for (int id : kResistanceIds)
            SetDlgItemText(id, QStringLiteral("0"));
    }
}

void CChipEditPage_Bga_Compact::RefreshUnitLabels()
{
    for (auto& label : m_labels)
        label.UpdateUnitText();
}
