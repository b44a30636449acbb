// The model check that the document runs before grid mode and before a solver run.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "foundation/ModelServices.h"
#include "foundation/UserQuestions.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The Model Check window belongs to the user interface: the main window opens it, or brings it
// to the front, when it runs the command.
void OpenModelCheckWindow(IWindowActions& windows)
{
    windows.PostMainWindowCommand(ID_ROOM_MODEL_CHECK);
}

void ReportConflicts(IWindowActions& windows)
{
    AskUser(LoadString(IDP_MODEL_HAS_CONFLICTS), MB_OK, IDP_MODEL_HAS_CONFLICTS);
    OpenModelCheckWindow(windows);
}

} // namespace

bool CFernixDoc::HasConflicts(bool silent)
{
    GetModelData().RunChecks();
    const bool conflicts = HasFoundConflicts();
    if (conflicts && !silent)
        ReportConflicts(m_services.Windows());
    return conflicts;
}

bool CFernixDoc::HasFoundConflicts() const
{
    return m_packageModelData->CountErrors(kModelErrorConflicts) > 0;
}

bool CFernixDoc::CheckModelBeforeSolve(bool silent)
{
    // A design study runs its cases unattended: warnings never stop them.
    const bool studyRunning = m_services.RunState().IsOptimizationRunning();
    IPreprocModelData& data = GetModelData();
    if (silent && !data.IsZonalGridCompatible()) {
        m_solveCheckResult = kSolveCheckZonalRadiation;
        return false;
    }
    data.CheckModel();
    if (data.CountErrors(kModelErrorCloseSpacedLines) > 0)
        data.AutoFixCloseSpacedLines();
    if (data.CountErrors(kModelErrorConflicts) > 0) {
        if (!silent)
            ReportConflicts(m_services.Windows());
        m_solveCheckResult = kSolveCheckConflicts;
        return false;
    }
    if (data.CountAskingWarnings() > 0 && !studyRunning) {
        if (silent) {
            m_solveCheckResult = kSolveCheckWarnings;
            return false;
        }
        if (AskUser(LoadString(IDP_MODEL_HAS_WARNINGS), MB_YESNO, IDP_MODEL_HAS_WARNINGS) == IDYES) {
            OpenModelCheckWindow(m_services.Windows());
            return false;
        }
    }
    return true;
}

bool CFernixDoc::GetSolveFailureText(QString& text) const
{
    static constexpr uint32_t kTexts[] = {963, 964, 965, 966, 989};
    if (m_solveCheckResult == kSolveCheckGridIncomplete) {
        const QString error = m_gridPipeline->GetGenerationError();
        if (error.isEmpty())
            return false;
        text = error;
        return true;
    }
    if (m_solveCheckResult < 1 || m_solveCheckResult > 5)
        return false;
    text = LoadString(kTexts[m_solveCheckResult - 1]);
    return true;
}
