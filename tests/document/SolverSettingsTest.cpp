// Solver settings: defaults by run kind, the archive forms of all 22 schemas against exact bytes,
// what every load resets, file paths relative to the project, and damaged records.
#include "document/SolverSettings.h"

#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "document/SettingsTestSupport.h"
#include "model/kinds/PieceLinearFunc.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

// Copies a container into a std::vector, so that lists of different array classes compare with a
// braced vector and a mismatch prints its elements.
template <class Array>
auto Items(const Array& a)
{
    return std::vector<typename Array::value_type>(a.begin(), a.end());
}

// What a test may vary in a record. The run kind and save frequency are written for all schemas,
// the last three numbers only from schema 21. Tests fill it with designated initializers, so the
// members must stay in the order in which the tables name them.
struct TRecordValues
{
    int32_t runKind = CSolverSettings::kRunSteady;
    int32_t saveFrequency = 50;
    int32_t autoSaveFrequency = 0; // schema 21
    int32_t filesToKeep = 5;       // schema 21
    int32_t autoFilesToKeep = 0;   // schema 21
    // The five fields that every load resets, written with the values a load gives them.
    bool asLoaded = false;
};

// The multigrid set written for equation `set`: every value differs from every default.
void AmgSetBytes(Bytes& b, int32_t set)
{
    // In order: two switches, tolerance, iterations, levels, coarse size, strong threshold and row
    // sum. Only the iteration limit depends on the set (20, 21, 22), so it is what reveals a load
    // that mixes the sets up.
    b.i32(1).i32(1).f64(0.05).i32(20 + set).i32(30).i32(11).f64(0.5).f64(0.8);
    // These eight integers take 32 bytes and end the set. The coarse relaxation type is not among
    // them, because schema 20 stores it for all sets in a later block.
    b.i32(2).i32(1).i32(2).i32(4).i32(5).i32(3).i32(1).i32(2);
}

// A solver settings record of the schema, every field with a value of its own, in that schema's order.
QByteArray SolverRecord(unsigned s, const TRecordValues& v = {})
{
    Bytes b;
    b.newClass(s, "CSolverSettings").i32(v.runKind).i32(700).f64(0.002);
    // Before schema 2 the time is an integer and a step: 20 and 0.5 must load as an interval of
    // 10.0 with a step of 0.5. Schemas 2 to 11 hold the interval, a plain step and an integer, 99,
    // that no expectation looks at. From schema 12 the step is a dependent value, which can hold a
    // curve.
    if (s < 2)
        b.i32(20).f64(0.5);
    else if (s < 12)
        b.f64(12.0).f64(0.3).i32(99);
    else
        ConstantProp(b.f64(12.0), 0.3);
    // The first two are fields that a load resets to 0. They are stored as 1 unless asLoaded is
    // set, so a load that kept them would be noticed.
    b.i32(v.asLoaded ? 0 : 1).i32(v.asLoaded ? 0 : 1).i32(0);
    b.f64(0.7).f64(1.5).f64(0.25).f64(0.35).f64(0.123);
    b.i32(0);
    // The Courant number is an integer in schema 0: its 3 has to be read as four bytes and become
    // 3.0, or all that follows shifts.
    if (s == 0)
        b.i32(3);
    else
        b.f64(2.5);
    // The other three reset fields, with the spare integer 4 among them: a load must turn the
    // scaling switch 0, the heat block multiplier 3.0 and the heat precision 0.5 into 1, 1.0 and
    // 0.002.
    b.i32(v.asLoaded ? 1 : 0).i32(4).f64(v.asLoaded ? 1.0 : 3.0).f64(v.asLoaded ? 0.002 : 0.5);
    if (s >= 4)
        b.f64(300.0);
    // The processor count of schema 5 lies between two additions of schema 4, so the three
    // conditions follow the byte order and cannot be merged by schema.
    if (s >= 5)
        b.i32(6);
    if (s >= 4)
        b.i32(2).f64(0.5).f64(1.5);
    b.i32(1).u8(5).raw("a.lst");
    // Ten switches in one run: the first seven are the cell list 0 1 0 1 0 1 0, the last three the
    // face list 1 0 1.
    for (int32_t on : {0, 1, 0, 1, 0, 1, 0, 1, 0, 1})
        b.i32(on);
    b.i32(1).i32(0);
    // Three lists of planes, each a count followed by its values: {3, 12}, an empty list and {7}.
    b.i32(2).i32(3).i32(12).i32(0).i32(1).i32(7);
    b.i32(0).u8(5).raw("b.plt");
    b.i32(0).i32(0).i32(1).i32(1).i32(0).i32(1);
    if (s >= 2)
        b.i32(1).i32(1);
    // Present only before schema 3 and checked nowhere, but a load has to step over its four bytes
    // or the fields file name after it is misread.
    if (s < 3)
        b.i32(77);
    b.i32(0).u8(5).raw("c.fld").i32(v.saveFrequency).i32(1).u8(5).raw("d.fld");
    if (s >= 6)
        b.u8(1);
    if (s >= 7)
        b.f64(0.45);
    if (s >= 8)
        b.i32(1);
    if (s >= 9)
        b.f64(4.0);
    // Only schemas 11 and 12 have this byte. It ends their records, since the blocks below start
    // at schema 14, and no expectation depends on its value.
    if (s == 11 || s == 12)
        b.u8(0x5A);
    // No multigrid sets before schema 14, two in schemas 14 to 16 and three from 17 on.
    // ExpectLoadedRecord repeats this rule, so both must change together.
    const int32_t sets = s < 14 ? 0 : (s <= 16 ? 2 : 3);
    for (int32_t set = 0; set < sets; ++set)
        AmgSetBytes(b, set);
    if (s >= 15)
        b.f64(250.0);
    if (s >= 16)
        b.i32(0);
    if (s >= 18)
        b.i32(4).f64(0.007);
    if (s >= 19)
        b.i32(0);
    // One coarse relaxation type for each of the three sets, kept apart from the sets themselves.
    if (s >= 20)
        b.i32(7).i32(8).i32(9);
    // The files switch is the last integer, so cutting four bytes off the record removes just that
    // field.
    if (s >= 21)
        b.i32(v.autoSaveFrequency).i32(v.filesToKeep).i32(v.autoFilesToKeep);
    return b;
}

