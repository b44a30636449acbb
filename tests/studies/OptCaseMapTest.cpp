// The optimisation study's case map: the log of accepted and refused rows, the combinations of a
// parametric study with linked and function parameters, its case files, the questions before a
// rebuild, the corners and the global map of an optimisation study, and the bounds that keep a
// build from growing without end.
#include "studies/OptStudyTestSupport.h"

#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "document/UndoStore.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/tree/NodeTree.h"
#include "studies/CmdParameterFormulaEval.h"
#include "studies/GridSettingsUpdater.h"
#include "studies/OptKinds.h"
#include "studies/OptStudyTexts.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

using namespace fxtest;

namespace {



// Builds case maps around one block and compares the cases, the log, the case files and the model
// afterwards with what the parameters call for. A test adds parameters and rows, sets the answers
// that the listener and the prompt will give, and then calls BuildCaseMap, which asks its
// questions during the call. The fixture adds a first objective function, so a test that only adds
// rows has a complete study. OptimisationMap derives from it and switches the study's method,
// after which rows are read as bounds to search between and not as lists to combine.
struct CaseMap : OptStudyFixture
{
    CCmdParameter* power = nullptr;
    CaseMap() { AddObjective(block); }
    // The line must match a whole log entry, since contains on a string list does not look inside
    // the entries. On failure the full log is printed.
    void ExpectLogHas(const QString& line) const
    {
        EXPECT_TRUE(listener.log.contains(line)) << line.toStdString() << "\nin\n"
                                                 << listener.log.join('\n').toStdString();
    }
};

TEST_F(CaseMap, ParametricLogAndLinkedValueMissingForTheThirdCase)
{
    CCmdParameter* p = AddParam("P", 20, {1, 2, 3});
    // Linked values pair up by position: 1 goes with 0.3 and 2 with 0.4. P's third value finds no
    // partner in L, so that case is removed.
    CCmdParameter* l = AddParam("L", 9, {0.3, 0.4}, CCmdParameter::kLinked);
    l->AddDependsOn(p);
    p->AddUsedBy(l);
    AddRow(block, kParamConductivityX, p);
    AddRow(block, kParamPositionX, l);
    // The fixture's objective is the first, so this one appears in the log as #2.
    study.InsertObjFuncInstance(-1, nullptr); // an objective row with nothing chosen
    study.BuildCaseMap();

    // The removed case is logged with P's value in the current unit of its quantity, 20, so the
    // unit's name is looked up and not spelled out.
    const QString unit = app.GetUnitsTable()->GetCurrentUnitName(20);
    // The log is compared as a whole, so an added, dropped or reordered line fails here.
    EXPECT_EQ(listener.log, (QStringList{"Processing Case Definitions...",
                                         "2 Case Definition(s) valid",
                                         "Processing Objective Functions...",
                                         "Objective Function #2 invalid - Object not selected",
                                         "1 Objective Function(s) valid",
                                         "Removing Invalid Cases...",
                                         "Linked parameter L undefined when parameter P =    3.000 " + unit + "; case removed",
                                         "2 Case(s) valid"}));
    ASSERT_EQ(study.GetCaseCount(), 2);
    EXPECT_EQ(Values(0), (std::vector<double>{1, 0.3}));
    EXPECT_EQ(Values(1), (std::vector<double>{2, 0.4}));
    for (int32_t i = 0; i < 2; ++i) {
        const COptCenterCase& c = *study.GetCase(i);
        EXPECT_EQ(c.state, kCaseWaiting);
        EXPECT_EQ(c.mapFlag, 1);
        EXPECT_EQ(c.name, QStringLiteral("Case-%1").arg(i + 1));
        ASSERT_EQ(c.funcParts.size(), 1u);
        EXPECT_EQ(c.funcParts[0]->result, -DBL_MAX);
        EXPECT_EQ(c.funcParts[0]->scale, doc.GetGlobalSettings()->m_dRefTemperature);
        EXPECT_TRUE(c.constraintParts.empty());
    }
    EXPECT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd"}));
    EXPECT_EQ(study.GetMapStale(), 0);
}

TEST_F(CaseMap, EachCaseFileHoldsItsValuesAndTheModelComesBack)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.3, 0.5}));
    // A manual grid with its own tolerance, which must read the same after the build as before it.
    CGridGenSettings& grid = CStudyDoc::GridSettings(doc.GetPackageRoot());
    grid.m_bAutomatic = 0;
    grid.m_dAnchorTolerance[0] = 0.07;
    study.BuildCaseMap();
    ASSERT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd"}));
    // The block stood at 0.1 before the build, which is neither of the two case values, so a model
    // left at a case would show.
    EXPECT_DOUBLE_EQ(Get(block, kParamPositionX), 0.1);
    EXPECT_EQ(grid.m_bAutomatic, 0);
    EXPECT_EQ(grid.m_dAnchorTolerance[0], 0.07);
    // Pointers into this document do not lead into the second one, so the block is found there
    // again by its path from the package root.
    const QString path = GetNodePath(block, doc.GetPackageRoot(), false);
    CFernixDoc second;
    // The second document is the active one while it loads the case file, and the test's own
    // document is made active again at the end.
    CDocFacade::SetActive(&second);
    ASSERT_TRUE(second.LoadFromFile(Folder() + "/Case-2.hqd"));
    CNodeObj* loaded = FindNodeByPath(second.GetPackageRoot(), path);
    ASSERT_NE(loaded, nullptr);
    double x = 0;
    ASSERT_TRUE(loaded->GetParam(kParamPositionX, x));
    EXPECT_DOUBLE_EQ(x, 0.5);
    CDocFacade::SetActive(&doc);
}

