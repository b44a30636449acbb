/*
 * Builds a frame around one document: the panel views in the centre, the status line and, for the
 * main frame, menu, toolbars and parameters pane. The application's CWindowLayout holds visibility
 * flags and placements; RestoreLayout applies them and SaveLayout fills them in. Tool windows come
 * from the GetFrameParts factories, are held in QPointers and have their close events watched by
 * eventFilter. OnDocUpdate hands document changes to the parts and the client, while OnIdleUpdate
 * renews title and command states. A second frame lacks the main frame's parts, so code shared by
 * both must allow for that.
 */
#include "app/MainFrameWnd.h"

#include "app/AppObj.h"
#include "app/CommandTable.h"
#include "app/MultiPanelWnd.h"
#include "app/StatusLine.h"
#include "app/ToolBars.h"
#include "foundation/ui/WindowPlacement.h"
#include "document/FernixDoc.h"
#include "foundation/WindowLayout.h"
#include "platform/CommandIds.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "views/FrameParts.h"
#include "views/NodeStatusLine.h"
#include "views/PanelView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenuBar>

namespace {

constexpr uint32_t kHintViewState = 0x4;
constexpr uint32_t kHintDocumentReplaced = 0x20;
const QString kWorkspaceSection = QStringLiteral("Workspace");
const QString kStateEntry = QStringLiteral("MainFrame-State");
const QString kLookEntry = QStringLiteral("ApplicationLook");

} // namespace