// Counterpart of AmgSetBytes, field by field in the same order. The doubles are compared exactly,
// since a stored value must come back unrounded.
void ExpectAmgAsStored(const TAmgSettings& amg, int32_t set)
{
    EXPECT_EQ(amg.useAmg, 1);
    EXPECT_EQ(amg.usePreconditioner, 1);
    EXPECT_EQ(amg.tolerance, 0.05);
    EXPECT_EQ(amg.maxIterations, 20 + set);
    EXPECT_EQ(amg.maxLevels, 30);
    EXPECT_EQ(amg.maxCoarseSize, 11);
    EXPECT_EQ(amg.strongThreshold, 0.5);
    EXPECT_EQ(amg.maxRowSum, 0.8);
    EXPECT_EQ(amg.coarsenType, 2);
    EXPECT_EQ(amg.cycleType, 1);
    EXPECT_EQ(amg.sweeps, 2);
    EXPECT_EQ(amg.relaxType, 4);
    EXPECT_EQ(amg.interpolationType, 5);
    EXPECT_EQ(amg.aggressiveLevels, 3);
    EXPECT_EQ(amg.aggressiveInterpolationType, 1);
    EXPECT_EQ(amg.aggressivePaths, 2);
}

// The defaults of the table: pressure, temperature, velocity.
TAmgSettings DefaultAmg(int32_t set)
{
    // Starts from the struct's own initial values and states only where the sets differ. The
    // remaining fields are therefore compared with whatever TAmgSettings itself starts with.
    TAmgSettings amg;
    amg.tolerance = set == 0 ? 0.0001 : 0.001;
    amg.maxRowSum = set == 1 ? 0.45 : 0.9;
    amg.coarsenType = set == 1 ? 8 : 6;
    amg.interpolationType = set == 1 ? 10 : 0;
    amg.aggressiveLevels = set == 1 ? 1 : 0;
    return amg;
}

