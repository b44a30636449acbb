/*
 * Keeps the process's current window host and tells the model's operations whose main window owns
 * their dialogs.
 */
#include "foundation/ui/WindowHost.h"

#include "model/services/UiOperations.h"

namespace {

IWindowHost* g_host = nullptr;

} // namespace

IWindowHost& GetWindowHost()
{
    if (g_host)
        return *g_host;
    static CHeadlessWindowHost headless;
    return headless;
}

IWindowHost* SetWindowHost(IWindowHost* host)
{
    IWindowHost* previous = g_host;
    g_host = host;
    // The main window is asked for at each use, so the host must outlive its installation.
    if (host)
        CUiOperations::SetDialogOwner([host] { return host->GetMainFrame(); });
    else
        CUiOperations::SetDialogOwner({});
    return previous;
}
