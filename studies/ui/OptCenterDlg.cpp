/*
 * Runs the study dialog: it draws the case state pictures, asks the Build Case Map questions,
 * edits the study type settings and holds the pages together in one modeless sheet. While open,
 * the sheet is the study's listener, so the study's notices, log lines and questions arrive here
 * and most go on to the task page. Study Type values wait in page fields until ApplySettings
 * writes them to the study, solver and project settings, on a page switch or at closing. One edit
 * scope spans the sheet's life and is committed in the destructor, after open editors have ended.
 */
#include "studies/ui/OptCenterDlg.h"

#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/CommandRouter.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/UserGuide.h"
#include "foundation/ui/WindowHost.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/OptCenter.h"
#include "studies/ui/OptCenterDefPages.h"
#include "studies/ui/OptCenterTaskPage.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <array>

namespace {

// Index of the page a new dialog opens on. It starts at 0 and lives as long as the process; the
// window placement, by contrast, goes into the application's window layout.
int g_rememberedPage = 0;

// The six case states drawn on a 16 x 16 square: a red cross, an hourglass, a green tick, a
// yellow warning sign, a blue arrow and an orange zigzag.
QImage DrawCaseState(int32_t state)
{
    // QImage leaves its pixels uninitialised, so the transparent fill must come before any
    // drawing. A state without a case below returns that empty square.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case kCaseInvalid:
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case kCaseWaiting: {
        p.setPen(QPen(QColor(80, 80, 80), 1.2));
        p.setBrush(QColor(230, 230, 230));
        // One closed outline gives both bulbs because it passes the waist (8, 8) twice: across the
        // top, through the waist, across the bottom and back through the waist to (4, 2).
        QPainterPath glass;
        glass.moveTo(4, 2);
        glass.lineTo(12, 2);
        glass.lineTo(8, 8);
        glass.lineTo(12, 14);
        glass.lineTo(4, 14);
        glass.lineTo(8, 8);
        glass.closeSubpath();
        p.drawPath(glass);
        break;
    }
    case kCaseSolved:
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 12.5));
        p.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 3.5));
        break;
    case kCaseNotStarted: {
        p.setPen(QPen(QColor(120, 90, 0), 1.0));
        p.setBrush(QColor(255, 210, 0));
        const QPointF triangle[] = {{8, 1.5}, {15, 14.5}, {1, 14.5}};
        p.drawPolygon(triangle, 3);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    case kCaseSolving: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 200));
        const QPointF arrow[] = {{4, 2}, {13, 8}, {4, 14}};
        p.drawPolygon(arrow, 3);
        break;
    }
    case kCaseDiverged: {
        p.setPen(QPen(QColor(230, 110, 0), 2.0));
        const QPointF zigzag[] = {{1.5, 13}, {5, 4}, {8, 12}, {11, 3}, {14.5, 13}};
        p.drawPolyline(zigzag, 5);
        break;
    }
    default: break;
    }
    return image;
}

} // namespace

// The pictures are drawn once, on the first call, and the state is the table index. A state
// outside 0 to 5 gets a static null image, so the returned reference stays valid in that case too.
const QImage& OptCaseStateImage(int32_t state)
{
    static const std::array<QImage, 6> images = [] {
        std::array<QImage, 6> made;
        for (int i = 0; i < 6; ++i)
            made[size_t(i)] = DrawCaseState(i);
        return made;
    }();
    static const QImage none;
    return state >= 0 && state < 6 ? images[size_t(state)] : none;
}

// Built on first use and not at program start, because QPixmap needs the running GUI application.
// An unknown state yields a null icon.
QIcon OptCaseStateIcon(int32_t state)
{
    static const std::array<QIcon, 6> icons = [] {
        std::array<QIcon, 6> made;
        for (int i = 0; i < 6; ++i)
            made[size_t(i)] = QIcon(QPixmap::fromImage(OptCaseStateImage(i)));
        return made;
    }();
    return state >= 0 && state < 6 ? icons[size_t(state)] : QIcon();
}