// Expected values that depend on the schema mirror the branches of SolverRecord; where the record
// lacks a field, the default is expected. This holds with asLoaded set or not, but only for a
// steady run with frequency 50 and, from schema 21, 5 files with both switches off.
void ExpectLoadedRecord(const CSolverSettings& st, unsigned s)
{
    SCOPED_TRACE(testing::Message() << "schema " << s);
    EXPECT_EQ(st.m_nRunKind, CSolverSettings::kRunSteady);
    EXPECT_EQ(st.m_nMaxIterations, 700);
    EXPECT_EQ(st.m_dConvergencePrecision, 0.002);
    EXPECT_EQ(st.m_dTimeInterval, s < 2 ? 10.0 : 12.0);
    EXPECT_FALSE(st.m_timeStep.IsFunction());
    EXPECT_EQ(st.m_timeStep.GetValue(), s < 2 ? 0.5 : 0.3);
    // SolverRecord writes this part alike for all schemas, so the 1 expected up to schema 10 comes
    // from how a load treats old records, not from the bytes.
    EXPECT_EQ(st.m_bProjection, s <= 10 ? 1 : 0);
    EXPECT_EQ(st.m_dSpareReal, 0.7);
    EXPECT_EQ(st.m_dBMultiplier, 1.5);
    EXPECT_EQ(st.m_dVelocityScale, 0.25);
    EXPECT_EQ(st.m_dFanUnderrelaxation, 0.35);
    EXPECT_EQ(st.m_bLocalTimeStepping, 0);
    EXPECT_EQ(st.m_dCourantNumber, s == 0 ? 3.0 : 2.5);
    EXPECT_EQ(st.m_nSpareInt, 4);
    EXPECT_EQ(st.m_dHtcRefTemperature, s >= 4 ? 300.0 : -1.0);
    EXPECT_EQ(st.m_nCpuCores, s >= 5 ? 6 : 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Items(st.m_outputTimes), (s >= 4 ? std::vector<double>{0.5, 1.5} : std::vector<double>()));
    EXPECT_EQ(st.m_bSaveListing, 1);
    EXPECT_EQ(st.m_strListingFile, QStringLiteral("a.lst"));
    const int32_t cells[] = {0, 1, 0, 1, 0, 1, 0};
    const int32_t faces[] = {1, 0, 1};
    for (int32_t i = 0; i < CSolverSettings::kListCellCount; ++i) {
        EXPECT_EQ(st.m_listCell[i], cells[i]) << i;
    }
    for (int32_t i = 0; i < CSolverSettings::kListFaceCount; ++i) {
        EXPECT_EQ(st.m_listFace[i], faces[i]) << i;
    }
    EXPECT_EQ(st.m_nListingUnits, 1);
    EXPECT_EQ(st.m_nListingType, 0);
    EXPECT_EQ(Items(st.m_listPlanes[0]), std::vector<int32_t>({3, 12}));
    EXPECT_TRUE(st.m_listPlanes[1].IsEmpty());
    EXPECT_EQ(Items(st.m_listPlanes[2]), std::vector<int32_t>({7}));
    EXPECT_EQ(st.m_bSavePlot, 0);
    EXPECT_EQ(st.m_strPlotFile, QStringLiteral("b.plt"));
    const int32_t plot[] = {0, 0, 1, 1, 0, 1, s >= 2 ? 1 : 0, s >= 2 ? 1 : 0};
    for (int32_t i = 0; i < CSolverSettings::kPlotCount; ++i) {
        EXPECT_EQ(st.m_plot[i], plot[i]) << i;
    }
    EXPECT_EQ(st.m_bSaveFields, 0);
    EXPECT_EQ(st.m_strFieldsFile, QStringLiteral("c.fld"));
    EXPECT_EQ(st.m_bRestart, 1);
    EXPECT_EQ(st.m_strRestartFile, QStringLiteral("d.fld"));
    // 50 is not a steady run's default, so no schema makes the frequency automatic.
    EXPECT_EQ(st.m_bAutoSaveFrequency, 0);
    EXPECT_EQ(st.m_nSaveFrequency, 50);
    // Before schema 21 the number of files is automatic, which gives 1 for a steady run.
    EXPECT_EQ(st.m_bAutoFilesToKeep, s >= 21 ? 0 : 1);
    EXPECT_EQ(st.m_nFilesToKeep, s >= 21 ? 5 : 1);
    EXPECT_EQ(st.m_b64Bit, s >= 6 ? 1 : 0);
    EXPECT_EQ(st.m_dHeatSourceUnderrelaxation, s >= 7 ? 0.45 : 0.1);
    EXPECT_EQ(st.m_nConvectionMode, s >= 8 ? 1 : 0);
    EXPECT_EQ(st.m_dGridZoneRatio, s >= 9 ? 4.0 : 8.0);
    const int32_t sets = s < 14 ? 0 : (s <= 16 ? 2 : 3);
    for (int32_t set = 0; set < CSolverSettings::kAmgSetCount; ++set) {
        SCOPED_TRACE(testing::Message() << "AMG set " << set);
        TAmgSettings expected = DefaultAmg(set);
        if (set < sets) {
            ExpectAmgAsStored(st.m_amg[set], set);
        } else {
            // The whole struct can be compared here: sets are lacking only up to schema 16, where
            // the coarse relaxation type is still the default as well.
            EXPECT_EQ(st.m_amg[set], expected);
        }
        // Set 0 gets 7, set 1 gets 8 and set 2 gets 9; before schema 20 all three get 10.
        EXPECT_EQ(st.m_amg[set].coarseRelaxType, s >= 20 ? 7 + set : 10);
    }
    // The inner-iteration precision is what the file holds, not a multiple of the convergence precision.
    EXPECT_EQ(st.m_dInnerIterationPrecision, 0.123);
    EXPECT_EQ(st.m_dMinTemperature, s >= 15 ? 250.0 : 213.15);
    EXPECT_EQ(st.m_bRefineImported, s >= 16 ? 0 : 1);
    EXPECT_EQ(st.m_nMomentumIterations, s >= 18 ? 4 : 1);
    // Without a stored value the momentum precision is a tenth of the record's convergence
    // precision, unlike the 0.01 of a new object. It is written as a product because the
    // comparison is exact.
    EXPECT_EQ(st.m_dMomentumPrecision, s >= 18 ? 0.007 : 0.002 * 0.1);
    EXPECT_EQ(st.m_bSingleTransientFile, s >= 19 ? 0 : 1);
    // Reset by every load, whatever the file held.
    EXPECT_EQ(st.m_dHeatBlockMultiplier, 1.0);
    EXPECT_EQ(st.m_dHeatPrecision, 0.002);
    EXPECT_EQ(st.m_bCheckMethod, 0);
    EXPECT_EQ(st.m_bSecondOrder, 0);
    EXPECT_EQ(st.m_bAutoHeatTransferScaling, 1);
}