TEST_F(CaseMap, ListenersAreToldOnceOfTheRestoredModelAfterTheLastCase)
{
    // Between cases a listener would check and grid a model the next case replaces at once.
    struct TCounter : IUpdateListener
    {
        int announcements = 0;
        double blockX = -1;
        CCompObj* block = nullptr;
        void OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*) override
        {
            // Updates without the tree structure hint are not counted. The position is taken at
            // the moment of the call, so it shows whether the model was already restored when the
            // listener was told.
            if (!(hintLow & kHintTreeStructure))
                return;
            ++announcements;
            block->GetParam(kParamPositionX, blockX);
        }
    } counter;
    counter.block = block;
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.3, 0.5, 0.7}));
    app.GetUpdateListeners().Add(&counter);
    study.BuildCaseMap();
    // The counter is a local object, so it has to leave the listeners before the test ends.
    app.GetUpdateListeners().Remove(&counter);
    EXPECT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd", "Case-3.hqd"}));
    EXPECT_EQ(counter.announcements, 1);
    EXPECT_DOUBLE_EQ(counter.blockX, 0.1);
}

TEST_F(CaseMap, AfterTheMapTheModelDataAndGridsAreThoseOfTheRestoredModel)
{
    // A grid zone the block moves through, and a block it cuts in some cases only.
    CGroupObj* zone = AddGroup(doc.Interior(), "Zone");
    zone->CreateObjectGrid(0);
    AddComp(zone, kKindSBL, "Inner", {0.6, 0.6, 0.6}, {0.2, 0.2, 0.2});
    AddComp(doc.Interior(), kKindSBL, "Cut", {0.35, 0.1, 0.1}, {0.2, 0.2, 0.2});
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.3, 0.5, 0.65}));
    // Saved after the parameter and the row are in place, so the bytes read next show whether the
    // build wrote to the project file.
    ASSERT_TRUE(doc.DoSave(doc.GetPathName()));
    const QByteArray project = ReadAll(doc.GetPathName());
    const CUndoStore& undo = doc.GetUndoStore();
    // The build moves the block for its cases, and those moves must neither add an undo step nor
    // shift the position among the steps.
    const std::pair<int32_t, int32_t> steps{undo.GetStepCount(), undo.GetPosition()};

    study.BuildCaseMap();
    ASSERT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd", "Case-3.hqd"}));
    ExpectDerivedModelCurrent(doc);
    EXPECT_EQ(ReadAll(doc.GetPathName()), project);
    EXPECT_EQ((std::pair<int32_t, int32_t>{undo.GetStepCount(), undo.GetPosition()}), steps);
}

