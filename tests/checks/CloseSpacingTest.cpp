// Closely spaced anchor lines, and their fixes: editable lines removed, anchor tolerances raised.
#include "checks/CheckTestSupport.h"
#include "checks/ModelErrorsCSpcFixes.h"
#include "common/TestPrompt.h"
#include "grid/SolverGrid.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

// A fresh check over the generated grid.
CModelErrorSettings& RunWithGrid(CCheckDoc& doc)
{
    // The reset comes first, so that the grid and the check both work from the model as it stands
    // now. Unlike the document's own Run, this asks for the solver grid before checking.
    doc.Changed();
    doc.Pipeline().GetSolverGrid(true);
    doc.Data().RunChecks(false);
    return doc.Store();
}

// Gives the warnings of one source, in the store's order and without the source in the text. The
// unchecked cast relies on the mask letting through close spacing findings only.
QStringList CloseWarnings(CCheckDoc& doc, int32_t source)
{
    std::vector<CModelError*> found;
    doc.Store().GetErrors(kErrCloseSpacing, found);
    QStringList texts;
    for (const CModelError* e : found) {
        const auto* w = static_cast<const CCloseSpcWarning*>(e);
        if (w->source == source)
            texts << QStringLiteral("%1 %2 %3 %4").arg(w->zonePath).arg(w->axis).arg(w->line1).arg(w->line2);
    }
    return texts;
}

// Keeps the low hint of each notice in order, so a test can tell one notice from two or none.
class CHintRecorder final : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*) override { hints.push_back(hintLow); }
    std::vector<uint32_t> hints;
};

} // namespace

TEST(CloseSpacing, AnchorLinesOfZones)
{
    struct TCase
    {
        const char* what;
        std::function<void(CCheckDoc&)> build;
        QStringList expected; // "zone axis line1 line2"
    };
    // Block A ends at x = 0.2 + 0.3 = 0.5, so B's start sets the gap; their y and z faces
    // coincide, which leaves axis 0 as the only one with a close pair. In the zone the blocks span
    // 0.2 to 0.7009, so the 0.9 mm gap is about 0.0018 of that length, though only 0.0009 of the 1
    // m room.
    const TCase cases[] = {
        {"faces 1.5 mm apart in a room 1 m long",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
             AddComp(d.Interior(), kKindSBL, "B", {0.5015, 0.3, 0.2}, {0.2, 0.3, 0.3});
         },
         {"Room 0 0.5 0.5015"}},
        {"faces 0.7 mm apart merge into one line",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
             AddComp(d.Interior(), kKindSBL, "B", {0.5007, 0.3, 0.2}, {0.2, 0.3, 0.3});
         },
         {}},
        {"a cutout face that cuts nothing is no anchor line",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
             AddComp(d.Interior(), kKindCUT, "C", {0.5015, 0.7, 0.7}, {0.1, 0.1, 0.1});
         },
         {}},
        {"faces of a zone's objects are measured against the zone's size",
         [](CCheckDoc& d) {
             CGroupObj* zone = AddZone(d, d.Interior(), "Z");
             AddComp(zone, kKindSBL, "A", {0.2, 0.3, 0.2}, {0.1, 0.3, 0.3});
             AddComp(zone, kKindSBL, "B", {0.3009, 0.3, 0.2}, {0.4, 0.3, 0.3});
         },
         {"/Interior/Z 0 0.3 0.3009"}},
    };
    for (const TCase& c : cases) {
        CCheckTestApp app;
        CTestPrompt prompt;
        CCheckDoc doc(app);
        c.build(doc);
        RunWithGrid(doc);
        EXPECT_EQ(CloseWarnings(doc, 0), c.expected) << c.what;
    }
}