QString OptCaseStateText(int32_t state)
{
    // The order must follow the numbers of the case states, since the state indexes the table
    // directly: 3 gives "Not Started", while -1 or 6 gives an empty string. A new state needs an
    // entry here, a picture in DrawCaseState and a higher bound in all three lookups.
    static const char* const kNames[] = {"Invalid Case", "Waiting",             "Successfully Solved",
                                         "Not Started",  "Solving in Progress", "Diverged"};
    return state >= 0 && state < 6 ? QString::fromLatin1(kNames[state]) : QString();
}

// ---- The status line ------------------------------------------------------------------------------

CIconedStatusLineWnd::CIconedStatusLineWnd(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background before painting, so paintEvent has to fill the whole
    // rectangle itself; otherwise the previous message would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A null pointer clears the line, icon included; an empty string still shows the icon. The text is
// copied, so the caller's string may go away afterwards.
void CIconedStatusLineWnd::SetMessage(const QString* text)
{
    m_icon = text ? kIcon : -1;
    m_text = text ? *text : QString();
    update();
}

QSize CIconedStatusLineWnd::sizeHint() const
{
    // At least 18 pixels, so that the 16-pixel icon fits even with a small font: a font height of
    // 12 gives 18, one of 20 gives 22.
    return {200, std::max(18, fontMetrics().height() + 2)};
}

void CIconedStatusLineWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // -1 stands for no icon. The text keeps its indent either way, so it does not shift when the
    // icon comes or goes.
    if (m_icon >= 0)
        p.drawImage(0, 0, OptCaseStateImage(m_icon));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect().adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

// ---- The Build Case Map questions ---------------------------------------------------------------------

CBuildCaseMapDlg::CBuildCaseMapDlg(uint32_t question, QWidget* parent)
    : CDialogBase(question, parent), m_question(question)
{
    setWindowTitle(LoadString(IDS_BUILD_MAP_CAPTION));
}

void CBuildCaseMapDlg::BuildTemplate(CDlgBuilder& b)
{
    // The question decides the buttons. When results would be erased, the current map is not
    // offered and proceeding is the default; otherwise keeping the current map is the default.
    // Every button ends the dialog with its own id, which DoModal then returns as the answer.
    const bool erases = m_question == IOptStudyListener::kQuestionEraseResults;
    b.Label(IDC_STATIC, LoadString(erases ? IDS_BUILD_MAP_ERASES_RESULTS : IDS_BUILD_MAP_SETTINGS_CHANGED));
    b.BeginRow();
    b.Stretch();
    if (!erases)
        b.Button(IOptStudyListener::kUseCurrentCaseMap, QStringLiteral("Use current Case Map"), EButton::kDefault);
    b.Button(IOptStudyListener::kProceedWithBuild,
             erases ? QStringLiteral("Proceed with build") : QStringLiteral("Build new Case Map"),
             erases ? EButton::kDefault : EButton::kNormal);
    b.Button(IOptStudyListener::kStopBuild, QStringLiteral("Stop build"));
    b.EndRow();
    for (const int id : {IOptStudyListener::kUseCurrentCaseMap, IOptStudyListener::kProceedWithBuild,
                         IOptStudyListener::kStopBuild})
        MapCommand(id, [this, id] { EndDialog(id); });
}

// Turns whatever DoModal returns into one of the answers the question allows. Anything else counts
// as stopping the build, including "use current" in reply to the erase question, so a failed or
// odd ending cannot start a build.
int32_t CBuildCaseMapDlg::Ask()
{
    const int answer = DoModal();
    const bool known = answer == IOptStudyListener::kProceedWithBuild || answer == IOptStudyListener::kStopBuild ||
                       (answer == IOptStudyListener::kUseCurrentCaseMap &&
                        m_question == IOptStudyListener::kQuestionSettingsChanged);
    return known ? answer : IOptStudyListener::kStopBuild;
}

void CBuildCaseMapDlg::OnCancel()
{
    // The close box and Escape end the build.
    EndDialog(IOptStudyListener::kStopBuild);
}

// ---- Study Type -----------------------------------------------------------------------------------------

COptCenterMethodPage::COptCenterMethodPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog)
    : CPropertyPage(kTemplateId, LoadString(IDS_OPT_PAGE_STUDY_TYPE)), m_doc(doc), m_study(study), m_dialog(dialog)
{
    // Both radio buttons share one handler, which reads the new choice from the controls and so
    // needs no argument.
    MapCommand(kParametric, [this] { OnMethodClicked(); });
    MapCommand(kOptimisation, [this] { OnMethodClicked(); });
}