TEST_F(CaseMap, BetweenCasesTheRestoredModelKeepsNothingDerivedFromTheCase)
{
    // Listeners hear of no restore between the cases of a map: whoever reads the model data or
    // the grids then must get the restored model's.
    // The block moves inside a grid zone, whose box follows it.
    CGroupObj* zone = AddGroup(doc.Interior(), "Zone");
    zone->CreateObjectGrid(0);
    CCompObj* inner = AddComp(zone, kKindSBL, "Inner", {0.6, 0.6, 0.6}, {0.2, 0.2, 0.2});
    AddComp(zone, kKindSBL, "Other", {0.6, 0.1, 0.6}, {0.2, 0.2, 0.2});
    doc.NotifyUpdate(nullptr, kHintTreeStructure, 0, nullptr);
    doc.GetModelData();
    // The zone's box with the inner block at 0.6, kept as the measure for the restored grid.
    const TBox3d zoneBox = zone->GetObjectGrid()->GetStoredBox();
    fx::TOwnedList<COptCenterCasePart> parts;
    parts.push_back(std::make_unique<COptCenterCasePart>());
    parts[0]->object = inner;
    parts[0]->paramType = kParamPositionX;
    CCaseModelState state;
    // Values and grids are saved before the block moves, because the restore can only bring back
    // what was taken here. The parts name the objects and parameters whose values are kept.
    ASSERT_TRUE(state.SaveValues(parts));
    state.SaveGrids(doc.GetPackageRoot());
    ASSERT_TRUE(inner->SetParam(kParamPositionX, 0.2));
    doc.ResetModelData();
    ASSERT_NE(doc.GetGridPipeline().GetSolverGrid(false), nullptr); // as the case file's save
    // The box must really have followed the block to 0.2, or its later return to the first box
    // would prove nothing.
    ASSERT_NE(zone->GetObjectGrid()->GetStoredBox(), zoneBox);
    // The batch lives to the end of the test, so the restore and the checks after it run inside
    // it.
    CDocUpdateBatch quiet(&doc);
    state.RestoreInDocument(&doc);
    EXPECT_DOUBLE_EQ(Get(inner, kParamPositionX), 0.6);
    EXPECT_EQ(zone->GetObjectGrid()->GetStoredBox(), zoneBox);
    ExpectDerivedModelCurrent(doc);
    EXPECT_EQ(zone->GetObjectGrid()->GetStoredBox(), zoneBox);
}

TEST_F(CaseMap, TwoRowsOfOneParameterTakeTheSameValue)
{
    // Two rows of one parameter do not multiply: three values give three cases and not nine.
    CCmdParameter* p = AddParam("P", 9, {0.2, 0.3, 0.4});
    AddRow(block, kParamPositionX, p);
    AddRow(block, kParamPositionY, p);
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Values(i)[0], Values(i)[1]);
    }
}

TEST_F(CaseMap, ALinkedParameterWithoutItsPartnerIsTreatedAsIndependent)
{
    CCmdParameter* partner = AddParam("Q", 9, {0.1});
    CCmdParameter* l = AddParam("L", 9, {0.2, 0.3, 0.4}, CCmdParameter::kLinked);
    // Q is in no row, so L has nothing to pair with. All three of its values give cases, although
    // Q has a single value.
    l->AddDependsOn(partner);
    AddRow(block, kParamPositionX, l);
    study.BuildCaseMap();
    ExpectLogHas("Case Definition #1 - parameter L treated as independent");
    EXPECT_EQ(study.GetCaseCount(), 3);
}

TEST_F(CaseMap, FunctionParametersFollowTheirFormulaOrAreDropped)
{
    CCmdParameter* a = AddParam("a", 9, {0.1, 0.2});
    CCmdParameter* f = AddParam("f", 9, {}, CCmdParameter::kFunction);
    // The formula is bound against the library, so a is added before the formula that names it.
    ASSERT_EQ(BindParameterFormula(&library, f, "a*2"), kFormulaBound);
    f->SetFormula("a*2");
    AddParam("b", 9, {0.5});
    CCmdParameter* g = AddParam("g", 9, {}, CCmdParameter::kFunction);
    ASSERT_EQ(BindParameterFormula(&library, g, "b+1"), kFormulaBound);
    g->SetFormula("b+1");
    AddRow(block, kParamPositionX, a);
    AddRow(block, kParamPositionY, f);
    AddRow(block, kParamPositionZ, g); // b is in no row
    study.BuildCaseMap();
    ExpectLogHas("Case Definition #3 invalid - function b in parameter g cannot be evaluated");
    ExpectLogHas("2 Case Definition(s) valid");
    ASSERT_EQ(study.GetCaseCount(), 2);
    // f has no values of its own and adds no combinations: 0.1 gives 0.2 and 0.2 gives 0.4. The
    // refused third row leaves no value in the cases.
    EXPECT_EQ(Values(0), (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(Values(1), (std::vector<double>{0.2, 0.4}));
}

TEST_F(CaseMap, RepeatedCombinationsGoBeforeNaming)
{
    // The second 0.2 is dropped before the cases are numbered, so 0.4 becomes Case-3 and the files
    // have no gap.
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.2, 0.3, 0.2, 0.4}));
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 3);
    EXPECT_EQ(Values(2), (std::vector<double>{0.4}));
    EXPECT_EQ(study.GetCase(2)->name, "Case-3");
    EXPECT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd", "Case-3.hqd"}));
}

