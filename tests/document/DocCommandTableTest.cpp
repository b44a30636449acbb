/*
 * Checks the document's command table: which commands it holds, when each is enabled or checked,
 * and what happens to an entry without a handler. State asks for a command's state through the
 * route and Run executes it, while direct calls to the document show whether it handled the
 * command or let it travel on. Most tests first set up a selected block beside a second component
 * that is selected, disabled and hidden, so that commands such as Enable All and Unhide All have
 * something to act on.
 */
#include "EditingTestSupport.h"

#include "common/TestPrompt.h"
#include "document/DocCommandSlots.h"
#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "model/kinds/ObjKinds.h"
#include "platform/StringTable.h"

#include <set>

using namespace fxtest;

namespace {

class DocCommandTable : public EditingTest
{
protected:
    // A current component, selected and disabled and hidden, in package mode.
    void PrepareEverything()
    {
        block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
        other = AddComp(Interior(), kKindSBL, "other", {0, 0, 0});
        // The first argument sets bits and the second clears them. This component gives the
        // enable-all and unhide-all commands their work.
        other->ModifyFlags(kNodeMultiSelected | kNodeInactive | kNodeHidden, 0);
        block->ModifyFlags(kNodeMultiSelected, 0);
        Select(block);
        // The flags were written directly, past the selection commands, so the anchor has to be
        // worked out again from them.
        doc.RecomputeSelectionAnchor();
    }
    CCompObj* block = nullptr;
    CCompObj* other = nullptr;
};

// Commands with a handler of the document, and whether a modeless dialog leaves them on.
const struct
{
    uint32_t id;
    bool onWithDialog;
} kOwnCommands[] = {
    {32788, false}, {32785, false}, {32793, false}, {32789, false}, {33017, false},
    {33018, false}, {32900, true},  {32926, true},  {32927, true},  {32928, true},  {32802, true},
    {32805, true},  {32791, true},  {32919, true},  {32908, true},  {32907, true},  {32906, true},
    {32911, true},  {32920, true},  {32905, true},  {32931, true},  {32933, true},  {32934, true},
    {32929, true},  {32930, true},  {32897, true},  {32855, false}, {32857, false}, {32856, false},
};

} // namespace

// The first loop proves that each command is on to begin with; without it, a command that is off
// for another reason would pass as switched off by the dialog.
TEST_F(DocCommandTable, AModelessDialogTurnsTheEditingCommandsOffAndLeavesViewCommandsOn)
{
    PrepareEverything();
    for (const auto& k : kOwnCommands) {
        EXPECT_TRUE(State(k.id).enabled) << k.id;
    }
    doc.SetEditInProgress(true);
    for (const auto& k : kOwnCommands) {
        EXPECT_EQ(State(k.id).enabled, k.onWithDialog) << k.id;
    }
    doc.SetEditInProgress(false);
    doc.SetEditorLock(true); // the lock stops editing as the dialog does, but not the modes
    for (const auto& k : kOwnCommands)
        if (k.id == 32788 || k.id == 33017 || k.id == 32785) {
            EXPECT_FALSE(State(k.id).enabled) << k.id;
        }
    // Changing the mode remains possible under the editor lock, whereas the open dialog above
    // turned this same command off.
    EXPECT_TRUE(State(32855).enabled);
}

// Reads the checks in the starting state, then runs one command of a group and checks that the
// mark moves to it and leaves its neighbour.
TEST_F(DocCommandTable, ChecksFollowTheStateTheyShow)
{
    PrepareEverything();
    EXPECT_TRUE(State(32927).checked); // a new component has no look bits
    EXPECT_FALSE(State(32926).checked);
    EXPECT_TRUE(State(32802).checked);
    EXPECT_TRUE(State(32857).checked);
    EXPECT_TRUE(State(32911).checked);
    EXPECT_TRUE(State(32929).checked);
    Run(32926);
    EXPECT_TRUE(State(32926).checked);
    EXPECT_FALSE(State(32927).checked);
    EXPECT_TRUE(doc.IsModified());
    Run(32928);
    EXPECT_TRUE(State(32928).checked);
    // The mouse modes exclude each other, so choosing 32920 has to take the mark from 32911.
    Run(32920);
    EXPECT_TRUE(State(32920).checked);
    EXPECT_FALSE(State(32911).checked);
    Run(32930);
    EXPECT_TRUE(State(32930).checked);
    EXPECT_FALSE(doc.GetViewState().IsPaintPerFace());
}

// An entry whose slot is empty is reported as not handled, so the route can go on to the next
// receiver. Filling the slot makes the document answer for it.
TEST_F(DocCommandTable, SlotsOfLaterSubsystemsGoOnAlongTheRouteUntilFilled)
{
    PrepareEverything();
    TCommandState state;
    EXPECT_FALSE(doc.OnUpdateCommand(32807, state)); // DXF import: not installed
    // With no receiver answering, the router itself reports the command as disabled.
    EXPECT_FALSE(router.GetState(32807).enabled);
    EXPECT_FALSE(doc.OnCommand(32807));
    int runs = 0;
    {
        // The handler is installed for this block and removed at its end.
        CDocCommandSlotScope import(32807, {[&runs](CFernixDoc&, uint32_t) { ++runs; }});
        EXPECT_TRUE(State(32807).enabled);
        EXPECT_TRUE(Run(32807));
        doc.SetEditInProgress(true); // the table's rule still applies to a filled slot
        EXPECT_FALSE(State(32807).enabled);
        // The disabled command still counts as handled, so it does not travel on, but the handler
        // is not called. That is why runs is 1 after two calls.
        EXPECT_TRUE(Run(32807));
        doc.SetEditInProgress(false);
    }
    EXPECT_EQ(runs, 1);
    // 33011 is never enabled; update-only entries are not handled as commands.
    EXPECT_FALSE(State(33011).enabled);
    EXPECT_TRUE(State(32800).enabled);
    // The document supplies a state for 32800 but leaves the command itself to another receiver,
    // so both halves have to be checked.
    EXPECT_FALSE(doc.OnCommand(32800));
    // Commands of nobody are disabled by the router.
    EXPECT_FALSE(State(57600).enabled);
}

