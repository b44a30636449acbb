// Writing every input of a run: the order and the stop at the first failing file (a missing
// folder, a full disk), the submodel files only where they apply, the component limit.
#include "solver/SolverFilesSupport.h"

#include "common/ChildProcess.h"
#include "document/BoundaryDataFixture.h"
#include "model/kinds/Props_RGN.h"
#include "model/kinds/Props_SBL.h"
#include "model/tree/PackageObj.h"
#include "solver/ObjectNumbers.h"
#include "solver/SolverInputFiles.h"
#include "solver/TaskFile.h"
#include "solver/ZelExport.h"
#include "solver/SolverTestSupport.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <csignal>
#include <limits>

#include <sys/resource.h>

using namespace fxtest;

namespace {

// Gives each test a fresh document with one block in its room and an empty temporary folder. The
// clock is fixed, so two writes of the same model can be compared byte for byte.
class SolverInputFilesTest : public ::testing::Test
{
protected:
    SolverInputFilesTest()
    {
        AddComp(m_doc.Interior(), kKindSBL, "Block", {0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
        // Tests that change the model and expect a write to get through call this again after the
        // change.
        m_doc.Generated();
    }
    TSolverInputPaths Paths() const { return TSolverInputPaths::InFolder(m_dir.path()); }
    // Static, so the case tables' lambdas can call it without capturing the fixture. A folder of
    // the same name does not count as a file.
    static bool Exists(const QString& path) { return QFileInfo(path).isFile(); }

    // Members are built in this order and destroyed in reverse: the clock is fixed before the
    // document takes shape, the application outlives the document that refers to it, and the
    // previous clock comes back last.
    CFixedSolverClock m_clock;
    CGridTestApp m_app;
    CSolverDoc m_doc{m_app};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SolverInputFilesTest, WritesEveryFileAndNoSubmodelFilesWithoutSubmodels)
{
    QString error;
    ASSERT_TRUE(WriteSolverInputFiles(m_doc, Paths(), &error)) << error.toStdString();
    const TSolverInputPaths paths = Paths();
    // The multigrid file is spelled out by name here; elsewhere its path is derived from the task
    // path with AmgFilePath.
    for (const QString& path : {paths.task, paths.grid, paths.zel, paths.elements, m_dir.filePath(QStringLiteral("amg.in"))}) {
        EXPECT_TRUE(Exists(path)) << path.toStdString();
    }
    EXPECT_FALSE(Exists(paths.boundaryData));
    EXPECT_FALSE(Exists(paths.projectArchive));
    EXPECT_EQ(TSolverInputPaths::BesideProject(QStringLiteral("/p/model")).elements, QStringLiteral("/p/model.elm"));
}

TEST_F(SolverInputFilesTest, TheFirstFileThatFailsEndsTheWriteAndEarlierFilesStay)
{
    struct TCase
    {
        const char* what;
        std::function<void(TSolverInputPaths&)> damage;
        std::function<bool(const TSolverInputPaths&)> written; // what must exist
        std::function<bool(const TSolverInputPaths&)> absent;  // what must not
        const char* named;
    };
    // The folder "missing" is never created, so opening a file in it fails, and the word in the
    // path lets the test recognise the error message.
    const QString missing = m_dir.filePath(QStringLiteral("missing/x"));
    // Read downwards, the predicates spell out the write order: task, grid, export, elements. Each
    // case breaks one path, expects the files before it to exist and those after it to be absent.
    const TCase cases[] = {
        {"task", [&](TSolverInputPaths& p) { p.task = missing; }, [](const TSolverInputPaths&) { return true; },
         [](const TSolverInputPaths& p) { return !Exists(p.grid) && !Exists(p.zel) && !Exists(p.elements); }, "missing"},
        {"grid", [&](TSolverInputPaths& p) { p.grid = missing; }, [](const TSolverInputPaths& p) { return Exists(p.task); },
         [](const TSolverInputPaths& p) { return !Exists(p.zel) && !Exists(p.elements); }, "missing"},
        {"export", [&](TSolverInputPaths& p) { p.zel = missing; },
         [](const TSolverInputPaths& p) { return Exists(p.task) && Exists(p.grid); },
         [](const TSolverInputPaths& p) { return !Exists(p.elements); }, "missing"},
        {"elements", [&](TSolverInputPaths& p) { p.elements = missing; },
         [](const TSolverInputPaths& p) { return Exists(p.task) && Exists(p.grid) && Exists(p.zel); },
         [](const TSolverInputPaths&) { return true; }, "missing"},
    };
    for (const TCase& c : cases) {
        // A new folder for each case, so that files from the case before cannot satisfy or spoil
        // the existence checks.
        QTemporaryDir dir;
        TSolverInputPaths paths = TSolverInputPaths::InFolder(dir.path());
        c.damage(paths);
        QString error;
        EXPECT_FALSE(WriteSolverInputFiles(m_doc, paths, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(c.written(paths)) << c.what;
        EXPECT_TRUE(c.absent(paths)) << c.what;
    }
}

TEST_F(SolverInputFilesTest, AFailedWriteLeavesTheOldFilesOfTheFailingFileAndThoseAfterIt)
{
    // Inputs of an earlier run are there. A write that stops at one file leaves its old bytes and
    // those of the files after it, while the files before it are replaced, whole.
    for (const bool fullDisk : {false, true}) {
        const char* what = fullDisk ? "a full disk" : "a value the solver cannot read";
        // Each pass builds its own document, because the second kind of failure alters a block's
        // density for good.
        CSolverDoc doc(m_app);
        AddComp(doc.Interior(), kKindSBL, "Block", {0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
        CCompObj* odd = AddComp(doc.Interior(), kKindSBL, "Odd block", {0.5, 0.5, 0.5}, {0.2, 0.2, 0.2});
        // Enough records for the elements file to be the largest.
        for (int i = 0; i < 8; ++i)
            AddComp(doc.Interior(), kKindSBL, "Small block", {0.05 + 0.1 * i, 0.8, 0.8}, {0.05, 0.05, 0.05});
        doc.Generated();
        QTemporaryDir reference;
        const TSolverInputPaths expected = TSolverInputPaths::InFolder(reference.path());
        QString error;
        // A successful write elsewhere supplies the bytes that the replaced files must have. It
        // has to come before the model is damaged.
        ASSERT_TRUE(WriteSolverInputFiles(doc, expected, &error)) << error.toStdString();

        QTemporaryDir dir;
        const TSolverInputPaths paths = TSolverInputPaths::InFolder(dir.path());
        // In the order written.
        const QStringList files = {paths.task, AmgFilePath(paths.task), paths.grid, paths.zel, paths.elements};
        const QStringList written = {expected.task, AmgFilePath(expected.task), expected.grid, expected.zel,
                                     expected.elements};
        // Index into both lists, which must keep the same order: entries 0 to 3 are expected to be
        // replaced and entry 4 to keep its old bytes.
        const qsizetype failing = 4; // the elements file
        const QByteArray old(10, 'o');
        for (const QString& path : files) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        if (fullDisk) {
            // Room for every file but the elements file.
            qint64 largest = 0;
            for (qsizetype i = 0; i < failing; ++i)
                largest = std::max(largest, QFileInfo(written[i]).size());
            // The limit set below is the size of the largest earlier file, so those files just
            // fit. The elements file must exceed it, or the write would succeed.
            ASSERT_GT(QFileInfo(written[failing]).size(), largest);
            // A file-size limit holds for the whole process and a lowered hard limit cannot
            // normally be raised again, so it is set in a child.
            const TChildResult result = RunInChild([&] {
                // With the signal ignored, a write past the limit returns an error to the writer;
                // by default the signal would end the process.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(largest), static_cast<rlim_t>(largest)};
                setrlimit(RLIMIT_FSIZE, &limit);
                QString childError;
                // The exit code carries the result to the parent: 0 for an unexpected success, 3
                // for a failure that names the elements file, 2 for another failure.
                if (WriteSolverInputFiles(doc, paths, &childError))
                    return 0;
                return childError.contains(QStringLiteral("elements.dat")) ? 3 : 2;
            });
            ASSERT_TRUE(result.finished);
            EXPECT_EQ(result.exitCode, 3);
        } else {
            // The elements carry copies of the properties: they are made again.
            static_cast<CProps_SBL*>(odd->GetProps())->SetDensity(std::numeric_limits<double>::quiet_NaN());
            doc.Generated();
            EXPECT_FALSE(WriteSolverInputFiles(doc, paths, &error));
            // The message must name both the component and the file, so that a user with many
            // blocks can find the one to correct.
            EXPECT_TRUE(error.contains(QStringLiteral("Odd block")) && error.contains(QStringLiteral("elements.dat")))
                << error.toStdString();
        }
        for (qsizetype i = 0; i < files.size(); ++i) {
            // The task file at index 0 must equal its reference copy, while the elements file at
            // index 4 must still hold ten 'o' bytes. A truncated or half-written file would match
            // neither.
            EXPECT_EQ(ReadBytes(files[i]), i < failing ? ReadBytes(written[i]) : old) << what << ": " << files[i].toStdString();
        }
        // No temporary file stays behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), files.size()) << what;
    }
}

TEST_F(SolverInputFilesTest, AFullDiskIsAFailureNotASuccess)
{
    // A file-size limit stands for the full disk, in a child so that the limit stays there.
    const TChildResult result = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is in bytes, soft and hard alike. The expected code 3 needs the task file to
        // be longer than 2000 bytes, as the write then stops at that file.
        const rlimit limit{2000, 2000};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool written = WriteSolverInputFiles(m_doc, Paths(), &error);
        // 0 means the write claimed success, 3 that it failed naming the task file, 2 that it
        // failed with some other message.
        return written ? 0 : error.contains(QStringLiteral("task.dat")) ? 3 : 2;
    });
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 3);
}

TEST_F(SolverInputFilesTest, SubmodelBoundaryDataIsWrittenWithItsModel)
{
    // The boundary data hangs on the package, not on a component, so its file is expected although
    // the model has no submodel element.
    m_doc.GetPackage()->SetBoundaryData(BoundaryData().Get());
    m_doc.Generated();
    QString error;
    ASSERT_TRUE(WriteSolverInputFiles(m_doc, Paths(), &error)) << error.toStdString();
    EXPECT_TRUE(Exists(Paths().boundaryData));
    // No submodel element: no project archive.
    EXPECT_FALSE(Exists(Paths().projectArchive));
}

TEST(SolverInputComponentLimit, MoreComponentsThanTheElementsFileCanNumberAreRefusedBeforeAnyFile)
{
    CFixedSolverClock clock;
    CGridTestApp app;
    // One above the limit must be refused for its number; exactly the limit must get past that
    // check.
    for (const int32_t count : {kMaxExportedComponents + 1, kMaxExportedComponents}) {
        CSolverDoc doc(app);
        CGroupObj* group = AddGroup(doc.Interior(), "Probes");
        const int32_t present = CountExportedComponents(doc); // the room's own
        // Leaves one place for the block added after the loop. With 1 component present and a
        // count of 10, i runs from 1 to 8, adding eight probes, and the block makes ten.
        for (int32_t i = present; i < count - 1; ++i)
            group->AddChild(MakeProbe(QStringLiteral("P")));
        AddComp(doc.Interior(), kKindSBL, "Block", {0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
        QTemporaryDir dir;
        TSolverInputPaths paths = TSolverInputPaths::InFolder(dir.path());
        // The unusable task path makes the permitted count fail too, at its first file, so a model
        // of that size is never written out. The error text then tells the two refusals apart.
        paths.task = dir.filePath(QStringLiteral("missing/task.dat"));
        QString error;
        EXPECT_FALSE(WriteSolverInputFiles(doc, paths, &error));
        const bool refused = error.contains(QStringLiteral("can number at most 65534"));
        EXPECT_EQ(refused, count > kMaxExportedComponents) << count << ": " << error.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << count;
    }
}

TEST_F(SolverInputFilesTest, ASubmodelElementWritesTheProjectArchiveOverAnOldOne)
{
    TSolverInputPaths paths = Paths();
    // An old archive, longer than the new one, from an earlier write.
    {
        // One mebibyte of filler: if the new archive were written over it without truncation, the
        // tail would remain and the byte comparison below would fail.
        QFile old(paths.projectArchive);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1 << 20, 'x'));
    }
    QString error;
    ASSERT_TRUE(WriteSolverInputFiles(m_doc, paths, &error)) << error.toStdString();
    // No submodel element: the old archive is left as it was.
    EXPECT_EQ(QFileInfo(paths.projectArchive).size(), 1 << 20);

    CCompObj* submodel = AddComp(m_doc.Interior(), kKindSMO, "Submodel", {0.6, 0.6, 0.6}, {0.2, 0.2, 0.2});
    // The element gets its file name before the model is generated again, so that the write sees
    // the finished submodel.
    ASSERT_TRUE(static_cast<CProps_SMO*>(submodel->GetProps())->SetFileName(QStringLiteral("part.hqd")));
    m_doc.Generated();
    ASSERT_TRUE(WriteSolverInputFiles(m_doc, paths, &error)) << error.toStdString();
    const QString expected = m_dir.filePath(QStringLiteral("expected.kvs"));
    // The document's own stub writer supplies the expected bytes, so the test needs no golden
    // archive and follows changes to the format.
    ASSERT_TRUE(m_doc.WriteSubmodelStub(expected, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(paths.projectArchive), ReadBytes(expected));
    // A second write replaces it again, whole.
    ASSERT_TRUE(WriteSolverInputFiles(m_doc, paths, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(paths.projectArchive), ReadBytes(expected));
}
