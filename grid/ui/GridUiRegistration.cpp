/*
 * Puts a sheet runner into a global slot so that grid code can open the dialog through the
 * IGridSettingsSheet interface.
 */
#include "foundation/ui/WindowHost.h"
#include "grid/ui/GridUiRegistration.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "platform/Prompt.h"
#include "grid/GridUi.h"
#include "grid/ui/GridSettingsDlg.h"

namespace {

class CGridSettingsSheet final : public IGridSettingsSheet
{
public:
    TResult RunGridSettings(CGridUi& ui, CGridGenSettings& settings, bool gridMode, double modelExtent,
                            double zoneExtent) override
    {
        CGridSettingsDlg sheet(ui, ui.GetDocument(), settings, gridMode, modelExtent, GetWindowHost().GetMainFrame(),
                               zoneExtent);
        const bool ok = sheet.DoModal() == IDOK;
        // The second flag is set only when a sheet closed without OK still has a Reset pending.
        return {ok, !ok && sheet.IsResetPending()};
    }
};

CGridSettingsSheet g_sheet;

} // namespace

void RegisterGridUi()
{
    TGridSettingsSheetSlot::Set(&g_sheet);
}