CMainFrameWnd::CMainFrameWnd(CAppObj& app, CFernixDoc* doc, bool secondWindow, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_doc(doc), m_secondWindow(secondWindow)
{
    setObjectName(secondWindow ? QStringLiteral("second-frame") : QStringLiteral("main-frame"));
    setWindowTitle(QStringLiteral("FernixDC"));
    setMinimumSize(600, 400);
    resize(1200, 800);
    // Smart docking comes with the looks that ask for it.
    setDockOptions(QMainWindow::AllowTabbedDocks);
    m_look = app.GetProfile().GetProfileInt(kWorkspaceSection, kLookEntry, ID_VIEW_LOOK_1);
    // From here on updates can arrive, before m_client exists; OnDocUpdate tests for it.
    app.GetUpdateListeners().Add(this);

    if (!secondWindow) {
        menuBar()->setObjectName(QStringLiteral("59398"));
        app.GetCommandTable().FillMenuBar(*menuBar());
        app.GetCommandTable().AddShortcutsTo(*this);
        // Only the main frame takes the router's frame slot, so commands go to it and not to a
        // second frame.
        app.GetRouter().SetTarget(CCommandRouter::kSlotMainFrame, this);
    }
    m_client = new CMultiPanelWnd(app.GetWindowLayout(), doc, &app, this);
    setCentralWidget(m_client);
    m_statusLine = new CStatusLine(this);
    // Commands from the status line go through the router, the same way as those sent from
    // elsewhere.
    m_statusLine->SetCommandHandler([this](uint32_t id) { m_app.GetRouter().OnCommand(id); });
    setStatusBar(m_statusLine);
    if (!secondWindow) {
        m_statusSubject = std::make_unique<CStatusLineSubject>();
        CreateToolBars();
        CreateParametersPane();
    }
    m_client->setFocus(Qt::OtherFocusReason);
    // Applied last, when the widgets exist. It also writes the look just read back to the profile.
    OnApplicationLook(m_look);
}

CMainFrameWnd::~CMainFrameWnd()
{
    m_app.GetUpdateListeners().Remove(this);
    ICommandTarget* self = this;
    // The slot is cleared only if it still names this frame, so closing a second frame does not
    // cut off the main one.
    if (m_app.GetRouter().GetTarget(CCommandRouter::kSlotMainFrame) == self)
        m_app.GetRouter().SetTarget(CCommandRouter::kSlotMainFrame, nullptr);
    // Deleted here because a tool window may have no parent to do it. Deleting an empty QPointer's
    // null does nothing.
    delete m_importWidget.data();
    delete m_monitor.data();
    delete m_objectsManager.data();
}

void CMainFrameWnd::CreateToolBars()
{
    m_toolBars = CreateFrameToolBars(*this, m_app);
}

void CMainFrameWnd::CreateParametersPane()
{
    m_parametersPane = new QDockWidget(LoadString(IDS_CONTROL_BAR), this);
    // Qt's saveState and restoreState know a dock widget by its object name, so the name must stay
    // the same between runs.
    m_parametersPane->setObjectName(QStringLiteral("%1").arg(kParametersBarId));
    m_parametersPane->setAllowedAreas(Qt::RightDockWidgetArea);
    // Floating is left out: the pane can be closed but stays docked, and only on the right side.
    m_parametersPane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    // 90 x 400 dialog units of the dialog font: a quarter of the average width and an eighth of
    // the height per unit.
    const QFontMetrics metrics(m_parametersPane->font());
    // With an average character 6 pixels wide and 16 high this gives 90 * 6 / 4 = 135 by 400 * 16
    // / 8 = 800. Multiplying first keeps the integer division from losing the fraction early.
    m_parametersPane->setMinimumSize(90 * metrics.averageCharWidth() / 4, 400 * metrics.height() / 8);
    if (const auto& factory = GetFrameParts().parametersBar)
        m_parametersBar = factory(*this, m_parametersPane);
    if (!m_parametersBar) {
        m_parametersBar = nullptr;
        // Without a parameters bar the pane still gets an empty widget, so the dock exists and can
        // be shown.
        m_parametersPane->setWidget(new QWidget(m_parametersPane));
    } else {
        m_parametersPane->setWidget(m_parametersBar);
    }
    addDockWidget(Qt::RightDockWidgetArea, m_parametersPane);
}

CToolBarBase* CMainFrameWnd::GetToolBar(int index) const
{
    return index >= 0 && index < kToolBarCount ? m_toolBars[index] : nullptr;
}

IStlImportWindow* CMainFrameWnd::GetStlImportWindow() const
{
    // m_import is a plain pointer that does not notice deletion. The QPointer to its widget does,
    // so it decides whether m_import may be used.
    return m_importWidget ? m_import : nullptr;
}

IPanelView* CMainFrameWnd::GetActivePanelView() const
{
    return m_client ? m_client->GetPanelView(m_client->GetActivePanel()) : nullptr;
}

IPanelView* CMainFrameWnd::Get3DPanelView() const
{
    return m_client ? m_client->Get3DView() : nullptr;
}

// ---- Layout ------------------------------------------------------------------------------------

void CMainFrameWnd::ActivateFrame()
{
    RestoreLayout();
}

// Goes from the outside in: toolbar and dock state, then the frame's placement, then the tool
// windows. The pane's visibility comes last, so the layout's flag wins over what the restored dock
// state says.
void CMainFrameWnd::RestoreLayout()
{
    CWindowLayout& layout = m_app.GetWindowLayout();
    if (!m_secondWindow && m_app.IsLayoutLoaded()) {
        QByteArray state;
        if (m_app.GetProfile().GetProfileBinary(kWorkspaceSection, kStateEntry, state))
            RestoreFrameState(*this, m_toolBars, state);
    }
    // When no placement can be applied, the else branch below shows the frame maximised.
    bool maximized = true;
    // A stored placement shows the frame maximised only when it was; anything else opens it normal.
    if (ApplyWindowPlacement(*this, layout.framePlacement, &maximized) && !maximized)
        showNormal();
    else
        showMaximized();
    ShowObjectsManager(layout.objectsManagerVisible != 0);
    ShowMonitorWindow(layout.monitorVisible != 0);
    if (m_parametersPane)
        m_parametersPane->setVisible(layout.controlBarVisible == 1);
}

// Must run while the frame is still shown: Qt reports a child of a hidden window as not visible,
// and the pane would be stored as closed.
void CMainFrameWnd::SaveLayout()
{
    CWindowLayout& layout = m_app.GetWindowLayout();
    layout.framePlacement = CaptureWindowPlacement(*this);
    // A second frame stores its placement only; panels, pane and toolbars are left to the main
    // frame.
    if (m_secondWindow)
        return;
    layout.controlBarVisible = m_parametersPane && m_parametersPane->isVisible() ? 1 : 0;
    m_client->SaveTo(layout);
    m_app.GetProfile().WriteProfileBinary(kWorkspaceSection, kStateEntry, SaveFrameState(*this, m_toolBars));
}

// ---- Owned windows ------------------------------------------------------------------------------

QWidget* CMainFrameWnd::MakeToolWindow(QWidget* window, const TWindowPlacement* placement)
{
    // A factory may return null; that is passed on, and the caller's QPointer stays empty.
    if (!window)
        return nullptr;
    // Closing must not delete the window by itself: eventFilter and CloseToolWindow decide that,
    // and the import window is kept for reuse.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (placement)
        ApplyWindowPlacement(*window, *placement);
    window->installEventFilter(this);
    window->show();
    return window;
}

// Closes a tool window from code. The placement is taken while the window still exists. The filter
// goes first and the window is deleted rather than closed, so eventFilter does not treat this as a
// close by the user.
void CMainFrameWnd::CloseToolWindow(QPointer<QWidget>& window, TWindowPlacement* placement)
{
    if (!window)
        return;
    if (placement)
        *placement = CaptureWindowPlacement(*window);
    window->removeEventFilter(this);
    delete window.data();
    window = nullptr;
}

void CMainFrameWnd::ShowObjectsManager(bool show)
{
    CWindowLayout& layout = m_app.GetWindowLayout();
    layout.objectsManagerVisible = show ? 1 : 0;
    // The window already is as asked: open for true, absent for false. The flag above is set in
    // either case.
    if (show == !m_objectsManager.isNull())
        return;
    if (!show) {
        CloseToolWindow(m_objectsManager, &layout.objectsManagerPlacement);
        return;
    }
    if (const auto& factory = GetFrameParts().objectsManager)
        m_objectsManager = MakeToolWindow(factory(*this), &layout.objectsManagerPlacement);
}

void CMainFrameWnd::ShowMonitorWindow(bool show)
{
    CWindowLayout& layout = m_app.GetWindowLayout();
    layout.monitorVisible = show ? 1 : 0;
    // Also clears the visible flag set above, so the monitor stays away at the next RestoreLayout.
    if (!show) {
        CloseToolWindow(m_monitor, &layout.monitorPlacement);
        return;
    }
    // Every run shows the monitor: it comes to the top without taking the keyboard.
    if (m_monitor) {
        m_monitor->show();
        m_monitor->raise();
        return;
    }
    const auto& factory = GetFrameParts().monitorWindow;
    QWidget* monitor = factory ? factory(*this) : nullptr;
    // Without a kept place it opens beside the views, off the toolbars the next Start is clicked on.
    if (monitor && layout.monitorPlacement.length == 0)
        PlaceBesideViews(*monitor);
    m_monitor = MakeToolWindow(monitor, &layout.monitorPlacement);
}

void CMainFrameWnd::PlaceBesideViews(QWidget& window) const
{
    const QScreen* shown = screen();
    // Without a screen or views there is nothing to place against, and the window stays where it
    // is.
    if (!shown || !m_client)
        return;
    // In screen coordinates, like frameGeometry, so the two rectangles can be compared.
    const QRect views(m_client->mapToGlobal(QPoint(0, 0)), m_client->size());
    // A window not shown yet has no frame: the window manager will give it one like the frame's.
    QSize size = window.frameGeometry().size();
    if (!window.isVisible())
        size += frameGeometry().size() - geometry().size();
    window.move(PlaceBesideWorkArea(frameGeometry(), views, size, shown->availableGeometry()).topLeft());
}

void CMainFrameWnd::ShowStlImportWindow(CObject* dataSet, bool stl)
{
    // One import window serves both formats. A later call gives it the new data set and shows it
    // again, even if the user had closed it, since closing only hides it.
    if (m_importWidget) {
        m_import->SetDataSet(dataSet);
        m_importWidget->showNormal();
    } else if (const auto& factory = GetFrameParts().stlImportWindow) {
        m_import = factory(*this, dataSet);
        // m_import and m_importWidget are two views of one object: the interface for calls, the
        // widget for its lifetime.
        m_importWidget = m_import ? MakeToolWindow(m_import->GetWidget(), &m_app.GetWindowLayout().importWindowPlacement)
                                  : nullptr;
    }
    if (m_importWidget)
        m_import->SetMode(stl ? IStlImportWindow::kModeStl : IStlImportWindow::kModeStep);
}

// Sees the events of the windows MakeToolWindow has set up. It acts on a close and then lets the
// event go on, so the window closes as usual.
bool CMainFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The user closed a tool window: it keeps its placement and its visible flag is cleared.
    if (event->type() == QEvent::Close) {
        CWindowLayout& layout = m_app.GetWindowLayout();
        // Run for each window in turn; only the one that is being closed gets past the first test.
        const auto closed = [&](QPointer<QWidget>& window, int32_t& visible, TWindowPlacement& placement) {
            if (watched != window.data())
                return;
            visible = 0;
            placement = CaptureWindowPlacement(*window);
            window->removeEventFilter(this);
            // Deleted later because the window is still handling its close event. The pointer is
            // cleared at once, so that showing it again makes a new window.
            window->deleteLater();
            window = nullptr;
        };
        closed(m_objectsManager, layout.objectsManagerVisible, layout.objectsManagerPlacement);
        closed(m_monitor, layout.monitorVisible, layout.monitorPlacement);
        // Only the placement is kept: the import window has no visible flag and is not deleted.
        if (watched == m_importWidget.data())
            layout.importWindowPlacement = CaptureWindowPlacement(*m_importWidget);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrameWnd::FocusControlBar()
{
    if (m_parametersPane && m_parametersPane->widget())
        m_parametersPane->widget()->setFocus(Qt::OtherFocusReason);
}

void CMainFrameWnd::ShowStatusPaneText(int pane, const QString& text)
{
    if (m_statusSubject)
        m_statusSubject->OnPaneWritten(pane);
    m_statusLine->ShowPaneText(pane, text);
}

void CMainFrameWnd::SetModelCheckResult(int32_t conflicts, int32_t warnings)
{
    m_statusLine->SetModelCheckResult(conflicts, warnings);
}

void CMainFrameWnd::PostSolverFinished(intptr_t runIndex, intptr_t elapsedMs)
{
    // Queued, so the call returns at once from whatever thread it is made, and the application
    // hears of the end in the frame's own thread. With the frame as context, Qt drops the call if
    // the frame is gone by then.
    QMetaObject::invokeMethod(
        this, [this, runIndex, elapsedMs] { m_app.OnSolverFinished(runIndex, elapsedMs); }, Qt::QueuedConnection);
}

// ---- Updates and idle ---------------------------------------------------------------------------

void CMainFrameWnd::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    CFernixDoc* doc = m_app.GetActiveDocument();
    if (m_statusSubject)
        m_statusSubject->OnDocUpdate(hintLow);
    // A replaced document without monitor data leaves the monitor nothing to show, so it is closed
    // and its flag cleared.
    if ((hintLow & kHintDocumentReplaced) && !m_secondWindow && (!doc || !doc->HasMonitorData()))
        ShowMonitorWindow(false);
    if ((hintLow & kHintViewState) && doc && !m_secondWindow) {
        // The view that has the focus is asked for commands first.
        auto* view = dynamic_cast<IPanelView*>(doc->GetViewState().GetActiveView());
        QWidget* widget = view ? view->GetWidget() : nullptr;
        auto* target = dynamic_cast<ICommandTarget*>(view);
        // A view in another frame leaves the slot as it is. No active view, or one that takes no
        // commands, empties it.
        if (!view || (widget && isAncestorOf(widget)))
            m_app.GetRouter().SetTarget(CCommandRouter::kSlotActiveView, target);
    }
    // The parts are plain widgets to the frame; those that listen to updates are found by the
    // cast, which also passes over null pointers.
    for (QWidget* part : {m_parametersBar, static_cast<QWidget*>(m_objectsManager.data())})
        if (auto* listener = dynamic_cast<IUpdateListener*>(part))
            listener->OnDocUpdate(sender, hintLow, hintHigh, object);
    if (m_client)
        m_client->OnDocUpdate(sender, hintLow, hintHigh, object);
}

void CMainFrameWnd::OnIdleUpdate()
{
    if (m_doc) {
        // "[*]" is where Qt shows the modified mark.
        const QString title = m_doc->GetTitle() + QStringLiteral("[*] - FernixDC");
        // The title is compared first, since this runs on each idle pass and should not set the
        // same title again and again.
        if (windowTitle() != title) {
            setWindowTitle(title);
            if (auto* follower = dynamic_cast<IFrameTitleFollower*>(m_monitor.data()))
                follower->UpdateTitle();
        }
        setWindowModified(m_doc->IsModified());
    }
    CCommandRouter& router = m_app.GetRouter();
    // The optimisation window belongs to the application but shares the idle pass. Null entries
    // and parts without IFrameIdleUi drop out at the cast.
    for (QObject* part : {static_cast<QObject*>(m_parametersBar), static_cast<QObject*>(m_objectsManager.data()),
                          static_cast<QObject*>(m_importWidget.data()), m_app.GetOptimisationWindow()})
        if (auto* ui = dynamic_cast<IFrameIdleUi*>(part))
            ui->UpdateCommandUi(router);
}

// ---- Window events -----------------------------------------------------------------------------

void CMainFrameWnd::closeEvent(QCloseEvent* event)
{
    // Comes before the question below, so the layout is stored even if the user then keeps the
    // program open.
    SaveLayout();
    // Closing a second frame tells the application but does not end the program.
    if (m_secondWindow) {
        QMainWindow::closeEvent(event);
        m_app.OnSecondWindowClosed(this);
        return;
    }
    if (m_closeQuery && !m_closeQuery()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with its main window: the tool windows without a parent (the monitor)
    // would otherwise keep it running. Hidden, not closed, they keep their flags for the layout.
    for (QWidget* window : {m_monitor.data(), m_objectsManager.data(), m_importWidget.data()})
        if (window)
            window->hide();
    QCoreApplication::exit(0);
}

void CMainFrameWnd::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Qt may resize the frame before its status line exists.
    if (m_statusLine)
        m_statusLine->UpdatePaneWidths();
    if (IPanelView* view = Get3DPanelView())
        view->GetWidget()->update();
}

void CMainFrameWnd::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    // The frame keeps no keyboard focus itself: it goes on to the panel views.
    if (m_client)
        m_client->setFocus(Qt::OtherFocusReason);
}

void CMainFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrameWnd::dropEvent(QDropEvent* event)
{
    // The framework opened the first file of a drop: one project at a time.
    for (const QUrl& url : event->mimeData()->urls()) {
        // Takes the first local file and stops; addresses that name no local file are passed over.
        if (url.isLocalFile() && m_dropHandler) {
            m_dropHandler(url.toLocalFile());
            break;
        }
    }
    event->acceptProposedAction();
}
