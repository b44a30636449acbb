/*
 * Edits one TAmgSettings record, picked by m_nSet, through a working copy in m_amg. OnInitDialog
 * loads the copy from Settings(), DoDataExchange moves it between members and controls, and
 * ApplyChanges writes it back. The "Use AMG" tick is shared with the Solver Selection page: a
 * click here goes out through SetFastChosen, and a choice made there comes in through SetUseAmg.
 * Between exchanges the check box, not m_amg.useAmg, holds the current tick, which is why the code
 * keeps asking IsUseAmgChecked.
 */
#include "solver/ui/SSAMGPage.h"

#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringTable.h"
#include "solver/ui/SSSolMethodPage.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

namespace {

// The texts of the drop-down lists; the stored value is the position.
const QStringList kCoarsenTexts = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "21", "22"};
const QStringList kCycleTexts = {"V", "W"};
// Used by both relax lists. The last entry breaks the numeric order: choosing "9" stores position
// 10, while position 9 stands for "18". Sorting the list or inserting an entry would change what
// already stored positions mean.
const QStringList kRelaxTexts = {"0", "1", "2", "3", "4", "5", "6", "8", "17", "18", "9"};
const QStringList kInterpTexts = {"0", "2", "3", "4", "5", "6", "7", "8", "9", "12", "13", "14"};
// Starts at "1", so the stored position is one less than the text: "1" is stored as 0 and "4" as
// 3.
const QStringList kAggInterpTexts = {"1", "2", "3", "4"};

// Indexed by the set, which must therefore be 0 or 1.
constexpr uint32_t kTitles[2] = {1720, 1721};

// Every control that "Use AMG" switches.
constexpr int kParameterIds[] = {
    CSSAMGPage::kUsePreconditioner, CSSAMGPage::kTolerance, CSSAMGPage::kMaxIterations, CSSAMGPage::kMaxLevels,
    CSSAMGPage::kMaxCoarseSize, CSSAMGPage::kStrongThreshold, CSSAMGPage::kMaxRowSum, CSSAMGPage::kCoarsenType,
    CSSAMGPage::kCycleType, CSSAMGPage::kSweeps, CSSAMGPage::kRelaxType, CSSAMGPage::kCoarseRelaxType,
    CSSAMGPage::kInterpType, CSSAMGPage::kAggLevels, CSSAMGPage::kAggInterpType, CSSAMGPage::kAggPaths,
    CSSAMGPage::kReset, -1};

} // namespace

// solMethod may be null; the tick is then kept on this page alone.
CSSAMGPage::CSSAMGPage(CFernixDoc& doc, int set, CSSSolMethodPage* solMethod)
    : CSSPageBase(kTemplateId, LoadString(kTitles[set]), doc), m_nSet(set), m_pSolMethod(solMethod)
{
    MapCommand(kUseAmg, [this] { OnUseAmgClicked(); });
    MapCommand(kReset, [this] { OnReset(); });
}

void CSSAMGPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.CheckBox(kUseAmg, QStringLiteral("Use AMG"));
    b.CheckBox(kUsePreconditioner, QStringLiteral("Use As Preconditioner"));
    b.Stretch();
    b.Button(kReset, QStringLiteral("Reset"));
    b.EndRow();
    b.BeginGrid(4);
    const auto field = [&b](const char* label, int id) {
        b.Label(IDC_STATIC, QString::fromLatin1(label));
        b.Edit(id);
    };
    const auto list = [&b](const char* label, int id, const QStringList& texts) {
        b.Label(IDC_STATIC, QString::fromLatin1(label));
        b.DropList(id)->addItems(texts);
    };
    field("Tolerance", kTolerance);
    field("Max Iterations", kMaxIterations);
    field("Max Levels", kMaxLevels);
    field("Max Coarse Size", kMaxCoarseSize);
    field("Strong Threshold", kStrongThreshold);
    field("Max Row Sum", kMaxRowSum);
    list("Coarsen Type", kCoarsenType, kCoarsenTexts);
    list("Cycle Type", kCycleType, kCycleTexts);
    field("Num Sweeps", kSweeps);
    list("Relax Type", kRelaxType, kRelaxTexts);
    list("Coarse Relax Type", kCoarseRelaxType, kRelaxTexts);
    list("Interp Type", kInterpType, kInterpTexts);
    field("Agg Num Levels", kAggLevels);
    list("Agg Interp Type", kAggInterpType, kAggInterpTexts);
    field("Agg Num Paths", kAggPaths);
    b.EndGrid();
    b.Stretch();
}

