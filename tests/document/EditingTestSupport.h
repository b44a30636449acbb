// The fixture of the editing-command tests: a new project whose grid pipeline and model data are
// doubles, a scripted prompt, and a listener on the document; commands go in through a router.
#pragma once

#include "DocTestSupport.h"

#include "TreeBuilders.h"
#include "common/TestPrompt.h"
#include "foundation/CommandRouter.h"
#include "document/UndoStore.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "model/services/UiOperations.h"

#include <gtest/gtest.h>

namespace fxtest {

// Registers a dialog double for a scope; whatever stood there before comes back after it.
class CUiOperationScope
{
public:
    CUiOperationScope(const CRuntimeClass* cls, EUiOperation op, TUiHandler handler)
    {
        CUiOperations::Register(cls, op, std::move(handler));
    }

private:
    CUiOperationsRestorer m_previous;
};

class EditingTest : public ::testing::Test
{
protected:
    EditingTest()
    {
        // Tests that ask for the confirmations switch them on.
        app.SetConfirmDelete(false);
        app.SetConfirmDisable(false);
        doc.InitNewDocument();
        doc.GetUpdateListeners().Add(&listener);
        router.SetTarget(CCommandRouter::kSlotDocument, &doc);
        listener.heard.clear();
    }
    ~EditingTest() override { doc.GetUpdateListeners().Remove(&listener); }

    CPackageObj* Package() const { return static_cast<CPackageObj*>(doc.GetPackageRoot()); }
    CGroupObj* Interior() const { return Package()->GetInterior(); }
    CGridPipelineDouble& Grid() const { return *CGridPipelineDoubleScope::Last(); }
    // The document's command states follow its container; the idle pass computes them.
    TCommandState State(uint32_t id)
    {
        doc.OnIdle();
        return router.GetState(id);
    }
    bool Run(uint32_t id)
    {
        doc.OnIdle();
        return router.OnCommand(id);
    }
    void Select(CNodeObj* node) { doc.SetCurrentNode(node, false, true, false); }
    int32_t UndoSteps() const { return doc.GetUndoStore().GetStepCount(); }
    std::vector<uint32_t> Hints() const { return listener.Lows(); }

    CDocTestApp app;
    CTestPrompt prompt;
    CGridPipelineDoubleScope gridScope;
    CModelDataDoubleScope dataScope;
    CActiveFernixDoc doc;
    CRecordingListener listener;
    CCommandRouter router;
};

} // namespace fxtest
