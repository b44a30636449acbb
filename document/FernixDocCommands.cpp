// Saving the project from its commands.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "document/DocProperties.h"
#include "document/ProjectReportServices.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "model/services/UiOperations.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>

namespace {
TUiArgs DialogArgs(CFernixDoc* doc)
{
    TUiArgs args;
    args.doc = doc;
    return args;
}
} // namespace

// Tells whether a dialog command can run, without opening anything: it asks whether the dialog
// operation has a handler for the type of object that the matching command would pass.
bool CFernixDoc::CanRunDocumentDialog(uint32_t id) const
{
    switch (id) {
    case ID_FILE_PROPERTIES: {
        // A temporary stands in because m_docProperties does not exist until OnProjectProperties
        // first needs it.
        const CDocProperties probe;
        return CUiOperations::IsHandled(probe, EUiOperation::EditModal);
    }
    case ID_FILE_REPORT_FILE: {
        const CReportFileSettings probe;
        // These are the same preconditions OnReportFile checks, a registered writer and existing
        // report settings, plus a handler for the file choice.
        return TProjectReportWriterSlot::Get() && m_projectSettings && m_projectSettings->GetReportFileSettings() &&
               CUiOperations::IsHandled(probe, EUiOperation::ChooseFile);
    }
    case ID_INTERNAL_SETTINGS:
        return m_solverSettings && CUiOperations::IsHandled(*m_solverSettings, EUiOperation::EditInternal);
    default: return false;
    }
}

void CFernixDoc::OnInternalSettings()
{
    if (m_solverSettings)
        CUiOperations::Invoke(*m_solverSettings, EUiOperation::EditInternal, DialogArgs(this));
}

void CFernixDoc::OnProjectProperties()
{
    // Created at the first call and kept, so later calls edit the same object.
    if (!m_docProperties)
        m_docProperties = std::make_unique<CDocProperties>(this);
    // Code 1 means the user accepted; any other result leaves the modified flag alone.
    if (CUiOperations::Invoke(*m_docProperties, EUiOperation::EditModal, DialogArgs(this)).code == 1)
        SetModifiedFlag(true);
}

void CFernixDoc::OnReportFile()
{
    IProjectReportWriter* writer = TProjectReportWriterSlot::Get();
    const CReportFileSettings* settings = m_projectSettings ? m_projectSettings->GetReportFileSettings() : nullptr;
    if (!writer || !settings)
        return;
    // The dialog fills a copy: the project's own report settings stay as they are.
    CReportFileSettings choice(this);
    // The dialog starts from the project's current report path and format, and only the copy takes
    // the user's answer.
    choice.SetName(settings->GetFullPath());
    choice.m_nFormat = settings->m_nFormat;
    if (CUiOperations::Invoke(choice, EUiOperation::ChooseFile, DialogArgs(this)).code != 1)
        return;
    // A dismissed dialog has already returned quietly, so the message appears only when the writer
    // itself fails.
    if (!writer->WriteProjectReport(*this, choice.GetName(), choice.m_nFormat))
        AfxMessageBox(IDP_CANNOT_WRITE_REPORT);
}

bool CFernixDoc::OnFileSave()
{
    // A new project (its default path has no folder of its own yet), or one whose file became
    // read-only, is saved under a name the user gives: never silently over another "Untitled".
    const QFileInfo file(GetPathName());
    // A path whose file has since been deleted still goes straight to DoSave: the writable test
    // applies only to a file that exists.
    if (GetFolder().isEmpty() || GetPathName().isEmpty() || (file.exists() && !file.isWritable()))
        return OnFileSaveAs();
    return DoSave(GetPathName());
}

bool CFernixDoc::OnFileSaveAs()
{
    // Without a folder the proposal is the title plus the installation's document extension;
    // otherwise it is the present full path.
    const QString proposed =
        GetFolder().isEmpty() ? GetTitle() + m_services.Installation().GetDocExtension() : GetPathName();
    const QString path = m_services.Windows().PromptSaveFileName(LoadString(IDS_FILTER_SAVE_PROJECT), proposed);
    // An empty path means no name was chosen. The result is then false, and OnFileSave passes it
    // on, so a caller can tell that nothing was saved.
    return !path.isEmpty() && DoSave(path);
}
