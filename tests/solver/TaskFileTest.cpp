// The task file and "amg.in": golden bytes of a steady and a transient run, the values the
// writer derives, the line formats in any locale, and the values it refuses.
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"

#include "solver/SolverLines.h"
#include "solver/SolverTables.h"
#include "solver/TaskFile.h"

#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "model/kinds/PieceLinearFunc.h"

#include <QtCore/QBuffer>

#include <clocale>
#include <cmath>
#include <limits>

using namespace fxtest;
using solverread::ReadAmgFile;
using solverread::ReadTaskFile;

namespace {

// Writes the task file and "amg.in" from a document's settings and reads both back into keyword
// maps, so a test can check single values as well as golden bytes. The fixture owns a document and
// a temporary folder; a test changes the settings through Solver() and Global(), and the next
// write picks them up. WriteTaskFile makes both files in one call, the task file first. Two tests
// without the fixture check the line formats and tables below that level, directly on a memory
// buffer.
struct TWritten
{
    solverread::TTaskFile task;
    std::vector<solverread::TAmgBlock> amg;
};

class TaskFileTest : public ::testing::Test
{
protected:
    QString TaskPath() const { return m_dir.filePath(QStringLiteral("task.dat")); }
    QString AmgPath() const { return m_dir.filePath(QStringLiteral("amg.in")); }
    // Gives the document's own settings object, so a change stays in place for later writes in the
    // same test.
    CSolverSettings& Solver() { return *m_doc.GetSolverSettings(); }
    CGlobalSettings& Global() { return *m_doc.GetGlobalSettings(); }

    bool Write(QString* error = nullptr) { return WriteTaskFile(m_doc, TaskPath(), error); }
    TWritten WriteAndRead()
    {
        QString error;
        // The writer's message is shown if the write fails, since the readers below would then
        // fail with less to go on.
        EXPECT_TRUE(Write(&error)) << error.toStdString();
        return {ReadTaskFile(ReadText(TaskPath())), ReadAmgFile(ReadText(AmgPath()))};
    }
    // A transient run with a time-step curve from 10 s, listing planes and output times.
    void MakeTransient()
    {
        Solver().m_nRunKind = CSolverSettings::kRunTransient;
        // The curve starts at 10 s instead of 0 on purpose: the writer has to add a point at time
        // 0.
        Solver().m_timeStep.SetFunction(new CPieceLinearFunc{{10.0, 2.0}, {20.0, 4.0}});
        // Setting a function does not by itself put it to use; this switches the property from its
        // constant to the curve.
        Solver().m_timeStep.UseFunction(true);
        Solver().m_bSaveListing = 1;
        Solver().m_nListingType = 1;
        // The array index is the axis counted from 0 and the added number is the plane, so these
        // three calls give the pairs (1, 2), (3, 1) and (3, 3) in the file.
        Solver().m_listPlanes[0].Add(2);
        Solver().m_listPlanes[2].Add(1);
        Solver().m_listPlanes[2].Add(3);
        Solver().m_outputTimes.Add(5.0);
        Solver().m_outputTimes.Add(12.5);
    }

    // Holds the time still, so that the time text in the files is the same on each run and the
    // golden bytes can match.
    CFixedSolverClock m_clock;
    CGridTestApp m_app;
    // Declared after the application it is built with, so it is also destroyed before it.
    CSolverDoc m_doc{m_app};
    QTemporaryDir m_dir;
};

} // namespace

TEST(SolverLineFormats, MatchTheCLibraryInAnyLocale)
{
    // A decimal comma in the process locale must not reach the files.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // On a machine without this locale the call returns null and changes nothing; the checks then
    // run in the locale already set.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Ten digits are kept, in 17 columns. 9.9999999996 rounds up and carries into the exponent,
    // while 9.9999999994 stays below 10. A negative zero keeps its sign, and a negative value with
    // a three-digit exponent fills the width exactly.
    const struct
    {
        double value;
        const char* text;
    } reals[] = {
        {1e-3, "  1.000000000E-03"}, {0.0, "  0.000000000E+00"},   {-0.0, " -0.000000000E+00"},
        {293.15, "  2.931500000E+02"}, {-1.5e100, "-1.500000000E+100"}, {1.0 / 3.0, "  3.333333333E-01"},
        {9.9999999996, "  1.000000000E+01"}, {9.9999999994, "  9.999999999E+00"},
    };
    for (const auto& row : reals) {
        EXPECT_EQ(FormatReal17(row.value).toStdString(), row.text) << row.value;
    }
    EXPECT_EQ(FormatInt8(-42).toStdString(), "     -42");
    // Eight is a least width: a number of nine digits is written whole, not cut.
    EXPECT_EQ(FormatInt8(123456789).toStdString(), "123456789");
    // The locale belongs to the whole process, so it has to be put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CSolverLines lines(buffer);
    lines.Int(29, "VersionNumber");
    lines.Real(0.5, "h_PLATE");
    lines.Flag(true, "disk_PLATE");
    lines.IndexPair(3, -1, "nNorm, kCell");
    // The keyword starts after 23 columns whatever the value: an integer or flag takes 8 and 15
    // blanks, a real 17 and 6, a pair 16 and 7.
    EXPECT_EQ(buffer.data().toStdString(), "      29               VersionNumber\n"
                                           "  5.000000000E-01      h_PLATE\n"
                                           "       T               disk_PLATE\n"
                                           "       3      -1       nNorm, kCell\n");
}

