#include "dialogs/UiClasses.h"

#include "dialogs/ProgressDialogRunner.h"
#include "model/services/ServiceSlot.h"

void RegisterUiClasses()
{
    static CProgressDialogRunner progressRunner;
    TServiceSlot<IProgressRunner>::Set(&progressRunner);
}
