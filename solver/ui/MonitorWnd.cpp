#include "solver/ui/MonitorWnd.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/CommandRouter.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/ElidedLabel.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/MonitorData.h"
#include "solver/SolverRuns.h"
#include "solver/ui/MonitorDataLock.h"
#include "solver/ui/MonitorView.h"
#include "solver/ui/MonitorViewFactory.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>

namespace {

constexpr uint32_t kHintDocumentReplaced = 0x20;
constexpr uint32_t kToolbarCommands[] = {ID_MONITOR_COPY, ID_MONITOR_PAN, ID_MONITOR_ZOOM, ID_MONITOR_RESET_VIEW};
const char* const kToolbarTexts[] = {"Copy", "Pan", "Zoom", "Reset View"};

CMonitorData* MonitorDataOf(CDocFacade* doc)
{
    auto* fernix = dynamic_cast<CFernixDoc*>(doc);
    return fernix ? dynamic_cast<CMonitorData*>(fernix->GetMonitorData()) : nullptr;
}

} // namespace

CMonitorWnd::CMonitorWnd(const IFontLookupTable* fonts, QWidget* parent)
    : QMainWindow(parent, parent ? Qt::Tool : Qt::Window), m_fonts(fonts)
{
    // With an owner it is the owner's tool window: in front of it while a run goes, and showing
    // it (as each run does) never takes the keyboard from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating, parent != nullptr);
    setObjectName(QStringLiteral("monitor"));
    setMinimumSize(kMinimumSize, kMinimumSize);
    resize(500, 500);
    m_router = GetAppFacade().GetCommandRouter();
    CreateToolBar();
    m_view = CreateMonitorView(kMonitorEmptyView, *this);
    setCentralWidget(m_view);
    m_viewKind = kMonitorEmptyView;
    // A label of its own, so passing status messages never hide it.
    // As wide as the window lets it be, cut with an ellipsis; the tooltip holds it whole.
    m_solverPhysics = new CElidedLabel(this);
    m_solverPhysics->setObjectName(QStringLiteral("solver physics"));
    statusBar()->addWidget(m_solverPhysics, 1);
    // The residuals that held a run beside the drawn ones; short, so it stays whole at the right.
    m_undrawnResiduals = new QLabel(this);
    m_undrawnResiduals->setObjectName(QStringLiteral("undrawn residuals"));
    statusBar()->addPermanentWidget(m_undrawnResiduals);
    BindData(MonitorDataOf(CDocFacade::GetActive()));
    ShowSolverLines();
    GetAppFacade().GetUpdateListeners().Add(this);
    UpdateTitle();
}

CMonitorWnd::~CMonitorWnd()
{
    GetAppFacade().GetUpdateListeners().Remove(this);
    Unbind();
}

void CMonitorWnd::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("monitor-toolbar"));
    m_toolBar->setMovable(false);
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            m_toolBar->addSeparator();
        const uint32_t id = kToolbarCommands[i];
        QAction* action = m_toolBar->addAction(QString::fromLatin1(kToolbarTexts[i]));
        action->setObjectName(QStringLiteral("command-%1").arg(id));
        action->setCheckable(id == ID_MONITOR_PAN || id == ID_MONITOR_ZOOM);
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        m_actions[i] = action;
    }
    m_toolBar->addSeparator();
    m_viewList = new QComboBox(m_toolBar);
    m_viewList->setObjectName(QString::number(kViewListId));
    m_viewList->addItem(LoadString(IDS_MONITOR_CONVERGENCE), -1);
    for (int variable = 0; variable < kMonitorVariableCount; ++variable)
        m_viewList->addItem(LoadString(MonitorVariableTable[variable].nameId), variable);
    // As wide as the widest entry, its scroll bar and a margin.
    const QFontMetrics metrics(m_viewList->font());
    int widest = 0;
    for (int i = 0; i < m_viewList->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_viewList->itemText(i)));
    m_viewList->setFixedWidth(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 10 +
                              style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) * 2);
    m_viewList->setCurrentIndex(0);
    connect(m_viewList, &QComboBox::activated, this, [this](int entry) { OnSelectView(entry); });
    m_toolBar->addWidget(m_viewList);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_toolBar->hide();
}

// ---- Data binding -------------------------------------------------------------------------------

void CMonitorWnd::BindData(CMonitorData* data)
{
    if (data == m_data)
        return;
    Unbind();
    m_data = data;
    if (m_data)
        m_data->SetMonitorWindow(this);
}