// Reads with no document, for the tests that do not look at project paths.
std::unique_ptr<CSolverSettings> Load(const QByteArray& bytes)
{
    return ReadAs<CSolverSettings>(bytes);
}

} // namespace

TEST(SolverSettings, NewSettingsFollowTheApplicationsRunKind)
{
    struct Case
    {
        int32_t appRunKind;
        int32_t runKind, saveFrequency, filesToKeep;
    };
    // A transient run (1) starts with frequency 10 and 3 files, a steady one (0) with 100 and 1.
    // The application's 5 is no known run kind and must end up as steady.
    for (const Case& c : {Case{1, 1, 10, 3}, Case{0, 0, 100, 1}, Case{5, 0, 100, 1}}) {
        CTestAppFacade app;
        TAppDefaultValues values;
        values.runKind = c.appRunKind;
        // Has to come before the settings are constructed, because the constructor takes the run
        // kind from these values.
        app.SetDefaultValues(values);
        CPathDocument doc;
        const CSolverSettings st(&doc);
        SCOPED_TRACE(c.appRunKind);
        EXPECT_EQ(st.GetDocument(), &doc);
        EXPECT_EQ(st.m_nRunKind, c.runKind);
        EXPECT_EQ(st.IsTransient(), c.runKind == 1);
        EXPECT_EQ(st.m_nSaveFrequency, c.saveFrequency);
        EXPECT_EQ(st.m_nFilesToKeep, c.filesToKeep);
        EXPECT_EQ(st.m_bAutoSaveFrequency, 1);
        EXPECT_EQ(st.m_bAutoFilesToKeep, 1);
        // A new object has the precisions derived from the default 0.001.
        EXPECT_EQ(st.m_dInnerIterationPrecision, 0.0001);
        EXPECT_EQ(st.m_dHeatPrecision, 0.001);
        EXPECT_EQ(st.m_dMomentumPrecision, 0.01);
        EXPECT_EQ(st.m_timeStep.GetValue(), 0.01);
        // A name that is only an extension stands for the project's own base name, which is filled
        // in when the path is asked for.
        EXPECT_EQ(st.m_strListingFile, QStringLiteral(".lst"));
        EXPECT_EQ(st.m_strPlotFile, QStringLiteral(".plt"));
        EXPECT_EQ(st.m_strFieldsFile, QStringLiteral(".fld"));
        EXPECT_EQ(st.m_strRestartFile, QStringLiteral(".fld"));
        for (int32_t set = 0; set < CSolverSettings::kAmgSetCount; ++set) {
            EXPECT_EQ(st.m_amg[set], DefaultAmg(set)) << set;
        }
    }
    CTestAppFacade app;
    EXPECT_EQ(CSolverSettings().GetDocument(), nullptr);
}