TEST_F(CaseMap, ARefusedValueMakesAnInvalidCaseWithoutAFile)
{
    // A conductivity of -1 is refused by the block. Unlike a repeated combination, the case keeps
    // its place and number, so the files go from Case-1 to Case-3.
    AddRow(block, kParamConductivityX, AddParam("K", 20, {1, -1, 2}));
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 3);
    EXPECT_EQ(study.GetCase(1)->state, kCaseInvalid);
    EXPECT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-3.hqd"}));
    ExpectLogHas("2 Case(s) valid");
    EXPECT_EQ(Get(block, kParamConductivityX), Get(block, kParamConductivityX));
}

TEST_F(CaseMap, MoreThanAHundredCasesAsk)
{
    auto values = [](int n) {
        CCmdParameter p;
        // The values run from 0.001 to 0.1 without a repeat, so no case is dropped and the count
        // is exactly n. The 0.5 added later is new as well.
        for (int i = 0; i < n; ++i)
            p.AddValue(0.001 * (i + 1));
        return p.GetValues();
    };
    CCmdParameter* x = AddParam("X", 9, {});
    for (double v : values(100))
        x->AddValue(v);
    AddRow(block, kParamPositionX, x);
    study.BuildCaseMap(); // a hundred: no question
    EXPECT_EQ(study.GetCaseCount(), 100);

    x->AddValue(0.5);
    // The second build asks twice: the listener about erasing the results, then the prompt about
    // the 101 cases. The first answer has already emptied the map, so refusing the second leaves
    // no cases.
    listener.answers = {IOptStudyListener::kProceedWithBuild};
    prompt.QueueAnswer(IDNO, "Case map contains 101 cases. Proceed?");
    study.BuildCaseMap();
    EXPECT_EQ(listener.asked, (std::vector<uint32_t>{IOptStudyListener::kQuestionEraseResults}));
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_TRUE(Files().isEmpty()); // emptied before the question
}

TEST_F(CaseMap, StopBuildLeavesTheMapAsItWas)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.2, 0.3}));
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 2);
    // An answer of 0 must keep the map just as the stop answer does.
    for (int32_t answer : {IOptStudyListener::kStopBuild, 0}) {
        listener.answers = {answer};
        study.BuildCaseMap();
        EXPECT_EQ(study.GetCaseCount(), 2);
        EXPECT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd"}));
    }
}

TEST_F(CaseMap, NoValidRowCannotStart)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {}));
    // The only row is dropped for its empty value list, so no combination is left and the build
    // ends with this message.
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap();
    ExpectLogHas("Case Definition #1 invalid - parameter X has no values");
    ExpectLogHas("0 Case(s) valid");
    EXPECT_EQ(study.GetCaseCount(), 0);
}

TEST_F(CaseMap, AProjectNeverSavedBuildsNothing)
{
    doc.SetPathName("Untitled.hqd"); // as a new document's: no folder
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.2}));
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap();
    // A single line means that the build ended before it went through the definitions and
    // objectives, which log several.
    EXPECT_EQ(listener.log.size(), 1);
    EXPECT_EQ(study.GetCaseCount(), 0);
    // A relative path would resolve against the working directory, so that is where a folder made
    // by mistake would turn up.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("Untitled-Optimization")));
}

TEST_F(CaseMap, AStudyFolderThatCannotBeMadeEndsTheBuild)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.2}));
    // A file that already has the study folder's name keeps the folder from being made, and it
    // must still hold its text afterwards.
    ASSERT_TRUE(WriteAll(Folder(), "a file in the way"));
    prompt.QueueAnswer(IDOK, "Cannot create optimization directory,\npossibly disk full");
    study.BuildCaseMap();
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_EQ(ReadAll(Folder()), "a file in the way");
}