void COptCenterMethodPage::BuildTemplate(CDlgBuilder& b)
{
    b.Radio(kParametric, QStringLiteral("&Parametric Study"), ERadio::kFirstInGroup);
    b.Radio(kOptimisation, QStringLiteral("&Optimization Study"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Convergence Criteria"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Max Number of Iterations"));
    b.Edit(kMaxIterations);
    b.Label(IDC_STATIC, QStringLiteral("&Convergence Precision"));
    b.Edit(kConvergencePrecision);
    b.Label(IDC_STATIC, QStringLiteral("&Unconverged Case Precision"));
    b.Edit(kUnconvergedPrecision);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Closely Spaced Components"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Threshold"));
    b.Edit(kThreshold);
    b.EndGrid();
    b.CheckBox(kFixAutomatically, QStringLiteral("&Fix Automatically"));
    b.EndGroup();
    b.EndGroup();
    b.BeginGroup(kOptionsGroup, QStringLiteral("Optimization Options"));
    b.BeginGrid(2);
    // The labels of this group have ids of their own, unlike the IDC_STATIC ones above, because
    // EnableOptions greys them together with their fields.
    b.Label(kCasesLabel, QStringLiteral("C&ases per Parameter"));
    b.Edit(kCasesPerParameter);
    b.Label(kSearchLabel, QStringLiteral("Optimi&zation Precision"));
    b.Edit(kSearchPrecision);
    b.EndGrid();
    b.EndGroup();
    b.Stretch();
}

// The fields are loaded before the base class call, which in the MFC pattern followed here is
// where DoDataExchange first shows them. Greying the options comes after it, because it works on
// the created controls.
bool COptCenterMethodPage::OnInitDialog()
{
    // The second copy is the baseline that ApplySettings compares with to see whether the case map
    // changes its kind.
    m_casesPerParameter = m_casesAtLoad = m_study.GetCasesPerParameter();
    m_method = m_study.GetMethod();
    m_fix = m_study.GetFixCloseLines() ? 1 : 0;
    m_unconvergedPrecision = m_study.GetUnconvergedPrecision();
    m_searchPrecision = m_study.GetSearchPrecision();
    // Without solver settings the two fields keep their initial values, and ApplySettings skips
    // the matching write. The project's threshold is handled the same way.
    if (const CSolverSettings* solver = m_doc.GetSolverSettings()) {
        m_convergencePrecision = solver->m_dConvergencePrecision;
        m_maxIterations = solver->m_nMaxIterations;
    }
    if (const CProjectSettings* project = m_doc.GetProjectSettings())
        m_threshold = project->m_dCloseSpacingThreshold;
    const bool ok = CPropertyPage::OnInitDialog();
    EnableOptions(m_method == COptCenter::kOptimisationStudy);
    return ok;
}

