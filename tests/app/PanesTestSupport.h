// What the tests of the frame's panes share: a new project in an active document whose grid and
// model data are doubles, a scripted prompt and modal runner, and a command route that records
// every command before the document sees it.
#pragma once

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocTestSupport.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "foundation/CommandRouter.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace fxtest {

class CRecordingRoute : public ICommandTarget
{
public:
    bool OnCommand(uint32_t id) override
    {
        run.push_back(id);
        return next && next->OnCommand(id);
    }
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override
    {
        return next && next->OnUpdateCommand(id, state);
    }
    std::vector<uint32_t> run;
    ICommandTarget* next = nullptr;
};

class PanesTest : public ::testing::Test
{
protected:
    PanesTest()
    {
        app.SetConfirmDelete(false);
        app.SetConfirmDisable(false);
        doc.InitNewDocument();
        route.next = &doc;
    }
    // Posted commands run once the event queue is worked off.
    static void RunPosted() { QCoreApplication::processEvents(); }
    void Select(CNodeObj* node) { doc.SetCurrentNode(node, false, true, true); }
    int32_t UndoSteps() const { return doc.GetUndoStore().GetStepCount(); }

    CDocTestApp app;
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CGridPipelineDoubleScope gridScope;
    CModelDataDoubleScope dataScope;
    CActiveFernixDoc doc;
    CRecordingRoute route;
};

} // namespace fxtest
