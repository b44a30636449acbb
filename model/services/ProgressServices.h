// Long work behind the progress dialog, as the model side sees it: the worker reports through a
// sink and polls it for a stop; the user interface installs the runner that shows the dialog
// (TServiceSlot<IProgressRunner>). Without a runner the work runs at once and is never stopped.
#pragma once

#include <QtCore/QString>

#include <functional>

// The progress dialog as the worker sees it. Every call may come from the worker's thread; after a
// stop request the reports are ignored.
class IProgressSink
{
public:
    virtual void SetText(const QString& text) = 0;
    // 0 to 100.
    virtual void SetPosition(int percent) = 0;
    // The user asked to stop: long loops poll this and return early.
    virtual bool IsCancelled() const = 0;
    // The Cancel button and the close box, for work that may be stopped only in some phases.
    virtual void EnableCancel() = 0;
    virtual void DisableCancel() = 0;

protected:
    virtual ~IProgressSink() = default;
};

// The answers of IProgressRunner::Run.
inline constexpr int kProgressSucceeded = 1;       // the worker answered true
inline constexpr int kProgressFailed = 2;          // the worker answered false
inline constexpr int kProgressStopped = 0x10002;   // the user stopped it: abandon the operation
inline constexpr int kProgressNotStarted = 3;      // the worker's thread could not be started

// True when the result says the user stopped the work (the high word is 1).
inline bool IsProgressStopped(int result)
{
    return (result >> 16) == 1;
}

// Runs a worker behind a modal progress dialog (owner: the main window) and returns when the
// worker has ended, with one of the answers above.
class IProgressRunner
{
public:
    using Worker = std::function<bool(IProgressSink&)>;
    virtual int Run(const QString& caption, bool cancelAllowed, const Worker& worker) = 0;

protected:
    virtual ~IProgressRunner() = default;
};

// Through the installed runner, or at once on this thread with a sink that never stops.
int RunWithProgress(const QString& caption, bool cancelAllowed, const IProgressRunner::Worker& worker);