void COptCenterMethodPage::DoDataExchange(CDataExchange& dx)
{
    // The control of each field is noted first: a refusal leaves the refused one behind, which
    // the dialog brings forward when the refusal keeps it open.
    m_refused = kParametric;
    DDX_Radio(dx, kParametric, m_method);
    m_refused = kFixAutomatically;
    DDX_Check(dx, kFixAutomatically, m_fix);
    m_refused = kMaxIterations;
    DDX_Int(dx, kMaxIterations, m_maxIterations);
    m_refused = kConvergencePrecision;
    DDX_Number(dx, kConvergencePrecision, m_convergencePrecision);
    m_refused = kUnconvergedPrecision;
    DDX_Number(dx, kUnconvergedPrecision, m_unconvergedPrecision);
    m_refused = kThreshold;
    DDX_Number(dx, kThreshold, m_threshold);
    // The range matters only when the controls are read; showing a stored value must not raise a
    // message.
    if (dx.m_bSaveAndValidate &&
        !CheckValueInRange(m_threshold, kSmallestThreshold, kLargestThreshold, nullptr, CUnitsTable::qDimensionless,
                           this, kThreshold))
        dx.Fail();
    m_refused = kCasesPerParameter;
    DDX_Int(dx, kCasesPerParameter, m_casesPerParameter);
    m_refused = kSearchPrecision;
    DDX_Number(dx, kSearchPrecision, m_searchPrecision);
    // Zero says that the exchange itself refused nothing. ValidateSettings sets the control again
    // when one of its checks fails.
    m_refused = 0;
    if (dx.m_bSaveAndValidate && !ValidateSettings())
        dx.Fail();
}

// Checks the fields in table order and stops at the first refusal, so the user sees one message at
// a time. Search precision has two rows, which together allow values above 0 up to and including
// 1: 0 fails the first, 1.5 the second, and 1 passes both. Zero cases per parameter is accepted,
// as it means "none".
bool COptCenterMethodPage::ValidateSettings()
{
    struct TCheck
    {
        int control;
        // 0 for the fields outside the options group. EnableOptions does not touch those, so they
        // have no label or group to enable again.
        int label;
        bool (*check)(double, double, const CUnitsTable*, int, IControlFocus*, int);
        double value;
        double limit;
    };
    const TCheck checks[] = {
        {kMaxIterations, 0, &ValidateGreater, double(m_maxIterations), 0.0},
        {kConvergencePrecision, 0, &ValidateGreaterOrEqual, m_convergencePrecision, 0.0},
        {kCasesPerParameter, kCasesLabel, &ValidateGreaterOrEqual, double(m_casesPerParameter), 0.0},
        {kSearchPrecision, kSearchLabel, &ValidateGreater, m_searchPrecision, 0.0},
        {kSearchPrecision, kSearchLabel, &ValidateLessOrEqual, m_searchPrecision, 1.0},
    };
    for (const TCheck& c : checks) {
        // A quiet test first: only a refused field is enabled, so the user can answer it.
        const bool ok = c.check == &ValidateGreater          ? c.value > c.limit
                        : c.check == &ValidateGreaterOrEqual ? c.value >= c.limit
                                                             : c.value <= c.limit;
        if (ok)
            continue;
        m_refused = c.control;
        EnableDlgItem(this, c.control, true);
        if (c.label)
            EnableDlgItem(this, c.label, true);
        // A label id also marks the field as part of the options group, which is greyed for a
        // parametric study. These values are checked for that study type too, so the box has to be
        // enabled along with the field.
        if (c.label)
            EnableDlgItem(this, kOptionsGroup, true);
        // Called for its message and for the focus on the control. Its result is not used, because
        // the quiet test above has already decided.
        c.check(c.value, c.limit, nullptr, CUnitsTable::qDimensionless, this, c.control);
        return false;
    }
    return true;
}

void COptCenterMethodPage::EnableOptions(bool enable)
{
    for (const int id : {int(kOptionsGroup), int(kCasesLabel), int(kCasesPerParameter), int(kSearchLabel),
                         int(kSearchPrecision)})
        EnableDlgItem(this, id, enable);
}

// Reads the whole page and not just the radio buttons, so a refused value in another field returns
// before the study's method or the greying changes.
void COptCenterMethodPage::OnMethodClicked()
{
    if (!UpdateData(true))
        return;
    // The setter is called only for a real change, so a click on the button already chosen leaves
    // the study alone.
    if (m_method != m_study.GetMethod())
        m_study.SetMethod(m_method);
    EnableOptions(m_method == COptCenter::kOptimisationStudy);
}