// SetDefaultAmg resets the given set and those after it. From 2 it leaves the 99 in sets 0 and 1;
// from 0 it also restores set 1.
TEST(SolverSettings, DefaultAmgResetsFromTheGivenSet)
{
    CSolverSettings st;
    for (TAmgSettings& amg : st.m_amg)
        amg.maxIterations = 99;
    st.SetDefaultAmg(2);
    EXPECT_EQ(st.m_amg[0].maxIterations, 99);
    EXPECT_EQ(st.m_amg[1].maxIterations, 99);
    EXPECT_EQ(st.m_amg[2], DefaultAmg(2));
    st.SetDefaultAmg(0);
    EXPECT_EQ(st.m_amg[0], DefaultAmg(0));
    EXPECT_EQ(st.m_amg[1], DefaultAmg(1));
}

TEST(SolverSettingsArchive, CurrentSchemaRoundTrips)
{
    TRecordValues values;
    // Storing the loaded object writes the reset values, so the bytes can only match if the record
    // already holds them.
    values.asLoaded = true;
    const QByteArray record = SolverRecord(21, values);
    CPathDocument doc;
    const auto loaded = ReadAs<CSolverSettings>(record, &doc);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetDocument(), &doc);
    ExpectLoadedRecord(*loaded, 21);
    EXPECT_BYTES(StoreObject(*loaded), record);
}

// A load resets some fields, so this also requires that a new object starts with the values a load
// would give them. The heat precision, for one, is 0.001 in both cases, equal to the default
// convergence precision.
TEST(SolverSettingsArchive, NewSettingsStoredAndReadBackStoreTheSameBytes)
{
    CTestAppFacade app;
    CPathDocument doc;
    const CSolverSettings fresh(&doc);
    const QByteArray first = StoreObject(fresh);
    const auto reopened = ReadAs<CSolverSettings>(first, &doc);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->m_dInnerIterationPrecision, fresh.m_dInnerIterationPrecision);
    EXPECT_BYTES(StoreObject(*reopened), first);
}

TEST(SolverSettingsArchive, EveryOlderSchemaLoadsWithTheValuesItLacks)
{
    // The records are built with asLoaded off, so this loop is what proves the resets. A higher
    // kSchema needs a matching branch in SolverRecord and ExpectLoadedRecord.
    for (unsigned schema = 0; schema <= CSolverSettings::kSchema; ++schema) {
        const auto loaded = Load(SolverRecord(schema));
        ASSERT_TRUE(loaded) << schema;
        ExpectLoadedRecord(*loaded, schema);
    }
}

TEST(SolverSettingsArchive, FilesWithoutAutomaticSwitchesFollowTheRunKindsDefault)
{
    struct Case
    {
        unsigned schema;
        TRecordValues values;
        int32_t autoSave, saveFrequency, filesToKeep;
    };
    // The same stored 100 is automatic for a steady run but explicit for a transient one. In the
    // fifth case the switches are on, so the stored 70 and 9 give way to the transient defaults 10
    // and 3; in the sixth they are off and both numbers stay.
    const Case cases[] = {
        // Before schema 21 a stored frequency equal to the run kind's default becomes automatic.
        {20, {.runKind = 0, .saveFrequency = 100}, 1, 100, 1},
        {20, {.runKind = 0, .saveFrequency = 50}, 0, 50, 1},
        {20, {.runKind = 1, .saveFrequency = 10}, 1, 10, 3},
        {20, {.runKind = 1, .saveFrequency = 100}, 0, 100, 3},
        // Automatic switches that are stored replace what they govern.
        {21, {.runKind = 1, .saveFrequency = 70, .autoSaveFrequency = 1, .filesToKeep = 9, .autoFilesToKeep = 1}, 1,
         10, 3},
        {21, {.runKind = 0, .saveFrequency = 70, .autoSaveFrequency = 0, .filesToKeep = 9, .autoFilesToKeep = 0}, 0,
         70, 9},
    };
    for (const Case& c : cases) {
        const auto loaded = Load(SolverRecord(c.schema, c.values));
        ASSERT_TRUE(loaded);
        SCOPED_TRACE(testing::Message() << "schema " << c.schema << ", run kind " << c.values.runKind
                                        << ", frequency " << c.values.saveFrequency);
        EXPECT_EQ(loaded->m_bAutoSaveFrequency, c.autoSave);
        EXPECT_EQ(loaded->m_nSaveFrequency, c.saveFrequency);
        EXPECT_EQ(loaded->m_nFilesToKeep, c.filesToKeep);
    }
}

