// The fixture of the data-centre equipment dialogs: the parametric dialogs' document with the
// room set as a case needs, and a DC library manager of one user library whose item the
// library dialog picks by a script.
#pragma once

#include "../../parametric/ui/ParametricDialogTestSupport.h"

#include "datacentre/DCManager.h"
#include "document/NamePromptDouble.h"

class CCoolMdl;
class CDCLib;

namespace fxtest {

class DcDialogTest : public ParametricDialogTest
{
protected:
    DcDialogTest();

    // The document's room: a raised floor and a drop ceiling or not (no room rebuild).
    void SetRoom(bool raisedFloor, bool dropCeiling);
    // An item at the top of the user library "User" (which takes it).
    void AddLibraryItem(CCoolMdl* item);
    // The next modal dialog is the library's: the item of that name chosen, then Select.
    void QueueLibraryPick(const QString& name);
    // The user's pick of the quantity's unit of that name while the dialog is open, as the
    // units bar makes it: the dialog reads its fields first and shows them again after; false,
    // no unit changed, when the dialog refuses what was typed.
    static bool ChangeUnit(CPropDlgBase& dialog, int quantity, const char* unitName);

    CNamePromptDouble names;
    CDCManager manager;

private:
    CDCLib* m_pUser = nullptr;
    TServiceScope<INameConflictPrompt> m_namesScope;
    TServiceScope<CDCManager> m_managerScope;
};

} // namespace fxtest