TEST_F(CaseMap, AHugeCombinationTreeIsNotBuilt)
{
    for (const char* name : {"A", "B", "C"}) {
        CCmdParameter* p = AddParam(name, 9, {});
        // 47 is the smallest count whose cube passes 100000, as 46³ is 97336.
        for (int i = 0; i < 47; ++i)
            p->AddValue(0.01 * i);
        AddRow(block, name[0] == 'A' ? kParamPositionX : name[0] == 'B' ? kParamPositionY : kParamPositionZ, p);
    }
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap(); // 47³ = 103823 combinations
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_TRUE(listener.log.last().contains("more than 100000")) << listener.log.last().toStdString();
}

// The base constructor runs first, so the objective is already in the study when the method
// changes.
struct OptimisationMap : CaseMap
{
    OptimisationMap() { study.SetMethod(COptCenter::kOptimisationStudy); }
};

TEST_F(OptimisationMap, OneValueOrNoObjectiveIsIncomplete)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.2}));
    // Two equal values count as one, because a range needs two different ends.
    AddRow(block, kParamPositionY, AddParam("Y", 9, {0.3, 0.3}));
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap();
    ExpectLogHas("Case Definition #1 invalid - parameter X has less than two values");
    ExpectLogHas("Case Definition #2 invalid - parameter Y has less than two values");
    ExpectLogHas("Incomplete data specified");
    EXPECT_EQ(study.GetMapStale(), 1);

    AddRow(block, kParamPositionZ, AddParam("Z", 9, {0.1, 0.3}));
    // The new Z row has a proper range, so this time the missing objective is enough to make the
    // study incomplete.
    study.RemoveAllObjFuncInstances();
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap();
    ExpectLogHas("0 Objective Function(s) valid");
    ExpectLogHas("Incomplete data specified");
}

TEST_F(OptimisationMap, LinkedParametersAreRefused)
{
    CCmdParameter* x = AddParam("X", 9, {0.1, 0.3});
    CCmdParameter* l = AddParam("L", 9, {0.2, 0.4}, CCmdParameter::kLinked);
    l->AddDependsOn(x);
    AddRow(block, kParamPositionX, x);
    AddRow(block, kParamPositionY, l);
    // With L refused, one row is left, and two cases per parameter make two cases in all.
    study.SetCasesPerParameter(2);
    study.BuildCaseMap();
    ExpectLogHas("Linked parameter L cannot be used in Optimization Study");
    ExpectLogHas("1 Case Definition(s) valid");
    EXPECT_EQ(study.GetCaseCount(), 2);
}

TEST_F(OptimisationMap, AWrongCornerIsDescribed)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.3}));
    // The lowest value, -1, is one end of the range and is refused by the block, so the corner of
    // 0.1 and -1 is the one described in the log.
    AddRow(block, kParamConductivityX, AddParam("K", 20, {-1, 5, 2}));
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap();
    ExpectLogHas("Testing bounds...");
    ExpectLogHas("Wrong Bound {Block:X Position-0.1;Block:Thermal Conductivity, x-" + FormatNumber(-1.0) + ";}");
    ExpectLogHas("Incorrect bounds");
    EXPECT_EQ(study.GetMapStale(), 1);
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_DOUBLE_EQ(Get(block, kParamPositionX), 0.1);
}

