/*
 * Maps a run-time class together with an operation to a handler, and sends a model object's
 * request to the closest class that has one. Registration fills the table, Invoke searches it,
 * supplies a default parent window and marks the result, and the restorer copies the table and
 * puts it back. The message boxes at the end work on their own and do not touch the table.
 */
#include "model/services/UiOperations.h"

#include "foundation/AppFacade.h"
#include "platform/RuntimeClass.h"

#include <map>
#include <utility>

namespace {

using Key = std::pair<const CRuntimeClass*, EUiOperation>;

std::map<Key, TUiHandler>& Handlers()
{
    // Created on first use, so a registration made during another file's static initialisation
    // finds a constructed table.
    static std::map<Key, TUiHandler> handlers;
    return handlers;
}

std::function<QWidget*()>& DialogOwner()
{
    static std::function<QWidget*()> owner;
    return owner;
}

// The pointer leads into the table and is good only until that entry is replaced or erased.
const TUiHandler* Find(const CObject& target, EUiOperation op)
{
    const auto& handlers = Handlers();
    // A nearer class with handlers for other operations does not stop the walk; only a match of
    // class and operation does.
    for (const CRuntimeClass* cls = target.GetRuntimeClass(); cls; cls = cls->m_pBaseClass) {
        const auto it = handlers.find({cls, op});
        if (it != handlers.end())
            return &it->second;
    }
    return nullptr;
}

} // namespace

void CUiOperations::Register(const CRuntimeClass* cls, EUiOperation op, TUiHandler handler)
{
    if (!cls)
        return;
    if (handler)
        Handlers()[{cls, op}] = std::move(handler);
    else
        Handlers().erase({cls, op});
}

TUiResult CUiOperations::Invoke(CObject& target, EUiOperation op, const TUiArgs& args)
{
    const TUiHandler* handler = Find(target, op);
    if (!handler)
        return {};
    // A copy, so a handler that re-registers itself does not run from a destroyed function.
    const TUiHandler call = *handler;
    TUiArgs owned = args;
    // The owner is tested before the call, because calling an empty std::function throws.
    if (!owned.parent && DialogOwner())
        owned.parent = DialogOwner()();
    TUiResult result = call(target, owned);
    // Set after the handler returns, so a cancelled dialog (code 0) still differs from a missing
    // handler.
    result.handled = true;
    return result;
}

bool CUiOperations::IsHandled(const CObject& target, EUiOperation op)
{
    return Find(target, op) != nullptr;
}

void CUiOperations::Clear()
{
    // The dialog owner stays installed; only the handlers go.
    Handlers().clear();
}

void CUiOperations::SetDialogOwner(std::function<QWidget*()> owner)
{
    DialogOwner() = std::move(owner);
}

struct CUiOperationsRestorer::TSaved
{
    std::map<Key, TUiHandler> handlers;
};

// Copied rather than moved, so the current handlers keep working while the restorer lives.
CUiOperationsRestorer::CUiOperationsRestorer() : m_saved(std::make_unique<TSaved>(TSaved{Handlers()})) {}

CUiOperationsRestorer::~CUiOperationsRestorer()
{
    Handlers() = std::move(m_saved->handlers);
}

bool ShowResWarning(QWidget*, uint32_t stringId)
{
    AfxMessageBox(stringId, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool AskYesNo(QWidget*, uint32_t stringId)
{
    // Only IDYES counts as consent; any other result reads as no.
    return AfxMessageBox(stringId, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool AskOkCancel(QWidget*, uint32_t stringId)
{
    return AfxMessageBox(stringId, MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void ShowResError(QWidget*, uint32_t stringId)
{
    AfxMessageBox(stringId, MB_OK | MB_ICONERROR);
}
