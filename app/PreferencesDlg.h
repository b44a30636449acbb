// CPreferencesDlg: the modal Options sheet: the application's options, view and monitor colours,
// confirmations and snapping, kept in the settings record, and the active project's snap steps
// and radius. Reset puts the record and the project settings back to their defaults at once.
#pragma once

#include "dialogs/PropertyPage.h"
#include "dialogs/PropertySheet.h"
#include "foundation/AppProfile.h"
#include "foundation/ui/UnitLabel.h"

#include <array>
#include <cstdint>

class CFernixDoc;
class QFrame;
class QTreeWidget;

// A page of the Options sheet: it copies the stored values into its members before its controls
// are loaded, and writes them back at OK.
class CPrefUtilPage : public CPropertyPage
{
public:
    CPrefUtilPage(uint32_t templateId, const QString& title, CAppProfile& profile, CFernixDoc* doc);

    virtual void LoadFromSettings() {}
    bool OnInitDialog() override;

protected:
    CAppProfile& m_profile;
    CFernixDoc* m_pDoc;
};

class CPrefGeneralPage : public CPrefUtilPage
{
public:
    static constexpr uint32_t kTemplateId = 230;
    enum EControl : int {
        kSplash = 10334, kReopenLast = 10319, kBackup = 10321, kSolverCopy = 10322, kAutosave = 10320,
        kPeriodLabel = 10330, kPeriod = 10329, kUndoDepth = 10341, kLibraryUndoDepth = 11459,
        kReferencePoint = 10333, kLargeModel = 10710,
    };
    static constexpr int32_t kMaxAutosavePeriod = 86400; // s, a day
    static constexpr int32_t kMaxUndoDepth = 1000;

    CPrefGeneralPage(CAppProfile& profile, CFernixDoc* doc);
    void LoadFromSettings() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnablePeriod();

    TMiscOptions m_misc;
    int m_bSplash = 0, m_bReopen = 0, m_bBackup = 0, m_bSolverCopy = 0, m_bAutosave = 0;
    int m_bReferencePoint = 0, m_bLargeModel = 0;
    int32_t m_nPeriod = 0, m_nUndoDepth = 0, m_nLibraryUndoDepth = 0;
};

class CPrefColorsPage : public CPrefUtilPage
{
public:
    static constexpr uint32_t kTemplateId = 229;
    enum EControl : int { kTree = 10322, kEdit = 10327, kSample = 10326 };
    static constexpr int kColorCount = 18;

    CPrefColorsPage(CAppProfile& profile, CFernixDoc* doc);
    void LoadFromSettings() override;
    bool OnInitDialog() override;
    void ApplyChanges() override;

    // The page's copy of colour i (0x00BBGGRR), and the one the tree has selected (-1 none).
    uint32_t GetColor(int index) const { return m_colors[static_cast<size_t>(index)]; }
    int GetCurrentIndex() const { return m_nCurrent; }
    QTreeWidget* GetTree() const;
    // "&Edit...": the colour dialog on the selected colour.
    void OnEdit();
    // A double click on the tree posts the edit.
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void FillTree();
    void OnSelectionChanged();
    void PaintSample();

    std::array<uint32_t, kColorCount> m_colors{};
    int m_nCurrent = -1;
};

class CPrefWarningsPage : public CPrefUtilPage
{
public:
    static constexpr uint32_t kTemplateId = 233;
    enum EControl : int { kConfirmMoveSize = 10325, kConfirmDelete = 10323, kConfirmDisable = 10324 };

    CPrefWarningsPage(CAppProfile& profile, CFernixDoc* doc);
    void LoadFromSettings() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    int m_bMoveSize = 0, m_bDelete = 0, m_bDisable = 0;
};

class CPrefSnapPage : public CPrefUtilPage
{
public:
    static constexpr uint32_t kTemplateId = 232;
    enum EControl : int {
        kShowSnapGrid = 10332, kSnapToGrid = 10340, kSameStep = 10328,
        kStepX = 10342, kStepXLabel = 10343, kStepY = 10344, kStepYLabel = 10345, kStepZ = 10346, kStepZLabel = 10347,
        kShowAnchorLines = 10331, kSnapToAnchorLines = 10339,
        kRadius = 10335, kRadiusLabel = 10338, kPercent = 10336, kPercentLabel = 10337,
    };

    CPrefSnapPage(CAppProfile& profile, CFernixDoc* doc);
    void LoadFromSettings() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;
    double GetLargestDimension() const { return m_dLargest; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnableRows();
    void OnStepXEdited();
    void OnRadiusEdited();
    void OnPercentEdited();

    int m_bShowSnapGrid = 0, m_bSnapToGrid = 0, m_bSameStep = 0, m_bShowAnchorLines = 0, m_bSnapToAnchorLines = 0;
    double m_dStep[3] = {0, 0, 0}; // m
    double m_dPercent = 0;
    double m_dRadius = 0; // m, shown only
    double m_dLargest = 1.0;
    CUnitLabel m_labels[4];
};

class CPreferencesDlg : public CPropertySheetWithControls
{
public:
    static constexpr int kReset = 11051;

    CPreferencesDlg(CAppProfile& profile, CFernixDoc* doc, QWidget* parent);
    ~CPreferencesDlg() override;

    // Remembers the page for the next sheet, whichever way this one closes.
    int DoModal() override;
    static int GetRememberedPage();

    CPrefGeneralPage& GetGeneralPage() const { return *m_pGeneral; }
    CPrefColorsPage& GetColorsPage() const { return *m_pColors; }
    CPrefWarningsPage& GetWarningsPage() const { return *m_pWarnings; }
    CPrefSnapPage& GetSnapPage() const { return *m_pSnap; }

    // What every shown page holds is written, then the record and the project settings go back
    // to their defaults and the shown pages show them; Cancel does not take it back.
    void OnReset();

protected:
    // The writes are one undoable step of the project when its settings changed.
    bool ApplyPages() override;

private:
    CAppProfile& m_profile;
    CFernixDoc* m_pDoc;
    CPrefGeneralPage* m_pGeneral;
    CPrefColorsPage* m_pColors;
    CPrefWarningsPage* m_pWarnings;
    CPrefSnapPage* m_pSnap;
};

// Command 32769 opens the sheet on the application's settings record and the active document.
struct TAppDialogHooks;
void InstallPreferencesDialog(TAppDialogHooks& hooks);