TEST(SolverTables, ConstantCurveAndTimeStepPoints)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CSolverLines lines(buffer);
    // The fourth argument is an offset taken from the values: 300 is written as 300 - 293.15 =
    // 6.85. The x value is not shifted and stays 0.
    CSolverTableWriterImpl table(lines, "T.numPoints", "T.Time", "T.T", 293.15, 1.0);
    CDependentPropImpl constant(300.0);
    WriteDependentPropTable(constant, table, false);
    EXPECT_EQ(buffer.data().toStdString(), "       1               T.numPoints\n"
                                           "  0.000000000E+00      #0: T.Time\n"
                                           "  6.850000000E+00      #0: T.T\n");

    // A curve from 10 s gets a first step of a fifth of its first at 0; the stored curve stays.
    CDependentPropImpl step(0.01);
    step.SetFunction(new CPieceLinearFunc{{10.0, 2.0}, {20.0, 4.0}});
    step.UseFunction(true);
    // Both steps are needed: clearing drops the bytes but does not move the write position, so
    // without the seek the next table would not start at the front.
    buffer.buffer().clear();
    buffer.seek(0);
    CSolverTableWriterImpl steps(lines, "S.n", "S.x", "S.y");
    WriteTimeStepTable(step, steps);
    // Reads the table back with the reader's own cursor, which also checks the count and the
    // keywords against the writer's.
    const auto points = solverread::CLineCursor(buffer.data().toStdString()).Table("S.n", "S.x", "S.y");
    const std::vector<std::pair<double, double>> expected = {{0.0, 0.4}, {10.0, 2.0}, {20.0, 4.0}};
    EXPECT_EQ(points, expected);
    ASSERT_EQ(step.GetCurve()->GetCount(), 2);
    EXPECT_EQ(step.GetCurve()->GetPoint(0).x, 10.0);

    // A curve from 0, and a steady record's constant of a curve, are written as they are.
    CDependentPropImpl fromZero(1.0);
    fromZero.SetFunction(new CPieceLinearFunc{{0.0, 1.0}, {5.0, 3.0}});
    fromZero.UseFunction(true);
    buffer.buffer().clear();
    buffer.seek(0);
    WriteTimeStepTable(fromZero, steps);
    EXPECT_EQ(solverread::CLineCursor(buffer.data().toStdString()).Table("S.n", "S.x", "S.y").size(), 2u);
    buffer.buffer().clear();
    buffer.seek(0);
    // The last argument asks for one value in place of the curve, so the two points shrink to a
    // single one that holds the property's present value.
    WriteDependentPropTable(fromZero, steps, true);
    const auto single = solverread::CLineCursor(buffer.data().toStdString()).Table("S.n", "S.x", "S.y");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].second, fromZero.GetValue());
}

TEST_F(TaskFileTest, SteadyRunMatchesItsGoldenFiles)
{
    const TWritten written = WriteAndRead();
    ExpectGolden(TaskPath(), QStringLiteral("task_steady.dat"));
    ExpectGolden(AmgPath(), QStringLiteral("amg_steady.in"));
    // at() throws when a keyword is missing, so a line that was not written fails the test instead
    // of reading as 0.
    EXPECT_EQ(written.task.values.at("Steady"), 1);
    EXPECT_EQ(written.task.values.at("NumOutTimes"), 0);
    EXPECT_TRUE(written.task.outputTimes.empty());
}

