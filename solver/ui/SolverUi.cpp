#include "solver/ui/SolverUi.h"

#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "model/services/UiOperations.h"
#include "platform/Prompt.h"
#include "solver/ui/SolverSettingsDlg.h"

void RegisterSolverUi()
{
    CUiOperations::Register(RUNTIME_CLASS(CSolverSettings), EUiOperation::EditModal,
                            [](CObject&, const TUiArgs& args) {
                                auto* doc = dynamic_cast<CFernixDoc*>(args.doc);
                                if (!doc)
                                    return TUiResult{};
                                CSolverSettingsDlg sheet(*doc, args.parent);
                                return TUiResult{true, sheet.DoModal() == IDOK ? 1 : 0};
                            });
}
