/*
 * Lets the user pick the pressure and temperature solvers, the number format, the core count and
 * the momentum limits. OnInitDialog loads the members from the settings, DoDataExchange passes
 * them to and from the controls, OnKillActive reads and checks them, and ApplyChanges stores them.
 * The two solver choices are shared with the AMG pages: a click here is passed on to the matching
 * page, and SetFastChosen takes changes the other way. The set index, 0 for pressure and 1 for
 * temperature, picks both the radio pair and the AMG page.
 */
#include "solver/ui/SSSolMethodPage.h"

#include "document/SolverSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "solver/ui/SSAMGPage.h"

#include <QtWidgets/QAbstractButton>

namespace {

// The first radio of each set; the group index counts from it, so Economy is 0 and Fast is 1.
constexpr int kFirstRadio[2] = {CSSSolMethodPage::kPressureEconomy, CSSSolMethodPage::kTemperatureEconomy};

} // namespace

CSSSolMethodPage::CSSSolMethodPage(CFernixDoc& doc) : CSSPageBase(kTemplateId, QStringLiteral("Solver Selection"), doc)
{
    MapCommand(kAllCores, [this] { OnAllCoresClicked(); });
    for (int set = 0; set < 2; ++set) {
        const int economy = kFirstRadio[set];
        const int fast = set == 0 ? kPressureFast : kTemperatureFast;
        MapCommand(economy, [this, set] { OnSolverChosen(set); });
        MapCommand(fast, [this, set] { OnSolverChosen(set); });
    }
}

void CSSSolMethodPage::SetAmgPages(CSSAMGPage* pressure, CSSAMGPage* temperature)
{
    m_pAmg[0] = pressure;
    m_pAmg[1] = temperature;
}

void CSSSolMethodPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Solver"));
    b.Label(IDC_STATIC, QStringLiteral("For &Pressure"));
    b.BeginRow();
    b.Radio(kPressureEconomy, QStringLiteral("Economy"), ERadio::kFirstInGroup);
    b.Radio(kPressureFast, QStringLiteral("Fast"));
    b.EndRow();
    b.Label(IDC_STATIC, QStringLiteral("For &Temperature"));
    b.BeginRow();
    b.Radio(kTemperatureEconomy, QStringLiteral("Economy"), ERadio::kFirstInGroup);
    b.Radio(kTemperatureFast, QStringLiteral("Fast"));
    b.EndRow();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Floating-Point Format"));
    b.Radio(kFloat32, QStringLiteral("&32-bit"), ERadio::kFirstInGroup);
    b.Radio(kFloat64, QStringLiteral("&64-bit"));
    b.EndGroup();
    b.EndRow();
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("&CPU Cores to Use"));
    b.Edit(kCores);
    b.CheckBox(kAllCores, QStringLiteral("All"));
    b.EndRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Momentum Equations Iterations"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("Max Number of Iterations"));
    b.Edit(kMomentumIterations);
    b.Label(IDC_STATIC, QStringLiteral("Precision"));
    b.Edit(kMomentumPrecision);
    b.EndGrid();
    b.EndGroup();
    b.Stretch();
}

bool CSSSolMethodPage::OnInitDialog()
{
    const CSolverSettings& s = Settings();
    m_nFloatFormat = s.m_b64Bit ? 1 : 0;
    m_nPressure = s.m_amg[CSolverSettings::kAmgPressure].useAmg ? 1 : 0;
    m_nTemperature = s.m_amg[CSolverSettings::kAmgTemperature].useAmg ? 1 : 0;
    // An AMG page shown first already holds the user's choice.
    if (m_pAmg[0] && m_pAmg[0]->HasWindow())
        m_nPressure = m_pAmg[0]->IsUseAmgChecked() ? 1 : 0;
    if (m_pAmg[1] && m_pAmg[1]->HasWindow())
        m_nTemperature = m_pAmg[1]->IsUseAmgChecked() ? 1 : 0;
    m_nCores = s.m_nCpuCores;
    // Zero stored cores stands for all of them: 0 ticks the box, while 4 leaves it clear with 4 in
    // the field.
    m_bAllCores = s.m_nCpuCores == 0 ? 1 : 0;
    m_nMomentumIterations = s.m_nMomentumIterations;
    m_dMomentumPrecision = s.m_dMomentumPrecision;
    if (!CSSPageBase::OnInitDialog())
        return false;
    // DoDataExchange leaves the core field alone when showing, so its text and enabled state are
    // set here.
    ShowCores();
    return true;
}

void CSSSolMethodPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, kFloat32, m_nFloatFormat);
    DDX_Radio(dx, kPressureEconomy, m_nPressure);
    DDX_Radio(dx, kTemperatureEconomy, m_nTemperature);
    DDX_Check(dx, kAllCores, m_bAllCores);
    // With the box ticked the field holds the word All, which is no integer, so it is read only
    // when the box is clear. The box is exchanged first because this test needs its new value.
    if (dx.m_bSaveAndValidate && !m_bAllCores)
        DDX_Int(dx, kCores, m_nCores);
    DDX_Int(dx, kMomentumIterations, m_nMomentumIterations);
    DDX_Number(dx, kMomentumPrecision, m_dMomentumPrecision);
}

bool CSSSolMethodPage::OnKillActive()
{
    // Reading comes first, since the checks work on the members; the first failure ends the chain
    // and the later checks do not run.
    return UpdateData(true) && ValidateGreater(m_dMomentumPrecision, 0.0, nullptr, -1, this, kMomentumPrecision) &&
           ValidateGreaterOrEqual(m_nMomentumIterations, 1.0, nullptr, -1, this, kMomentumIterations);
}

void CSSSolMethodPage::ApplyChanges()
{
    CSolverSettings& s = Settings();
    // The radios follow the AMG pages after this page was last read.
    s.m_amg[CSolverSettings::kAmgPressure].useAmg = IsFastChosen(0) ? 1 : 0;
    s.m_amg[CSolverSettings::kAmgTemperature].useAmg = IsFastChosen(1) ? 1 : 0;
    s.m_b64Bit = m_nFloatFormat == 1 ? 1 : 0;
    s.m_nMomentumIterations = m_nMomentumIterations;
    s.m_dMomentumPrecision = m_dMomentumPrecision;
    s.m_nCpuCores = m_bAllCores ? 0 : m_nCores;
}

bool CSSSolMethodPage::IsFastChosen(int set) const
{
    return GetRadioGroupIndex(this, kFirstRadio[set]) == 1;
}

void CSSSolMethodPage::SetFastChosen(int set, bool fast)
{
    // Without a window there are no radios to set; OnInitDialog takes the choice from the AMG page
    // when this page is shown later.
    if (HasWindow())
        SetRadioGroupIndex(this, kFirstRadio[set], fast ? 1 : 0);
}

void CSSSolMethodPage::OnSolverChosen(int set)
{
    if (CSSAMGPage* page = m_pAmg[set]; page && page->HasWindow())
        page->SetUseAmg(IsFastChosen(set));
}

void CSSSolMethodPage::OnAllCoresClicked()
{
    auto* box = GetDlgItemAs<QAbstractButton>(kAllCores);
    m_bAllCores = box && box->isChecked() ? 1 : 0;
    // Clearing the box starts again from 1 core, since the 0 that stands for all is no usable
    // count; an earlier number is not brought back.
    m_nCores = m_bAllCores ? 0 : 1;
    ShowCores();
}

void CSSSolMethodPage::ShowCores()
{
    EnableDlgItem(this, kCores, !m_bAllCores);
    SetDlgItemText(kCores, m_bAllCores ? QStringLiteral("All") : QString::number(m_nCores));
}
