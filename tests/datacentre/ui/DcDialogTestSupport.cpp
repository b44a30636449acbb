/*
 * Gives the data-centre dialog tests their shared steps on top of the parametric fixture. The
 * constructor makes sure the document has room settings, which SetRoom then edits in place without
 * a rebuild. A pick from the library is queued as a script and runs when the dialog opens, so it
 * has to be queued before the click that opens it.
 */
#include "DcDialogTestSupport.h"

#include "datacentre/CoolMdl.h"
#include "datacentre/DCLib.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/ui/DCLibDlg.h"
#include "dialogs/PropDlgBase.h"
#include "platform/StringIds.h"

#include <QtWidgets/QTreeWidgetItemIterator>

namespace fxtest {

DcDialogTest::DcDialogTest() : m_namesScope(&names), m_managerScope(&manager)
{
    if (!doc.GetRoomSettings())
        doc.SetRoomSettings(new CRoomSettings(&doc));
}

void DcDialogTest::SetRoom(bool raisedFloor, bool dropCeiling)
{
    auto* room = dynamic_cast<CRoomSettings*>(doc.GetRoomSettings());
    ASSERT_NE(room, nullptr);
    room->HasRaisedFloor = raisedFloor ? 1 : 0;
    room->RaisedFloorHeight = raisedFloor ? 0.3048 : 0.0;
    room->HasDropCeiling = dropCeiling ? 1 : 0;
}

void DcDialogTest::AddLibraryItem(CCoolMdl* item)
{
    if (!m_pUser)
        m_pUser = manager.NewLibrary(QStringLiteral("User"));
    m_pUser->AddItem(item);
}

void DcDialogTest::QueueLibraryPick(const QString& name)
{
    // The name is captured by copy, because the script runs after this call has returned.
    runner.QueueDialog([name](CDialogBase& d) {
        auto* library = dynamic_cast<CDCLibDlg*>(&d);
        ASSERT_NE(library, nullptr) << "the DC library dialog";
        QTreeWidgetItem* item = nullptr;
        // The first match in tree order ends the search, so of two equal names the upper is
        // picked.
        for (QTreeWidgetItemIterator it(library->GetTree()); *it && !item; ++it)
            if ((*it)->text(0) == name)
                item = *it;
        ASSERT_NE(item, nullptr) << name.toStdString();
        library->GetTree()->setCurrentItem(item);
        d.OnCmdMsg(IDC_DC_SELECT, 0);
    });
}

bool DcDialogTest::ChangeUnit(CPropDlgBase& dialog, int quantity, const char* unitName)
{
    if (dialog.OnUnitChanging() != 1)
        return false;
    SelectUnit(quantity, unitName);
    dialog.OnUnitChanged();
    return true;
}

} // namespace fxtest