// Writes all settings or none: nothing is stored until UpdateData has accepted every field. It
// returns false on a refusal, with the field's control left in m_refused for the callers that set
// the focus.
bool COptCenterMethodPage::ApplySettings()
{
    if (!UpdateData(true))
        return false;
    if (m_method != m_study.GetMethod())
        m_study.SetMethod(m_method);
    m_study.SetFixCloseLines(m_fix ? 1 : 0);
    m_study.SetUnconvergedPrecision(m_unconvergedPrecision);
    if (CSolverSettings* solver = m_doc.GetSolverSettings()) {
        solver->m_dConvergencePrecision = m_convergencePrecision;
        solver->m_nMaxIterations = m_maxIterations;
    }
    if (CProjectSettings* project = m_doc.GetProjectSettings())
        project->m_dCloseSpacingThreshold = m_threshold;
    m_study.SetCasesPerParameter(m_casesPerParameter);
    m_study.SetSearchPrecision(m_searchPrecision);
    // Between "none" and some cases per parameter the map changes its kind; a count alone
    // keeps it.
    if (m_casesPerParameter != m_casesAtLoad && (m_casesPerParameter == 0 || m_casesAtLoad == 0))
        m_study.SetMapStale(1);
    // The applied count becomes the new baseline. Loaded with 0 and applied with 5, the map is
    // marked stale once; applying 5 again, or then 8, does not mark it, but going back to 0 does.
    m_casesAtLoad = m_casesPerParameter;
    return true;
}

// Returning false keeps the user on this page. The refused control is copied into the timer's call
// because m_refused may change before it runs, and the page as the timer's context cancels the
// call if the page is gone by then.
bool COptCenterMethodPage::OnKillActive()
{
    if (ApplySettings())
        return true;
    // The tab comes back after this answer and gives the focus away: the refused field takes
    // it again once the switch is over.
    if (const int refused = m_refused)
        QTimer::singleShot(0, this, [this, refused] { FocusDlgItem(this, refused); });
    return false;
}

void COptCenterMethodPage::OnOK()
{
    ApplySettings();
}

// ---- The dialog ------------------------------------------------------------------------------------------

COptCenterDlg::COptCenterDlg(CFernixDoc& doc, CCommandRouter* router, QWidget* parent)
    : CPropertySheetWithControls(LoadString(IDS_OPT_CENTER_CAPTION), parent, g_rememberedPage), m_doc(doc),
      m_study(*dynamic_cast<COptCenter*>(doc.GetOptCenter())), m_router(router),
      // The session is one step: the undo snapshots hold the study and the settings, so an edit
      // without a step would be taken back by the Undo of the step before it.
      m_session(std::make_unique<CDocEditScope>(doc, 1))
{
    SetHelpSection(QStringLiteral("parameters"));
    // Closing must not delete the window by itself: PostNcDestroy schedules the deletion, and a
    // second one from Qt would compete with it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(true);
    // From here on the study reports to this dialog. The destructor takes the registration back.
    m_study.SetListener(this);
    m_pMethod = new COptCenterMethodPage(doc, m_study, *this);
    m_pParam = new COptCenterParamPage(doc, m_study, *this);
    m_pObjective = new COptCenterObjectivePage(doc, m_study, *this);
    m_pConstraints = new COptCenterConstraintsPage(doc, m_study, *this);
    m_pTask = new COptCenterTaskPage(doc, m_study, *this);
    // The order added is the order of the tabs. The remembered page and the page constants are
    // indexes into it, so moving a page means changing those constants too.
    for (CPropertyPage* page :
         std::initializer_list<CPropertyPage*>{m_pMethod, m_pParam, m_pObjective, m_pConstraints, m_pTask})
        AddPage(page);
    static const int kIds[] = {kHelp, kClose};
    static const char* const kCaptions[] = {"Help", "Close"};
    AddButtons(2, kIds, kCaptions);
    // Goes through close() so that closeEvent runs its checks; destroying the window directly
    // would skip them.
    MapCommand(kClose, [this] { close(); });
    MapCommand(kHelp, [this] { OpenUserGuide(GetHelpSection()); });
}

