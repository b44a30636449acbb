/*
 * Runs a model change as a single document edit and reports a failure to the user. WriteAsOneEdit
 * opens a scope with a snapshot, calls the writer, then either notifies and commits or rolls back.
 * The message gives the reason and says whether the model was restored.
 */
#include "dialogs/DocEditWrite.h"

#include "dialogs/PropDlgBase.h"
#include "document/DocEditScope.h"
#include "foundation/AppFacade.h"
#include "platform/Exceptions.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <exception>

QString WriteFailureReason(const std::exception& e)
{
    // A framework exception supplies its own message; other exceptions have only what(), read in
    // the local 8-bit encoding.
    if (const auto* framework = dynamic_cast<const CException*>(&e))
        return framework->GetErrorMessage();
    return QString::fromLocal8Bit(e.what());
}

void ShowModelWriteError(const QString& reason, bool restored)
{
    QString text = LoadString(IDP_PROPS_WRITE_FAILED);
    text.replace(QLatin1String("%s"), reason);
    text += QLatin1Char('\n') +
            LoadString(restored ? IDP_PROPS_MODEL_RESTORED : IDP_PROPS_MODEL_NOT_RESTORED);
    AfxMessageBox(text, MB_OK | MB_ICONERROR, IDP_PROPS_WRITE_FAILED);
}

bool WriteAsOneEdit(CFernixDoc& doc, const std::function<void()>& write, uint32_t hints)
{
    QString failure;
    bool written = false; // whether the failing write had begun to change the model
    try {
        CDocEditScope scope(doc, 0, EEditRollback::kSnapshot);
        try {
            written = true;
            write();
        } catch (const std::exception& e) {
            failure = WriteFailureReason(e);
            // If the rollback itself throws, written stays true and the outer handler keeps the
            // first reason, so the user is told that the model was not restored.
            scope.Rollback();
            written = false;
        }
        if (failure.isEmpty()) {
            if (hints)
                scope.Notify(hints);
            scope.CommitIfChanged();
            return true;
        }
    } catch (const std::exception& e) {
        // The snapshot could not be taken, or not put back.
        if (failure.isEmpty())
            failure = WriteFailureReason(e);
    }
    ShowModelWriteError(failure, !written);
    return false;
}