// The list has to be changed together with the command table. Finding each expected id in the
// table and then comparing the sizes shows that the two sets are equal, with neither a missing nor
// an extra command.
TEST_F(DocCommandTable, EveryCommandOfTheDocumentIsInTheTable)
{
    const std::vector<uint32_t> expected = {
        57643, 57644, 57634, 57635, 57637, 32788, 32786, 32785, 32790, 32795, 33029, 32801, 33051, 32796,
        32797, 32800, 32798, 32806, 32793, 32789, 32791, 32900, 32919, 32926, 32927, 32928, 32802, 32805,
        32803, 32804, 33010, 33013, 33017, 33018, 32768, 32908, 32907, 32906, 32855, 32857, 32856, 32911,
        32920, 32905, 32931, 32933, 32934, 32929, 32930, 32897, 32941, 32983, 32984, 32985, 32986, 32987,
        32988, 32989, 32990, 32944, 32794, 32799, 33043, 32822, 32823, 32824, 32825, 32826, 32827, 32829,
        32830, 32831, 32832, 32834, 32835, 32840, 32841, 32842, 32843, 32844, 32845, 32846, 32847, 32848,
        32922, 32940, 32947, 32994, 33016, 33047, 33068, 32828, 32836, 32837, 32839, 32949, 32950, 32951,
        32965, 32992, 32993, 33022, 33023, 33024, 33025, 33037, 33038, 33040, 33042, 33046, 33065, 33011,
        33012, 33006, 33007, 32924, 32838, 32833, 33008, 33009, 32948, 32966, 32969, 32973, 32979, 32780,
        32781, 32782, 32783, 32784, 57603, 57604, 32814, 32807, 32811, 32810, 32809, 32925, 33002, 33044,
        32978, 33014, 33015, 32870, 32868, 32867, 33039, 32875, 32876, 33031, 33030, 32873, 33033, 33034,
        32878, 32880, 33032, 33028, 32885, 32938, 32849};
    const std::vector<uint32_t> ids = CFernixDoc::GetCommandIds();
    // Sets drop repeated ids, so a command listed twice does not upset the size comparison.
    const std::set<uint32_t> table(ids.begin(), ids.end());
    for (uint32_t id : expected) {
        EXPECT_TRUE(table.count(id)) << id;
    }
    EXPECT_EQ(table.size(), std::set<uint32_t>(expected.begin(), expected.end()).size());
}

TEST_F(DocCommandTable, ResetViewsReachesOnlyTheDocumentsOwnListeners)
{
    // Registered with the application instead of the document. It must stay silent while the
    // document's listener hears the camera hint, and it is removed before it goes out of scope.
    CRecordingListener appListener;
    app.GetUpdateListeners().Add(&appListener);
    Run(32897);
    app.GetUpdateListeners().Remove(&appListener);
    EXPECT_EQ(Hints(), (std::vector<uint32_t>{kHintCameraReset}));
    EXPECT_TRUE(appListener.heard.empty());
}

TEST_F(DocCommandTable, ActivityAndVisibilityCommands)
{
    PrepareEverything();
    // The question before disabling depends on this setting, so it is switched on explicitly.
    app.SetConfirmDisable(true);
    // Disabling asks; No keeps the object active and makes no step.
    prompt.QueueAnswer(IDNO, LoadString(701));
    Run(32789);
    EXPECT_TRUE(block->IsActive());
    // A refused question must not leave an empty undo step behind.
    EXPECT_FALSE(doc.CanUndo());
    prompt.QueueAnswer(IDYES, LoadString(701));
    Run(32789);
    EXPECT_FALSE(block->IsActive());
    EXPECT_TRUE(State(32789).checked);
    // No answer is queued here because enabling is expected to show no question.
    Run(32789); // enabling does not ask
    EXPECT_TRUE(block->IsActive());

    // Enable All clears the bit everywhere in the container, fixed activity included, and the
    // project is modified: activity is saved with it.
    other->ModifyFlags(kNodeNoActiveParam, 0);
    // The earlier commands changed the document; clearing the flag makes sure that Enable All is
    // what sets it again.
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(State(32791).enabled);
    Run(32791);
    EXPECT_TRUE(other->IsActive());
    EXPECT_TRUE(doc.IsModified());
    // Nothing inactive is left in the container, so the command switches itself off.
    EXPECT_FALSE(State(32791).enabled);

    // Hide twice shows again; Unhide All shows everything.
    Run(32900);
    EXPECT_TRUE(block->HasFlags(kNodeHidden));
    Run(32900);
    EXPECT_FALSE(block->HasFlags(kNodeHidden));
    Run(32919);
    // This component has been hidden since the setup, and the two toggles of the current block did
    // not touch it, so Unhide All is what shows it.
    EXPECT_FALSE(other->HasFlags(kNodeHidden));
}
