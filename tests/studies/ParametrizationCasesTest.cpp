// The parametric study's cases: the odometer expansion of the rows, the rows that vary nothing,
// duplicates, names from the project path, the bound on the number of combinations, and the edit
// history of the rows.
#include "studies/StudyTestSupport.h"

#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "solver/BatchQueue.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <limits>
#include <vector>

using namespace fxtest;

namespace {

using TCaseValues = std::vector<std::vector<double>>;

// Gives one inner vector per case, with the values in part order, which is the order of the rows.
// A whole expansion can then be compared with one literal. That comparison uses ==, so a list
// holding NaN never equals another; the test with NaN looks at its elements one by one.
TCaseValues CaseValues(const CParametrizationCenter& study)
{
    TCaseValues values;
    for (int32_t i = 0; i < study.GetCaseCount(); ++i) {
        values.emplace_back();
        for (const auto& part : study.GetCase(i)->caseParts)
            values.back().push_back(part->value);
    }
    return values;
}

QStringList CaseNames(const CParametrizationCenter& study)
{
    QStringList names;
    for (int32_t i = 0; i < study.GetCaseCount(); ++i)
        names << study.GetCase(i)->name;
    return names;
}

// Members are built in the order they are declared: app before doc, which takes it, and doc before
// the components and the study reference, which reach into it. Moving doc below them would use it
// before it exists.
struct CasesFixture : ::testing::Test
{
    CTestAppFacade app;
    CStudyDoc doc{app};
    QTemporaryDir folder;
    CCompObj* board = AddComp(doc.Interior(), kKindSBL, "Board", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    CCompObj* chip = AddComp(doc.Interior(), kKindSBL, "Chip", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
    CParametrizationCenter& study = doc.Study();

    // The name may carry a subfolder, as in "a.b/proj"; the test that does so creates that folder
    // first.
    void SaveAs(const char* name) { doc.SetPathName(folder.filePath(QString::fromLatin1(name))); }
};

} // namespace

// Two values times three give six cases. The first row moves only after the last has run through
// 10, 20, 30, and the names number the cases from 1 in that order.
TEST_F(CasesFixture, RowsExpandLikeAnOdometerWithTheLastRowFastest)
{
    SaveAs("Board.hqd");
    doc.AddRow(board, kParamPositionX, {1, 2});
    doc.AddRow(chip, kParamPower, {10, 20, 30});
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(CaseValues(study), (TCaseValues{{1, 10}, {1, 20}, {1, 30}, {2, 10}, {2, 20}, {2, 30}}));
    EXPECT_EQ(CaseNames(study), (QStringList{"Board-1.hqd", "Board-2.hqd", "Board-3.hqd", "Board-4.hqd",
                                             "Board-5.hqd", "Board-6.hqd"}));
    EXPECT_EQ(study.CountSelectedCases(), 6);
    // Case 4 counts from zero, so it is the fifth, {2, 20}: 4 = 1 * 3 + 1. Part 1 belongs to the
    // second row, hence the chip and its power.
    const COptCenterCasePart& part = *study.GetCase(4)->caseParts[1];
    EXPECT_EQ(part.object, chip);
    EXPECT_EQ(part.paramType, kParamPower);
    EXPECT_TRUE(study.GetCase(0)->funcParts.empty());

    // Building again replaces the cases.
    study.GetDefinition(0)->GetParameter()->ClearValues();
    // The emptied position row drops out instead of multiplying the count by zero, so each case
    // now has a single part, for the chip.
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(CaseValues(study), (TCaseValues{{10}, {20}, {30}}));
}

TEST_F(CasesFixture, RowsThatVaryNothingTakeNoPart)
{
    SaveAs("Board.hqd");
    doc.AddRow(board, kParamPower, {});                  // no values
    doc.AddRow(nullptr, kParamPower, {1, 2});            // no object
    doc.AddRow(board, -1, {1, 2});                        // no type
    doc.AddRow(board, kParamSwirl, {1, 2});               // a block has no swirl
    doc.AddRow(board, kParamTypeCount, {1, 2});           // no such type
    // The row stays in the list with a null parameter, so the expansion has to check for one
    // before it asks for values.
    study.InsertDefinition(-1)->ReleaseParameter();        // no parameter at all
    // Nothing to vary is a success with zero cases, unlike too many combinations, where BuildCases
    // returns false.
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(study.GetCaseCount(), 0);

    // The six idle rows are still there; this one alone sets both the number of cases and the
    // number of parts in each.
    doc.AddRow(chip, kParamActive, {0, 1});
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(CaseValues(study), (TCaseValues{{0}, {1}}));
}

TEST_F(CasesFixture, EqualCombinationsOnceAndNamesWithoutGaps)
{
    SaveAs("Board.hqd");
    // The two equal values expand to {1, 5} twice, and only one of them stays.
    doc.AddRow(board, kParamPositionX, {1, 1});
    doc.AddRow(chip, kParamPower, {5});
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(CaseValues(study), (TCaseValues{{1, 5}}));
    EXPECT_EQ(CaseNames(study), QStringList{"Board-1.hqd"});

    study.RemoveAllDefinitions();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Seven values leave five cases. The second 1 repeats the first, and 0.0 equals the earlier
    // -0.0, so the one met first stays and keeps its sign bit. NaN is unequal even to itself, so
    // neither NaN is dropped.
    doc.AddRow(board, kParamPositionX, {1, 2, 1, -0.0, 0.0, nan, nan});
    ASSERT_TRUE(study.BuildCases());
    const TCaseValues got = CaseValues(study);
    ASSERT_EQ(got.size(), 5u); // 1, 2, -0 (equal to 0), and two NaN, which equal nothing
    EXPECT_EQ(got[0][0], 1);
    EXPECT_EQ(got[1][0], 2);
    EXPECT_TRUE(got[2][0] == 0 && std::signbit(got[2][0]));
    EXPECT_TRUE(std::isnan(got[3][0]) && std::isnan(got[4][0]));
    EXPECT_EQ(CaseNames(study), (QStringList{"Board-1.hqd", "Board-2.hqd", "Board-3.hqd", "Board-4.hqd", "Board-5.hqd"}));

    // The same values on another object or type are another case.
    study.RemoveAllDefinitions();
    doc.AddRow(board, kParamPositionX, {1});
    study.BuildCases();
    // A case built by hand that differs from the built one only in its object: same type, same
    // value 1. AddCase hands it to the study, which deletes its cases.
    auto* other = new COptCenterCase;
    auto* part = new COptCenterCasePart;
    part->object = chip;
    part->paramType = kParamPositionX;
    part->value = 1;
    other->caseParts.emplace_back(part);
    study.AddCase(other);
    study.RemoveDuplicateCases();
    EXPECT_EQ(study.GetCaseCount(), 2);
}

TEST_F(CasesFixture, NamesComeFromTheProjectFile)
{
    // Never saved: the document's path is "<cwd>/Untitled.hqd" but it has no folder yet.
    doc.AddRow(board, kParamPositionX, {1, 2});
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(CaseNames(study), (QStringList{"Untitled-1.hqd", "Untitled-2.hqd"}));
    // Without a folder the project part of the batch and map names is empty, while the case names
    // still use "Untitled".
    EXPECT_EQ(study.GetDefaultBatchFileName(), "-batch.kbf");
    EXPECT_EQ(study.GetCaseMapPath("/some/folder"), "/some/folder/-map.htm");

    // Only the file name's last "." counts, never one in a folder name.
    ASSERT_TRUE(QDir(folder.path()).mkpath("a.b"));
    // The file name has no dot but its folder has one. Cutting the whole path at its last dot
    // would leave "a" instead of "proj".
    SaveAs("a.b/proj");
    EXPECT_EQ(study.GetDefaultBatchFileName(), "proj-batch.kbf");
    EXPECT_EQ(study.GetCaseMapPath("/f"), "/f/proj-map.htm");
    SaveAs("run.v2.hqd");
    EXPECT_EQ(study.GetDefaultBatchFileName(), "run.v2-batch.kbf");
    // The rows are the same as before; building again is what takes the new project name into the
    // cases.
    ASSERT_TRUE(study.BuildCases());
    EXPECT_EQ(CaseNames(study), (QStringList{"run.v2-1.hqd", "run.v2-2.hqd"}));
}

TEST_F(CasesFixture, TooManyCombinationsMakeNoCases)
{
    // Fills count rows with values entries each, so the number of combinations is values to the
    // power of count. The values are distinct within a row (row 1 gets 100, 101, ...), so removing
    // duplicates cannot lower the expected count.
    const auto rows = [&](int count, int values) {
        study.RemoveAllDefinitions();
        for (int r = 0; r < count; ++r) {
            COptCaseInstance* row = doc.AddRow(board, kParamPower, {});
            for (int v = 0; v < values; ++v)
                row->GetParameter()->AddValue(r * 100 + v);
        }
    };
    // One case exists before the first refusal below, so the zero expected there also shows that a
    // failed build drops the old cases.
    doc.AddRow(board, kParamPower, {1});
    ASSERT_TRUE(study.BuildCases());
    ASSERT_EQ(study.GetCaseCount(), 1);

    // The expected outcomes put the bound at 100000 or more and below 1000000.
    struct Case
    {
        int rows, values;
        bool built;
        int32_t cases;
    } const cases[] = {
        {6, 10, false, 0},  // 10^6
        {20, 10, false, 0}, // 10^20 would overflow any product formed whole
        {5, 10, true, 100000},
        {2, 7, true, 49},
    };
    for (const Case& c : cases) {
        rows(c.rows, c.values);
        QString reason;
        EXPECT_EQ(study.BuildCases(&reason), c.built) << c.rows << "x" << c.values;
        EXPECT_EQ(study.GetCaseCount(), c.cases) << c.rows << "x" << c.values;
        // A reason is given exactly when the build is refused.
        EXPECT_EQ(reason.isEmpty(), c.built) << reason.toStdString();
    }
    rows(6, 10);
    QString reason;
    study.BuildCases(&reason);
    // The number is taken from the batch list's own constant, so the message has to follow if that
    // bound changes.
    EXPECT_TRUE(reason.contains(QString::number(CBatchList::kMaxItems))) << reason.toStdString();
}

TEST_F(CasesFixture, HistoryKeepsTenStatesAndAPushCutsRedo)
{
    // Reads the first value of each row, so every row must have a parameter with at least one
    // value. The rows added here have one each.
    const auto values = [&] {
        std::vector<double> v;
        for (int32_t i = 0; i < study.GetDefinitionCount(); ++i)
            v.push_back(study.GetDefinition(i)->GetParameter()->GetValues()[0]);
        return v;
    };
    EXPECT_FALSE(study.CanUndo());
    EXPECT_FALSE(study.CanRedo());
    EXPECT_FALSE(study.Undo());
    EXPECT_FALSE(study.Redo());
    // Push k records the state after its edit: rows 1 to k and a column width of k. Eleven pushes
    // into ten places lose the first, which leaves states 2 to 11 with the last one current, hence
    // nine undos.
    for (int k = 1; k <= 11; ++k) {
        doc.AddRow(board, kParamPower, {double(k)});
        TIntArray widths;
        widths.Add(k);
        study.SetColumnWidths(widths);
        study.PushHistory();
    }
    int undos = 0;
    while (study.Undo())
        ++undos;
    EXPECT_EQ(undos, 9);
    EXPECT_FALSE(study.CanUndo());
    EXPECT_TRUE(study.CanRedo());
    // The oldest state left is the second push: two rows.
    EXPECT_EQ(values(), (std::vector<double>{1, 2}));
    // Column widths travel with the rows, so the state with two rows brings back width 2.
    EXPECT_EQ(study.GetColumnWidths()[0], 2);
    EXPECT_EQ(study.GetDefinition(0)->GetObject(), board);
    EXPECT_EQ(study.GetDefinition(0)->GetParamType(), kParamPower);

    // The copies own parameters of their own: editing the rows leaves the history as it was.
    study.GetDefinition(0)->GetParameter()->SetValue(0, 99);
    // Going forward to three rows and back again reloads the stored state. Had the live row shared
    // its parameter with the history, 99 would come back in place of 1.
    ASSERT_TRUE(study.Redo());
    ASSERT_TRUE(study.Undo());
    EXPECT_EQ(values(), (std::vector<double>{1, 2}));

    // Back at {1, 2, 3}, removing the first row and pushing {2, 3} discards the later states 4 to
    // 11, so nothing is left to redo.
    ASSERT_TRUE(study.Redo());
    study.RemoveDefinition(0);
    study.PushHistory();
    EXPECT_FALSE(study.CanRedo());
    ASSERT_TRUE(study.Undo());
    EXPECT_EQ(values(), (std::vector<double>{1, 2, 3}));
    ASSERT_TRUE(study.Redo());
    EXPECT_EQ(values(), (std::vector<double>{2, 3}));

    // Cases are no part of the history.
    study.BuildCases();
    const int32_t cases = study.GetCaseCount();
    study.Undo();
    EXPECT_EQ(study.GetCaseCount(), cases);

    study.ClearHistory();
    EXPECT_FALSE(study.CanUndo());
    EXPECT_FALSE(study.CanRedo());
}

TEST_F(CasesFixture, UndoBringsBackNoRowOfADestroyedNode)
{
    CCompObj* doomed = AddComp(doc.Interior(), kKindSBL, "Doomed", {0.7, 0.7, 0.7}, {0.1, 0.1, 0.1});
    doc.AddRow(board, kParamPower, {1});
    study.PushHistory();
    doc.AddRow(doomed, kParamPower, {2});
    study.PushHistory();
    // This takes the live row at once. The state pushed second still had two rows when it was
    // stored, so the Redo below shows that the history lost its row as well.
    doc.DetachNode(doomed, true);
    ASSERT_EQ(study.GetDefinitionCount(), 1);
    ASSERT_TRUE(study.Undo());
    ASSERT_EQ(study.GetDefinitionCount(), 1);
    ASSERT_TRUE(study.Redo());
    ASSERT_EQ(study.GetDefinitionCount(), 1);
    EXPECT_EQ(study.GetDefinition(0)->GetObject(), board);
}
