// CUPDialog runs one long operation on a worker thread while a small modal dialog shows a status
// text, a progress bar and, when allowed, a Cancel button. The worker reports through the record
// it is handed and polls it for a stop; it never touches the dialog. Its reports reach the dialog
// as queued calls, coalesced to the latest text and position at most every 40 ms, and are dropped
// after a stop.
// DoModal returns only once the worker has ended, so nothing touches the caller's data after.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CUPDialog : public CDialogBase
{
public:
    // The dialog's results (besides -1 when the dialog itself could not be made).
    static constexpr int kResultSucceeded = 1;    // the worker answered true
    static constexpr int kResultFailed = 2;       // the worker answered false
    static constexpr int kResultStopped = 0x10002; // the user stopped it (high word 1)
    static constexpr int kResultNoThread = 3;     // the worker's thread could not be started

    static constexpr int kStatusText = 1026;
    static constexpr int kProgressBar = 1018;
    static constexpr int kCancelButton = 2;
    static constexpr unsigned kGraceDelayMs = 500;
    // Reports are shown at most this often.
    static constexpr int kRefreshMs = 40;

    // The private messages of the dialog.
    static constexpr uint32_t kMsgDisableCancel = 2258;
    static constexpr uint32_t kMsgEnableCancel = 2259;
    static constexpr uint32_t kMsgEnd = 2260;
    static constexpr uint32_t kMsgSetPos = 2261;
    static constexpr uint32_t kMsgSetText = 2262;
    static constexpr uint32_t kMsgStop = 2263;
    static constexpr uint32_t kMsgInitDialog = 0x110;

    class WorkerData;
    // The worker routine: true for success. It runs on the worker thread.
    using WorkerProc = std::function<bool(const WorkerData&)>;

    // What the worker is handed: its reports go to the dialog (each a no-op once the dialog is gone
    // or a stop was asked for) and it polls ShouldTerminate in its long loops.
    class WorkerData
    {
    public:
        void SetProgressText(const QString& text) const;
        void SetProgressPos(int percent) const; // 0 to 100
        void EnableCancel() const;
        void DisableCancel() const;
        bool ShouldTerminate() const { return m_terminate.load(std::memory_order_relaxed); }
        void* GetUserData() const { return m_userData; }

    private:
        friend class CUPDialog;
        std::atomic<CUPDialog*> m_dialog{nullptr};
        void* m_userData = nullptr;
        std::atomic<bool> m_alive{false};
        std::atomic<bool> m_terminate{false};
        WorkerProc m_proc;
    };

    // The caption keeps at most 255 characters.
    CUPDialog(QWidget* parent, WorkerProc proc, void* userData, const QString& caption, bool cancelAllowed);
    ~CUPDialog() override;

    // Shows the dialog and runs the worker; one of the results above. A second run on the same
    // object starts afresh.
    int DoModal() override;

    bool OnInitDialog() override;
    // Cancel and the close box ask the worker to stop.
    void OnCancel() override;

    // Called for the dialog's own messages (the private ones and the initialisation) after their
    // built-in handling; handled tells whether that handled it. The base answers 0.
    virtual intptr_t OnMessage(uint32_t message, intptr_t wParam, intptr_t lParam, bool handled);

    const QString& GetCaption() const { return m_caption; }
    bool IsCancelAllowed() const { return m_cancelAllowed; }
    bool IsWorkerAlive() const { return m_data.m_alive.load(); }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    // Starts the worker's thread; false when it cannot be had.
    virtual bool StartWorkerThread();
    // Runs first on the worker thread, before it looks for a stop; the base does nothing.
    virtual void OnWorkerThreadStarting() {}

private:
    struct TPending;
    void Dispatch(uint32_t message, intptr_t wParam, intptr_t lParam);
    void Post(uint32_t message, intptr_t wParam);
    void PostReport(const QString* text, const int* position);
    void ApplyReports();
    void ShowPendingReports();
    void OnRefreshDue();
    void BeginStop();
    void ContinueStop(int round);
    void ThreadRoutine();
    void CleanUp();
    void WaitForWorker();

    QWidget* m_parent;
    QString m_caption;
    bool m_cancelAllowed;
    bool m_threadStarted = false;
    bool m_stopping = false;
    std::thread m_thread;
    WorkerData m_data;
    std::unique_ptr<TPending> m_pending;
};
