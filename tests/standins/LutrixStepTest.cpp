// "Lutrix" of the real stand-in, called as the import window calls it: each solid of a STEP file
// arrives as one STL file in millimetres, a cancel stops it at any poll, and files it cannot use
// are failures. It runs in the conversion host: a host that crashes, hangs or is cancelled ends
// only that conversion, with its own answer.
#include "standins/LutrixFixtures.h"

#include "common/Numbers.h"
#include "common/ScopedEnvironment.h"
#include "common/TestAppFacade.h"
#include "exchange/ConversionHostProtocol.h"
#include "exchange/ConversionLibrary.h"
#include "standins/lutrix/LutrixEntries.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <type_traits>
#include <vector>

// The program calls the entries through pointer types of its own; they must be the library's.
static_assert(std::is_same_v<decltype(&::Lutrix), TLutrixEntry>);
// Comparing the whole pointer types makes a changed parameter or return type on either side stop
// the build; a call through a mismatched pointer would be undefined behaviour.
static_assert(std::is_same_v<decltype(&::ConvertBoard), TConvertBoardEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixBegin), TExportLutrixBeginEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixUnit), TExportLutrixUnitEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixParamBegin), TExportLutrixParamBeginEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixParamEnd), TExportLutrixParamEndEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixPartBegin), TExportLutrixPartBeginEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixPartEnd), TExportLutrixPartEndEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixProcessObject), TExportLutrixProcessObjectEntry>);
static_assert(std::is_same_v<decltype(&::ExportLutrixEnd), TExportLutrixEndEntry>);

namespace {

// What the window's callbacks see: each solid read at once from the temporary file, and the
// polls counted, with a cancel from the given poll on (0: never).
struct TStepCall
{
    QString stlPath;
    int cancelAtPoll = 0;
    int polls = 0;
    std::vector<TStlReadResult> solids;

    // The entry takes plain function pointers, so these callbacks are static and get their object
    // back through the user pointer, which Convert sets to m_call.
    static void OnSolid(void* user)
    {
        auto* call = static_cast<TStepCall*>(user);
        // The solids share one path, so the file has to be read before returning; the next solid
        // is written over it.
        call->solids.push_back(ReadStlFile(call->stlPath));
    }
    static int32_t IsCancelled(void* user)
    {
        auto* call = static_cast<TStepCall*>(user);
        ++call->polls;
        // The poll is counted before the comparison. With cancelAtPoll 5, polls 1 to 4 answer 0,
        // and the fifth and later ones answer 1.
        return call->cancelAtPoll > 0 && call->polls >= call->cancelAtPoll ? 1 : 0;
    }
};

class LutrixStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_lutrix.IsLoaded()) << m_lutrix.ErrorString().toStdString();
        m_call.stlPath = m_folder.filePath(QStringLiteral("STLTEMP.STL"));
    }
    // Through the conversion host, as the program converts; inProcess calls the library here,
    // where its own polls are the callbacks' (a test's library is called so).
    int32_t Convert(const QString& stepPath, bool inProcess = false)
    {
        const CConversionLibrary library = inProcess ? m_lutrix.InProcess() : CConversionLibrary();
        // Solids and polls are added to what m_call already holds, so a test that converts more
        // than once clears it in between.
        return library.ConvertStep(stepPath, m_call.stlPath, &TStepCall::OnSolid, &TStepCall::IsCancelled, &m_call);
    }
    QString FolderPath(const char* name) const { return m_folder.filePath(QLatin1String(name)); }

    QTemporaryDir m_folder;
    CLoadedLutrix m_lutrix;
    TStepCall m_call;
};

void ExpectBox(const TBox3d& box, const TPoint3d& lo, const TPoint3d& hi, double tolerance)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min(axis), lo[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(box.Max(axis), hi[axis], tolerance) << "axis " << axis;
    }
}

// The same two parts are written in three units and must arrive with the same millimetre bounds.
// The volumes also check that the triangles form closed, outward-facing solids, which bounds alone
// would not show.
TEST_F(LutrixStep, EachSolidArrivesAsItsOwnStlFileInMillimetresWhateverTheFilesUnit)
{
    for (const char* unit : {"MM", "M", "INCH"}) {
        SCOPED_TRACE(unit);
        m_call.solids.clear();
        const QString step = FolderPath("parts.step");
        ASSERT_TRUE(WriteBoxAndCylinderStep(step, unit));
        EXPECT_EQ(Convert(step), kLutrixDone);
        ASSERT_EQ(m_call.solids.size(), 2u);
        const TStlReadResult& box = m_call.solids[0];
        const TStlReadResult& cylinder = m_call.solids[1];
        ASSERT_TRUE(box.error.isEmpty()) << box.error.toStdString();
        ASSERT_TRUE(cylinder.error.isEmpty()) << cylinder.error.toStdString();
        ExpectBox(box.bounds, {0, 0, 0}, {10, 20, 30}, 1e-3);
        ExpectBox(cylinder.bounds, {45, -5, 0}, {55, 5, 10}, 0.05);
        // The box is 10 x 20 x 30 = 6000 cubic millimetres, with 0.1 % allowed.
        EXPECT_NEAR(EnclosedVolume(box.triangles), 6000.0, 6.0);
        // Radius 5 and height 10 give about 785.4. A mesh of flat facets only approximates the
        // round wall, so 1 % is allowed, about 7.85.
        EXPECT_NEAR(EnclosedVolume(cylinder.triangles), kPi * 25 * 10, kPi * 250 * 0.01);
    }
}

