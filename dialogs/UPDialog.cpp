#include "dialogs/UPDialog.h"

#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/Prompt.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <mutex>
#include <system_error>

// The latest report of the worker not yet shown; one queued call shows whatever is there.
struct CUPDialog::TPending
{
    std::mutex mutex;
    QString text;
    int position = 0;
    bool hasText = false;
    bool hasPosition = false;
    std::atomic<bool> posted{false};
};

void CUPDialog::WorkerData::SetProgressText(const QString& text) const
{
    if (CUPDialog* dialog = m_dialog.load(); dialog && !ShouldTerminate())
        dialog->PostReport(&text, nullptr);
}

void CUPDialog::WorkerData::SetProgressPos(int percent) const
{
    if (CUPDialog* dialog = m_dialog.load(); dialog && !ShouldTerminate())
        dialog->PostReport(nullptr, &percent);
}

void CUPDialog::WorkerData::EnableCancel() const
{
    if (CUPDialog* dialog = m_dialog.load(); dialog && !ShouldTerminate())
        dialog->Post(kMsgEnableCancel, 0);
}

void CUPDialog::WorkerData::DisableCancel() const
{
    if (CUPDialog* dialog = m_dialog.load(); dialog && !ShouldTerminate())
        dialog->Post(kMsgDisableCancel, 0);
}

CUPDialog::CUPDialog(QWidget* parent, WorkerProc proc, void* userData, const QString& caption, bool cancelAllowed)
    : CDialogBase(0, parent), m_parent(parent), m_caption(caption.left(255)), m_cancelAllowed(cancelAllowed),
      m_pending(std::make_unique<TPending>())
{
    m_data.m_userData = userData;
    m_data.m_proc = std::move(proc);
    setModal(true);
}

CUPDialog::~CUPDialog()
{
    CleanUp();
}

void CUPDialog::BuildTemplate(CDlgBuilder& b)
{
    QLabel* status = b.Label(kStatusText, QStringLiteral("Static"));
    status->setAlignment(Qt::AlignCenter);
    status->setMinimumWidth(300);
    b.ProgressBar(kProgressBar);
    b.BeginRow();
    b.Stretch();
    b.Button(kCancelButton, QStringLiteral("&Cancel"));
    b.EndRow();
}

void CUPDialog::CleanUp()
{
    m_data.m_terminate = true;
    WaitForWorker();
    m_data.m_alive = false;
    m_data.m_terminate = false;
    m_data.m_dialog = nullptr;
    m_threadStarted = false;
    m_stopping = false;
}

void CUPDialog::WaitForWorker()
{
    if (!m_thread.joinable())
        return;
    // A worker that ignores the stop is waited for: it may still write the caller's data.
    CWaitCursor wait;
    m_thread.join();
}

int CUPDialog::DoModal()
{
    CleanUp();
    const int result = CDialogBase::DoModal();
    // The dialog may have closed on a stop while the worker still runs.
    WaitForWorker();
    m_data.m_dialog = nullptr;
    if (std::exchange(m_threadStarted, false))
        GetAppFacade().EndIdleSuspension();
    return result;
}

bool CUPDialog::OnInitDialog()
{
    Dispatch(m_cancelAllowed ? kMsgEnableCancel : kMsgDisableCancel, 0, 0);
    SetDlgItemText(kStatusText, QString());
    Dispatch(kMsgSetPos, 0, 0);
    setWindowTitle(m_caption);
    m_data.m_dialog = this;
    OnMessage(kMsgInitDialog, 0, 0, true);
    // Idle work (autosave) must not read the model while the worker changes it.
    GetAppFacade().BeginIdleSuspension();
    m_threadStarted = StartWorkerThread();
    if (!m_threadStarted) {
        GetAppFacade().EndIdleSuspension();
        Post(kMsgEnd, kResultNoThread); // ends the dialog as soon as its loop runs
    }
    return true;
}

