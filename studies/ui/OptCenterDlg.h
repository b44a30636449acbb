// COptCenterDlg: "Tundrex", the modeless sheet in which the user defines and runs the document's
// optimisation study: Study Type, Parameterization, Objective Function, Constraints and Case
// Map. It is the study's listener (the build log, the progress of the cases and the two Build
// Case Map questions) and holds the session's one undoable change of the document from opening
// to closing. Also here: the Study Type page, the icon status line under the definition grids,
// the two question dialogs and the six case-state pictures.
#pragma once

#include "dialogs/PropertyPage.h"
#include "dialogs/PropertySheet.h"
#include "studies/OptStudyListener.h"
#include "views/FrameParts.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>

class CCommandRouter;
class CDocEditScope;
class CFernixDoc;
class COptCenter;
class COptCenterConstraintsPage;
class COptCenterDlg;
class COptCenterObjectivePage;
class COptCenterParamPage;
class COptCenterTaskPage;

// The picture of a case state (0 "Invalid Case" ... 5 "Diverged"), 16 x 16; null outside 0-5.
const QImage& OptCaseStateImage(int32_t state);
QIcon OptCaseStateIcon(int32_t state);
// The state's name: "Invalid Case", "Waiting", "Successfully Solved", "Not Started", "Solving in
// Progress", "Diverged"; empty outside 0-5.
QString OptCaseStateText(int32_t state);

// The line under a definition grid: the warning picture and the current row's refusal, or nothing.
class CIconedStatusLineWnd : public QWidget
{
public:
    static constexpr int kIcon = 3;
    static constexpr int kTextIndent = 21;

    explicit CIconedStatusLineWnd(QWidget* parent = nullptr);

    // A text shows with the picture; null clears both.
    void SetMessage(const QString* text);
    void SetMessage(const QString& text) { SetMessage(&text); }
    int GetIconIndex() const { return m_icon; }
    const QString& GetText() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_icon = -1;
    QString m_text;
};

// A "Build Case Map" question: 369 (the results would be erased) or 371 (the settings changed).
// The answer is the id of the button pressed; closing the dialog is "Stop build".
class CBuildCaseMapDlg : public CDialogBase
{
public:
    CBuildCaseMapDlg(uint32_t question, QWidget* parent);
    // The answer (IOptStudyListener::kProceedWithBuild, kStopBuild or kUseCurrentCaseMap).
    int32_t Ask();
    void OnCancel() override;
    void OnOK() override {}

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    uint32_t m_question;
};

// "Study Type": the method and the run settings of the study, the solver settings and the
// closely spaced threshold of the project. The values are written when the page is left and when
// the dialog closes.
class COptCenterMethodPage : public CPropertyPage
{
public:
    static constexpr uint32_t kTemplateId = 332;
    enum EControl : int {
        kParametric = 10759, kOptimisation = 10767, kMaxIterations = 10768, kConvergencePrecision = 11014,
        kUnconvergedPrecision = 10786, kThreshold = 11053, kFixAutomatically = 11013, kCasesPerParameter = 11007,
        kSearchPrecision = 11066, kOptionsGroup = 11062, kCasesLabel = 11061, kSearchLabel = 11065,
    };
    static constexpr double kSmallestThreshold = 1e-7;
    static constexpr double kLargestThreshold = 0.1;

    COptCenterMethodPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog);

    // The range tests; the first failure shows its message and takes the focus (a disabled
    // control is enabled first, with its label, so that the user can answer).
    bool ValidateSettings();
    // Every value into the study and the document's settings; false (message shown) when a
    // value is refused.
    bool ApplySettings();
    // The control that the last refusal focused (0 for none).
    int GetRefusedControl() const { return m_refused; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    void OnOK() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnMethodClicked();
    void EnableOptions(bool enable);

    CFernixDoc& m_doc;
    COptCenter& m_study;
    COptCenterDlg& m_dialog;
    int m_method = 0;
    int m_fix = 0;
    int32_t m_maxIterations = 0;
    double m_convergencePrecision = 0.0;
    double m_unconvergedPrecision = 0.0;
    double m_threshold = 0.0;
    int32_t m_casesPerParameter = 0;
    int32_t m_casesAtLoad = 0;
    double m_searchPrecision = 0.0;
    int m_refused = 0;
};

class COptCenterDlg : public CPropertySheetWithControls, public IOptStudyListener, public IFrameIdleUi
{
public:
    static constexpr int kHelp = 11079;
    static constexpr int kClose = 11005;
    enum EPage : int { kStudyTypePage, kParameterizationPage, kObjectivePage, kConstraintsPage, kCaseMapPage };

    // Opens the session's change of the document and becomes the study's listener. The router
    // carries the application's commands of the Case Map page (none in a bare test).
    COptCenterDlg(CFernixDoc& doc, CCommandRouter* router, QWidget* parent = nullptr);
    // Closes the session's change (the document is marked modified) and leaves the study.
    ~COptCenterDlg() override;

    // Creates the window modeless: it deletes itself once closed.
    bool CreateModeless();

    CFernixDoc& GetDocument() const { return m_doc; }
    COptCenter& GetStudy() const { return m_study; }
    CCommandRouter* GetRouter() const { return m_router; }
    COptCenterMethodPage& GetMethodPage() const { return *m_pMethod; }
    COptCenterParamPage& GetParamPage() const { return *m_pParam; }
    COptCenterObjectivePage& GetObjectivePage() const { return *m_pObjective; }
    COptCenterConstraintsPage& GetConstraintsPage() const { return *m_pConstraints; }
    COptCenterTaskPage& GetTaskPage() const { return *m_pTask; }

    // Whether the window may close: not while a study runs.
    bool CanClose() const;
    // Brings the Case Map page forward and hands it the notice (a case index, -1 or -2).
    void OnCaseStateNotice(int32_t state, int32_t index);

    // "(undefined)".
    static QString GetUndefinedText();
    // An object cell: "(undefined)" (six blanks first with indent), else six blanks and the name.
    static QString MakeGridCellText(const QString& name, bool undefined, bool indent);
    // The page the next dialog of this program run opens on.
    static int GetRememberedPage();
    static void SetRememberedPage(int page);

    // IOptStudyListener.
    void ClearLog() override;
    void Log(const QString& line) override;
    void NotifyProgress(int32_t state, int32_t index) override;
    int32_t AskBuildCaseMap(uint32_t question) override;

    // IFrameIdleUi: the Case Map page's application controls follow the commands' states.
    void UpdateCommandUi(CCommandRouter& router) override;

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void PostNcDestroy() override;

private:
    // The Study Type page's values go into the study before the window closes; a refused value
    // brings that page forward with the field focused, and the window stays.
    bool ApplyBeforeClose();
    void Remember();
    // The pages are made when first shown: one that needs more room than the window has makes
    // the window (and its smallest size) grow to fit it.
    void FitPages();

    CFernixDoc& m_doc;
    COptCenter& m_study;
    CCommandRouter* m_router;
    std::unique_ptr<CDocEditScope> m_session;
    COptCenterMethodPage* m_pMethod;
    COptCenterParamPage* m_pParam;
    COptCenterObjectivePage* m_pObjective;
    COptCenterConstraintsPage* m_pConstraints;
    COptCenterTaskPage* m_pTask;
    bool m_bRemembered = false;
};

// The study dialog of 32939 for the document, shown beside the main window; null when it could
// not be made.
QObject* OpenOptCenterDlg(CFernixDoc& doc, CCommandRouter& router);
