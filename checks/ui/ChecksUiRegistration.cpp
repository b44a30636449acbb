/*
 * Registers how a CFernixDoc opens its Model Check window, so that callers can ask for
 * CreateModelCheckWnd without naming the dialog class.
 */
#include "checks/ui/ChecksUiRegistration.h"

#include "checks/ui/ModelErrorsDlg.h"
#include "document/FernixDoc.h"
#include "model/services/UiOperations.h"

void RegisterChecksUi()
{
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateModelCheckWnd,
                            [](CObject& target, const TUiArgs& args) {
                                auto* doc = dynamic_cast<CFernixDoc*>(&target);
                                if (!doc)
                                    return TUiResult{};
                                auto* dialog = new CModelErrorsDlg(*doc, args.parent);
                                // The result hands the raw pointer to the caller, so closing the
                                // window must not make Qt delete the dialog behind it.
                                dialog->setAttribute(Qt::WA_DeleteOnClose, false);
                                if (!dialog->CreateModeless()) {
                                    delete dialog;
                                    return TUiResult{true, 0, -1, nullptr};
                                }
                                return TUiResult{true, 1, -1, dialog};
                            });
}
