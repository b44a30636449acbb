// The IC packages library manager: opening, saving and closing libraries with their questions,
// the list of paths kept for the next start, and the standard library that none of it touches.
#include "packages/ChipsManager.h"

#include "common/LibraryManagerPaths.h"
#include "common/ScriptedFileDialogs.h"
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "foundation/AppProfile.h"
#include "packages/ChipObjLayout_TO2.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFilter = QStringLiteral("Fernix Chips Library (*.kcl)|*.kcl||");

class ChipsManagerTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A library with one package, saved at the path and left open, unmodified.
    CChipsLib* SavedLibrary(const QString& path, const QString& package = QStringLiteral("TO-220"))
    {
        CChipsLib* library = m_manager.NewLibrary(path);
        AddPackage(*library, package);
        EXPECT_TRUE(library->SaveToFile(&path));
        return library;
    }
    static void AddPackage(CChipsLib& library, const QString& name)
    {
        auto* layout = new CChipObjLayout_TO2;
        layout->SetDefaults(nullptr);
        layout->name = name;
        library.AddChip(layout);
        library.SetModified();
    }
    QStringList OpenPaths() const { return OpenLibraryPaths(m_manager); }
    QStringList RememberedPaths() const { return ProfilePaths(m_app.GetAppProfile().icPackagesLibraries); }

    QTemporaryDir m_dir;
    TScriptedFileDialogs<CTestAppFacade> m_app{kFilter};
    CTestPrompt m_prompt;
    CChipsManager m_manager;
};

TEST_F(ChipsManagerTest, OpeningAnOpenPathAsksAgainAndPathsCompareExactly)
{
    const QString path = PathOf("Chips.kcl");
    const QString otherCase = PathOf("chips.kcl");
    SavedLibrary(path);
    ASSERT_TRUE(QFile::copy(path, otherCase));

    // Opened, the path is refused with 4911 and the dialog comes again; the same name in other
    // letter case is another file.
    m_app.openAnswers = {path, otherCase};
    m_prompt.QueueAnswer(IDOK, PromptText(4911, path));
    CChipsLib* opened = m_manager.OpenLibrary();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, m_manager.GetLibrary(m_manager.GetLibraryCount() - 1));
    EXPECT_EQ(opened->GetPath(), otherCase);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_FALSE(opened->IsUntitled());
    EXPECT_EQ(opened->GetChip(0)->GetName(), QStringLiteral("TO-220"));
    EXPECT_EQ(OpenPaths(), (QStringList{path, otherCase}));
    EXPECT_EQ(m_manager.FindLibrary(otherCase), opened);
    EXPECT_EQ(m_manager.FindLibrary(QString()), nullptr);

    // Cancel opens nothing; a file that can't be read leaves nothing open.
    const QString junk = PathOf("junk.kcl");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    m_app.openAnswers = {QString(), junk};
    EXPECT_EQ(m_manager.OpenLibrary(), nullptr);
    EXPECT_EQ(m_manager.OpenLibrary(), nullptr);
    EXPECT_EQ(OpenPaths(), (QStringList{path, otherCase}));
}

TEST_F(ChipsManagerTest, SaveAsOntoAnotherLibrarysPathAsksAgain)
{
    const QString taken = PathOf("Taken.kcl");
    const QString free = PathOf("Free.kcl");
    SavedLibrary(taken);
    CChipsLib* library = m_manager.NewLibrary(QStringLiteral("User Library 1"));
    AddPackage(*library, QStringLiteral("QFP"));

    m_app.saveAnswers = {taken, free};
    m_prompt.QueueAnswer(IDOK, PromptText(4911, taken));
    EXPECT_TRUE(m_manager.SaveLibraryAs(QStringLiteral("User Library 1")));
    EXPECT_EQ(library->GetPath(), free);
    EXPECT_EQ(library->GetTitle(), QStringLiteral("Free"));
    EXPECT_FALSE(library->IsModified());
    EXPECT_TRUE(QFile::exists(free));

    // Save As onto its own path is no conflict; Cancel changes nothing.
    library->SetModified();
    m_app.saveAnswers = {free, QString()};
    EXPECT_TRUE(m_manager.SaveLibraryAs(free));
    EXPECT_FALSE(m_manager.SaveLibraryAs(free));
    EXPECT_EQ(library->GetPath(), free);
    // A path that is not open does nothing, asks nothing.
    EXPECT_FALSE(m_manager.SaveLibraryAs(PathOf("none.kcl")));
}