TEST_F(TaskFileTest, TransientRunMatchesItsGoldenFiles)
{
    MakeTransient();
    const TWritten written = WriteAndRead();
    ExpectGolden(TaskPath(), QStringLiteral("task_transient.dat"));
    ExpectGolden(AmgPath(), QStringLiteral("amg_transient.in"));
    const std::vector<std::pair<double, double>> steps = {{0.0, 0.4}, {10.0, 2.0}, {20.0, 4.0}};
    EXPECT_EQ(written.task.timeStep, steps);
    const std::vector<std::pair<int32_t, int32_t>> specs = {{1, 2}, {3, 1}, {3, 3}};
    EXPECT_EQ(written.task.listSpecs, specs);
    EXPECT_EQ(written.task.outputTimes, (std::vector<double>{5.0, 12.5}));
    // The run is transient: every multigrid block stops after 100 iterations.
    for (const auto& block : written.amg) {
        EXPECT_EQ(block.values.at("Max Iters"), 100);
    }
    // The file got three time steps, but the document must still hold two. If the added point were
    // stored, writing would change the user's curve.
    EXPECT_EQ(Solver().m_timeStep.GetCurve()->GetCount(), 2);
}

TEST_F(TaskFileTest, DerivedValues)
{
    struct TCase
    {
        double convergence, inner, written;
    };
    // The written precision is the smaller of the inner precision and a tenth of the convergence
    // precision. With 1e-3 for convergence the limit is 1e-4: an inner 1e-3 is lowered to it, 1e-5
    // stays, and 1e-4 is the limit itself.
    for (const TCase& c : {TCase{1e-3, 1e-3, 1e-4}, TCase{1e-3, 1e-5, 1e-5}, TCase{1e-3, 1e-4, 1e-4}}) {
        Solver().m_dConvergencePrecision = c.convergence;
        Solver().m_dInnerIterationPrecision = c.inner;
        const TWritten written = WriteAndRead();
        EXPECT_DOUBLE_EQ(written.task.values.at("IntIterPrec"), c.written) << c.inner;
    }
    // With automatic scaling off, the user's multiplier is written, and under two keywords at
    // once. The Courant number likewise fills two lines.
    Solver().m_bAutoHeatTransferScaling = 0;
    Solver().m_dHeatBlockMultiplier = 7.5;
    Solver().m_dCourantNumber = 3.25;
    Solver().m_dHtcRefTemperature = -1.0;
    TWritten written = WriteAndRead();
    EXPECT_EQ(written.task.values.at("MIterHeatBlk"), 7.5);
    EXPECT_EQ(written.task.values.at("Time_mult"), 7.5);
    EXPECT_EQ(written.task.values.at("CurNum_0"), 3.25);
    EXPECT_EQ(written.task.values.at("CurNum_1"), 3.25);
    // The setting is relative to the global reference temperature, so -1 means one degree below
    // it.
    EXPECT_DOUBLE_EQ(written.task.values.at("T_ref_for_HTC"), Global().m_dRefTemperature - 1.0);

    // Radiation and turbulence codes.
    struct TCodes
    {
        int32_t heat, radiation, model, turbulent, turbModel, writtenRadiation, writtenTurb;
    };
    // A code is the model's index plus 1, or 0 for none: radiation model 1 gives 2 and turbulence
    // model 5 gives 6. Radiation is 0 when it or heat transfer is off, or for the unknown model 7.
    // Turbulence is 0 when switched off, and for the indices 6 and -1, which lie outside the list.
    for (const TCodes& c : {TCodes{1, 1, 0, 1, 0, 1, 1}, TCodes{1, 1, 1, 1, 5, 2, 6}, TCodes{0, 1, 1, 1, 6, 0, 0},
                            TCodes{1, 0, 1, 0, 2, 0, 0}, TCodes{1, 1, 7, 1, -1, 0, 0}}) {
        Global().m_bHeatTransfer = c.heat;
        Global().m_bRadiation = c.radiation;
        Global().m_nRadiationModel = c.model;
        Global().m_bTurbulent = c.turbulent;
        Global().m_nTurbulenceModel = c.turbModel;
        written = WriteAndRead();
        EXPECT_EQ(written.task.values.at("Radiation"), c.writtenRadiation) << c.model;
        EXPECT_EQ(written.task.values.at("TurbModel"), c.writtenTurb) << c.turbModel;
    }
    // Without listing planes the listing line holds the one pair 3, 0.
    for (const int32_t type : {0, 1}) {
        Solver().m_bSaveListing = type;
        Solver().m_nListingType = 0;
        // A plane is stored although the listing type is 0. It must not reach the file, whether
        // the listing is saved or not.
        Solver().m_listPlanes[1].Add(4);
        written = WriteAndRead();
        EXPECT_EQ(written.task.listSpecs, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
    }
}

TEST_F(TaskFileTest, UnreadableValuesStopTheWriteAndNameTheirKeyword)
{
    // Each case damages one setting of an otherwise good document and names the quoted keyword
    // that the error must contain.
    struct TCase
    {
        const char* what;
        std::function<void(CSolverSettings&, CGlobalSettings&)> damage;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TCase cases[] = {
        {"NaN real", [&](CSolverSettings& s, CGlobalSettings&) { s.m_dBMultiplier = nan; }, "\"B_mult\""},
        {"infinite gravity",
         [](CSolverSettings&, CGlobalSettings& g) { g.m_gravity.z = std::numeric_limits<double>::infinity(); },
         "\"g_z\""},
        {"coarsening past the list", [](CSolverSettings& s, CGlobalSettings&) { s.m_amg[1].coarsenType = 14; },
         "\"Coarsen Type\""},
        {"negative cycle", [](CSolverSettings& s, CGlobalSettings&) { s.m_amg[0].cycleType = -1; }, "\"Cycle Type\""},
        {"relaxation past the list", [](CSolverSettings& s, CGlobalSettings&) { s.m_amg[2].relaxType = 11; },
         "\"Relax Type\""},
        {"interpolation past the list",
         [](CSolverSettings& s, CGlobalSettings&) { s.m_amg[2].interpolationType = 12; }, "\"Interp Type\""},
        {"aggressive interpolation past the list",
         [](CSolverSettings& s, CGlobalSettings&) { s.m_amg[0].aggressiveInterpolationType = 4; },
         "\"Agg Interp Type\""},
    };
    for (const TCase& c : cases) {
        // Each case gets a new application and document, so the damage of one cannot cause the
        // error expected of the next.
        CGridTestApp app;
        CSolverDoc doc(app);
        c.damage(*doc.GetSolverSettings(), *doc.GetGlobalSettings());
        QTemporaryDir dir;
        const QString task = dir.filePath(QStringLiteral("task.dat"));
        QString error;
        EXPECT_FALSE(WriteTaskFile(doc, task, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << c.what << ": " << error.toStdString();
        // The message must name the file as well: the reals belong to the task file, the multigrid
        // choices to "amg.in".
        EXPECT_TRUE(error.contains(task) || error.contains(QStringLiteral("amg.in"))) << error.toStdString();
    }
    // The multigrid errors name their set; the last position of each list is still written.
    Solver().m_amg[1].coarsenType = 13;
    Solver().m_amg[1].relaxType = 10;
    Solver().m_amg[1].interpolationType = 11;
    TWritten written = WriteAndRead();
    // The settings hold positions in a list, while the file holds the codes found there: position
    // 13 becomes 22, 10 becomes 9 and 11 becomes 14. One position further is refused in the cases
    // above.
    EXPECT_EQ(written.amg[1].values.at("Coarsen Type"), 22);
    EXPECT_EQ(written.amg[1].values.at("Relax Type"), 9);
    EXPECT_EQ(written.amg[1].values.at("Interp Type"), 14);
    // The cycle type has an upper end too. The set at index 1 appears in the message as "T AMG".
    Solver().m_amg[1].cycleType = 2;
    QString error;
    EXPECT_FALSE(Write(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("T AMG"))) << error.toStdString();
}

TEST_F(TaskFileTest, APathWithALineBreakIsRefusedAndTheOldFileStays)
{
    // A good file has to exist first, so that the refused write has something it could have
    // damaged.
    ASSERT_TRUE(Write());
    const QByteArray before = ReadBytes(TaskPath());
    // The file is read line by line, so a break inside the path would split one entry into two.
    m_doc.SetSolverRunPath(QStringLiteral("/projects/a\nb.hqc"));
    QString error;
    EXPECT_FALSE(Write(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("line break"))) << error.toStdString();
    // Equal bytes mean that the refusal came before the old file was touched.
    EXPECT_EQ(ReadBytes(TaskPath()), before);
}

TEST_F(TaskFileTest, FilesThatCannotBeCreated)
{
    // No folder: nothing is written.
    QString error;
    EXPECT_FALSE(WriteTaskFile(m_doc, m_dir.filePath(QStringLiteral("missing/task.dat")), &error));
    EXPECT_FALSE(error.isEmpty());
    // "amg.in" taken by a folder: false, and the task file stays written.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("amg.in")));
    EXPECT_FALSE(Write(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("amg.in"))) << error.toStdString();
    // The task file is complete, not just present: the reader gets through it even though the
    // second file failed.
    EXPECT_NO_THROW(ReadTaskFile(ReadText(TaskPath())));
}

TEST_F(TaskFileTest, TheRunTimeTextIsSetOnceWhenEmpty)
{
    // Empty text makes the writer take the time from the fixed clock. Writing then changes the
    // document as well: the same text is stored there and put in the version line.
    m_doc.SetRunTimeText(QString());
    ASSERT_TRUE(Write());
    EXPECT_EQ(m_doc.GetRunTimeText(), QStringLiteral("Wed Mar  4 09:05:07 2026"));
    EXPECT_NE(ReadText(TaskPath()).find("# Version: 16.00.0000; Wed Mar  4 09:05:07 2026\n"), std::string::npos);
}
