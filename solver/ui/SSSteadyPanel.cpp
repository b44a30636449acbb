/*
 * Edits the steady-run settings through members that LoadFromModel fills, DoDataExchange passes to
 * and from the controls, Validate checks and Write stores. The owning page drives these calls and
 * has to load before the controls are set up, as OnInitDialog uses the loaded members. The Courant
 * number has two sources, the document's automatic value and one typed by the user; m_bAutoCourant
 * decides which is shown and stored.
 */
#include "solver/ui/SSSteadyPanel.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <QtWidgets/QAbstractButton>

CSSPage_Steady::CSSPage_Steady(CFernixDoc& doc) : m_doc(doc)
{
    MapCommand(kAutoCourant, [this] { OnAutoCourantClicked(); });
}

void CSSPage_Steady::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Max Number of Iterations"));
    b.Edit(kMaxIterations);
    b.Label(IDC_STATIC, QStringLiteral("&Convergence Precision"));
    b.Edit(kPrecision);
    b.CheckBox(kAutoCourant, QStringLiteral("&Courant Number (automatic)"));
    b.Edit(kCourant);
    b.EndGrid();
    b.CheckBox(kLocalTimeStepping, QStringLiteral("&Local Time Stepping"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Underrelaxation"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("For &Fans"));
    b.Edit(kFanUnderrelaxation);
    b.Label(IDC_STATIC, QStringLiteral("For &Heat Sources"));
    b.Edit(kHeatSourceUnderrelaxation);
    b.EndGrid();
    b.EndGroup();
    b.CheckBox(kHeatTransferAlwaysOn, QStringLiteral("&Heat Transfer Always On"));
    b.CheckBox(kDisplayResiduals, QStringLiteral("&Display residuals in Convergence Monitor"));
    b.Stretch();
}

void CSSPage_Steady::LoadFromModel()
{
    const CSolverSettings& s = *m_doc.GetSolverSettings();
    m_nMaxIterations = s.m_nMaxIterations;
    m_dPrecision = s.m_dConvergencePrecision;
    m_dAutoCourant = m_doc.GetAutoCourantNumber();
    // A stored -1 means automatic: it ticks the box and shows the document's number, while 2.5
    // clears the box and shows 2.5. The exact comparison works because Write stores exactly -1.0.
    m_bAutoCourant = s.m_dCourantNumber == -1.0 ? 1 : 0;
    m_dCourant = m_bAutoCourant ? m_dAutoCourant : s.m_dCourantNumber;
    m_bLocalTimeStepping = s.m_bLocalTimeStepping;
    m_dFanUnderrelaxation = s.m_dFanUnderrelaxation;
    m_dHeatSourceUnderrelaxation = s.m_dHeatSourceUnderrelaxation;
    m_bHeatTransferAlwaysOn = s.m_nConvectionMode == 1 ? 1 : 0;
}

bool CSSPage_Steady::OnInitDialog()
{
    const CGlobalSettings* global = m_doc.GetGlobalSettings();
    // Without heat transfer in the global settings the box is greyed but keeps its value, which
    // Write still stores.
    EnableDlgItem(this, kHeatTransferAlwaysOn, global && global->m_bHeatTransfer != 0);
    EnableDlgItem(this, kDisplayResiduals, false);
    ShowDlgItem(this, kDisplayResiduals, false);
    EnableDlgItem(this, kCourant, !m_bAutoCourant);
    return true;
}

void CSSPage_Steady::DoDataExchange(CDataExchange& dx)
{
    DDX_Int(dx, kMaxIterations, m_nMaxIterations);
    DDX_Number(dx, kPrecision, m_dPrecision);
    DDX_Check(dx, kAutoCourant, m_bAutoCourant);
    // The number is shown in either mode but read only when the box is clear, so the automatic
    // text is not taken for a typed value. The box has to be exchanged first for this test.
    if (!dx.m_bSaveAndValidate || !m_bAutoCourant)
        DDX_Number(dx, kCourant, m_dCourant);
    DDX_Check(dx, kLocalTimeStepping, m_bLocalTimeStepping);
    DDX_Number(dx, kFanUnderrelaxation, m_dFanUnderrelaxation);
    DDX_Number(dx, kHeatSourceUnderrelaxation, m_dHeatSourceUnderrelaxation);
    DDX_Check(dx, kHeatTransferAlwaysOn, m_bHeatTransferAlwaysOn);
}

bool CSSPage_Steady::Validate()
{
    // Iterations must be above 0, the precision may be 0, and each underrelaxation factor must lie
    // above 0 and up to 1: 1 passes, 0 and 1.2 do not. The first failure stops the chain.
    return ValidateGreater(m_nMaxIterations, 0.0, nullptr, -1, this, kMaxIterations) &&
           ValidateGreaterOrEqual(m_dPrecision, 0.0, nullptr, -1, this, kPrecision) &&
           ValidateGreater(m_dFanUnderrelaxation, 0.0, nullptr, -1, this, kFanUnderrelaxation) &&
           ValidateLessOrEqual(m_dFanUnderrelaxation, 1.0, nullptr, -1, this, kFanUnderrelaxation) &&
           ValidateGreater(m_dHeatSourceUnderrelaxation, 0.0, nullptr, -1, this, kHeatSourceUnderrelaxation) &&
           ValidateLessOrEqual(m_dHeatSourceUnderrelaxation, 1.0, nullptr, -1, this, kHeatSourceUnderrelaxation);
}

void CSSPage_Steady::Write(CSolverSettings& s) const
{
    s.m_nMaxIterations = m_nMaxIterations;
    s.m_dConvergencePrecision = m_dPrecision;
    s.m_dCourantNumber = m_bAutoCourant ? -1.0 : m_dCourant;
    s.m_bLocalTimeStepping = m_bLocalTimeStepping;
    s.m_nConvectionMode = m_bHeatTransferAlwaysOn ? 1 : 0;
    s.m_dFanUnderrelaxation = m_dFanUnderrelaxation;
    s.m_dHeatSourceUnderrelaxation = m_dHeatSourceUnderrelaxation;
}

void CSSPage_Steady::OnAutoCourantClicked()
{
    const auto* box = GetDlgItemAs<QAbstractButton>(kAutoCourant);
    m_bAutoCourant = box && box->isChecked() ? 1 : 0;
    EnableDlgItem(this, kCourant, !m_bAutoCourant);
    // The automatic number replaces the typed text; when the box is cleared again, that number
    // stays in the field as the starting value for editing.
    if (m_bAutoCourant)
        SetDlgItemText(kCourant, FormatFieldNumber(m_dAutoCourant));
}