// For each warned pair the gap below the lower line is weighed against the gap above the upper
// one, and the line beside the smaller gap is removed.
TEST(CloseSpacing, EditableLinesKeepTheLineBesideTheLargerGap)
{
    struct TCase
    {
        const char* what;
        std::vector<double> lines;                       // the editable lines of x, nothing else
        std::vector<std::pair<double, double>> warnings; // source 1, in order
        std::vector<double> kept;
    };
    // In the case of three lines, 0.499 has 19 mm below it and 0.5 has 0.8 mm above it, so 0.5
    // goes. The second warning then has only 0.5008 left of its pair, and that goes too, as in the
    // case with one editable line.
    const TCase cases[] = {
        {"4 mm below, 2 mm above: the upper goes", {0.496, 0.5, 0.501, 0.503}, {{0.5, 0.501}}, {0.496, 0.5, 0.503}},
        {"2 mm below, 4 mm above: the lower goes", {0.498, 0.5, 0.501, 0.505}, {{0.5, 0.501}}, {0.498, 0.501, 0.505}},
        {"equal gaps: the lower goes", {0.497, 0.5, 0.501, 0.504}, {{0.5, 0.501}}, {0.497, 0.501, 0.504}},
        {"three lines: only the first stays", {0.48, 0.499, 0.5, 0.5008, 0.52}, {{0.499, 0.5}, {0.5, 0.5008}},
         {0.48, 0.499, 0.52}},
        {"only one of the pair is editable", {0.3, 0.5, 0.7}, {{0.4995, 0.5}}, {0.3, 0.7}},
        // Past the ends of the axis the gap is open.
        {"no line below the pair: the lower stays", {0.5, 0.501, 0.503}, {{0.5, 0.501}}, {0.5, 0.503}},
        {"no line above the pair: the upper stays", {0.497, 0.5, 0.501}, {{0.5, 0.501}}, {0.497, 0.501}},
    };
    for (const TCase& c : cases) {
        CCheckTestApp app;
        CTestPrompt prompt;
        CCheckDoc doc(app);
        // Generating first makes sure that the main grid exists when it is fetched below.
        doc.Pipeline().GetSolverGrid(true);
        CSolverGrid* grid = doc.Pipeline().GetMainGrid(false);
        ASSERT_NE(grid, nullptr);
        grid->SetAutomatic(false);
        CGridNodesArray& x = grid->GetAxis(0);
        // The generated lines go, so that the neighbours of a pair are exactly the lines of the
        // case.
        x.Clear();
        for (double line : c.lines)
            x.InsertEditable(line, 1e-9);
        x.Renumber();
        for (const auto& [line1, line2] : c.warnings) {
            // The store takes the pointer and nothing here deletes it. The axis is not set, so the
            // test relies on a new warning meaning x, the axis filled above.
            auto* w = new CCloseSpcWarning;
            w->zonePath = doc.GetPackageRoot()->GetName();
            w->line1 = line1;
            w->line2 = line2;
            w->source = 1;
            doc.Store().AddError(w);
        }
        // Cleared after the setup, so that a set flag below can only come from the fix.
        doc.SetModifiedFlag(false);
        CModelErrorsCSpcFixes fixes(doc);
        fixes.CollectWarnings();
        fixes.FixEditableLines();
        // The coordinates are compared exactly, so a line that stays must not be moved either.
        std::vector<double> kept;
        for (int32_t i = 0; i < x.GetCount(); ++i)
            if (x.GetNode(i)->IsKind(kGridNodeEditable))
                kept.push_back(x.GetCoord(i));
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
        EXPECT_TRUE(doc.CanUndo()) << c.what;
    }
}

// The fix is called twice with the same list: kCheck tells whether there is something to raise and
// thins out the list, then kApply writes the tolerances.
TEST(CloseSpacing, RaisingAnchorTolerances)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app, {2, 1, 1});
    doc.Pipeline().GetSolverGrid(true);
    CGridGenSettings& settings = doc.GridSettings(doc.GetPackage());
    // Joining is allowed here, against the default of the test document, so that the check has to
    // report doNotJoin as false.
    settings.m_bDoNotJoinComponents = 0;
    settings.m_dAnchorTolerance[2] = 0.2; // above any proposal: never lowered
    const QString room = doc.GetPackageRoot()->GetName();
    // The model's extent is 2 m: a gap of 0.6 m proposes 0.3, kept to 0.1; 0.001 m proposes
    // 0.0005, below the 0.001 already set.
    std::vector<TCloseSpcZone> zones = {{room, room, {0.6, 0.001, 0.1}}, {"Gone", "/Gone", {1, 1, 1}}};
    CModelErrorsCSpcFixes fixes(doc);
    // Both flags start opposite to the expected answers, so a call that left them alone would
    // fail.
    bool raise = false;
    bool doNotJoin = true;
    fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kCheck, raise, doNotJoin, zones);
    EXPECT_TRUE(raise);
    EXPECT_FALSE(doNotJoin);
    ASSERT_EQ(zones.size(), 2u); // a zone that is no longer found is skipped, not dropped
    fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kApply, raise, doNotJoin, zones);
    EXPECT_DOUBLE_EQ(settings.m_dAnchorTolerance[0], 0.1);
    EXPECT_DOUBLE_EQ(settings.m_dAnchorTolerance[1], 0.001);
    // The 0.1 m gap proposes 0.1 / 2 = 0.05, which is under the 0.2 set above.
    EXPECT_DOUBLE_EQ(settings.m_dAnchorTolerance[2], 0.2);
    // The axes now hold different tolerances, so one value for all three no longer applies.
    EXPECT_EQ(settings.m_bAnchorToleranceIsotropic, 0);

    // A zone that needs nothing leaves the list.
    std::vector<TCloseSpcZone> small = {{room, room, {0.001, 0, 0}}};
    // 0.001 / 2 = 0.0005 is below the 0.1 now set on x, and the zero gaps of y and z propose
    // nothing.
    fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kCheck, raise, doNotJoin, small);
    EXPECT_FALSE(raise);
    EXPECT_TRUE(small.empty());
}

