/*
 * Runs a worker under a modal progress dialog and returns what the dialog's DoModal answers. The
 * worker sees only a sink, which passes its texts, positions and cancel requests on to the
 * dialog's record.
 */
#include "dialogs/ProgressDialogRunner.h"

#include "dialogs/UPDialog.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/WindowHost.h"

namespace {

// The worker's record as the model side's sink.
class CWorkerSink final : public IProgressSink
{
public:
    // Keeps a reference, so the record must outlive the sink.
    explicit CWorkerSink(const CUPDialog::WorkerData& data) : m_data(data) {}
    void SetText(const QString& text) override { m_data.SetProgressText(text); }
    void SetPosition(int percent) override { m_data.SetProgressPos(percent); }
    bool IsCancelled() const override { return m_data.ShouldTerminate(); }
    void EnableCancel() override { m_data.EnableCancel(); }
    void DisableCancel() override { m_data.DisableCancel(); }

private:
    const CUPDialog::WorkerData& m_data;
};

} // namespace

int CProgressDialogRunner::Run(const QString& caption, bool cancelAllowed, const Worker& worker)
{
    // The lambda holds the worker by reference, and the sink lives for one call only, so a worker
    // must not keep it.
    CUPDialog dialog(
        GetWindowHost().GetMainFrame(),
        [&worker](const CUPDialog::WorkerData& data) {
            CWorkerSink sink(data);
            return worker(sink);
        },
        nullptr, caption, cancelAllowed);
    return dialog.DoModal();
}
