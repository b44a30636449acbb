/*
 * Puts the one progress runner into its service slot, then registers the kind dialogs and the
 * global settings sheet.
 */
#include "dialogs/UiClasses.h"

#include "dialogs/ProgressDialogRunner.h"
#include "dialogs/kinds/KindDialogs.h"
#include "dialogs/settings/GlobalSettingsDlg.h"
#include "model/services/ServiceSlot.h"

void RegisterUiClasses()
{
    static CProgressDialogRunner progressRunner;
    TServiceSlot<IProgressRunner>::Set(&progressRunner);
    RegisterKindDialogs();
    RegisterGlobalSettingsSheet();
}