// A proposal is the gap divided by the model's extent, so an extent of zero has to be caught
// before the division. The same 0.6 m gap is raised to the limit of 0.1 in the test above.
TEST(CloseSpacing, AModelWithoutExtentRaisesNothing)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app, {0, 0, 0});
    doc.Pipeline().GetSolverGrid(true);
    // Without this the test could pass for another reason than the missing extent.
    ASSERT_LE(doc.Pipeline().GetModelExtent(), 0.0);
    const QString room = doc.GetPackageRoot()->GetName();
    std::vector<TCloseSpcZone> zones = {{room, room, {0.6, 0.001, 0.1}}};
    CModelErrorsCSpcFixes fixes(doc);
    bool raise = true;
    bool doNotJoin = true;
    fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kCheck, raise, doNotJoin, zones);
    EXPECT_FALSE(raise);
    const CGridGenSettings& settings = doc.GridSettings(doc.GetPackage());
    fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kApply, raise, doNotJoin, zones);
    EXPECT_DOUBLE_EQ(settings.m_dAnchorTolerance[0], 0.001);
}

TEST(CloseSpacing, AutomaticFixIsOneUndoStepOrNone)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    AddComp(doc.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
    AddComp(doc.Interior(), kKindSBL, "B", {0.5015, 0.3, 0.2}, {0.2, 0.3, 0.3});
    RunWithGrid(doc);
    ASSERT_EQ(CloseWarnings(doc, 0).size(), 1u);
    // Building the model may leave undo steps and the modified flag behind; both are cleared so
    // that the checks below see the fix alone.
    doc.ResetUndoStore();
    doc.SetModifiedFlag(false);
    // A finding of no zone: the check that the notice starts clears it.
    auto* stale = new CCloseSpcWarning;
    stale->zonePath = "/Gone";
    stale->line1 = 0.1;
    stale->line2 = 0.1001;
    doc.Store().AddError(stale);
    CHintRecorder hints;
    // Added after the setup, so the recorder hears only what the fix sends out.
    doc.GetUpdateListeners().Add(&hints);
    doc.Data().AutoFixCloseSpacedLines();
    const CGridGenSettings& settings = doc.GridSettings(doc.GetPackage());
    // The gap of 0.0015 m over an extent of 1 m gives 0.0015. The comparison is loose because
    // 0.5015 - 0.5 is not exact in doubles.
    EXPECT_NEAR(settings.m_dAnchorTolerance[0], 0.0015, 1e-12);
    EXPECT_DOUBLE_EQ(settings.m_dAnchorTolerance[1], 0.001);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    // One entry means that the fix sends a single notice, however many warnings it worked through.
    EXPECT_EQ(hints.hints, std::vector<uint32_t>({0x10200}));
    // The notice checked the model again.
    EXPECT_EQ(CloseWarnings(doc, 0), QStringList({"Room 0 0.5 0.5015"}));

    // Nothing left to raise: no change, no step, no notice.
    doc.ResetUndoStore();
    doc.SetModifiedFlag(false);
    hints.hints.clear();
    // The gap of 0.8 mm proposes 0.0008, under the 0.0015 that the first fix left on x.
    auto* again = new CCloseSpcWarning;
    again->zonePath = doc.GetPackageRoot()->GetName();
    again->line1 = 0.5;
    again->line2 = 0.5008;
    doc.Store().AddError(again);
    doc.Data().AutoFixCloseSpacedLines();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(hints.hints.empty());
    // The recorder is a local declared after the document and dies first, so its pointer must
    // leave the list here.
    doc.GetUpdateListeners().Remove(&hints);
}
