/*
 * Drives property dialogs through typed values and button clicks, then checks what reached the
 * model, the undo store, the modified flag and the document's listeners. Most cases run the dialog
 * both modally, where a script is queued before the call that blocks, and modelessly, where the
 * test clicks on the open dialog itself. The fixture supplies three blocks at 300, 301 and 302 K,
 * and the tests that count steps or changes reset that state before they begin. Later cases cover
 * unit changes, editors of a working copy, and the command routing and unit texts of the utility
 * dialog base.
 */
#include "PropDlgTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/PropDialogRegistry.h"
#include "foundation/ui/DlgBuilder.h"
#include "dialogs/UtilDlgBase.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/UnitsSetupDlg.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fxtest;

namespace {

// kOkUntyped is an OK without a new value, to tell a confirmed change from a mere confirmation.
enum class EAction { kApply, kOk, kCancel, kOkUntyped };

// Types a temperature (K, the default unit) before each action but the untyped OK.
void Act(CDialogBase& d, EAction action, int step)
{
    // Returns before the typing below, so the field still holds what the dialog loaded.
    if (action == EAction::kOkUntyped) {
        Click(d, IDC_OK);
        return;
    }
    // The step makes each action's value different, so the final temperature tells which action
    // wrote last: Apply at step 0 and OK at step 1 leave 401.
    TypeText(d, CTestPropDlg::kTemperature, QString::number(400 + step));
    switch (action) {
    case EAction::kApply: Click(d, CPropDlgBase::kApply); break;
    case EAction::kOk: Click(d, IDC_OK); break;
    case EAction::kCancel: Click(d, IDC_CANCEL); break;
    case EAction::kOkUntyped: break;
    }
}

class PropDlgBase : public PropDialogFixture
{
};

} // namespace

