// What the Model Check dialog's tests share: a document with its room, an application that
// records the commands posted to the main window, a scripted modal runner and prompt, and the
// dialog opened by its command.
#pragma once

#include "checks/CheckTestSupport.h"
#include "checks/ui/ModelErrorsDlg.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "model/services/UiOperations.h"

#include <QtCore/QPointer>

#include <vector>

class QTreeWidgetItem;

namespace fxtest {

class CModelCheckTestApp : public CDialogTestApp
{
public:
    bool PostMainWindowCommand(uint32_t id) override
    {
        posted.push_back(id);
        return true;
    }
    QString GetSupportAddress() const override { return QStringLiteral("help@example.com"); }
    std::vector<uint32_t> posted;
};

class ModelCheckFixture : public ::testing::Test
{
protected:
    ModelCheckFixture();
    ~ModelCheckFixture() override;

    // Two blocks whose facing sides lie 1.5 mm apart along x in the 1 m room.
    void AddCloseBlocks();
    // Opens the dialog by its command (or brings it up); null when none opened.
    CModelErrorsDlg* Open();
    int Entry(uint32_t category) const;
    QTreeWidgetItem* Item(uint32_t category) const;
    // A click on the item's image or label.
    bool ClickImage(uint32_t category);
    bool ClickLabel(uint32_t category);
    int UndoSteps() const;

    CUiOperationsRestorer uiOperations; // first in, last out
    CModelCheckTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CCheckDoc doc{app};
    QPointer<CModelErrorsDlg> dialog;
};

} // namespace fxtest
