/*
 * Registers two entry points at start-up: a modal editor for CSolverSettings objects and a factory
 * for the frame's monitor window. Both are lambdas, so no dialog or window is built until one is
 * called.
 */
#include "solver/ui/SolverUi.h"

#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/FontLookupTable.h"
#include "model/services/UiOperations.h"
#include "platform/Prompt.h"
#include "solver/ui/MonitorWnd.h"
#include "solver/ui/SolverSettingsDlg.h"
#include "views/FrameParts.h"

void RegisterSolverUi()
{
    CUiOperations::Register(RUNTIME_CLASS(CSolverSettings), EUiOperation::EditModal,
                            [](CObject&, const TUiArgs& args) {
                                auto* doc = dynamic_cast<CFernixDoc*>(args.doc);
                                // Without a CFernixDoc there is nothing to edit, and a default
                                // result goes back; otherwise the second value is 1 for OK and 0
                                // for any other ending.
                                if (!doc)
                                    return TUiResult{};
                                CSolverSettingsDlg sheet(*doc, args.parent);
                                return TUiResult{true, sheet.DoModal() == IDOK ? 1 : 0};
                            });
    // The frame's convergence monitor: the frame's tool window, labelled with the application's fonts.
    TFrameParts& parts = GetFrameParts();
    // A factory that is already set stays in place.
    if (!parts.monitorWindow)
        parts.monitorWindow = [](QWidget& frame) -> QWidget* {
            return new CMonitorWnd(dynamic_cast<const IFontLookupTable*>(&GetAppFacade()), &frame);
        };
}