bool CUPDialog::StartWorkerThread()
{
    try {
        m_thread = std::thread([this] { ThreadRoutine(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CUPDialog::ThreadRoutine()
{
    OnWorkerThreadStarting();
    m_data.m_alive = true;
    int result = kResultFailed;
    // A stop may come before this thread runs: either the dialog sees it alive and waits, or the
    // worker sees the stop here and never begins (both sides ordered, not relaxed).
    if (!m_data.m_terminate.load() && m_data.m_proc)
        result = m_data.m_proc(m_data) ? kResultSucceeded : kResultFailed;
    m_data.m_alive = false;
    if (!m_data.ShouldTerminate())
        Post(kMsgEnd, result);
}

void CUPDialog::Post(uint32_t message, intptr_t wParam)
{
    // The dialog as context: the call is dropped if the dialog goes first.
    QMetaObject::invokeMethod(this, [this, message, wParam] { Dispatch(message, wParam, 0); }, Qt::QueuedConnection);
}

void CUPDialog::PostReport(const QString* text, const int* position)
{
    {
        const std::lock_guard<std::mutex> lock(m_pending->mutex);
        if (text) {
            m_pending->text = *text;
            m_pending->hasText = true;
        }
        if (position) {
            m_pending->position = *position;
            m_pending->hasPosition = true;
        }
    }
    if (!m_pending->posted.exchange(true))
        QMetaObject::invokeMethod(this, [this] { ApplyReports(); }, Qt::QueuedConnection);
}

void CUPDialog::ApplyReports()
{
    ShowPendingReports();
    // The next reports wait for the next refresh: a worker reporting at every step must not keep
    // the interface thread busy repainting.
    QTimer::singleShot(kRefreshMs, this, [this] { OnRefreshDue(); });
}

void CUPDialog::ShowPendingReports()
{
    QString text;
    int position = 0;
    bool hasText = false;
    bool hasPosition = false;
    {
        const std::lock_guard<std::mutex> lock(m_pending->mutex);
        std::swap(text, m_pending->text);
        position = m_pending->position;
        hasText = std::exchange(m_pending->hasText, false);
        hasPosition = std::exchange(m_pending->hasPosition, false);
    }
    if (m_data.ShouldTerminate())
        return; // reports made before a stop, shown after it, would contradict its text
    if (hasText)
        Dispatch(kMsgSetText, 0, reinterpret_cast<intptr_t>(&text));
    if (hasPosition)
        Dispatch(kMsgSetPos, position, 0);
}

void CUPDialog::OnRefreshDue()
{
    m_pending->posted = false;
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> lock(m_pending->mutex);
        waiting = m_pending->hasText || m_pending->hasPosition;
    }
    // A report made while the flag was still set posted nothing: it is shown now.
    if (waiting && !m_pending->posted.exchange(true))
        ApplyReports();
}

void CUPDialog::Dispatch(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    bool handled = true;
    switch (message) {
    case kMsgDisableCancel:
    case kMsgEnableCancel: {
        // The close box and Escape follow the button: OnCancel asks it.
        EnableDlgItem(this, kCancelButton, message == kMsgEnableCancel && !m_stopping);
        break;
    }
    case kMsgEnd:
        if (!m_stopping) { // after a stop the result is the stop's
            ShowPendingReports(); // the worker's last words stay on show
            EndDialog(static_cast<int>(wParam));
        }
        break;
    case kMsgSetPos:
        if (auto* bar = GetDlgItemAs<QProgressBar>(kProgressBar))
            bar->setValue(static_cast<int>(wParam));
        break;
    case kMsgSetText:
        SetDlgItemText(kStatusText, *reinterpret_cast<const QString*>(lParam));
        break;
    case kMsgStop:
        BeginStop();
        break;
    default:
        handled = false;
        break;
    }
    OnMessage(message, wParam, lParam, handled);
}

intptr_t CUPDialog::OnMessage(uint32_t, intptr_t, intptr_t, bool)
{
    return 0;
}

void CUPDialog::OnCancel()
{
    // Cancel, Escape and the close box are one stop request; a disabled button asks nothing.
    if (!m_stopping && IsDlgItemEnabled(this, kCancelButton))
        Dispatch(kMsgStop, 0, 0);
}

void CUPDialog::BeginStop()
{
    if (m_stopping)
        return;
    m_data.m_terminate = true;
    m_stopping = true;
    SetDlgItemText(kStatusText, QStringLiteral("Termination Initiated.."));
    Dispatch(kMsgDisableCancel, 0, 0); // no second request
    ContinueStop(0);
}

void CUPDialog::ContinueStop(int round)
{
    // The grace delays run on timers, so the window still paints its texts meanwhile.
    if (round < 2 && m_data.m_alive.load()) {
        if (round == 1)
            SetDlgItemText(kStatusText, QStringLiteral("Termination Complete ..Shutting Down !!"));
        QTimer::singleShot(kGraceDelayMs, this, [this, round] { ContinueStop(round + 1); });
        return;
    }
    EndDialog(kResultStopped);
}
