// The check run, the store as the document's listener and the checks before a solver run.
#include "checks/CheckTestSupport.h"
#include "common/TestPrompt.h"
#include "document/SolverSettings.h"
#include "model/kinds/Props_FANx.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Two overlapping resistors: one component conflict.
void AddConflict(CCheckDoc& doc)
{
    // With a corner and a size for each box, R1 spans 0.1 to 0.3 in x and R2 0.25 to 0.45. They
    // share 0.05 in x and their whole extent in y and z.
    AddComp(doc.Interior(), kKindRES, "R1", {0.1, 0.7, 0.1}, {0.2, 0.2, 0.2});
    AddComp(doc.Interior(), kKindRES, "R2", {0.25, 0.7, 0.1}, {0.2, 0.2, 0.2});
}

// A fan blowing at 100 m/s, above the 50 m/s limit: one fan velocity warning, which asks. The
// fans of a model stand side by side near the ceiling.
CCompObj* AddFastFan(CCheckDoc& doc, const char* name = "Fan")
{
    // The position follows from the number of children already in the room, so it must be read
    // before the fan is added. Three fans in an empty room start at 0.1, 0.3 and 0.5; each is 0.1
    // wide, which leaves gaps of 0.1.
    const double x = 0.1 + 0.2 * doc.Interior()->GetChildCount();
    CCompObj* fan = AddComp(doc.Interior(), kKindFAN, name, {x, 0.1, 0.9}, {0.1, 0.1, 0});
    auto* props = dynamic_cast<CProps_FANx*>(fan->GetProps());
    props->SetFlowSpec(CProps_FANx::kVelocity);
    props->SetVelocity(100.0);
    return fan;
}

