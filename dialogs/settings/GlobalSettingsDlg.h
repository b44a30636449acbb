// CGlobalSettingsDlg: the modeless Global Settings sheet on the document's global settings, with
// the two limits kept in the project and solver settings. Its five pages write straight into
// those objects; the sheet keeps them cooperating (the vacuum medium switches the Flow page off,
// a unit change re-shows every page) and closes through the document, which holds the session as
// one undo step.
#pragma once

#include "dialogs/PropertySheet.h"
#include "foundation/UnitLabelListener.h"

#include <cstdint>

class CFernixDoc;
class CGlobalSettings;
class CGSEnvPage;
class CGSFlowPage;
class CGSHeatPage;
class CGSMediumPage;
class CGSOptionsPage;
class CGSPageBase;
class CProjectSettings;
class CSolverSettings;

class CGlobalSettingsDlg : public CPropertySheet, public IUnitLabelListener
{
public:
    enum EPage : int { kEnvironmentPage = 0, kMediumPage = 1, kFlowPage = 2, kHeatPage = 3, kOptionsPage = 4 };
    static constexpr int kPageCount = 5;

    // startPage: the page to show, -1 for the one shown when the last sheet went.
    CGlobalSettingsDlg(CFernixDoc& doc, QWidget* parent, int startPage);
    ~CGlobalSettingsDlg() override;

    // The page that was active when the last sheet went (0 at first), for the program's life.
    static int GetLastPage();
    static void SetLastPage(int page);

    // Creates the window, modeless; false when it could not be initialised.
    bool Create();

    CFernixDoc& GetDocument() const { return m_doc; }
    CGlobalSettings& GetSettings() const { return m_settings; }
    CProjectSettings* GetProjectSettings() const { return m_pProjectSettings; }
    CSolverSettings* GetSolverSettings() const { return m_pSolverSettings; }
    CGSEnvPage& GetEnvPage() const { return *m_pEnv; }
    CGSMediumPage& GetMediumPage() const { return *m_pMedium; }
    CGSFlowPage& GetFlowPage() const { return *m_pFlow; }
    CGSHeatPage& GetHeatPage() const { return *m_pHeat; }
    CGSOptionsPage& GetOptionsPage() const { return *m_pOptions; }

    // The medium is vacuum: the Flow page then stores the flow off.
    bool IsVacuum() const { return m_bVacuum; }
    void SetVacuum(bool vacuum) { m_bVacuum = vacuum; }
    // The Flow page's controls on or off; a page not shown yet applies the state when it is.
    void SetFlowControlsEnabled(bool enable);

    // Shows the page without asking the current one to be left: a page that refuses its values
    // at OK comes forward with its field.
    void BringPageForward(const CGSPageBase& page);

    bool OnInitDialog() override;
    // Every shown page reads and checks its values (the current one first, as it is left), then
    // all of them write in page order, wherever OK was pressed; then the sheet closes.
    void OnOK() override;
    // The pages hear of it (the live solar preview is taken back), then the sheet closes.
    void OnCancel() override;

    // A unit is switched on one of the pages' labels: what was typed is read back first, then
    // every shown page shows its values in the new units.
    int OnUnitChanging() override;
    void OnUnitChanged() override;

private:
    std::vector<CGSPageBase*> Pages() const;
    void Close();

    CFernixDoc& m_doc;
    CGlobalSettings& m_settings;
    CProjectSettings* m_pProjectSettings;
    CSolverSettings* m_pSolverSettings;
    CGSEnvPage* m_pEnv;
    CGSMediumPage* m_pMedium;
    CGSFlowPage* m_pFlow;
    CGSHeatPage* m_pHeat;
    CGSOptionsPage* m_pOptions;
    bool m_bVacuum;
    bool m_bClosing = false;
};

// The document's Global Conditions command opens this sheet (its factory, registered at start-up).
void RegisterGlobalSettingsSheet();
