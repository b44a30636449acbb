// CSSSteadyPage: the Steady/Transient page. The run kind chooses which of its two panels shows;
// both are read, checked and written whatever the kind, so switching never loses values. The
// Plot and Restart pages hear the kind as it changes.
#pragma once

#include "solver/ui/SSPageBase.h"

#include <memory>

class CSSPage_Steady;
class CSSPage_Transient;
class CSSPlotPage;
class CSSRestartPage;
class IUnitLabelListener;

class CSSSteadyPage : public CSSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 1722;
    static constexpr int kSteady = 10199;
    static constexpr int kTransient = 10209;
    static constexpr int kPlaceholder = 11386;

    // unitListener: the sheet, which the transient panel's unit labels report to.
    CSSSteadyPage(CFernixDoc& doc, IUnitLabelListener* unitListener, bool transientAtStart);
    ~CSSSteadyPage() override;
    void SetOutputPages(CSSPlotPage* plot, CSSRestartPage* restart);

    // The kind the radios show (only while the page has a window).
    bool IsTransientChosen() const;
    CSSPage_Steady& GetSteadyPanel() const { return *m_pSteadyPanel; }
    CSSPage_Transient& GetTransientPanel() const { return *m_pTransientPanel; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    void ApplyChanges() override;

    int m_nRunKind = 0; // 0 steady, 1 transient

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnRunKindChosen();
    void ShowPanelOfKind();

    std::unique_ptr<CSSPage_Steady> m_pSteadyPanel;
    std::unique_ptr<CSSPage_Transient> m_pTransientPanel;
    CSSPlotPage* m_pPlot = nullptr;
    CSSRestartPage* m_pRestart = nullptr;
};
