/*
 * Follows an object properties dialog from the document's command to its end and checks what the
 * document keeps. Opening the dialog starts an edit and a change of depth 1; Apply stores the
 * values and opens the next change; OK or Cancel closes it, and the dialog is deleted later. The
 * tests read the document's editing state, change depth, undo steps and stored temperature at
 * these points. Others cover when the command is enabled, a dialog that fails to open, a new
 * object that is cancelled, and a document emptied under an open dialog.
 */
#include "PropDlgTestSupport.h"

#include "dialogs/PropDialogRegistry.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class ObjectProperties : public PropDialogFixture
{
protected:
    double TemplateTemperature() const
    {
        CModelProps* templ = doc.GetDocHistory()->GetTemplate(kKindSBL);
        fx::RefPtr<IScalarProp> handle;
        // The -1 stands for a missing template or temperature. No test expects that value, so
        // either one fails the comparison.
        return templ && templ->GetInitialTemperatureProp(handle) ? handle->GetValue() : -1;
    }
};

// Every update the document sends, for the hints of an ended edit.
class CHintLog : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override { lows.push_back(low); }
    std::vector<uint32_t> lows;
};

} // namespace

TEST_F(ObjectProperties, TheRegisteredDialogOpensModelessAndItsEndReachesTheDocument)
{
    // Both rounds apply 330 and then type 340. OK ends at 340, while Cancel takes back only what
    // came after Apply and ends at 330. Each round starts again from 300.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Apply, then OK" : "Apply, then Cancel");
        SetTemperature(0, 300);
        EXPECT_TRUE(doc.CanEditObjectProperties());
        CTestPropDlg* dlg = OpenModeless();
        ASSERT_NE(dlg, nullptr);
        // Turns null once the dialog is deleted. The end of the edit only schedules that, so dlg
        // may still be read until FlushDeletes runs.
        QPointer<CTestPropDlg> alive(dlg);
        EXPECT_TRUE(dlg->IsModeless());
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->GetDocument(), &doc);
        EXPECT_TRUE(doc.IsEditInProgress());
        EXPECT_FALSE(doc.CanEditObjectProperties());
        EXPECT_EQ(doc.GetChangeDepth(), 1); // the interactive edit's change
        // A second Object Properties while the first dialog is open does nothing.
        doc.OnObjectProperties();
        EXPECT_EQ(OpenDialog(), dlg);
        EXPECT_EQ(CTestPropDlg::s_instances, 1);

        TypeText(*dlg, CTestPropDlg::kTemperature, QStringLiteral("330"));
        Click(*dlg, CPropDlgBase::kApply);
        EXPECT_EQ(doc.GetChangeDepth(), 1); // the next change is open
        TypeText(*dlg, CTestPropDlg::kTemperature, QStringLiteral("340"));
        Click(*dlg, ok ? IDC_OK : IDC_CANCEL);
        EXPECT_EQ(dlg->endEdits, std::vector<bool>{ok});
        EXPECT_FALSE(doc.IsEditInProgress());
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);
        EXPECT_EQ(doc.GetChangeDepth(), 0);
        EXPECT_EQ(Temperature(0), ok ? 340 : 330);
        // The creation history keeps the edited block's properties for the next block.
        EXPECT_EQ(TemplateTemperature(), ok ? 340 : 330);
        FlushDeletes();
        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(doc.CanEditObjectProperties());
    }
}