bool CSSAMGPage::OnInitDialog()
{
    m_amg = Settings().m_amg[m_nSet];
    // An open Solver Selection page may hold a choice that is not stored yet, so its answer
    // overrides the stored useAmg. Without that page or its window the stored value stands.
    if (m_pSolMethod && m_pSolMethod->HasWindow())
        m_amg.useAmg = m_pSolMethod->IsFastChosen(m_nSet) ? 1 : 0;
    if (!CSSPageBase::OnInitDialog())
        return false;
    EnableParameters();
    return true;
}

void CSSAMGPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kUseAmg, m_amg.useAmg);
    DDX_Check(dx, kUsePreconditioner, m_amg.usePreconditioner);
    DDX_Number(dx, kTolerance, m_amg.tolerance);
    DDX_Int(dx, kMaxIterations, m_amg.maxIterations);
    DDX_Int(dx, kMaxLevels, m_amg.maxLevels);
    DDX_Int(dx, kMaxCoarseSize, m_amg.maxCoarseSize);
    DDX_Number(dx, kStrongThreshold, m_amg.strongThreshold);
    DDX_Number(dx, kMaxRowSum, m_amg.maxRowSum);
    DDX_CBIndex(dx, kCoarsenType, m_amg.coarsenType);
    DDX_CBIndex(dx, kCycleType, m_amg.cycleType);
    DDX_Int(dx, kSweeps, m_amg.sweeps);
    DDX_CBIndex(dx, kRelaxType, m_amg.relaxType);
    DDX_CBIndex(dx, kCoarseRelaxType, m_amg.coarseRelaxType);
    DDX_CBIndex(dx, kInterpType, m_amg.interpolationType);
    DDX_Int(dx, kAggLevels, m_amg.aggressiveLevels);
    DDX_CBIndex(dx, kAggInterpType, m_amg.aggressiveInterpolationType);
    DDX_Int(dx, kAggPaths, m_amg.aggressivePaths);
}

void CSSAMGPage::ApplyChanges()
{
    TAmgSettings amg = m_amg;
    // The box follows the Solver Selection page after this page was last read.
    amg.useAmg = IsUseAmgChecked() ? 1 : 0;
    Settings().m_amg[m_nSet] = amg;
}

bool CSSAMGPage::IsUseAmgChecked() const
{
    return IsDlgButtonChecked(this, kUseAmg);
}

// Does not call SetFastChosen itself, since the choice comes from that side. m_amg.useAmg keeps
// its last read value here.
void CSSAMGPage::SetUseAmg(bool use)
{
    if (auto* box = GetDlgItemAs<QAbstractButton>(kUseAmg))
        box->setChecked(use);
    EnableParameters();
}

void CSSAMGPage::EnableParameters()
{
    // The list includes Reset but not kUseAmg, so the box that brings the parameters back stays
    // usable.
    EnableDlgItems(this, kParameterIds, IsUseAmgChecked());
}

void CSSAMGPage::OnUseAmgClicked()
{
    EnableParameters();
    if (m_pSolMethod)
        m_pSolMethod->SetFastChosen(m_nSet, IsUseAmgChecked());
}

// Puts the defaults into m_amg and the controls only; Settings() changes at the next ApplyChanges.
// The current tick is carried over so that it still agrees with the Solver Selection page.
void CSSAMGPage::OnReset()
{
    TAmgSettings defaults = DefaultAmgSet(m_nSet);
    defaults.useAmg = IsUseAmgChecked() ? 1 : 0;
    defaults.usePreconditioner = 0;
    m_amg = defaults;
    // False copies members to controls, so m_amg has to be replaced before this call.
    UpdateData(false);
    EnableParameters();
}
