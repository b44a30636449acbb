/*
 * Switches between a steady and a transient panel laid over the same placeholder, and passes
 * loading, exchange, checks and writing on to both. Choosing a radio updates m_nRunKind, swaps the
 * visible panel and tells the Plot and Restart pages, if SetOutputPages has supplied them. The
 * panel objects live as long as the page object, but they are placed on the page only in
 * OnInitDialog.
 */
#include "solver/ui/SSSteadyPage.h"

#include "document/SolverSettings.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "solver/ui/SSOutputPages.h"
#include "solver/ui/SSSteadyPanel.h"
#include "solver/ui/SSTransientPanel.h"

CSSSteadyPage::CSSSteadyPage(CFernixDoc& doc, IUnitLabelListener* unitListener, bool transientAtStart)
    : CSSPageBase(kTemplateId, QStringLiteral("Steady/Transient"), doc),
      m_pSteadyPanel(std::make_unique<CSSPage_Steady>(doc)),
      m_pTransientPanel(std::make_unique<CSSPage_Transient>(doc, unitListener, transientAtStart))
{
    MapCommand(kSteady, [this] { OnRunKindChosen(); });
    MapCommand(kTransient, [this] { OnRunKindChosen(); });
}

CSSSteadyPage::~CSSSteadyPage()
{
    // The panels are children of this page's placeholder: they go before the page's widgets.
    m_pTransientPanel.reset();
    m_pSteadyPanel.reset();
}

void CSSSteadyPage::SetOutputPages(CSSPlotPage* plot, CSSRestartPage* restart)
{
    m_pPlot = plot;
    m_pRestart = restart;
}

void CSSSteadyPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Radio(kSteady, QStringLiteral("&Steady State"), ERadio::kFirstInGroup);
    b.Radio(kTransient, QStringLiteral("&Transient"));
    b.Stretch();
    b.EndRow();
    b.Placeholder(kPlaceholder);
}

bool CSSSteadyPage::OnInitDialog()
{
    m_nRunKind = Settings().IsTransient() ? 1 : 0;
    // Both panels are loaded and created before the base class initialises the page, since this
    // page's exchange passes on to both.
    m_pSteadyPanel->LoadFromModel();
    m_pTransientPanel->LoadFromModel();
    m_pSteadyPanel->CreateAtPlaceholder(CSSPage_Steady::kTemplateId, kPlaceholder, this, false);
    m_pTransientPanel->CreateAtPlaceholder(CSSPage_Transient::kTemplateId, kPlaceholder, this, false);
    if (!CSSPageBase::OnInitDialog())
        return false;
    ShowPanelOfKind();
    return true;
}

void CSSSteadyPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, kSteady, m_nRunKind);
    DDX_ChildDialog(dx, *m_pSteadyPanel);
    DDX_ChildDialog(dx, *m_pTransientPanel);
}

bool CSSSteadyPage::OnKillActive()
{
    // UpdateData fills the members of both panels before they are checked, so a bad value in the
    // hidden panel also makes this fail.
    return UpdateData(true) && m_pSteadyPanel->Validate() && m_pTransientPanel->Validate();
}

void CSSSteadyPage::ApplyChanges()
{
    CSolverSettings& s = Settings();
    s.m_nRunKind = m_nRunKind == 1 ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady;
    m_pSteadyPanel->Write(s);
    m_pTransientPanel->Write(s);
}

bool CSSSteadyPage::IsTransientChosen() const
{
    // Without a window this is false, whatever the settings hold.
    return HasWindow() && GetRadioGroupIndex(this, kSteady) == 1;
}

void CSSSteadyPage::OnRunKindChosen()
{
    // Taken from the radios at once, since ShowPanelOfKind and the calls below go by the member
    // and not by the controls.
    m_nRunKind = IsTransientChosen() ? 1 : 0;
    ShowPanelOfKind();
    const bool transient = m_nRunKind == 1;
    if (m_pPlot)
        m_pPlot->SetTransient(transient);
    if (m_pRestart)
        m_pRestart->SetRunKind(transient ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady);
}

void CSSSteadyPage::ShowPanelOfKind()
{
    m_pSteadyPanel->setVisible(m_nRunKind != 1);
    m_pTransientPanel->setVisible(m_nRunKind == 1);
}
