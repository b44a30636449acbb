// The optimisation study's tables and cases: kind and type tables, the validation texts of the
// definition rows, the evaluation of a case (objective, penalty, best case), equal cases, the
// next case to run, the matching of rows in the map and the study folder with its emptying.
#include "studies/StudyTestSupport.h"

#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/NodeServices.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <cfloat>
#include <vector>

using namespace fxtest;

namespace {

// A document with one block and its study, without a launcher. Cases are put together by hand, so
// tables and evaluation are tested apart from the map and the runs. The members depend on each
// other in the order they are declared.
struct StudyFixture : ::testing::Test
{
    CTestAppFacade app;
    CStudyDoc doc{app};
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    COptCenter& study = *dynamic_cast<COptCenter*>(doc.GetOptCenter());

    // A case with one value part per value, and objective parts {sense, weight, scale, result}.
    struct Func
    {
        int32_t sense;
        double weight, scale, result;
    };
    struct Constraint
    {
        int32_t relation;
        double limit, value;
    };
    // Adds a case with finished results, past the building of the map. The total and the best case
    // are not worked out here; a test calls EvaluateCase or an update for that.
    COptCenterCase* AddCase(std::vector<double> values, std::vector<Func> funcs = {},
                            std::vector<Constraint> constraints = {}, int32_t state = kCaseSolved)
    {
        auto* c = new COptCenterCase;
        for (double v : values) {
            auto* part = new COptCenterCasePart;
            // Each value part is the block's power, so the cases of a test differ by their numbers
            // and not by what they set.
            part->object = block;
            part->paramType = kParamPower;
            part->value = v;
            c->caseParts.emplace_back(part);
        }
        for (const Func& f : funcs) {
            auto* part = new COptCenterFuncPart;
            part->object = block;
            part->kind = kObjFuncMaxTemperature;
            part->sense = f.sense;
            part->weight = f.weight;
            part->scale = f.scale;
            part->result = f.result;
            c->funcParts.emplace_back(part);
        }
        for (const Constraint& k : constraints) {
            auto* part = new COptCenterConstraintPart;
            part->object = block;
            part->kind = kConstraintMaxTemperature;
            part->relation = k.relation;
            part->limit = k.limit;
            part->value = k.value;
            c->constraintParts.emplace_back(part);
        }
        c->state = state;
        study.AddCase(c);
        return c;
    }
};

TEST(OptKinds, TablesGiveNamesQuantitiesAndSolverCodes)
{
    struct Row
    {
        int32_t kind;
        const char* name;
        int32_t quantity, code;
    };
    // Constraint kinds start with the total mass, so they run one ahead of the objective kinds:
    // Max Pressure is 7 here and 6 there. The solver code takes that shift out again, and -1 marks
    // a kind the solver does not compute.
    for (const Row& r : std::vector<Row>{{-1, "(undefined)", -1, -1},
                                         {0, "Total Mass", 10, -1},
                                         {1, "Min Temperature", 19, 0},
                                         {3, "Average Surface Temperature", 19, 2},
                                         {6, "Min Pressure", 15, 5},
                                         {7, "Max Pressure", 15, 6}}) {
        EXPECT_EQ(GetConstraintKindName(r.kind), QString::fromLatin1(r.name)) << r.kind;
        EXPECT_EQ(GetConstraintKindQuantity(r.kind), r.quantity) << r.kind;
        EXPECT_EQ(GetConstraintSolverCode(r.kind), r.code) << r.kind;
        // The test for a solver kind and the code table must agree, since the mass is left out of
        // requests by it.
        EXPECT_EQ(IsSolverConstraintKind(r.kind), r.code != -1) << r.kind;
    }
    // Name and quantity are compared for objectives; the code is a matter of constraints.
    for (const Row& r : std::vector<Row>{{-1, "(undefined)", -1, 0},
                                         {0, "Min Temperature", 19, 0},
                                         {5, "Min Pressure", 15, 0},
                                         {6, "Max Pressure", 15, 0},
                                         {7, "Cold Side Temperature", 19, 0},
                                         {8, "Hot Side Temperature", 19, 0}}) {
        EXPECT_EQ(GetObjFuncKindName(r.kind), QString::fromLatin1(r.name)) << r.kind;
        EXPECT_EQ(GetObjFuncKindQuantity(r.kind), r.quantity) << r.kind;
    }
    EXPECT_EQ(GetParamTypeQuantity(kParamPower), 14);
    EXPECT_EQ(GetParamTypeQuantity(-1), -1);
    EXPECT_TRUE(IsIntegerParamType(13));
    EXPECT_FALSE(IsIntegerParamType(kParamPositionX));
    EXPECT_FALSE(IsIntegerParamType(-1));
    // A quantity is accepted if some parameter type uses it, so this is the reverse of the lookup
    // above.
    EXPECT_TRUE(IsParamTypeQuantity(31));
    EXPECT_FALSE(IsParamTypeQuantity(10)); // no parameter is a mass
    EXPECT_FALSE(IsParamTypeQuantity(-2));
}

TEST_F(StudyFixture, NodesOfferTheSolverKindsAndGroupsTheMassToo)
{
    // Kinds 1 to 7 are the ones with a solver code; both a single object and a group must offer
    // them.
    for (int32_t kind = 1; kind <= 7; ++kind) {
        EXPECT_TRUE(block->HasConstraint(kind)) << kind;
        EXPECT_TRUE(doc.Interior()->HasConstraint(kind)) << kind;
    }
    EXPECT_TRUE(block->HasConstraint(kConstraintTotalMass));
    EXPECT_TRUE(doc.Interior()->HasConstraint(kConstraintTotalMass));
    EXPECT_FALSE(block->HasConstraint(-1));
    // Takes the study services away until the end of the test. The solver's kinds are offered
    // through them, so the same question now gets a no.
    TServiceScope<IStudyServices> none(nullptr);
    EXPECT_FALSE(block->HasConstraint(kConstraintMaxTemperature));
}

// Each check sets right just the fault named before it, so the texts also fix the order of the
// tests: object, property, parameter, then whether they fit together.
TEST_F(StudyFixture, ValidationGivesTheFirstReason)
{
    COptCaseInstance* row = study.InsertCaseInstance(-1, nullptr);
    QString reason;
    EXPECT_FALSE(row->Validate(reason));
    EXPECT_EQ(reason, "Parameterized Object not selected");
    row->SetObject(block);
    EXPECT_FALSE(row->Validate(reason));
    EXPECT_EQ(reason, "Property not selected");
    row->SetParamType(kParamPower);
    EXPECT_FALSE(row->Validate(reason));
    EXPECT_EQ(reason, "Parameter not selected");
    fx::RefPtr<CCmdParameter> parameter = fx::MakeRef<CCmdParameter>();
    // Quantity 9 does not fit the power, whose quantity is 14, but it fits a position, which makes
    // the row valid below.
    parameter->SetQuantity(9);
    row->SetParameter(parameter.Get());
    EXPECT_FALSE(row->Validate(reason));
    EXPECT_EQ(reason, "Parameter Type and Property incompatible");
    row->SetParamType(kParamPositionX);
    EXPECT_TRUE(row->Validate(reason));
    // The string still held the text of the failed call, so success must clear it.
    EXPECT_TRUE(reason.isEmpty());
    row->SetParamType(49); // a layout's size: the block has none
    EXPECT_FALSE(row->Validate(reason));
    EXPECT_EQ(reason, "Specified Object and Property incompatible");

    CObjFuncInstance* objective = study.InsertObjFuncInstance(-1, nullptr);
    EXPECT_FALSE(objective->Validate(reason));
    EXPECT_EQ(reason, "Object not selected");
    objective->SetObject(block);
    EXPECT_FALSE(objective->Validate(reason));
    EXPECT_EQ(reason, "Objective Function not selected");
    // The block offers no cold side, so a kind that exists is still refused for this object.
    objective->SetKind(kObjFuncColdSideTemperature);
    EXPECT_FALSE(objective->Validate(reason));
    EXPECT_EQ(reason, "Specified Object and Objective Function incompatible");
    objective->SetKind(kObjFuncMaxTemperature);
    EXPECT_TRUE(objective->Validate(reason));

    CConstraintInstance* constraint = study.InsertConstraintInstance(-1, nullptr);
    EXPECT_FALSE(constraint->Validate(reason));
    EXPECT_EQ(reason, "Object not selected");
    constraint->SetObject(block);
    EXPECT_FALSE(constraint->Validate(reason));
    EXPECT_EQ(reason, "Constraint not selected");
    constraint->SetKind(kConstraintMaxTemperature);
    EXPECT_TRUE(constraint->Validate(reason));
    // The constraint was valid a moment ago; without the services its object no longer has the
    // kind, and validation must ask again.
    TServiceScope<IStudyServices> none(nullptr); // nodes no longer offer the solver's kinds
    EXPECT_FALSE(constraint->Validate(reason));
    EXPECT_EQ(reason, "Specified Object and Constraint Function incompatible");
}

// Each row checks one rule of the sums. An objective adds weight * result / scale, negative when
// maximised; a broken limit adds half the factor times the squared distance.
TEST_F(StudyFixture, EvaluationWeighsScalesAndPenalises)
{
    struct Row
    {
        const char* what;
        std::vector<Func> funcs;
        std::vector<Constraint> constraints;
        double factor, objective, penalty;
    };
    // Worked through: 2 * 330 / 300 = 2.2; 352 against a limit of 350 gives 0.5 * 2 * 2 = 2; 346
    // against 350 with factor 0.25 gives 0.5 * 0.25 * 16 = 2. An equality has no tolerance, so
    // being 0.001 off already costs 0.0000005.
    const std::vector<Row> rows = {
        {"minimise divides by the scale", {{0, 2.0, 300.0, 330.0}}, {}, 1.0, 2.2, 0.0},
        {"maximise counts negative", {{1, 1.0, 1.0, 5.0}}, {}, 1.0, -5.0, 0.0},
        {"another sense adds nothing", {{2, 1.0, 1.0, 5.0}, {0, 1.0, 1.0, 1.0}}, {}, 1.0, 1.0, 0.0},
        {"a scale of 0 divides by 1", {{0, 1.0, 0.0, 7.0}}, {}, 1.0, 7.0, 0.0},
        {"<= at its limit adds nothing", {}, {{0, 350.0, 350.0}}, 1.0, 0.0, 0.0},
        {"<= above its limit", {}, {{0, 350.0, 352.0}}, 1.0, 0.0, 2.0},
        {">= below its limit, factor 0.25", {}, {{2, 350.0, 346.0}}, 0.25, 0.0, 2.0},
        {">= above its limit adds nothing", {}, {{2, 350.0, 360.0}}, 1.0, 0.0, 0.0},
        {"== slightly off", {}, {{1, 350.0, 350.001}}, 1.0, 0.0, 0.5 * 0.001 * 0.001},
        {"another relation adds nothing", {}, {{3, 350.0, 400.0}}, 1.0, 0.0, 0.0},
    };
    for (const Row& r : rows) {
        // Cleared for each row, so the case under test has index 0.
        study.ClearCases();
        AddCase({1.0}, r.funcs, r.constraints);
        double objective = 0, penalty = 0, total = 0;
        study.EvaluateCase(0, r.factor, objective, penalty, total);
        EXPECT_NEAR(objective, r.objective, 1e-12) << r.what;
        EXPECT_NEAR(penalty, r.penalty, 1e-12) << r.what;
        EXPECT_DOUBLE_EQ(total, objective + penalty) << r.what;
    }
    double objective = 0, penalty = 1, total = 0;
    // There is no case 5. The outputs must still be set, to a total that cannot win; the penalty
    // starts at 1 here to show that it is overwritten.
    study.EvaluateCase(5, 1.0, objective, penalty, total);
    EXPECT_EQ(objective, DBL_MAX);
    EXPECT_EQ(penalty, 0.0);
    EXPECT_EQ(total, DBL_MAX);
}

// Each case after the first two has a lower objective but a reason not to count: one diverged, the
// other has the value 1 above its limit of 0.
TEST_F(StudyFixture, TheBestCaseIsSolvedFeasibleAndNotWorseWithTiesToTheLater)
{
    AddCase({1.0}, {{0, 1.0, 1.0, 10.0}});
    AddCase({2.0}, {{0, 1.0, 1.0, 10.0}});
    AddCase({3.0}, {{0, 1.0, 1.0, 5.0}}, {}, kCaseDiverged);
    AddCase({4.0}, {{0, 1.0, 1.0, 1.0}}, {{0, 0.0, 1.0}});
    double objective, penalty, total;
    // The best case is found while cases are evaluated, so before that there is none, although
    // solved cases exist.
    EXPECT_EQ(study.GetBestCase(), -1);
    for (int32_t i = 0; i < 4; ++i)
        study.EvaluateCase(i, 1.0, objective, penalty, total);
    // Cases 0 and 1 both total 10, and the one evaluated later takes the place.
    EXPECT_EQ(study.GetBestCase(), 1); // 2 is not solved, 3 violates its constraint
    EXPECT_EQ(study.GetBestObjective(), 10.0);
    EXPECT_EQ(study.GetBestPenalty(), 0.0);
}

TEST_F(StudyFixture, EqualCasesAreFoundByRelativeValue)
{
    struct Row
    {
        double a, b;
        bool equal;
    };
    // The difference is measured against the size of the values: 0.0005 in 100 is 0.000005 and
    // still equal, 0.002 in 100 is 0.00002 and not. Against 0 even 1e-7 is a full difference.
    for (const Row& r : std::vector<Row>{{0.0, 1e-7, false}, {100.0, 100.0005, true}, {100.0, 100.002, false},
                                         {0.0, 0.0, true}, {-3.0, -3.0, true}}) {
        study.ClearCases();
        // The first value is the same in both cases, so the second decides and all parts have to
        // match.
        AddCase({5.0, r.a});
        AddCase({5.0, r.b});
        EXPECT_EQ(study.FindDuplicateCase(1), r.equal ? 0 : -1) << r.a << " " << r.b;
    }
    study.ClearCases();
    AddCase({1.0}, {}, {{0, 1.0, 0.0}});
    AddCase({1.0}, {}, {{0, 1.0, 0.0}});
    EXPECT_EQ(study.FindDuplicateCase(1), -1); // a case with a constraint is never a duplicate
    study.ClearCases();
    // Case 0 has the right value but one objective part more than case 3, so the search must pass
    // over it.
    AddCase({1.0}, {{0, 1.0, 1.0, 0.0}});
    AddCase({1.0});
    AddCase({2.0});
    AddCase({1.0});
    EXPECT_EQ(study.FindDuplicateCase(3), 1); // same number of objective parts: the second
    // Case 0 has no partner with as many objective parts, and 9 is not a case; both give -1.
    EXPECT_EQ(study.FindDuplicateCase(0), -1);
    EXPECT_EQ(study.FindDuplicateCase(9), -1);
}

TEST_F(StudyFixture, RunnableCasesWaitOrDivergedAndRunningOnesAreCounted)
{
    // The position in this list is the case index: 1 waits, 2 is solving, 4 diverged and 5 did not
    // start.
    for (int32_t state : {kCaseSolved, kCaseWaiting, kCaseSolving, kCaseInvalid, kCaseDiverged, kCaseNotStarted})
        AddCase({double(state)}, {}, {}, state);
    EXPECT_EQ(study.FindNextRunnableCase(0), 1);
    // The search begins at the given index itself and passes the solving and the invalid case to
    // reach the diverged one.
    EXPECT_EQ(study.FindNextRunnableCase(2), 4);
    // A case that did not start is not taken up again by itself, so nothing is left from here on.
    EXPECT_EQ(study.FindNextRunnableCase(5), -1);
    EXPECT_EQ(study.CountRunningCases(), 1);
    // The state was set by hand: no server holds a case and no study was started, so there is no
    // current case either.
    EXPECT_FALSE(study.HasRunningServerCase());
    EXPECT_EQ(study.GetCurrentCase(), nullptr);
}

TEST_F(StudyFixture, RowsAreMatchedInTheFirstCaseAndUpdatesReevaluate)
{
    // Without cases there is nothing to match, and the question must give false instead of
    // reaching for a first case.
    EXPECT_FALSE(study.IsParamInCaseMap(block, kParamPower));
    AddCase({1.0}, {{0, 1.0, 1.0, 10.0}}, {{0, 400.0, 300.0}});
    AddCase({2.0}, {{0, 1.0, 1.0, 20.0}}, {{0, 400.0, 300.0}});
    EXPECT_TRUE(study.IsParamInCaseMap(block, kParamPower));
    EXPECT_FALSE(study.IsParamInCaseMap(block, kParamPositionX));
    EXPECT_TRUE(study.IsObjFuncInCaseMap(block, kObjFuncMaxTemperature));
    EXPECT_FALSE(study.IsObjFuncInCaseMap(doc.Interior(), kObjFuncMaxTemperature));
    EXPECT_TRUE(study.IsConstraintInCaseMap(block, kConstraintMaxTemperature));
    EXPECT_FALSE(study.IsConstraintInCaseMap(block, kConstraintMinTemperature));

    // Sense and weight change in both cases and the totals follow at once: -2 * 10 = -20 and -2 *
    // 20 = -40. The lower total makes case 1 the best.
    study.UpdateObjFuncInCases(block, kObjFuncMaxTemperature, kSenseMaximize, 2.0);
    EXPECT_EQ(study.GetCase(0)->total, -20.0);
    EXPECT_EQ(study.GetCase(1)->total, -40.0);
    EXPECT_EQ(study.GetBestCase(), 1);

    // The stored value 300 now misses a lower limit of 301 by 1, which costs 0.5. Case 1 goes from
    // -40 to -39.5.
    study.UpdateConstraintInCases(block, kConstraintMaxTemperature, kRelationAtLeast, 301.0);
    EXPECT_EQ(study.GetCase(0)->penalty, 0.5);
    EXPECT_EQ(study.GetCase(1)->total, -39.5);
    EXPECT_EQ(study.GetBestCase(), -1); // no case is feasible any more
}

TEST_F(StudyFixture, TheStudyFolderComesFromTheWholePath)
{
    struct Row
    {
        const char* path;
        const char* folder;
    };
    // The path is cut at its last dot, wherever that is. In the third row the dot belongs to a
    // folder, so "/p/a.b/Board" gives a folder beside "a.b"; a path without a dot is used whole.
    for (const Row& r : std::vector<Row>{{"/p/Board.hqd", "/p/Board-Optimization/"},
                                         {"/p/Board.v2.hqd", "/p/Board.v2-Optimization/"},
                                         {"/p/a.b/Board", "/p/a-Optimization/"},
                                         {"/p/Board", "/p/Board-Optimization/"}}) {
        doc.SetPathName(QString::fromLatin1(r.path));
        EXPECT_EQ(study.GetStudyFolder(), QString::fromLatin1(r.folder)) << r.path;
    }
}

TEST_F(StudyFixture, AProjectNeverSavedHasNoStudyFolder)
{
    ASSERT_TRUE(doc.GetFolder().isEmpty());
    EXPECT_TRUE(study.GetStudyFolder().isEmpty());
    // Both creating and emptying are asked for, and both must be refused: without a path there is
    // no folder to work on.
    EXPECT_FALSE(study.PrepareStudyFolder(true, true));
    // A name made from the untitled document would end up in the current directory, so that place
    // is checked too.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("Untitled-Optimization")));
}

TEST_F(StudyFixture, PreparingCreatesOrEmptiesAndNeverFollowsALink)
{
    QTemporaryDir temp;
    doc.SetPathName(temp.filePath("Board.hqd"));
    const QString folder = temp.filePath("Board-Optimization");
    // The first argument asks to create, the second to empty. Emptying a folder that is not there
    // succeeds and does not create it.
    EXPECT_TRUE(study.PrepareStudyFolder(false, true));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(study.PrepareStudyFolder(true, false));
    ASSERT_TRUE(QFileInfo(folder).isDir());

    const QString outside = temp.filePath("outside");
    // The target of the links lies outside the study folder and holds a file whose survival is
    // checked at the end.
    QDir().mkpath(outside + "/keep");
    ASSERT_TRUE(WriteAll(outside + "/keep/kept.txt", "x"));
    QDir().mkpath(folder + "/sub/deeper");
    ASSERT_TRUE(WriteAll(folder + "/Case-1.hqd", "case"));
    ASSERT_TRUE(WriteAll(folder + "/.hidden", "h"));
    ASSERT_TRUE(WriteAll(folder + "/sub/deeper/Case-2.fld", "f"));
    // One link at the top and one in a subfolder, because the emptying goes down into real folders
    // and must treat links as entries to remove at each depth.
    ASSERT_TRUE(QFile::link(outside, folder + "/linked"));
    ASSERT_TRUE(QFile::link(outside + "/keep", folder + "/sub/linked"));

    EXPECT_TRUE(study.PrepareStudyFolder(true, false));
    // Creating over an existing folder leaves its content alone: the case file, the hidden file,
    // the subfolder and the link make 4.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 4);
    EXPECT_TRUE(study.PrepareStudyFolder(false, true));
    // Hidden and system entries are listed as well; without them a left-over ".hidden" or broken
    // link would go unnoticed.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep/kept.txt"));
}

TEST_F(StudyFixture, AFileInPlaceOfTheFolderFailsTheCreate)
{
    QTemporaryDir temp;
    doc.SetPathName(temp.filePath("Board.hqd"));
    // A plain file holds the folder's name, so the folder cannot be made. The call must fail and
    // leave the file as it is, even with emptying asked for.
    ASSERT_TRUE(WriteAll(temp.filePath("Board-Optimization"), "not a folder"));
    EXPECT_FALSE(study.PrepareStudyFolder(true, true));
    EXPECT_EQ(ReadAll(temp.filePath("Board-Optimization")), "not a folder");
}

} // namespace