// One cube shape placed twice has to give two solids, the second moved by 100 mm along x, and not
// one solid at the origin.
TEST_F(LutrixStep, EachPlacedInstanceOfAnAssemblyIsASolidOfItsOwnWhereItIsPlaced)
{
    const QString step = FolderPath("cubes.step");
    ASSERT_TRUE(WriteInstancedCubesStep(step));
    EXPECT_EQ(Convert(step), kLutrixDone);
    ASSERT_EQ(m_call.solids.size(), 2u);
    ExpectBox(m_call.solids[0].bounds, {0, 0, 0}, {10, 10, 10}, 1e-3);
    ExpectBox(m_call.solids[1].bounds, {100, 0, 0}, {110, 10, 10}, 1e-3);
}

// A full run first counts the polls, then the conversion is repeated with a cancel at each of them
// in turn. It runs in process, where the callback count is the library's own and repeats from run
// to run.
TEST_F(LutrixStep, ACancelAtAnyPollAnswersCancelledWithTheSolidsSentBeforeIt)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    ASSERT_EQ(Convert(step, true), kLutrixDone);
    const int polls = m_call.polls;
    ASSERT_GE(polls, 3) << "the reading, the transfer and each meshing poll";
    size_t previousSolids = 0;
    for (int at = 1; at <= polls; ++at) {
        SCOPED_TRACE(at);
        // Starts from fresh counters and no solids; the path is copied into the new value before
        // the old one is replaced.
        m_call = TStepCall{m_call.stlPath, at, 0, {}};
        EXPECT_EQ(Convert(step, true), kLutrixCancelled);
        // Even the last poll has to come before the second solid is handed over, so a cancelled
        // run cannot have sent both.
        EXPECT_LT(m_call.solids.size(), 2u);
        EXPECT_GE(m_call.solids.size(), previousSolids) << "a later cancel never gives fewer solids";
        previousSolids = m_call.solids.size();
        if (at == 1) {
            EXPECT_EQ(m_call.polls, 1) << "the first poll comes before any work";
            EXPECT_TRUE(m_call.solids.empty());
        }
    }
}

// Unreadable input and a readable file without a solid get different answers, and neither may
// count as success.
TEST_F(LutrixStep, FilesItCannotUseAreFailuresWithoutASolid)
{
    ASSERT_TRUE(WriteFaceOnlyStep(FolderPath("face.step")));
    QFile garbage(FolderPath("garbage.step"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Begins with the line that opens a STEP file, so a check of that line alone would let it
    // through.
    garbage.write("ISO-10303-21;\nHEADER;\nthis is not STEP\n");
    garbage.close();
    // Opening for writing is enough to create the empty file; the temporary QFile closes it at the
    // end of the statement.
    QFile(FolderPath("empty.step")).open(QIODevice::WriteOnly);
    const struct
    {
        const char* name;
        int32_t answer;
    } cases[] = {
        {"missing.step", kLutrixFailed},
        {"empty.step", kLutrixFailed},
        {"garbage.step", kLutrixFailed},
        {"face.step", kLutrixNoSolid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_call.solids.clear();
        EXPECT_EQ(Convert(FolderPath(c.name)), c.answer);
        EXPECT_TRUE(m_call.solids.empty());
        EXPECT_FALSE(IsLutrixSuccess(c.answer));
    }
}

// The input is good and the target folder does not exist, so the failure comes from writing. The
// callback must not run, as there is no file for it to read.
TEST_F(LutrixStep, AnStlFileThatCannotBeWrittenIsAFailureAndNoSolidIsSent)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    m_call.stlPath = FolderPath("no-such-folder/STLTEMP.STL");
    EXPECT_EQ(Convert(step), kLutrixFailed);
    EXPECT_TRUE(m_call.solids.empty());
}

// Only the input and what the caller was handed are left in the folder.
QStringList FilesIn(const QTemporaryDir& folder)
{
    // Sorted by name so that lists can be compared as they are; capitals come before small
    // letters, which puts STLTEMP.STL ahead of parts.step.
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
}

TEST_F(LutrixStep, TheHostLeavesOnlyTheSolidItHandedOver)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    EXPECT_EQ(Convert(step), kLutrixDone);
    EXPECT_EQ(m_call.solids.size(), 2u);
    EXPECT_GT(m_call.polls, 0) << "the cancel is asked while the host works";
    EXPECT_EQ(FilesIn(m_folder), (QStringList{QStringLiteral("STLTEMP.STL"), QStringLiteral("parts.step")}));
}

// The switch value sets how far the conversion gets: values 0 and 1 end with no solid, value 2
// with one. The test process itself has to survive each crash.
TEST_F(LutrixStep, AHostThatCrashesEndsOnlyItsConversionWithTheSolidsSentBefore)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    for (int at : {0, 1, 2}) {
        SCOPED_TRACE(at);
        const CScopedEnvironment crash(ConversionHost::kCrashAtSwitch, QByteArray::number(at));
        m_call.solids.clear();
        EXPECT_EQ(Convert(step), kConversionStopped);
        EXPECT_EQ(m_call.solids.size(), static_cast<size_t>(at == 0 ? 0 : at - 1));
        // A solid sent before the crash leaves its STL file behind. It is removed so that the
        // listing shows whether the host left something of its own; with no such file the call
        // does nothing.
        QFile::remove(m_call.stlPath);
        EXPECT_EQ(FilesIn(m_folder), QStringList{QStringLiteral("parts.step")});
    }
    EXPECT_FALSE(IsLutrixSuccess(kConversionStopped));
    EXPECT_TRUE(StepConversionStopText(kConversionStopped).contains(QStringLiteral("STEP reader stopped on this file")));
}