// Only a data that still names this window lets go of it: another window may have taken it.
void CMonitorWnd::Unbind()
{
    if (!m_data)
        return;
    if (m_data->GetMonitorWindow() == this)
        m_data->SetMonitorWindow(nullptr);
    m_data = nullptr;
}

void CMonitorWnd::OnMonitorDataGone(const CMonitorData* data)
{
    if (data != m_data)
        return;
    m_data = nullptr;
    GetAppFacade().GetWindowLayout().monitorVisible = 0;
    close();
}

bool CMonitorWnd::IsRunInProgress(const CMonitorData* data) const
{
    const CAppFacade& app = GetAppFacade();
    return data && app.IsSolverRunning() && MonitorDataOf(app.GetSolverRunDocument()) == data;
}

// ---- The view choice ----------------------------------------------------------------------------

int CMonitorWnd::ChooseViewKind(int variable) const
{
    if (!m_data)
        return kMonitorEmptyView;
    int runKind = CMonitorData::kNoRun;
    bool preparing = false;
    {
        CMonitorDataLock lock(*m_data);
        runKind = m_data->GetLastRunKind();
        preparing = m_data->IsPreparing();
    }
    // A flag stored with a project saved during preparation shows nothing while no run goes on.
    if (preparing && IsRunInProgress(m_data))
        return kMonitorInitialView;
    switch (runKind) {
    case CMonitorData::kSteadyRun: return variable < 0 ? kMonitorSteadyView : kMonitorProbeView;
    case CMonitorData::kTransientRun: return variable < 0 ? kMonitorTransientView : kMonitorProbeView;
    default: return kMonitorEmptyView;
    }
}

CMonitorData* CMonitorWnd::ValidateView(CMonitorView* view)
{
    if (!view || view != m_view || !m_data)
        return nullptr;
    if (!GetViewData(view)) {
        // Inside a paint no widget is made: the switch waits for the event loop.
        QueueSwitch(view->GetVariable());
        return nullptr;
    }
    return m_data;
}

const CMonitorData* CMonitorWnd::GetViewData(const CMonitorView* view) const
{
    if (!view || view != m_view || !m_data)
        return nullptr;
    return ChooseViewKind(view->GetVariable()) == m_viewKind ? m_data : nullptr;
}

void CMonitorWnd::QueueSwitch(int variable)
{
    if (m_switchQueued)
        return;
    m_switchQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, variable] {
            m_switchQueued = false;
            if (SwitchView(ChooseViewKind(variable), variable) && m_view)
                m_view->update();
        },
        Qt::QueuedConnection);
}

bool CMonitorWnd::SwitchView(int kind, int variable)
{
    if (kind != kMonitorProbeView)
        variable = -1;
    if (m_view && kind == m_viewKind && variable == m_variable) {
        SyncViewList();
        return false;
    }
    CMonitorView* view = CreateMonitorView(kind, *this);
    if (!view)
        return false;
    m_viewKind = kind;
    view->SetVariable(variable);
    m_variable = variable;
    // The old view may be in the middle of its own handler: it goes when the event loop gets back.
    if (QWidget* old = takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_view = view;
    setCentralWidget(view);
    view->OnProbesChanged(true, nullptr, true, true);
    m_toolBar->setVisible(kind >= kMonitorSteadyView);
    SyncViewList();
    UpdateCommandStates();
    return true;
}

void CMonitorWnd::SyncViewList()
{
    if (m_synchronising != 1 || m_viewList->view()->isVisible())
        return;
    const int selected = m_viewList->currentIndex();
    int target = 0;
    if (m_viewKind == kMonitorProbeView || selected == 0) {
        target = m_variable + 1;
        if (selected == target)
            return;
    }
    m_viewList->setCurrentIndex(target);
}

void CMonitorWnd::OnSelectView(int entry)
{
    if (entry < 0 || entry >= m_viewList->count())
        return;
    m_chosenEntry = entry;
    const int variable = m_viewList->itemData(entry).toInt();
    if (variable == m_variable)
        return;
    SwitchView(ChooseViewKind(variable), variable);
    if (m_view)
        m_view->update();
}

// ---- Data changes -------------------------------------------------------------------------------

void CMonitorWnd::PostDataChanged()
{
    // One queued handler however many records arrive before the interface thread gets to it.
    if (m_dataChangePending.exchange(true))
        return;
    QMetaObject::invokeMethod(this, [this] { OnDataChanged(); }, Qt::QueuedConnection);
}

void CMonitorWnd::OnDataChanged()
{
    m_dataChangePending.store(false);
    ++m_dataChanges;
    // A closed window waits for its deletion: binding now would take the data from the window
    // that shows it, which would then never hear that the data went.
    if (m_closed)
        return;
    ShowSolverLines();
    // The run document stays after the run's end, so the end's own change still repaints.
    CMonitorData* data = MonitorDataOf(GetAppFacade().GetSolverRunDocument());
    if (!data)
        return;
    BindData(data);
    const int variable = m_chosenEntry >= 0 ? m_viewList->itemData(m_chosenEntry).toInt() : -1;
    m_synchronising = 1;
    SwitchView(ChooseViewKind(variable), variable);
    m_synchronising = 0;
    if (m_view)
        m_view->update();
}

void CMonitorWnd::OnProbesChanged(CNodeObj* probe, bool rebuild, bool notifyLegend)
{
    if (!m_view)
        return;
    m_view->OnProbesChanged(rebuild, rebuild ? nullptr : probe, false, notifyLegend);
    if (notifyLegend)
        m_view->update();
}

void CMonitorWnd::ReplaceProbe(CNodeObj* oldProbe, CNodeObj* newProbe)
{
    if (m_view)
        m_view->ReplaceProbe(oldProbe, newProbe);
}

void CMonitorWnd::AddProbe(CNodeObj* probe)
{
    if (m_view)
        m_view->AddProbe(probe);
}

void CMonitorWnd::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    QMainWindow::closeEvent(event);
}