COptCenterDlg::~COptCenterDlg()
{
    // Covers an end that did not pass through closeEvent. After a normal close this call does
    // nothing, because the first one counts.
    Remember();
    // The pages' editors end while the study and the document are whole.
    for (COptCenterDefPage* page : std::initializer_list<COptCenterDefPage*>{m_pParam, m_pObjective, m_pConstraints})
        page->EndEditorForGoingDialog();
    // Only its own registration is removed; a listener set since then stays.
    if (m_study.GetListener() == this)
        m_study.SetListener(nullptr);
    // The dialog edits the study in place: its session is one step, and the document is modified.
    m_session->Commit();
}

bool COptCenterDlg::CreateModeless()
{
    return CreateWindowModeless();
}

// A modeless dialog has no owner waiting to delete it, so it does so itself. deleteLater waits for
// the event loop, which lets handlers still on the stack, such as closeEvent, finish on a live
// object.
void COptCenterDlg::PostNcDestroy()
{
    if (IsModelessWindow())
        deleteLater();
}

int COptCenterDlg::GetRememberedPage()
{
    return g_rememberedPage;
}

// Sets the page for the next dialog. One that is already open does not move, and overwrites the
// value when it closes.
void COptCenterDlg::SetRememberedPage(int page)
{
    g_rememberedPage = page;
}

QString COptCenterDlg::GetUndefinedText()
{
    return LoadString(IDS_MONITOR_UNDEFINED);
}

// The name is ignored when undefined is set, and indent matters only then. A defined name gets the
// six blanks in either case, so "R1" with indent false still comes back indented.
QString COptCenterDlg::MakeGridCellText(const QString& name, bool undefined, bool indent)
{
    static const QString kBlanks = QStringLiteral("      ");
    if (undefined)
        return indent ? kBlanks + GetUndefinedText() : GetUndefinedText();
    return kBlanks + name;
}

bool COptCenterDlg::OnInitDialog()
{
    const bool ok = CPropertySheetWithControls::OnInitDialog();
    // The study is edited in place: no OK, Cancel, Apply or sheet Help, only Help and Close.
    for (const int id : {IDC_OK, IDC_CANCEL, kApply, IDC_HELP})
        if (QWidget* button = GetDlgItem(id))
            button->hide();
    // The size after creation is the first lower bound, which FitPages only ever raises. The
    // stored placement is applied last, when this bound is known, so a smaller remembered size
    // cannot cut the pages off.
    setMinimumSize(size());
    FitPages();
    if (QTabWidget* tabs = GetTabWidget())
        connect(tabs, &QTabWidget::currentChanged, this, [this] { FitPages(); });
    ApplyWindowPlacement(*this, GetAppFacade().GetWindowLayout().optCenterPlacement);
    return ok;
}

void COptCenterDlg::FitPages()
{
    // The new page's wish reaches the window's layout only from the event loop: the layouts
    // from the page up are asked again now.
    if (QTabWidget* tabs = GetTabWidget())
        for (QWidget* w = tabs->currentWidget(); w; w = w == this ? nullptr : w->parentWidget()) {
            // Goes from the current page up through its parents and ends at the dialog itself.
            // Each layout drops its cached sizes and computes them again, so that minimumSizeHint
            // below already counts the new page.
            w->updateGeometry();
            if (QLayout* l = w->layout()) {
                l->invalidate();
                l->activate();
            }
        }
    const QSize need = minimumSizeHint();
    if (!need.isValid())
        return;
    // expandedTo takes the larger value for width and height separately. With a minimum of 600 x
    // 400 and a need of 640 x 380, the minimum becomes 640 x 400, and a window of 620 x 500 grows
    // to 640 x 500. Switching to a smaller page does not shrink the window.
    setMinimumSize(minimumSize().expandedTo(need));
    if (const QSize grown = size().expandedTo(need); grown != size())
        resize(grown);
}