TEST_F(ChipsManagerTest, QueryCloseLibraryAnswers)
{
    struct TCase
    {
        const char* what;
        bool untitled;
        bool modified;
        int answer;          // 0: no question
        QString saveAnswer;  // the Save As dialog's answer when one comes ("-": none comes)
        bool closes;
        bool saved;
    };
    const QString target = PathOf("Target.kcl");
    const TCase cases[] = {
        {"untitled, Yes, saved as", true, true, IDYES, target, true, true},
        {"untitled, Yes, Save As cancelled", true, true, IDYES, QString(), false, false},
        {"untitled, No", true, true, IDNO, QStringLiteral("-"), true, false},
        {"untitled, Cancel", true, true, IDCANCEL, QStringLiteral("-"), false, false},
        {"titled, Yes", false, true, IDYES, QStringLiteral("-"), true, true},
        {"titled, No", false, true, IDNO, QStringLiteral("-"), true, false},
        {"titled, Cancel", false, true, IDCANCEL, QStringLiteral("-"), false, false},
        {"titled, nothing to save", false, false, 0, QStringLiteral("-"), true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        const QString titled = PathOf("Titled.kcl");
        QFile::remove(titled);
        CChipsLib* library = c.untitled ? m_manager.NewLibrary(QStringLiteral("User Library 1")) : SavedLibrary(titled);
        const QString path = library->GetPath();
        const QByteArray before = c.untitled ? QByteArray() : [&] {
            QFile f(titled);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        if (c.modified)
            AddPackage(*library, QStringLiteral("added"));
        if (c.answer)
            m_prompt.QueueAnswer(c.answer, PromptText(4909, path));
        if (c.saveAnswer != QStringLiteral("-"))
            m_app.saveAnswers = {c.saveAnswer};

        EXPECT_EQ(m_manager.QueryCloseLibrary(path), c.closes);
        EXPECT_EQ(m_manager.FindLibrary(path) != nullptr || m_manager.FindLibrary(target) != nullptr, !c.closes);
        const QString written = c.untitled ? target : titled;
        QFile file(written);
        const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        EXPECT_EQ(!after.isEmpty() && after != before, c.saved);
        if (!c.closes) {
            // Kept with its changes, so nothing unsaved is lost.
            EXPECT_TRUE(library->IsModified());
            m_manager.CloseLibrary(library->GetPath());
        }
        EXPECT_EQ(m_manager.GetLibraryCount(), 1);
    }
}

// The two ways a save fails here: a folder that takes no new file (not for root, who writes
// anyway), and a file-size limit that the new file passes.
class CSaveFailure
{
public:
    enum EWay { kReadOnlyFolder, kFileSizeLimit };
    CSaveFailure(EWay way, const QString& folder) : m_way(way), m_folder(folder.toLocal8Bit())
    {
        if (m_way == kReadOnlyFolder) {
            chmod(m_folder.constData(), 0500);
            m_active = access(m_folder.constData(), W_OK) != 0;
        } else {
            m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            rlimit limit = m_oldLimit;
            limit.rlim_cur = 64;
            m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }
    ~CSaveFailure()
    {
        if (m_way == kReadOnlyFolder) {
            chmod(m_folder.constData(), 0700);
        } else {
            setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }
    bool IsActive() const { return m_active; }

private:
    EWay m_way;
    QByteArray m_folder;
    bool m_active = false;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(ChipsManagerTest, AFailedSaveIsToldAndKeepsTheLibrary)
{
    for (CSaveFailure::EWay way : {CSaveFailure::kReadOnlyFolder, CSaveFailure::kFileSizeLimit}) {
        SCOPED_TRACE(way == CSaveFailure::kReadOnlyFolder ? "read-only folder" : "file size limit");
        const QString folder = PathOf(way == CSaveFailure::kReadOnlyFolder ? "locked" : "limited");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Kept.kcl");
        CChipsLib* library = SavedLibrary(path);
        AddPackage(*library, QStringLiteral("unsaved"));
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        m_prompt.Clear();
        {
            CSaveFailure failure(way, folder);
            if (!failure.IsActive()) {
                m_manager.CloseLibrary(path);
                continue; // root writes into any folder
            }
            // Save, and Yes to the close question and to the question before the case closes,
            // each report 543 with the path and the reason; the library stays open and modified,
            // the old file whole, and the case does not close.
            m_prompt.QueueAnswer(IDOK);
            m_prompt.QueueAnswer(IDYES, PromptText(4909, path));
            m_prompt.QueueAnswer(IDOK);
            m_prompt.QueueAnswer(IDYES, PromptText(4909, path));
            m_prompt.QueueAnswer(IDOK);
            EXPECT_FALSE(m_manager.SaveLibrary(path));
            EXPECT_FALSE(m_manager.QueryCloseLibrary(path));
            EXPECT_FALSE(m_manager.SaveAllOnExit());
        }
        const auto& shown = m_prompt.Shown();
        ASSERT_EQ(shown.size(), 5u);
        for (size_t i : {size_t(0), size_t(2), size_t(4)}) {
            const QString head = LoadString(543) + QStringLiteral("\n") + path + QStringLiteral("\n");
            EXPECT_TRUE(shown[i].text.startsWith(head)) << shown[i].text.toStdString();
            EXPECT_GT(shown[i].text.size(), head.size()) << "the reason is given";
            EXPECT_EQ(shown[i].promptId, 543u);
        }
        EXPECT_EQ(m_manager.FindLibrary(path), library);
        EXPECT_TRUE(library->IsModified());
        EXPECT_EQ(library->GetChipCount(), 2);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), old);
        m_manager.CloseLibrary(path);
    }
}

TEST_F(ChipsManagerTest, SaveAllOnExitWalksBackwardsAndStopsAtCancel)
{
    const QString first = PathOf("First.kcl");
    const QString second = PathOf("Second.kcl");
    const QString saved = PathOf("Third.kcl");
    SavedLibrary(first);
    AddPackage(*SavedLibrary(second), QStringLiteral("changed"));
    AddPackage(*m_manager.NewLibrary(QStringLiteral("User Library 1")), QStringLiteral("new"));
    CChipsLib* declined = m_manager.NewLibrary(QStringLiteral("User Library 2"));
    m_app.GetAppProfile().icPackagesLibraries.Add(QStringLiteral("stale"));

    // Last to first: No leaves "User Library 2" out, Yes saves "User Library 1" as Third.kcl,
    // Second.kcl is saved in place, First.kcl has nothing to save.
    m_prompt.QueueAnswer(IDNO, PromptText(4909, QStringLiteral("User Library 2")));
    m_prompt.QueueAnswer(IDYES, PromptText(4909, QStringLiteral("User Library 1")));
    m_app.saveAnswers = {saved};
    m_prompt.QueueAnswer(IDYES, PromptText(4909, second));
    EXPECT_TRUE(m_manager.QueryCloseAll());
    EXPECT_EQ(RememberedPaths(), (QStringList{saved, second, first}));
    EXPECT_EQ(OpenPaths(), (QStringList{first, second, saved, QStringLiteral("User Library 2")}));
    EXPECT_TRUE(declined->IsModified());

    // Cancel stops at once: the list holds what was built before it, nothing closes.
    AddPackage(*m_manager.FindLibrary(second), QStringLiteral("again"));
    m_prompt.QueueAnswer(IDNO, PromptText(4909, QStringLiteral("User Library 2")));
    m_prompt.QueueAnswer(IDCANCEL, PromptText(4909, second));
    EXPECT_FALSE(m_manager.SaveAllOnExit());
    EXPECT_EQ(RememberedPaths(), (QStringList{saved}));

    // A Save As cancelled after Yes stops the same way.
    m_prompt.QueueAnswer(IDYES, PromptText(4909, QStringLiteral("User Library 2")));
    m_app.saveAnswers = {QString()};
    EXPECT_FALSE(m_manager.SaveAllOnExit());
    EXPECT_EQ(m_manager.GetLibraryCount(), 5);
}

TEST_F(ChipsManagerTest, ReloadLibrariesReopensInTheFormerOrder)
{
    const QString a = PathOf("A.kcl");
    const QString b = PathOf("B.kcl");
    const QString missing = PathOf("Missing.kcl");
    SavedLibrary(a, QStringLiteral("from A"));
    SavedLibrary(b, QStringLiteral("from B"));
    m_manager.CloseLibrary(a);
    m_manager.CloseLibrary(b);
    SavedLibrary(PathOf("Open.kcl"));

    // The list is kept last-opened first; the open one and the empty entry are skipped.
    m_app.GetAppProfile().icPackagesLibraries = {PathOf("Open.kcl"), missing, b, QString(), a};
    m_prompt.QueueAnswer(IDOK, PromptText(4930, missing));
    m_manager.OpenProfileLibraries();
    EXPECT_EQ(OpenPaths(), (QStringList{PathOf("Open.kcl"), a, b}));
    EXPECT_EQ(m_manager.FindLibrary(a)->GetChip(0)->GetName(), QStringLiteral("from A"));
    EXPECT_EQ(m_manager.FindLibrary(b)->GetChip(0)->GetName(), QStringLiteral("from B"));
    EXPECT_EQ(m_manager.FindLibrary(missing), nullptr);
}

TEST_F(ChipsManagerTest, TheStandardLibraryIsNeverSavedNorClosed)
{
    CChipsLib* standard = m_manager.GetStandardLibrary();
    const QString path = standard->GetPath();
    EXPECT_EQ(path, QStringLiteral("Standard IC Packages Library"));
    EXPECT_TRUE(standard->IsReadOnly());
    EXPECT_TRUE(standard->IsModified());

    // No question, no dialog, no file, and it stays first.
    EXPECT_TRUE(m_manager.QueryCloseLibrary(path));
    EXPECT_FALSE(m_manager.SaveLibrary(path));
    EXPECT_FALSE(m_manager.SaveLibraryAs(path));
    m_manager.CloseLibrary(path);
    EXPECT_EQ(m_manager.NewLibrary(path), nullptr);
    EXPECT_TRUE(m_manager.SaveAllOnExit());
    EXPECT_TRUE(RememberedPaths().isEmpty());
    EXPECT_EQ(m_manager.GetLibrary(0), standard);
    EXPECT_TRUE(m_prompt.Shown().empty());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ChipsManagerTest, NewLibraryRefusesAnOpenPath)
{
    CChipsLib* library = m_manager.NewLibrary(QStringLiteral("User Library 1"));
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetName(), QStringLiteral("User Library 1"));
    EXPECT_TRUE(library->IsUntitled());
    EXPECT_TRUE(library->IsModified());
    EXPECT_EQ(m_manager.NewLibrary(QStringLiteral("User Library 1")), nullptr);
    EXPECT_NE(m_manager.NewLibrary(QStringLiteral("user library 1")), nullptr);
    EXPECT_TRUE(m_manager.IsPathOpenElsewhere(QStringLiteral("User Library 1"), nullptr));
    EXPECT_FALSE(m_manager.IsPathOpenElsewhere(QStringLiteral("User Library 1"), library));
    EXPECT_EQ(m_manager.GetLibraryCount(), 3);
}

} // namespace