TEST(SolverSettingsArchive, ATimeStepCurveComesBack)
{
    CSolverSettings st;
    // The temporary reference ends with this statement, yet the curve is stored and compared
    // afterwards, so the time step must keep hold of it by itself.
    st.m_timeStep.SetFunction(
        fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0.0, 0.01}, {5.0, 0.1}}).Get());
    const auto loaded = Load(StoreObject(st));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->m_timeStep.IsFunction());
    EXPECT_TRUE(loaded->m_timeStep.Compare(st.m_timeStep));
}

TEST(SolverSettingsArchive, DamagedRecordsFailWithTheirCause)
{
    QByteArray negativeTimes = SolverRecord(21);
    QByteArray hugeTimes = SolverRecord(21);
    QByteArray negativePlanes = SolverRecord(21);
    // The search patterns contain the values after the count, because an integer 2 alone also
    // occurs elsewhere in the record.
    const QByteArray times = Bytes().i32(2).f64(0.5).f64(1.5);
    const QByteArray planes = Bytes().i32(2).i32(3).i32(12);
    // Only the four bytes of the count are replaced; the two times stay behind it, so the count is
    // the single thing wrong.
    negativeTimes.replace(negativeTimes.indexOf(times), 4, Bytes().i32(-1).bytes());
    hugeTimes.replace(hugeTimes.indexOf(times), 4, Bytes().i32(0x7FFFFFFF).bytes());
    negativePlanes.replace(negativePlanes.indexOf(planes), 4, Bytes().i32(-3).bytes());
    QByteArray unknownCurve = SolverRecord(21);
    const QByteArray step = ConstantProp(Bytes().f64(12.0), 0.3);
    // The function byte becomes 1 and the null curve becomes the header of a class that does not
    // exist, so the load has to fail while looking up the curve's class.
    unknownCurve.replace(unknownCurve.indexOf(step), step.size(),
                         Bytes().f64(12.0).u8(1).f64(0.3).newClass(0, "CNoSuchCurve").bytes());
    // Each cause must be the exact one, not just any failure. Schema 14 ends with its second
    // multigrid set, whose last eight integers take 32 bytes; cutting 30 leaves two bytes of the
    // first of them.
    const TDamagedInput cases[] = {
        {"newer schema", SolverRecord(22), CArchiveException::badSchema},
        {"negative output time count", negativeTimes, CArchiveException::genericException},
        {"output time count past the end", hugeTimes, CArchiveException::endOfFile},
        {"negative listing plane count", negativePlanes, CArchiveException::genericException},
        {"unknown time step curve class", unknownCurve, CArchiveException::badClass},
        {"no automatic files switch", SolverRecord(21).chopped(4), CArchiveException::endOfFile},
        {"schema 14 cut in the second multigrid set", SolverRecord(14).chopped(30), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(cases, ReadAndDrop<CSolverSettings>);
    ExpectEveryCutEndsEarly(SolverRecord(21), ReadAndDrop<CSolverSettings>);
    // Schema 1 goes through the old branches: the time as integer and step, six plot switches and
    // the integer dropped in schema 3.
    ExpectEveryCutEndsEarly(SolverRecord(1), ReadAndDrop<CSolverSettings>);
}

TEST(SolverSettings, ListingPlanesOutsideTheGridAreDropped)
{
    CSolverSettings st;
    st.m_listPlanes[0] = {0, 3, 12, 40};
    st.m_listPlanes[1] = {-1, 1, 5};
    st.m_listPlanes[2] = {2, 9, 2};
    // Planes count from 1 up to and including the limit of their list: 12 stays while 0 and 40 go,
    // and with a limit of 4 only 1 stays. Order and duplicates are kept, as the two 2s show.
    st.ValidateListingPlanes(12, 4, 2);
    EXPECT_EQ(Items(st.m_listPlanes[0]), std::vector<int32_t>({3, 12}));
    EXPECT_EQ(Items(st.m_listPlanes[1]), std::vector<int32_t>({1}));
    EXPECT_EQ(Items(st.m_listPlanes[2]), std::vector<int32_t>({2, 2}));
}

TEST(SolverSettings, FilePathsFollowTheProject)
{
    CPathDocument doc(QStringLiteral("/work/run/model.hqd"));
    CSolverSettings st(&doc);
    EXPECT_EQ(st.GetListingFilePath(), QStringLiteral("/work/run/model.lst"));
    EXPECT_EQ(st.GetPlotFilePath(), QStringLiteral("/work/run/model.plt"));
    EXPECT_EQ(st.GetFieldsOutputPath(), QStringLiteral("/work/run/model.fld"));
    EXPECT_EQ(st.GetRestartInputPath(), QStringLiteral("/work/run/model.fld"));

    // Setting a path stores the shortest form that resolves back: a bare name in the project's
    // folder, the full path elsewhere, just the extension if the base name matches too, and
    // nothing for the project file itself.
    st.SetListingFilePath(QStringLiteral("/work/run/other.lst"));
    EXPECT_EQ(st.m_strListingFile, QStringLiteral("other.lst"));
    st.SetPlotFilePath(QStringLiteral("/elsewhere/p.plt"));
    EXPECT_EQ(st.m_strPlotFile, QStringLiteral("/elsewhere/p.plt"));
    st.SetFieldsOutputPath(QStringLiteral("/work/run/model.f2"));
    EXPECT_EQ(st.m_strFieldsFile, QStringLiteral(".f2"));
    st.SetRestartInputPath(QStringLiteral("/work/run/model.hqd"));
    EXPECT_TRUE(st.m_strRestartFile.isEmpty());
    EXPECT_EQ(st.GetListingFilePath(), QStringLiteral("/work/run/other.lst"));
    EXPECT_EQ(st.GetPlotFilePath(), QStringLiteral("/elsewhere/p.plt"));
    EXPECT_EQ(st.GetFieldsOutputPath(), QStringLiteral("/work/run/model.f2"));
    EXPECT_EQ(st.GetRestartInputPath(), QStringLiteral("/work/run/model.hqd"));

    // A project never saved resolves an extension to the extension alone.
    CPathDocument unsaved;
    const CSolverSettings fresh(&unsaved);
    EXPECT_EQ(fresh.GetListingFilePath(), QStringLiteral(".lst"));
}

TEST(SolverSettings, TransientPlotFilesPerOutputTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    // For the plot name b.plt only the second and third files count: the first has no time part,
    // the fourth has another base name and the last another extension.
    for (const char* name : {"b.plt", "b_0.5_sec.plt", "b_1_sec.plt", "bx_2_sec.plt", "b_3_sec.lst"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CPathDocument doc(folder + QStringLiteral("/b.hqd"));
    CSolverSettings st(&doc);
    const QString plain = folder + QStringLiteral("/b.plt");
    EXPECT_EQ(st.GetPlotFilePath(), plain); // steady

    // Files per output time are looked up only if the run is transient and the single-file switch
    // is off, so both are needed here.
    st.m_nRunKind = CSolverSettings::kRunTransient;
    st.m_bSingleTransientFile = 0;
    // The first match in the folder listing's order, which is the folder's own.
    QStringList listed = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    listed = listed.filter(QRegularExpression(QStringLiteral("^b_.*_sec\\.plt$")));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(st.GetPlotFilePath(), folder + QLatin1Char('/') + listed.first());

    st.m_bSingleTransientFile = 1;
    EXPECT_EQ(st.GetPlotFilePath(), plain);

    // Nothing matches: the resolved path.
    st.m_bSingleTransientFile = 0;
    st.m_strPlotFile = QStringLiteral("none.plt");
    EXPECT_EQ(st.GetPlotFilePath(), folder + QStringLiteral("/none.plt"));
}