// The first call wins. closeEvent makes it while the tabs and the window's geometry still exist,
// and the later call from the destructor must not overwrite that with the state of a destroyed
// window.
void COptCenterDlg::Remember()
{
    if (m_bRemembered || !GetTabWidget())
        return;
    m_bRemembered = true;
    g_rememberedPage = GetActiveIndex();
    GetAppFacade().GetWindowLayout().optCenterPlacement = CaptureWindowPlacement(*this);
}

bool COptCenterDlg::CanClose() const
{
    return !GetAppFacade().IsOptimizationRunning();
}

// Study Type is the page whose values wait to be applied. Without a window its OnInitDialog has
// not loaded the fields, so there is nothing of the user's to store and closing may go on.
bool COptCenterDlg::ApplyBeforeClose()
{
    if (m_pMethod->HasWindow() && !m_pMethod->ApplySettings()) {
        // The refused field is on the Study Type page: it comes forward with the focus.
        if (GetActiveIndex() != kStudyTypePage)
            ShowPageWithoutLeaving(kStudyTypePage);
        if (const int refused = m_pMethod->GetRefusedControl())
            FocusDlgItem(m_pMethod, refused);
        return false;
    }
    return true;
}

// The order matters: a running optimization refuses the close before any setting is written, and a
// refused setting keeps the dialog open. Page and placement are remembered before DestroyWindow,
// while they can still be read. A close event that arrives after destruction is simply accepted,
// so nothing is applied twice.
void COptCenterDlg::closeEvent(QCloseEvent* event)
{
    if (IsWindowDestroyed()) {
        event->accept();
        return;
    }
    if (!CanClose()) {
        AfxMessageBox(LoadString(IDP_OPT_STOP_FIRST), MB_ICONINFORMATION, IDP_OPT_STOP_FIRST);
        event->ignore();
        return;
    }
    if (!ApplyBeforeClose()) {
        event->ignore();
        return;
    }
    Remember();
    event->accept();
    DestroyWindow();
}

void COptCenterDlg::OnCancel()
{
    // Escape is the close box.
    close();
}

// Brings the case map page forward on a notice, so the user sees the progress whichever page was
// open, and then hands the notice to that page.
void COptCenterDlg::OnCaseStateNotice(int32_t state, int32_t index)
{
    if (GetTabWidget() && GetActiveIndex() != kCaseMapPage)
        ShowPageWithoutLeaving(kCaseMapPage);
    m_pTask->OnCaseStateNotice(state, index);
}

void COptCenterDlg::ClearLog()
{
    m_pTask->ClearDetails();
}

void COptCenterDlg::Log(const QString& line)
{
    m_pTask->AppendDetails(line);
}

void COptCenterDlg::NotifyProgress(int32_t state, int32_t index)
{
    OnCaseStateNotice(state, index);
}

// Blocks the caller until the user answers, since the dialog is modal. Closing the question counts
// as stopping the build.
int32_t COptCenterDlg::AskBuildCaseMap(uint32_t question)
{
    CBuildCaseMapDlg dialog(question, this);
    return dialog.Ask();
}

void COptCenterDlg::UpdateCommandUi(CCommandRouter& router)
{
    m_pTask->UpdateCommandUi(router);
}

// ---- Opening ---------------------------------------------------------------------------------------------

QObject* OpenOptCenterDlg(CFernixDoc& doc, CCommandRouter& router)
{
    // The constructor dereferences the study, so a document without one has to be turned away
    // first.
    if (!doc.GetOptCenter())
        return nullptr;
    // The main window's own window, as the convergence monitor is: the window manager keeps it
    // in front of the main window, which a study's end brings forward.
    auto* dialog = new COptCenterDlg(doc, &router, GetWindowHost().GetMainFrame());
    // Without a window there is no close that would lead to the dialog deleting itself, so it is
    // deleted here. Its destructor still unregisters the listener and ends the edit session.
    if (!dialog->CreateModeless()) {
        delete dialog;
        return nullptr;
    }
    // The caller does not own the result. The dialog deletes itself after it is closed, so a
    // pointer kept for longer must notice that, as QPointer does.
    return dialog;
}
