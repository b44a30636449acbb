/*
 * Edits a clone grid through two counts, two pitches and a running total. BuildTemplate lays out
 * the fields and ties the count fields to ShowTotal, while DoDataExchange moves the values to and
 * from m_grid and checks the counts on saving. The total is for display only and is not stored.
 */
#include "boards/ui/PcbCloneDlg.h"

#include "dialogs/UpDownArrows.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// Shared by the layout and OnInitDialog, which has the length unit put in for %s.
const QString kPitchText = QStringLiteral("Pitch (%s)");

} // namespace

CPcbCloneDlg::CPcbCloneDlg(QWidget* parent) : CUtilDlgBase(IDD_PCB_CLONE, parent)
{
    setWindowTitle(LoadString(IDD_PCB_CLONE));
}

void CPcbCloneDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    b.Skip();
    b.Label(IDC_STATIC, QStringLiteral("X"));
    b.Label(IDC_STATIC, QStringLiteral("Y"));
    b.Label(IDC_STATIC, QStringLiteral("&Count"));
    for (const auto& [edit, spin] : {std::pair{kCountX, kCountXSpin}, std::pair{kCountY, kCountYSpin}}) {
        b.BeginRow();
        b.Edit(edit);
        auto* arrows = b.Add(spin, new CUpDownArrows(Qt::Vertical));
        // The capture edit = edit makes a plain copy, as a structured binding cannot be captured
        // by name in C++17.
        arrows->SetStepHandler([this, edit = edit](int step) { StepIntegerField(*this, edit, 1, step, 1, kMaxCount); });
        b.EndRow();
    }
    b.Label(kPitchLabel, kPitchText);
    b.Edit(kPitchX);
    b.Edit(kPitchY);
    b.Label(IDC_STATIC, QStringLiteral("Total"));
    b.Label(kTotal, QStringLiteral("1"));
    b.Skip();
    b.EndGrid();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.EndRow();

    MapNotify(kCountX, EN_CHANGE, [this] { ShowTotal(); });
    MapNotify(kCountY, EN_CHANGE, [this] { ShowTotal(); });
}

bool CPcbCloneDlg::OnInitDialog()
{
    SetUnitText(kPitchLabel, kPitchText, CUnitsTable::qLength);
    return CUtilDlgBase::OnInitDialog();
}

void CPcbCloneDlg::DoDataExchange(CDataExchange& dx)
{
    // The pairs hold pointers to the members, so the loop writes straight into m_grid. The range
    // is tested only on saving, after the field has been read.
    for (const auto& [id, count] : {std::pair{kCountX, &m_grid.countX}, std::pair{kCountY, &m_grid.countY}}) {
        DDX_Int(dx, id, *count);
        if (dx.m_bSaveAndValidate &&
            !CheckValueInRange(*count, 1, kMaxCount, nullptr, CUnitsTable::qDimensionless, this, id))
            dx.Fail();
    }
    DDX_UnitValue(dx, kPitchX, m_grid.pitchX, GetUnitsTable(), CUnitsTable::qLength);
    DDX_UnitValue(dx, kPitchY, m_grid.pitchY, GetUnitsTable(), CUnitsTable::qLength);
}

void CPcbCloneDlg::ShowTotal()
{
    // Both fields must read as integers; while one is empty or half typed, the last total stays.
    // The product is taken in 64 bits because the fields are not yet range-checked: 100000 by
    // 100000 is 10000000000, too large for 32 bits.
    bool xRead = false, yRead = false;
    const qint64 x = GetDlgItemText(kCountX).trimmed().toInt(&xRead);
    const qint64 y = GetDlgItemText(kCountY).trimmed().toInt(&yRead);
    if (xRead && yRead)
        SetDlgItemText(kTotal, QString::number(x * y));
}