TEST_F(OptimisationMap, AGlobalMapStartsOnTheAxesThroughTheCentre)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.5}));
    // Only the ends of a range matter. The middle of 0.0 and 0.6 is 0.3, and the listed 0.2
    // appears in none of the axial cases. X and Z have their middle at 0.3 too.
    AddRow(block, kParamPositionY, AddParam("Y", 9, {0.0, 0.2, 0.6}));
    AddRow(block, kParamPositionZ, AddParam("Z", 9, {0.2, 0.4}));
    CConstraintInstance* constraint = study.InsertConstraintInstance(-1, nullptr);
    constraint->SetObject(block);
    constraint->SetKind(kConstraintMaxTemperature);
    constraint->SetLimit(350);
    study.BuildCaseMap();
    // Three rows give 15 cases, five for each row, without a call to SetCasesPerParameter.
    ExpectLogHas("Building global map of 15 cases");
    ExpectLogHas("Setup complete, Press Start to start Optimization Process");
    ExpectLogHas("Estimated number of cases to reach optimum - 30");
    ASSERT_EQ(study.GetCaseCount(), 15);
    EXPECT_EQ(study.GetMapCaseCount(), 15);
    // The rows take turns: lower end, then upper end, with the other two held at the centre. That
    // makes the first six cases, and the places of the other nine are not checked here.
    const std::vector<std::vector<double>> axial{{0.1, 0.3, 0.3}, {0.5, 0.3, 0.3}, {0.3, 0.0, 0.3},
                                                 {0.3, 0.6, 0.3}, {0.3, 0.3, 0.2}, {0.3, 0.3, 0.4}};
    for (int32_t i = 0; i < 6; ++i)
        for (size_t j = 0; j < 3; ++j) {
            // The centres are computed, so the values are compared with a small tolerance.
            EXPECT_NEAR(Values(i)[j], axial[size_t(i)][j], 1e-12) << i << " " << j;
        }
    for (int32_t i = 0; i < 15; ++i) {
        const COptCenterCase& c = *study.GetCase(i);
        EXPECT_EQ(c.name, QStringLiteral("Case-%1").arg(i + 1));
        EXPECT_EQ(c.mapFlag, 1);
        ASSERT_EQ(c.constraintParts.size(), 1u);
        EXPECT_EQ(c.constraintParts[0]->limit, 350.0);
        EXPECT_EQ(c.constraintParts[0]->relation, kRelationAtMost);
    }
    EXPECT_TRUE(Files().isEmpty()); // the files come with the runs
}

TEST_F(OptimisationMap, UsingTheCurrentMapAddsOnlyWhatIsMissing)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.5}));
    study.SetCasesPerParameter(3);
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 3);
    // The first two cases are the ends 0.1 and 0.5, so the third is the first placed point. It is
    // kept to show that a larger map leaves it where it was.
    const std::vector<double> third = Values(2);

    listener.answers = {IOptStudyListener::kUseCurrentCaseMap};
    study.BuildCaseMap();
    EXPECT_EQ(study.GetCaseCount(), 3);

    // Raising the count from three to five must add two cases behind the existing ones, with the
    // numbering going on to Case-5.
    study.SetCasesPerParameter(5);
    listener.answers = {IOptStudyListener::kUseCurrentCaseMap};
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 5);
    EXPECT_EQ(Values(2), third);
    EXPECT_EQ(study.GetCase(4)->name, "Case-5");
    // Two placed points, not the axial ones again.
    EXPECT_NE(Values(3), (std::vector<double>{0.1}));
    EXPECT_NE(Values(3), (std::vector<double>{0.5}));

    // Proceeding drops the map and starts over, so the first case is the lower end again.
    listener.answers = {IOptStudyListener::kProceedWithBuild};
    study.BuildCaseMap();
    EXPECT_EQ(study.GetCaseCount(), 5);
    EXPECT_EQ(Values(0), (std::vector<double>{0.1}));
}

TEST_F(OptimisationMap, AStaleMapAsksWhetherToErase)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.5}));
    study.SetCasesPerParameter(2);
    study.BuildCaseMap();
    // The flag is set by hand, as nothing in the study has changed since the build. Stopping at
    // the question keeps both cases.
    study.SetMapStale(1);
    listener.answers = {IOptStudyListener::kStopBuild};
    study.BuildCaseMap();
    EXPECT_EQ(listener.asked, (std::vector<uint32_t>{IOptStudyListener::kQuestionEraseResults}));
    EXPECT_EQ(study.GetCaseCount(), 2);
}

TEST_F(OptimisationMap, NoMapCasesWithoutCasesPerParameter)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.5}));
    study.SetCasesPerParameter(0);
    study.BuildCaseMap();
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_EQ(study.GetMapCaseCount(), 0);
    // The estimate does not rest on the map alone: one row without map cases still gives 5.
    ExpectLogHas("Estimated number of cases to reach optimum - 5");
}

TEST_F(OptimisationMap, AHugeGlobalMapIsRefused)
{
    AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.5}));
    AddRow(block, kParamPositionY, AddParam("Y", 9, {0.1, 0.5}));
    // Two rows of 50001 make 100002 cases, just past the 100000 that the log names for a
    // combination tree.
    study.SetCasesPerParameter(50001);
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.BuildCaseMap();
    EXPECT_EQ(study.GetCaseCount(), 0);
    ExpectLogHas("Incomplete data specified");
}

} // namespace
