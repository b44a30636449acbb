/*
 * Registers two services that other parts reach indirectly: an operation that brings a given
 * window to the front, and a picker that lets the linear-function dialog choose a monitor probe.
 * The picker object only forwards to PickMonitorProbe, so the linear-function dialog does not
 * depend on the probe collection dialog itself.
 */
#include "app/DocumentToolWindows.h"

#include "dialogs/LinearFuncDlg.h"
#include "dialogs/PropertySheet.h"
#include "document/FernixDoc.h"
#include "model/services/UiOperations.h"
#include "platform/Prompt.h"
#include "solver/ui/MonitorDialogs.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace {

class CMonitorProbePicker final : public IProbePicker
{
public:
    bool PickProbe(QWidget* parent, QString& path) override { return PickMonitorProbe(parent, path); }
};

// SetProbePicker is given this object's address, so it has static lifetime rather than being a
// local of the registration function.
CMonitorProbePicker g_probePicker;

} // namespace

bool PickMonitorProbe(QWidget* parent, QString& path)
{
    CProbeCollectDlg dialog(CDocFacade::GetActive(), parent);
    // An OK without a chosen probe counts as a cancel, and path is then left unchanged.
    if (dialog.DoModal() != IDOK || dialog.GetChosenText().isEmpty())
        return false;
    path = dialog.GetChosenText();
    return true;
}

void RegisterDocumentToolWindows()
{
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::ActivateWindow,
                            [](CObject&, const TUiArgs& args) {
                                // A null object or one that is not a widget gives the value 0.
                                auto* window = qobject_cast<QWidget*>(args.window);
                                if (!window)
                                    return TUiResult{true, 0};
                                // A sheet shows the page asked for (its tab index).
                                if (auto* sheet = dynamic_cast<CPropertySheet*>(window); sheet && args.page >= 0)
                                    if (QTabWidget* tabs = sheet->GetTabWidget(); tabs && args.page < tabs->count())
                                        tabs->setCurrentIndex(args.page);
                                // The page is switched before the window is shown. A negative page
                                // keeps the current tab, and one past the end is ignored: with
                                // three tabs, page 3 changes nothing.
                                window->show();
                                window->raise();
                                window->activateWindow();
                                return TUiResult{true, 1};
                            });
    SetProbePicker(&g_probePicker);
}
