// CSolverSettingsDlg: the modal sheet in which the user sets up a run: steady or transient, the
// solvers and cores, the result files, and (behind Ctrl+Shift+H) the multigrid parameters of
// pressure and temperature. One OK is one undoable edit of the document's CSolverSettings.
#pragma once

#include "dialogs/PropertySheet.h"
#include "foundation/UnitLabelListener.h"

class CFernixDoc;
class CSSAMGPage;
class CSSListingPage;
class CSSPlotPage;
class CSSRestartPage;
class CSSSolMethodPage;
class CSSSteadyPage;
class CSolverSettings;

class CSolverSettingsDlg : public CPropertySheet, public IUnitLabelListener
{
public:
    static constexpr uint32_t kHintGrid = 0x10000;

    CSolverSettingsDlg(CFernixDoc& doc, QWidget* parent);
    ~CSolverSettingsDlg() override;

    // Runs the sheet; whichever way it closes, its page is remembered and the document hears
    // hint 0x10000 once.
    int DoModal() override;
    bool OnInitDialog() override;

    // The page the next sheet opens on, for the program's life.
    static int GetRememberedPage();
    static void SetRememberedPage(int index);

    bool AreAmgPagesShown() const { return m_bAmgPagesShown; }
    CFernixDoc& GetDocument() const { return m_doc; }
    CSSSteadyPage& GetSteadyPage() const { return *m_pSteady; }
    CSSSolMethodPage& GetSolMethodPage() const { return *m_pSolMethod; }
    CSSAMGPage& GetAmgPage(int set) const { return *m_pAmg[set]; }
    CSSListingPage& GetListingPage() const { return *m_pListing; }
    CSSPlotPage& GetPlotPage() const { return *m_pPlot; }
    CSSRestartPage& GetRestartPage() const { return *m_pRestart; }

    // IUnitLabelListener: typed values are read before a unit change and shown again after it.
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The shown pages write inside one edit that is rolled back when a write fails.
    bool ApplyPages() override;
    // Every shown page writes its fields, in sheet order.
    virtual void WritePages();

private:
    void AddAmgPages();

    CFernixDoc& m_doc;
    CSSSteadyPage* m_pSteady;
    CSSSolMethodPage* m_pSolMethod;
    CSSListingPage* m_pListing;
    CSSPlotPage* m_pPlot;
    CSSRestartPage* m_pRestart;
    CSSAMGPage* m_pAmg[2];
    bool m_bAmgPagesShown = false;
};