void CMonitorWnd::showEvent(QShowEvent* event)
{
    m_closed = false;
    QMainWindow::showEvent(event);
}

void CMonitorWnd::RefreshView()
{
    if (m_view)
        m_view->Refresh();
}

void CMonitorWnd::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if ((hintLow & kHintDocumentReplaced) && m_view)
        m_view->update();
}

// ---- Title --------------------------------------------------------------------------------------

void CMonitorWnd::ShowSolverLines()
{
    // The line is the last run's: the history of another document (or of the run's project
    // opened again) came from a solver that may have computed other physics.
    const CSolverRuns* runs = GetSolverRuns();
    const bool runsData = runs && m_data && MonitorDataOf(runs->GetRunDocFacade()) == m_data;
    const QString physics = runsData ? runs->GetSolverPhysics() : QString();
    if (physics != m_solverPhysics->text())
        m_solverPhysics->SetFullText(physics);
    const QString undrawn = runsData ? runs->GetUndrawnResiduals() : QString();
    if (undrawn != m_undrawnResiduals->text())
        m_undrawnResiduals->setText(undrawn);
    m_undrawnResiduals->setVisible(!undrawn.isEmpty());
}

void CMonitorWnd::UpdateTitle()
{
    const CAppFacade& app = GetAppFacade();
    CDocFacade* doc = CDocFacade::GetActive();
    const QString suffix = app.IsOptimizationRunning() ? app.GetOptimizationCaseName() : doc ? doc->GetTitle() : QString();
    SetTitleSuffix(suffix);
    // Another project's data: this window has nothing to show for it.
    if (MonitorDataOf(doc) != m_data) {
        Unbind();
        GetAppFacade().GetWindowLayout().monitorVisible = 0;
        close();
    }
}

void CMonitorWnd::SetTitleSuffix(const QString& text)
{
    setWindowTitle(LoadString(IDS_CONVERGENCE_MONITOR) + QStringLiteral(" - ") + text);
}

// ---- Commands -----------------------------------------------------------------------------------

void CMonitorWnd::RouteCommand(uint32_t id)
{
    if (!m_view)
        return;
    if (m_router) {
        CCommandFrontScope front(*m_router, m_view);
        m_router->OnCommand(id);
    } else {
        m_view->OnCommand(id);
    }
    UpdateCommandStates();
}

void CMonitorWnd::UpdateCommandStates()
{
    for (int i = 0; i < 4; ++i) {
        TCommandState state;
        if (m_view && m_router) {
            CCommandFrontScope front(*m_router, m_view);
            state = m_router->GetState(kToolbarCommands[i]);
        } else if (m_view) {
            m_view->OnUpdateCommand(kToolbarCommands[i], state);
        }
        m_actions[i]->setEnabled(state.enabled);
        m_actions[i]->setChecked(state.checked);
    }
}