// Two faces 1.5 mm apart in the room: one closely spaced warning.
void AddCloseFaces(CCheckDoc& doc)
{
    // A ends at 0.2 + 0.3 = 0.5 in x and B starts at 0.5015, which makes the gap of 0.0015.
    AddComp(doc.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
    AddComp(doc.Interior(), kKindSBL, "B", {0.5015, 0.3, 0.2}, {0.2, 0.3, 0.3});
}

// A nested grid zone with radiation on and the Fast model.
void AddZoneWithFastRadiation(CCheckDoc& doc)
{
    // The block goes into the zone, not into the room, so the zone is the one child this helper
    // gives the interior. Callers rely on that when they fetch it with GetChildAt(0).
    CGroupObj* zone = AddZone(doc, doc.Interior(), "Zone");
    AddComp(zone, kKindSBL, "B", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    doc.GetGlobalSettings()->m_bRadiation = 1;
    doc.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationFast;
}

} // namespace

// Compares the whole sequence of status updates, not just the last one. Each pair is the
// conflicts, then the warnings. A conflict ends the sequence after one update; without one a
// second update follows, which takes in the closely spaced warnings: close faces and a fast fan
// give 1 warning, then 2.
TEST(ModelCheckRun, StatusCountsAndNoCloseSpacingBesideAConflict)
{
    struct TCase
    {
        const char* what;
        std::function<void(CCheckDoc&)> build;
        std::vector<std::pair<int32_t, int32_t>> status; // every update of the status line
        int32_t closeWarnings;
    };
    const TCase cases[] = {
        {"one conflict, close faces: no closely spaced warnings", [](CCheckDoc& d) { AddConflict(d); AddCloseFaces(d); },
         {{1, 0}}, 0},
        {"close faces and a fast fan", [](CCheckDoc& d) { AddCloseFaces(d); AddFastFan(d); }, {{0, 1}, {0, 2}}, 1},
        {"three fast fans", [](CCheckDoc& d) { AddFastFan(d, "F1"); AddFastFan(d, "F2"); AddFastFan(d, "F3"); },
         {{0, 3}, {0, 3}}, 0},
        {"an empty room", [](CCheckDoc&) {}, {{0, 0}, {0, 0}}, 0},
    };
    for (const TCase& c : cases) {
        CCheckTestApp app;
        CTestPrompt prompt;
        CCheckDoc doc(app);
        c.build(doc);
        doc.Changed();
        doc.Pipeline().GetSolverGrid(true); // the anchor lines of the grid as it is
        // Cleared after the model is built and the grid is made, so that only the updates sent by
        // Run are compared.
        app.statusLine.clear();
        const CModelErrorSettings& store = doc.Run();
        EXPECT_EQ(app.statusLine, c.status) << c.what;
        EXPECT_EQ(store.CountErrors(kErrCloseSpacing), c.closeWarnings) << c.what;
    }
}

// Covers the plain query first, then what CheckModel does with a refused model: interactively it
// asks and switches the radiation model, in a batch it records a refusal code and changes nothing.
TEST(ModelCheckRun, TheZonalGridTest)
{
    struct TCase
    {
        const char* what;
        std::function<void(CCheckDoc&)> build;
        bool allowed;
    };
    // Only the second case is refused. The three after it start from the same model and take away
    // one condition each: radiation on, the Fast model, or a nested zone of a kind other than
    // kZoneSharing.
    const TCase cases[] = {
        {"only the package zone", [](CCheckDoc& d) {
             d.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationFast;
         }, true},
        {"a nested zone with Fast radiation", AddZoneWithFastRadiation, false},
        {"a nested zone without radiation", [](CCheckDoc& d) {
             AddZoneWithFastRadiation(d);
             d.GetGlobalSettings()->m_bRadiation = 0;
         }, true},
        {"a nested zone with Advanced radiation", [](CCheckDoc& d) {
             AddZoneWithFastRadiation(d);
             d.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
         }, true},
        {"a nested HTC zone alone", [](CCheckDoc& d) {
             AddZoneWithFastRadiation(d);
             d.GridSettings(d.Interior()->GetChildAt(0)->AsGroupObj()).m_nZoneKind = CGridGenSettings::kZoneSharing;
         }, true},
    };
    for (const TCase& c : cases) {
        CCheckTestApp app;
        CTestPrompt prompt;
        CCheckDoc doc(app);
        c.build(doc);
        doc.Changed();
        EXPECT_EQ(doc.Data().IsZonalRadiationAllowed(), c.allowed) << c.what;
    }

    // Interactively, message 960 switches to the Advanced model, a stored change closing must ask about.
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    AddZoneWithFastRadiation(doc);
    doc.Changed();
    // The flag is cleared after the model is built, so the IsModified test below can only be met
    // by the switch that CheckModel makes.
    doc.SetModifiedFlag(false);
    // The answer must be queued before the call, because the message comes up inside CheckModel.
    prompt.QueueAnswer(IDOK, LoadString(960));
    EXPECT_TRUE(doc.Data().CheckModel(false));
    EXPECT_EQ(doc.GetGlobalSettings()->m_nRadiationModel, CGlobalSettings::kRadiationAdvanced);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo()); // no undo step

    // While a batch runs nobody answers: the quiet test refuses with code 5 and asks nothing.
    doc.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationFast;
    // The model is back on Fast at this point; the interactive part left it on Advanced, which
    // would pass the test.
    app.SetBatchRun(true);
    // Starts from 0 so that the code found afterwards must come from this call.
    doc.SetSolveCheckResult(0);
    // CheckModel returns true here as it does in the interactive part, so the refusal shows only
    // in the solve check result.
    EXPECT_TRUE(doc.Data().CheckModel(false));
    EXPECT_EQ(doc.GetSolveCheckResult(), CFernixDoc::kSolveCheckZonalRadiation);
    EXPECT_EQ(doc.GetGlobalSettings()->m_nRadiationModel, CGlobalSettings::kRadiationFast);
}

