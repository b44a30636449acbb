/*
 * Registers a handler that opens the command parameters dialog modally over a document and reports
 * whether the session changed anything.
 */
#include "studies/ui/StudiesUiRegistration.h"

#include "document/FernixDoc.h"
#include "model/services/UiOperations.h"
#include "studies/ui/CmdParametersDlg.h"

void RegisterStudiesUi()
{
    // Code 1 when the session changed the library: the document then keeps it as one step.
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::EditOptimizationParameters,
                            [](CObject& target, const TUiArgs& args) {
                                // A target of another class gets a default TUiResult and no dialog
                                // is opened.
                                auto* doc = dynamic_cast<CFernixDoc*>(&target);
                                if (!doc)
                                    return TUiResult{};
                                CCmdParametersDlg dialog(nullptr, *doc, false, args.parent, -1);
                                dialog.DoModal();
                                // HasChanged is read after DoModal has returned, while the dialog
                                // object still exists.
                                return TUiResult{true, dialog.HasChanged() ? 1 : 0};
                            });
}
