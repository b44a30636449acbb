// The document's own commands: saving and the undo history.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "foundation/AppFacade.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>

namespace {
constexpr uint32_t kCmdFileSaveAs = 57604;
constexpr uint32_t kStrSaveFilter = 1438;
} // namespace

bool CFernixDoc::OnCommand(uint32_t id)
{
    switch (id) {
    case kCmdFileSave: OnFileSave(); return true;
    case kCmdFileSaveAs: OnFileSaveAs(); return true;
    case kCmdEditUndo: OnEditUndo(); return true;
    case kCmdEditRedo: OnEditRedo(); return true;
    default: return false;
    }
}

bool CFernixDoc::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    switch (id) {
    case kCmdFileSave: state = {CanSave(), false}; return true;
    case kCmdFileSaveAs: state = {CanSaveAs(), false}; return true;
    case kCmdEditUndo: state = {CanUndo(), false}; return true;
    case kCmdEditRedo: state = {CanRedo(), false}; return true;
    default: return false;
    }
}

bool CFernixDoc::OnFileSave()
{
    // A new project (its default path has no folder of its own yet), or one whose file became
    // read-only, is saved under a name the user gives: never silently over another "Untitled".
    const QFileInfo file(GetPathName());
    if (GetFolder().isEmpty() || GetPathName().isEmpty() || (file.exists() && !file.isWritable()))
        return OnFileSaveAs();
    return DoSave(GetPathName());
}

bool CFernixDoc::OnFileSaveAs()
{
    const QString proposed = GetFolder().isEmpty() ? GetTitle() + GetAppFacade().GetDocExtension() : GetPathName();
    const QString path = GetAppFacade().PromptSaveFileName(LoadString(kStrSaveFilter), proposed);
    return !path.isEmpty() && DoSave(path);
}