// Checks the return value and the refusal code separately, since a stopped start does not always
// leave a code: answering Yes to 1020 returns false with the code still 0.
TEST(ModelCheckRun, CheckBeforeSolve)
{
    struct TCase
    {
        const char* what;
        std::function<void(CCheckDoc&)> build;
        bool silent;
        std::vector<std::pair<int, uint32_t>> answers; // answer, message id
        bool runs;
        int32_t refusal;
    };
    // The same model can end in different ways. The fast fan stops with code 0 on Yes, runs on No,
    // and stops with code 1 when started silently. A conflict gives code 4 either way, and the
    // refused zone gives 5 silently but runs once 960 is answered.
    const TCase cases[] = {
        {"a clean model runs", [](CCheckDoc&) {}, false, {}, true, 0},
        {"a conflict stops an interactive start with 1019", AddConflict, false, {{IDOK, 1019}}, false, 4},
        {"a conflict stops a silent start without a message", AddConflict, true, {}, false, 4},
        {"a property conflict alone stops a start", [](CCheckDoc& d) {
             // A minimum temperature one above the reference temperature gives a property conflict
             // with no overlapping components in the model.
             d.GetSolverSettings()->m_dMinTemperature = d.GetGlobalSettings()->m_dRefTemperature + 1;
         }, true, {}, false, 4},
        {"warnings that ask: Yes opens the check and stops", [](CCheckDoc& d) { AddFastFan(d); }, false,
         {{IDYES, 1020}}, false, 0},
        {"warnings that ask: No lets it run", [](CCheckDoc& d) { AddFastFan(d); }, false, {{IDNO, 1020}}, true, 0},
        {"warnings stop a silent start", [](CCheckDoc& d) { AddFastFan(d); }, true, {}, false, 1},
        {"closely spaced warnings do not ask with the default rows", AddCloseFaces, false, {}, true, 0},
        {"a nested zone with Fast radiation refuses silently", AddZoneWithFastRadiation, true, {}, false, 5},
        {"a nested zone with Fast radiation asks 960 interactively and runs", AddZoneWithFastRadiation, false,
         {{IDOK, 960}}, true, 0},
    };
    for (const TCase& c : cases) {
        CCheckTestApp app;
        CTestPrompt prompt;
        CCheckDoc doc(app);
        c.build(doc);
        doc.Changed();
        for (const auto& [answer, id] : c.answers)
            prompt.QueueAnswer(answer, LoadString(id));
        // Reset so that the cases that expect 0 show that the check set no code.
        doc.SetSolveCheckResult(0);
        EXPECT_EQ(doc.CheckModelBeforeSolve(c.silent), c.runs) << c.what;
        EXPECT_EQ(doc.GetSolveCheckResult(), c.refusal) << c.what;
    }
    // A design study runs its cases whatever the warnings.
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    AddFastFan(doc);
    doc.Changed();
    // The same fast fan stops a silent start with code 1 in the table above; this switch alone
    // lets it through.
    app.SetOptimizationRunning(true);
    EXPECT_TRUE(doc.CheckModelBeforeSolve(true));
}

// The zone with Fast radiation would bring up message 960 in an interactive check, so the model
// also proves that the listener stays quiet. The conflict is the finding whose return shows that a
// check took place.
TEST(ModelErrorStore, ListensToTheDocumentAndChecksAgainQuietly)
{
    CCheckTestApp app;
    CTestPrompt prompt; // the listener asks nothing: a message box fails the test
    CCheckDoc doc(app);
    CModelErrorSettings& store = doc.Store();
    EXPECT_TRUE(doc.GetUpdateListeners().Contains(&store));
    AddZoneWithFastRadiation(doc);
    AddConflict(doc);
    doc.Changed();
    struct TCase
    {
        uint32_t hint;
        bool checks;
    };
    // Each hint is a single bit: the first five must start a check, the last four must not.
    const TCase cases[] = {{0x20, true},  {0x200, true},  {0x400, true}, {0x10000, true}, {0x20000, true},
                           {0x800, false}, {0x2000, false}, {0x2, false}, {0x1000, false}};
    for (const TCase& c : cases) {
        // Emptied before each hint, so a conflict found afterwards comes from a new check and not
        // from the previous case.
        store.ClearErrors();
        doc.NotifyUpdate(nullptr, c.hint);
        EXPECT_EQ(store.CountErrors(kErrConflict) > 0, c.checks) << std::hex << c.hint;
    }
}

// The store adds itself to the listeners when it is constructed and takes itself out when
// destroyed. Without the second half the document would go on notifying an object that no longer
// exists.
TEST(ModelErrorStore, LeavesTheListenersWhenItGoes)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    // Counted as a difference, because the document already has listeners, its own store among
    // them.
    const int32_t before = doc.GetUpdateListeners().GetCount();
    {
        CModelErrorSettings second(&doc);
        EXPECT_EQ(doc.GetUpdateListeners().GetCount(), before + 1);
    }
    EXPECT_EQ(doc.GetUpdateListeners().GetCount(), before);
}

TEST(ModelErrorStore, AHintDuringACheckStartsNoOtherCheck)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    AddConflict(doc);
    doc.Changed();
    CModelErrorSettings& store = doc.Store();
    store.ClearErrors();
    {
        // A grid pass or a fix that sends its notice while a check runs.
        CModelCheckRunScope running(store);
        // 0x10200 is 0x10000 and 0x200 together, and either bit alone starts a check in the test
        // above. The zero count is therefore the work of the scope, not of the hint.
        doc.NotifyUpdate(nullptr, 0x10200);
        EXPECT_EQ(store.CountErrors(kErrConflict), 0);
    }
    // The same hint with the scope gone finds the conflict again, so the block lasts exactly as
    // long as the scope object.
    doc.NotifyUpdate(nullptr, 0x10200);
    EXPECT_GT(store.CountErrors(kErrConflict), 0);
}