// The host hangs before the first solid, so the cancel at the fifth poll is what ends it. The
// count of exactly 5 shows that the caller is not asked again after it has cancelled.
TEST_F(LutrixStep, ACancelEndsAHostThatWouldNeverAnswer)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    const CScopedEnvironment hang(ConversionHost::kHangAtSwitch, "0");
    m_call.cancelAtPoll = 5;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Convert(step), kLutrixCancelled);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(m_call.polls, 5);
    EXPECT_TRUE(m_call.solids.empty());
}

TEST_F(LutrixStep, AHostPastItsTimeLimitIsEnded)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    const CScopedEnvironment hang(ConversionHost::kHangAtSwitch, "1");
    CConversionLibrary library;
    // cancelAtPoll is 0 here, so no cancel comes and the limit of 1.5 seconds has to end the wait.
    // The limit belongs to this object, which is why the test does not go through Convert.
    library.SetTimeLimit(std::chrono::milliseconds(1500));
    EXPECT_EQ(library.ConvertStep(step, m_call.stlPath, &TStepCall::OnSolid, &TStepCall::IsCancelled, &m_call),
              kConversionTimedOut);
    EXPECT_TRUE(m_call.solids.empty());
    EXPECT_FALSE(StepConversionStopText(kConversionTimedOut).isEmpty());
}

TEST_F(LutrixStep, WithoutTheHostNothingIsConvertedAndTheStopIsTold)
{
    const QString step = FolderPath("parts.step");
    ASSERT_TRUE(WriteBoxAndCylinderStep(step, "MM"));
    CTestAppFacade elsewhere; // a program folder without the host
    // The loaded library is handed on, so the missing host is the one difference and the answer
    // cannot come from a missing entry.
    elsewhere.conversionLibrary = m_lutrix.Facade().conversionLibrary;
    EXPECT_EQ(Convert(step), kConversionNotStarted);
    EXPECT_TRUE(m_call.solids.empty());
    EXPECT_FALSE(StepConversionStopText(kConversionNotStarted).isEmpty());
}

// One CConversionLibrary object is asked before and after a library is loaded. Without one, both
// conversions must answer that the entry is missing, even with null callbacks.
TEST(ConversionLibrary, WithoutTheLibraryOrAnEntryNothingIsCalled)
{
    CTestAppFacade facade; // no library loaded
    const CConversionLibrary application;
    EXPECT_FALSE(application.HasEntry(LutrixEntry::kLutrix));
    EXPECT_FALSE(application.HasStepExportEntries());
    EXPECT_EQ(application.ConvertStep(QStringLiteral("a.step"), QStringLiteral("a.stl"), nullptr, nullptr, nullptr),
              kConversionEntryMissing);
    EXPECT_EQ(application.ConvertBoard(QStringLiteral("board.dat"), QStringLiteral("a.stl"), {}), kConversionEntryMissing);

    CLoadedLutrix lutrix;
    ASSERT_TRUE(lutrix.IsLoaded()) << lutrix.ErrorString().toStdString();
    EXPECT_TRUE(application.HasEntry(LutrixEntry::kLutrix)) << "looked up at the call, not when made";
    EXPECT_FALSE(application.HasEntry("NoSuchEntry"));
}

} // namespace
