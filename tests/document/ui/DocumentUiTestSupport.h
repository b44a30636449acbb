// The fixture of the document dialog tests: the editing fixture's project and prompt, dialogs run
// from scripts, lengths shown in millimetres.
#pragma once

#include "dialogs/DialogTestSupport.h"
#include "document/EditingTestSupport.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"

namespace fxtest {

class DocUiTest : public EditingTest
{
protected:
    DocUiTest()
    {
        app.GetUnitsTable()->LoadDefaults();
        SelectUnit(CUnitsTable::qLength, "mm");
    }

    // A field's value as the dialog reads it (display unit).
    static double Field(CDialogBase& dialog, int id)
    {
        double value = -12345.0;
        EXPECT_TRUE(ParseNumber(dialog.GetDlgItemText(id), &value)) << id << ": " << dialog.GetDlgItemText(id).toStdString();
        return value;
    }

    CScriptedModalRunner runner;
};

} // namespace fxtest