TEST_F(ObjectProperties, TheCommandIsEnabledOnlyWhereADialogMayOpen)
{
    CGroupObj* group = doc.GetPackage()->GetInterior();
    struct TCase
    {
        const char* name;
        std::function<void()> arrange;
        // Takes arrange back, since the cases share one document. A changed current object needs
        // nothing here: the loop selects the block again before each case.
        std::function<void()> restore;
        bool enabled;
    };
    const TCase cases[] = {
        {"a block", [] {}, [] {}, true},
        {"no current object", [&] { doc.CDocFacade::SetCurrentNode(nullptr); }, [] {}, false},
        {"the editor locked", [&] { doc.SetEditorLock(true); }, [&] { doc.SetEditorLock(false); }, false},
        {"an object without a dialog of its own", [&] { Block(0)->ModifyFlags(kNodeNoPropsDialog, 0); },
         [&] { Block(0)->ModifyFlags(0, kNodeNoPropsDialog); }, false},
        {"a block in grid mode", [&] { doc.SetModeValue(CFernixDoc::kModeGrid); },
         [&] { doc.SetModeValue(CFernixDoc::kModePackage); }, true},
        {"a group in grid mode",
         [&] {
             doc.CDocFacade::SetCurrentNode(group);
             doc.SetModeValue(CFernixDoc::kModeGrid);
         },
         [&] { doc.SetModeValue(CFernixDoc::kModePackage); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.CDocFacade::SetCurrentNode(Block(0));
        c.arrange();
        // Read after arrange, when the current object may be null or another one. A row marked
        // true still expects false if that object has no editable properties.
        const bool hasProps = doc.GetCurrentNode() && doc.GetCurrentNode()->HasEditableProps();
        EXPECT_EQ(doc.CanEditObjectProperties(), c.enabled && hasProps);
        c.restore();
    }
}

TEST_F(ObjectProperties, NoDialogMadeClosesTheChangeAndSetsNoEditingState)
{
    // Fails its initialisation, and is registered below for the same properties so that the normal
    // command runs into it.
    class CNoWindow : public CTestPropDlg
    {
    public:
        using CTestPropDlg::CTestPropDlg;
        bool OnInitDialog() override { return false; }
    };
    RegisterPropDialog<CProps_SBL, CNoWindow>();
    EXPECT_EQ(OpenModeless(), nullptr);
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_EQ(doc.GetChangeDepth(), 0);
    EXPECT_EQ(CTestPropDlg::s_instances, 0); // the object that failed went at once
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ObjectProperties, CancelTakesAnObjectBeingCreatedOutAgainAndItsApplyMakesNoStep)
{
    CHintLog log;
    doc.GetUpdateListeners().Add(&log);
    CNodeObj* created = Block(2);
    doc.SetCurrentNode(created, false, true, false);
    doc.SetCreatingObject(true);
    doc.OnObjectProperties();
    CTestPropDlg* dlg = OpenDialog();
    ASSERT_NE(dlg, nullptr);
    TypeText(*dlg, CTestPropDlg::kTemperature, QStringLiteral("333"));
    Click(*dlg, CPropDlgBase::kApply);
    EXPECT_EQ(UndoSteps(), 0); // not while a new object is set up
    // Drops the hints sent by Apply, so that only those of Cancel are judged.
    log.lows.clear();
    Click(*dlg, IDC_CANCEL);
    EXPECT_EQ(doc.GetPackage()->GetInterior()->GetChildCount(), 2);
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    EXPECT_FALSE(doc.IsCreatingObject());
    const uint32_t takenOut = kHintTreeStructure | kHintCurrentObject;
    // Both bits must arrive in one update; two updates with one bit each would not pass.
    EXPECT_TRUE(std::any_of(log.lows.begin(), log.lows.end(), [&](uint32_t low) { return (low & takenOut) == takenOut; }));
    EXPECT_EQ(UndoSteps(), 0);
    // The log is a local object, so it has to leave the listener list before it goes out of scope.
    doc.GetUpdateListeners().Remove(&log);
}

TEST_F(ObjectProperties, ADocumentEmptiedWhileTheDialogIsOpenTakesTheDialogWithIt)
{
    CTestPropDlg* dlg = OpenModeless();
    ASSERT_NE(dlg, nullptr);
    QPointer<CTestPropDlg> alive(dlg);
    doc.InitNewDocument();
    // There is no FlushDeletes before this check: emptying the document must delete the dialog at
    // once.
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_EQ(doc.GetChangeDepth(), 0);
}