// Each row starts at 300 K with an unmodified document and an empty undo history, plays its
// actions on one dialog, and compares everything the protocol should leave behind.
TEST_F(PropDlgBase, TheEditProtocolInEveryUseAndEnd)
{
    struct TCase
    {
        const char* name;
        bool modeless;
        std::vector<EAction> actions;
        // Each Apply gives one, a modeless OK gives one, and a Cancel gives one if an Apply came
        // before it. A modal OK gives none.
        int afterDialog;             // 0xE00 notifications
        // Stays empty for a modal dialog. A modeless one gets a single call at its end, true for
        // OK and false for Cancel, even when an Apply was kept.
        std::vector<bool> endEdits;  // EndEdit calls and their argument
        bool modified;
        // Each Apply or OK that changes something is a step of its own. What was typed before a
        // Cancel adds none.
        int steps;                   // undo steps
        double temperature;          // the block's, after the dialog
    };
    using A = EAction;
    // Traced for "modeless Apply, Apply, Cancel": 400 and 401 are typed and applied, 402 is typed
    // and dropped. That leaves 401 K, two steps, and three notifications, the last from the
    // Cancel.
    const TCase cases[] = {
        {"modal OK", false, {A::kOk}, 0, {}, true, 1, 400},
        {"modal Cancel", false, {A::kCancel}, 0, {}, false, 0, 300},
        {"modal Apply, OK", false, {A::kApply, A::kOk}, 1, {}, true, 2, 401},
        {"modal Apply, Cancel", false, {A::kApply, A::kCancel}, 2, {}, true, 1, 400},
        {"modeless OK", true, {A::kOk}, 1, {true}, true, 1, 400},
        {"modeless Cancel", true, {A::kCancel}, 0, {false}, false, 0, 300},
        {"modeless Apply, OK", true, {A::kApply, A::kOk}, 2, {true}, true, 2, 401},
        {"modeless Apply, Cancel", true, {A::kApply, A::kCancel}, 2, {false}, true, 1, 400},
        {"modeless Apply, Apply, Cancel", true, {A::kApply, A::kApply, A::kCancel}, 3, {false}, true, 2, 401},
        // An OK that changes nothing keeps no step and leaves the project unmodified.
        {"modal OK, nothing typed", false, {A::kOkUntyped}, 0, {}, false, 0, 300},
        {"modeless OK, nothing typed", true, {A::kOkUntyped}, 1, {true}, false, 0, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The temperature is set before the flag and the undo store are reset, so that the setup
        // cannot count as a change made by the dialog.
        SetTemperature(0, 300);
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        hints.afterDialog = 0;
        std::vector<bool> endEdits;
        if (c.modeless) {
            CTestPropDlg* dlg = OpenModeless();
            ASSERT_NE(dlg, nullptr);
            // Becomes null when the dialog is destroyed, so the deletion can be checked without
            // touching the raw pointer.
            QPointer<CTestPropDlg> alive(dlg);
            for (size_t i = 0; i < c.actions.size(); ++i) {
                endEdits = dlg->endEdits;
                Act(*dlg, c.actions[i], static_cast<int>(i));
            }
            // Has to be read before FlushDeletes, after which dlg points to a destroyed dialog.
            endEdits = dlg->endEdits;
            FlushDeletes();
            EXPECT_TRUE(alive.isNull()); // a modeless dialog deletes itself
            EXPECT_FALSE(doc.IsEditInProgress());
        } else {
            // Queued first because EditProps does not return until the modal dialog has ended; the
            // script plays the actions while it is open.
            runner.QueueDialog([&](CDialogBase& d) {
                for (size_t i = 0; i < c.actions.size(); ++i)
                    Act(d, c.actions[i], static_cast<int>(i));
                // Copied out within the script, the one place where the test has the modal dialog
                // in hand.
                endEdits = dynamic_cast<CTestPropDlg&>(d).endEdits;
            });
            const bool ok = Block(0)->EditProps(&doc, nullptr);
            // The result tells how the dialog ended, not whether the model changed: it is false
            // for Apply then Cancel, though 400 is kept, and true for an OK with nothing typed.
            EXPECT_EQ(ok, c.actions.back() == A::kOk || c.actions.back() == A::kOkUntyped);
        }
        EXPECT_EQ(hints.afterDialog, c.afterDialog);
        EXPECT_EQ(endEdits, c.endEdits);
        EXPECT_EQ(doc.IsModified(), c.modified);
        EXPECT_EQ(UndoSteps(), c.steps);
        EXPECT_EQ(Temperature(0), c.temperature);
    }
}

// Apply writes 450 and the Cancel drops the 400 typed after it. One Undo must then lead straight
// back to 300, with no empty step left over from the Cancel.
TEST_F(PropDlgBase, AnApplyThatCancelFollowsIsOneStepThatUndoTakesBack)
{
    for (bool modeless : {false, true}) {
        SCOPED_TRACE(modeless ? "modeless" : "modal");
        SetTemperature(0, 300);
        // With the history emptied here, CanUndo turning false after one Undo proves that there
        // was exactly one step.
        doc.ResetUndoStore();
        if (modeless) {
            CTestPropDlg* dlg = OpenModeless();
            ASSERT_NE(dlg, nullptr);
            Act(*dlg, EAction::kApply, 50);
            Act(*dlg, EAction::kCancel, 0);
            FlushDeletes();
        } else {
            runner.QueueDialog([](CDialogBase& d) {
                Act(d, EAction::kApply, 50);
                Act(d, EAction::kCancel, 0);
            });
            Block(0)->EditProps(&doc, nullptr);
        }
        EXPECT_EQ(Temperature(0), 450); // Apply is kept
        ASSERT_TRUE(doc.CanUndo());
        doc.OnEditUndo();
        EXPECT_EQ(Temperature(0), 300);
        EXPECT_FALSE(doc.CanUndo());
        doc.OnEditRedo();
        EXPECT_EQ(Temperature(0), 450);
    }
}

// Both Apply and OK must stop at Validate, before any write, notification or undo step.
TEST_F(PropDlgBase, ARefusedValidationWritesNothingAndKeepsTheDialogOpen)
{
    CTestPropDlg::s_refuse = true;
    CTestPropDlg* dlg = OpenModeless();
    ASSERT_NE(dlg, nullptr);
    Act(*dlg, EAction::kApply, 0);
    Act(*dlg, EAction::kOk, 1);
    EXPECT_TRUE(dlg->isVisible());
    // The values are loaded once, on opening. An ApplyToModel entry would mean that a refused
    // value had gone through.
    EXPECT_EQ(dlg->calls, (std::vector<std::string>{"LoadFromModel", "Validate", "Validate"}));
    EXPECT_EQ(Temperature(0), 300);
    EXPECT_EQ(hints.afterDialog, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 0);
    CTestPropDlg::s_refuse = false;
    Act(*dlg, EAction::kCancel, 2);
}

// ApplyToModel throws after it has stored the temperature, so the model is already changed when
// the error arrives, and the test passes only if that write is taken back.
TEST_F(PropDlgBase, AWriteThatFailsHalfWayLeavesTheModelAsBeforeAndEndsTheDialogAsCancel)
{
    CTestPrompt prompt;
    // The reason after the colon is the text of the exception that ApplyToModel throws.
    const QString error = QStringLiteral("The values could not be written into the model: the disk is full\n"
                                         "The model was left as it was before.");
    struct TCase
    {
        const char* name;
        bool modeless;
        bool applyFirst;
        // With a depth of 0 no undo steps are kept, yet the failed write must still be taken back.
        int undoDepth;
        double temperature; // after the failure
    };
    // In the row with an Apply, 420 is applied, then OK types 401 and fails. The model must return
    // to 420, the last good write, and not to the 300 it had on opening.
    const TCase cases[] = {
        {"modal", false, false, 100, 300},
        {"modal, undo off", false, false, 0, 300},
        {"modeless", true, false, 100, 300},
        {"modeless after an Apply", true, true, 100, 420},
        {"modeless, undo off", true, false, 0, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        app.SetUndoDepth(c.undoDepth);
        SetTemperature(0, 300);
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        CTestPropDlg::s_failWrite = false;
        // Queued ahead of the dialog, since the error prompt comes up during the click itself.
        prompt.QueueAnswer(IDOK, error);
        if (c.modeless) {
            CTestPropDlg* dlg = OpenModeless();
            ASSERT_NE(dlg, nullptr);
            QPointer<CTestPropDlg> alive(dlg);
            if (c.applyFirst)
                Act(*dlg, EAction::kApply, 20);
            // Set after the optional Apply, which has to succeed for its value to be the one
            // restored.
            CTestPropDlg::s_failWrite = true;
            Act(*dlg, EAction::kOk, 1);
            // The user pressed OK, but the edit ends as not committed.
            EXPECT_EQ(dlg->endEdits, std::vector<bool>{false});
            FlushDeletes();
            EXPECT_TRUE(alive.isNull());
            EXPECT_FALSE(doc.IsEditInProgress());
        } else {
            runner.QueueDialog([](CDialogBase& d) {
                CTestPropDlg::s_failWrite = true;
                Act(d, EAction::kApply, 1);
                EXPECT_FALSE(d.isVisible()); // ended as by Cancel
            });
            EXPECT_FALSE(Block(0)->EditProps(&doc, nullptr));
        }
        CTestPropDlg::s_failWrite = false;
        EXPECT_EQ(Temperature(0), c.temperature);
        // A failed write alone must not mark the document modified; an earlier successful Apply
        // does.
        EXPECT_EQ(doc.IsModified(), c.applyFirst);
        EXPECT_EQ(prompt.Shown().back().Icon(), MB_ICONERROR);
    }
    app.SetUndoDepth(100);
}

// Blocks 1 and 2 follow block 0 while the dialog is open. Cancel gives them back their 300, while
// block 0 keeps the applied 450, and Undo and Redo must then move block 0 alone.
TEST_F(PropDlgBase, TheMultiSelectionStaysConsistentThroughApplyCancelUndoAndRedo)
{
    for (bool modeless : {false, true}) {
        SCOPED_TRACE(modeless ? "modeless" : "modal");
        for (int i = 0; i < 3; ++i)
            SetTemperature(i, 300);
        doc.ResetUndoStore();
        doc.SetMultiEditObjects({Block(0)->GetProps(), Block(1)->GetProps(), Block(2)->GetProps()});
        // Shared by both modes: called directly on the modeless dialog, or queued as the script of
        // the modal one.
        auto applyThenCancel = [this](CDialogBase& d) {
            Act(d, EAction::kApply, 50);
            EXPECT_EQ(Temperature(1), 450); // the others take the edited one's values
            EXPECT_EQ(Temperature(2), 450);
            Act(d, EAction::kCancel, 0);
        };
        if (modeless) {
            CTestPropDlg* dlg = OpenModeless();
            ASSERT_NE(dlg, nullptr);
            applyThenCancel(*dlg);
            FlushDeletes();
        } else {
            runner.QueueDialog(applyThenCancel);
            Block(0)->EditProps(&doc, nullptr);
        }
        // Cancel took the others back; the edited one keeps its Apply.
        EXPECT_EQ(Temperature(0), 450);
        EXPECT_EQ(Temperature(1), 300);
        EXPECT_EQ(Temperature(2), 300);
        doc.OnEditUndo();
        EXPECT_EQ(Temperature(0), 300);
        EXPECT_EQ(Temperature(1), 300);
        doc.OnEditRedo();
        EXPECT_EQ(Temperature(0), 450);
        EXPECT_EQ(Temperature(1), 300);
        EXPECT_EQ(Temperature(2), 300);
        // The objects edited together were replaced: nothing is left to take back.
        doc.RevertMultiEdit();
        // Block 0 is at 450 here, so a propagation that still worked would show as 450 in block 1.
        doc.PropagateMultiEdit();
        EXPECT_EQ(Temperature(1), 300);
        doc.ClearMultiEdit();
    }
}

// The typed kelvin value must be taken over before the field is rewritten in the new unit: 350 -
// 273.15 = 76.85.
TEST_F(PropDlgBase, ATypedValueSurvivesAUnitChangeOnTheDialogsLabel)
{
    CTestPropDlg* dlg = OpenModeless();
    ASSERT_NE(dlg, nullptr);
    TypeText(*dlg, CTestPropDlg::kTemperature, QStringLiteral("350"));
    auto* label = dlg->GetDlgItemAs<CUnitLabel>(CTestPropDlg::kTemperatureLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetUnitText(), QStringLiteral("\u00B0K"));
    // The choice is queued before the click, because the click is what opens the menu.
    runner.QueueMenuChoice(QStringLiteral("\u00B0C"));
    // Aims one pixel inside the left edge of the unit's own rectangle, as the unit is the part of
    // the label that opens the menu.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(label->UnitRect().left() + 1, 1));
    EXPECT_EQ(dlg->GetDlgItemText(CTestPropDlg::kTemperature), "76.85");
    EXPECT_EQ(label->GetUnitText(), QStringLiteral("\u00B0C")); // the label shows the new unit
    // The member stays in kelvin whatever unit the field shows.
    EXPECT_EQ(dlg->m_temperature, 350);
    EXPECT_EQ(Temperature(0), 300); // nothing written
    EXPECT_EQ(app.unitsChanged, 1);
    Click(*dlg, IDC_OK);
    // Compared with a tolerance because the value went to Celsius and back, which may not give
    // exactly 350 in floating point.
    EXPECT_DOUBLE_EQ(Temperature(0), 350);
}

// Here the unit changes through a nested modal dialog opened by the button: 310 - 273.15 = 36.85.
// The Cancel then shows that redisplaying the value did not write it to the block.
TEST_F(PropDlgBase, TheUnitsButtonRunsUnitsSetupAndShowsTheValuesInTheNewUnits)
{
    CTestPropDlg* dlg = OpenModeless();
    ASSERT_NE(dlg, nullptr);
    TypeText(*dlg, CTestPropDlg::kTemperature, QStringLiteral("310"));
    runner.QueueDialog([](CDialogBase& setup) {
        // Index 1 is Celsius and index 0 kelvin. The script sets the unit in the table directly
        // and uses the setup dialog just to confirm.
        GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
        Click(setup, IDC_OK);
    });
    Click(*dlg, CPropDlgBase::kUnits);
    EXPECT_EQ(dlg->GetDlgItemText(CTestPropDlg::kTemperature), "36.85");
    Click(*dlg, IDC_CANCEL);
    EXPECT_EQ(Temperature(0), 300);
}

TEST_F(PropDlgBase, AUnitChangedInAnotherWindowShowsInAnOpenDialogKeepingWhatWasTyped)
{
    // Its unit stands in a plain text, so no unit label of its own names the dialog.
    class CTextUnitDlg : public CPropDlgBase
    {
    public:
        explicit CTextUnitDlg(CFernixDoc* doc) : CPropDlgBase(541, doc, nullptr, EDocRole::kWorkingCopy) {}
        void BuildTemplate(CDlgBuilder& b) override
        {
            b.Label(kLabel, QString());
            b.Edit(kField);
            b.StandardButtons(false);
        }
        bool OnInitDialog() override
        {
            SetUnitText(kLabel, QStringLiteral("&Temperature (%s)"), CUnitsTable::qTemperature);
            return CPropDlgBase::OnInitDialog();
        }
        void DoDataExchange(CDataExchange& dx) override
        {
            // Converts between the unit shown in the field and the member, which holds kelvin.
            DDX_UnitValue(dx, kField, kelvin, m_pUnitsTable, CUnitsTable::qTemperature);
        }
        enum : int { kLabel = 11, kField = 12 };
        double kelvin = 300;
    };
    // A QPointer, because DestroyWindow leads to the deletion of this heap object, which is
    // checked at the end.
    QPointer<CTextUnitDlg> dlg = new CTextUnitDlg(&doc);
    ASSERT_TRUE(dlg->CreateModeless());
    TypeText(*dlg, CTextUnitDlg::kField, QStringLiteral("310"));
    // The main window's Units Setup, say, changes the temperature unit to Celsius.
    runner.QueueDialog([](CDialogBase& setup) {
        GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
        Click(setup, IDC_OK);
    });
    // Units Setup runs on its own here, not from a button of the open dialog, which must still
    // follow the change.
    ASSERT_TRUE(EditUnits(nullptr));
    EXPECT_EQ(dlg->GetDlgItemText(CTextUnitDlg::kField), "36.85");
    EXPECT_EQ(dlg->GetDlgItemText(CTextUnitDlg::kLabel), QStringLiteral("&Temperature (\u00B0C)"));
    // Reads the field back: 36.85 + 273.15 gives the 310 typed at first, so the change of unit
    // lost nothing.
    ASSERT_TRUE(dlg->UpdateData(true));
    EXPECT_DOUBLE_EQ(dlg->kelvin, 310);
    // The hint alone, from whatever window announced it, shows the values again too.
    GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(0);
    GetAppFacade().OnUnitsChanged();
    EXPECT_EQ(dlg->GetDlgItemText(CTextUnitDlg::kField), "310");
    dlg->DestroyWindow();
    FlushDeletes();
    EXPECT_TRUE(dlg.isNull());
    // Would reach a destroyed object if the dialog were still registered for unit changes.
    GetAppFacade().OnUnitsChanged(); // a dialog that went hears nothing
}

// With the kWorkingCopy role, Apply and OK still call ApplyToModel, but the document gets no undo
// step, notification, modified flag or propagation to the selection.
TEST_F(PropDlgBase, AnEditorOfAWorkingCopyTakesNoPartInTheDocumentsEdit)
{
    // A curve editor's kind: it edits a copy its owner applies later, though it reads the document.
    class CCopyEditor : public CPropDlgBase
    {
    public:
        explicit CCopyEditor(CFernixDoc* doc) : CPropDlgBase(540, doc, nullptr, EDocRole::kWorkingCopy) {}
        void BuildTemplate(CDlgBuilder& b) override
        {
            b.Button(kApply, QStringLiteral("&Apply"));
            b.StandardButtons(false);
        }
        void ApplyToModel() override { ++writes; }
        int writes = 0;
    };
    doc.SetMultiEditObjects({Block(0)->GetProps(), Block(1)->GetProps()});
    // Differs from block 1's initial 301, so a propagation by mistake would show as 444 there.
    SetTemperature(0, 444);
    CCopyEditor editor(&doc);
    EXPECT_EQ(editor.GetDocument(), &doc);
    runner.QueueDialog([](CDialogBase& d) {
        Click(d, CPropDlgBase::kApply);
        Click(d, IDC_OK);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    // One write for Apply and one for OK, though nothing changed between them.
    EXPECT_EQ(editor.writes, 2);
    EXPECT_EQ(hints.afterDialog, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(Temperature(1), 301); // the selection was not given the edited block's values
    doc.ClearMultiEdit();
}

// Targets are asked in the order they were added, before the dialog's own handlers, and the first
// to return true ends the search.
TEST(UtilDlgBase, ATargetRegisteredTwiceSeesEachCommandOnceAndBeforeTheDialog)
{
    CDialogTestApp app;
    class CTarget : public IDlgCommandTarget
    {
    public:
        bool OnCmdMsg(int id, int code) override
        {
            // Records every command it is offered, including those it declines, so the counts show
            // who was asked.
            seen.emplace_back(id, code);
            return id == 5;
        }
        std::vector<std::pair<int, int>> seen;
    };
    class CDlg : public CUtilDlgBase
    {
    public:
        // The dialog's own handler for command 5 must stay unused while a target takes that
        // command.
        CDlg() : CUtilDlgBase(530) { MapCommand(5, [this] { ++own; }); }
        int own = 0;
    };
    CDlg dlg;
    CTarget first, second;
    EXPECT_TRUE(dlg.AddCmdTarget(&first));
    EXPECT_FALSE(dlg.AddCmdTarget(&first));
    EXPECT_TRUE(dlg.AddCmdTarget(&second));
    EXPECT_TRUE(dlg.OnCmdMsg(5, BN_CLICKED));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty()); // the first that handles it ends the search
    EXPECT_EQ(dlg.own, 0);
    // No target takes 6 and the dialog has no handler for it, so both targets are asked and the
    // result is false. The first has then seen two commands in all; a double registration would
    // show as more.
    EXPECT_FALSE(dlg.OnCmdMsg(6, BN_CLICKED));
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen.size(), 1u);
}

// The %s in the text stands for the unit's name, filled in when the text is set and again on
// refresh.
TEST(UtilDlgBase, UnitTextsAreWrittenAndRewrittenInTheCurrentUnit)
{
    CDialogTestApp app;
    class CDlg : public CUtilDlgBase
    {
    public:
        CDlg() : CUtilDlgBase(531) {}
        void BuildTemplate(CDlgBuilder& b) override { b.Label(7, QString()); }
    };
    CDlg dlg;
    ASSERT_TRUE(dlg.CreateWindowModeless());
    dlg.SetUnitText(7, QStringLiteral("Size (%s):"), CUnitsTable::qLength);
    EXPECT_EQ(dlg.GetDlgItemText(7), "Size (mm):");
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(2);
    // Takes no text, so the dialog has to remember the format and the quantity given to
    // SetUnitText.
    dlg.RefreshUnitTexts();
    EXPECT_EQ(dlg.GetDlgItemText(7), "Size (m):");
}
