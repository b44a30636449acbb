/*
 * Runs a worker through the installed runner or, without one, directly on the calling thread with
 * a sink that discards reports. In the direct case the result is only succeeded or failed, and an
 * exception from the worker reaches the caller.
 */
#include "model/services/ProgressServices.h"

#include "model/services/ServiceSlot.h"

namespace {

// The worker's sink when no dialog is installed.
class CSilentProgress final : public IProgressSink
{
public:
    void SetText(const QString&) override {}
    void SetPosition(int) override {}
    bool IsCancelled() const override { return false; }
    void EnableCancel() override {}
    void DisableCancel() override {}
};

} // namespace

int RunWithProgress(const QString& caption, bool cancelAllowed, const IProgressRunner::Worker& worker)
{
    if (IProgressRunner* runner = TServiceSlot<IProgressRunner>::Get())
        return runner->Run(caption, cancelAllowed, worker);
    CSilentProgress silent;
    return worker(silent) ? kProgressSucceeded : kProgressFailed;
}
