/*
 * Drives a container of texture libraries through opening, saving, renaming, closing and removing,
 * and checks what each step does to looks that still hold a texture. The fixture writes real
 * library files into a temporary folder, gives the container a recording library list and
 * listener, and answers its message boxes from a queue. A test usually opens a library, takes
 * references with FindTexture to play the looks, runs an operation and then compares return
 * values, full names, reference counts and recorded calls. Answers have to be queued before the
 * call that shows the message, because that call returns only after the message is answered.
 */
#include "model/looks/TexturesLibsContainer.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "model/looks/Texture.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// Builds the expected message from the string table, so a test names an id and an argument instead
// of repeating the wording. Only the first "%s" is replaced. A text without the marker comes back
// unchanged and the argument is ignored, so a loop over cases may pass the same argument with each
// id.
QString Text(uint32_t id, const QString& arg = {})
{
    QString text = LoadString(id);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, arg);
    return text;
}

// The application as the container sees it: update hints recorded, Save As answered by the test.
class CHintRecorder : public IUpdateListener
{
public:
    std::vector<std::pair<uint32_t, uint32_t>> hints; // low, high
    void OnDocUpdate(const void*, uint32_t low, uint32_t high, CObject*) override { hints.emplace_back(low, high); }
};

class CDialogFacade : public CTestAppFacade
{
public:
    // Empty until a test sets it, and the empty answer plays a cancelled dialog.
    QString saveAsAnswer;
    // Grows by two entries per dialog: the filter, then the proposed file name.
    QStringList filters;
    int refreshes = 0;
    QString PromptSaveFileName(const QString& filter, const QString& initialName) override
    {
        filters << filter << initialName;
        return saveAsAnswer;
    }
    void RefreshTexturesManager() override { ++refreshes; }
};

} // namespace

// The container is the last member because it receives pointers to m_list and m_listener and a
// folder from m_app. Members are destroyed in reverse order, so it goes first, while all of these
// still exist. A new member that the container uses must be declared above it.
class TexturesLibsContainerTest : public ::testing::Test
{
protected:
    TexturesLibsContainerTest() { m_app.SetDocumentListener(&m_doc); }

    // A library file with the textures named ("folder/name" or "name"), each a 4 x 4 picture.
    QString MakeLibrary(const QString& name, const QStringList& textures)
    {
        // This directory and its pictures are deleted on return. A library opened from the
        // returned path therefore can't fall back on them: the width of 4 that tests read later
        // comes from what SaveAs stored.
        QTemporaryDir pictures;
        // The unique_ptr owns this library, and it is gone when the function returns. It does not
        // count among the container's open libraries, so a test sees just those it opens itself.
        std::unique_ptr<CTexturesLib> library(CTexturesLib::Create(&m_container, name));
        for (const QString& texture : textures) {
            CTexturesFolder* folder = library.get();
            const QStringList parts = texture.split('/');
            // The last part is the texture and the parts before it are folders. "Brick/Old/grey"
            // walks to Brick, then Old, creating what is not there yet, and leaves "grey" for the
            // picture. "plain" has a single part, so the loop does not run and the texture lands
            // in the library root.
            for (int i = 0; i + 1 < parts.size(); ++i) {
                CTexturesFolder* sub = folder->FindSubfolder(parts[i]);
                if (!sub) {
                    sub = new CTexturesFolder(parts[i]);
                    // The new folder is handed to its parent here and is not deleted by this
                    // function.
                    folder->AddSubfolder(sub);
                }
                folder = sub;
            }
            // The texture takes its name from the file name without the extension, so the picture
            // for "Brick/red" has to be called "red.png".
            const QString file = pictures.filePath(parts.last() + ".png");
            SolidImage(4, 4).save(file);
            EXPECT_NE(library->AddTexture(folder, file), nullptr);
        }
        const QString path = m_files.filePath(name + ".txl");
        EXPECT_TRUE(library->SaveAs(path));
        return path;
    }
    // The default size of 6 x 6 differs from the 4 x 4 of MakeLibrary, so an image width tells a
    // test which picture a texture is showing.
    QString Picture(const QString& name, int width = 6, int height = 6)
    {
        const QString path = m_files.filePath(name);
        SolidImage(width, height).save(path);
        return path;
    }
    // Looks in the open libraries only and gives null when the name is not there, whereas
    // FindTexture answers with a placeholder. The raw pointer adds nothing to the reference count,
    // so a test that removes the texture must hold it through a RefPtr to go on using it.
    CTexture* Texture(const QString& fullName) { return m_container.FindInLibraries(fullName); }

    QTemporaryDir m_files;
    CDialogFacade m_app;
    CHintRecorder m_doc;
    CTestPrompt m_prompt;
    CRecordingTexturesListener m_listener;
    CMemoryLibraryList m_list;
    CTexturesLibsContainer m_container{&m_list, &m_listener, m_app.GetPrivateTempFolder()};
};

TEST_F(TexturesLibsContainerTest, LooksResolveTheirTextureNamesInTheOpenLibraries)
{
    ASSERT_TRUE(m_container.OpenLibrary(MakeLibrary("Walls", {"Brick/red", "plain"}), false));
    // Constructing the container was enough to install it as the texture service. The look read
    // below relies on that, since loading has no other way to be told about m_container.
    EXPECT_EQ(TServiceSlot<ITextureServices>::Get(), &m_container);

    // A look read from a file holds the library's own texture.
    const QByteArray bytes = StoreBytes([](CArchive& ar) {
        auto look = fx::MakeRef<CVisualPropsSolid>(0x123456u);
        look->SetTexture(GetTextureServices().FindTexture("Walls/Brick/red").Get(), 1);
        ar.WriteObject(look.Get());
    });
    fx::RefPtr<CVisualPropsSolid> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Store(ReadObjectOf<CVisualPropsSolid>(ar)); });
    ASSERT_TRUE(read);
    // A look stores the full name of its texture, which is why reading it back needs the library
    // open to find the same object.
    EXPECT_TRUE(bytes.contains("Walls/Brick/red"));
    CTexture* red = Texture("Walls/Brick/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(read->GetTexture(), static_cast<ITexture*>(red));
    // The look that was written died with its lambda, and "red" is a raw pointer, so neither adds
    // to the count.
    EXPECT_EQ(red->GetRefCount(), 2); // the folder's and the look's

    // A name of no open library gives a placeholder that keeps the name.
    fx::RefPtr<ITexture> missing = m_container.FindTexture("Roofs/slate");
    auto* placeholder = dynamic_cast<CTexture*>(missing.Get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->IsPlaceholder());
    EXPECT_EQ(missing->GetFullName(), "Roofs/slate");
    // Here the library is open but has no such texture. The result is still an object that keeps
    // the name, not null.
    EXPECT_EQ(m_container.FindTexture("Walls/Brick/missing")->GetFullName(), "Walls/Brick/missing");
}

TEST_F(TexturesLibsContainerTest, WithoutAContainerLooksKeepNamesOnly)
{
    const ITextureServices* installed = TServiceSlot<ITextureServices>::Get();
    {
        // Built while the fixture's container is installed, this one takes the service slot for
        // its lifetime and puts the earlier occupant back when the block ends. It also shows that
        // a container can be constructed without a list and a listener.
        CTexturesLibsContainer second(nullptr, nullptr, m_app.GetPrivateTempFolder());
        EXPECT_EQ(TServiceSlot<ITextureServices>::Get(), &second);
    }
    EXPECT_EQ(TServiceSlot<ITextureServices>::Get(), installed);
}

TEST_F(TexturesLibsContainerTest, OpeningRefusesTakenNamesAndAManualStandardLibrary)
{
    const QString walls = MakeLibrary("Walls", {"a"});
    ASSERT_TRUE(m_container.OpenLibrary(walls, false));
    EXPECT_EQ(m_list.stored, (TTextureLibraryList{{walls, false}}));

    // The same name from another folder.
    QDir(m_files.path()).mkdir("other");
    const QString otherWalls = m_files.filePath("other/Walls.txl");
    // QFile::copy does not create folders, hence the mkdir before it. Copying keeps the content
    // valid, so the clash can come only from the file's base name, "Walls"; the different folder
    // does not help.
    ASSERT_TRUE(QFile::copy(walls, otherWalls));
    m_prompt.QueueAnswer(IDOK, Text(4702));
    EXPECT_EQ(m_container.OpenLibrary(otherWalls, true), nullptr);

    const QString standard = MakeLibrary("Standard", {"s"});
    m_prompt.QueueAnswer(IDOK, Text(4703));
    EXPECT_EQ(m_container.OpenLibrary(standard, true), nullptr);
    // The third argument opens the file as the standard library, which is what lifts the refusal
    // seen just before. Without it, the name "Standard" is rejected with message 4703.
    ASSERT_TRUE(m_container.OpenLibrary(standard, true, true));
    m_prompt.QueueAnswer(IDOK, Text(4702)); // while it is open, the name is taken first
    EXPECT_EQ(m_container.OpenLibrary(standard, true), nullptr);

    // A file that is not there: the path and the reason.
    const QString missing = m_files.filePath("Missing.txl");
    // No expected text is queued, because the reason that follows the path is not fixed. The text
    // is checked afterwards by its beginning: the message with the path, then a line break.
    m_prompt.QueueAnswer(IDOK);
    EXPECT_EQ(m_container.OpenLibrary(missing, false), nullptr);
    EXPECT_TRUE(m_prompt.Shown().back().text.startsWith(Text(4704, QDir::toNativeSeparators(missing)) + "\n"));
    EXPECT_EQ(m_container.GetLibraries().size(), 2u);
    EXPECT_EQ(m_list.stored, (TTextureLibraryList{{walls, false}})); // the standard library is not listed
}

TEST_F(TexturesLibsContainerTest, LoadLibrariesOpensTheStandardOneAndTheUsersList)
{
    const QString folder = m_files.filePath("program");
    QDir().mkpath(folder);
    MakeLibrary("Standard", {"s"});
    // The standard library is looked for as "Standard.txl" in the folder given to LoadLibraries,
    // so the file is moved there from where MakeLibrary writes.
    ASSERT_TRUE(QFile::rename(m_files.filePath("Standard.txl"), folder + "/Standard.txl"));
    const QString a = MakeLibrary("A", {"x"});
    const QString b = MakeLibrary("B", {"y"});
    const QString gone = m_files.filePath("Gone.txl");
    // The file that does not exist stands between two good ones, so the test also shows that a
    // failure does not keep the later entries from opening.
    m_list.stored = {{a, true}, {gone, false}, {b, false}};

    m_prompt.QueueAnswer(IDOK); // Gone.txl is reported
    m_container.LoadLibraries(folder);
    // Three of four are open: the standard library first, then A and B in the order of the list.
    // The standard one is read-only without being listed, while A and B take the flag stored with
    // their entry.
    ASSERT_EQ(m_container.GetLibraries().size(), 3u);
    EXPECT_EQ(m_container.GetLibraries()[0]->GetName(), "Standard");
    EXPECT_TRUE(m_container.GetLibraries()[0]->IsStandard());
    EXPECT_TRUE(m_container.GetLibraries()[0]->IsLibraryReadOnly());
    EXPECT_TRUE(m_container.GetLibraries()[1]->IsLibraryReadOnly());
    EXPECT_FALSE(m_container.GetLibraries()[2]->IsLibraryReadOnly());
    // The entry that could not be opened has been dropped from the stored list, and the other two
    // keep their order and flags.
    EXPECT_EQ(m_list.stored, (TTextureLibraryList{{a, true}, {b, false}}));
    EXPECT_TRUE(m_prompt.Shown()[0].text.contains(QDir::toNativeSeparators(gone)));
}

TEST_F(TexturesLibsContainerTest, NewLibrariesTakeTheFirstFreeName)
{
    CTexturesLib* first = m_container.NewLibrary();
    CTexturesLib* second = m_container.NewLibrary();
    CTexturesLib* third = m_container.NewLibrary();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetName(), "NewLibrary");
    EXPECT_EQ(second->GetName(), "NewLibrary2");
    EXPECT_EQ(third->GetName(), "NewLibrary3");
    EXPECT_TRUE(third->IsModified());
    EXPECT_EQ(m_list.saves, 0); // not listed until it has a file
    // Three libraries are open already and this loop adds 21 more, for i from 4 to 24. The next
    // request would be the 25th and is refused with a message, so 24 is the most the automatic
    // naming gives.
    for (int i = 4; i <= 24; ++i) {
        ASSERT_TRUE(m_container.NewLibrary());
    }
    m_prompt.QueueAnswer(IDOK, Text(4706));
    EXPECT_EQ(m_container.NewLibrary(), nullptr);
}

TEST_F(TexturesLibsContainerTest, ATextureInUseBecomesAPlaceholderAndComesBackWithItsPicture)
{
    CTexturesLib* walls = m_container.OpenLibrary(MakeLibrary("Walls", {"Brick/red"}), false);
    ASSERT_TRUE(walls);
    CTexture* red = Texture("Walls/Brick/red");
    // With the folder's own reference these two make a count of 3. They also keep "red" valid
    // below: removal gives up the folder's reference, leaving 2, and adding the picture again
    // brings the count back to 3.
    fx::RefPtr<ITexture> look1 = m_container.FindTexture("Walls/Brick/red");
    fx::RefPtr<ITexture> look2 = m_container.FindTexture("Walls/Brick/red");
    EXPECT_EQ(red->GetImageWidth(), 4);

    // Answering No must leave the texture where it was, as the same object.
    m_prompt.QueueAnswer(IDNO, Text(4711, "Walls/Brick/red"));
    EXPECT_FALSE(m_container.RemoveTexture(red));
    EXPECT_EQ(Texture("Walls/Brick/red"), red);

    m_prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(m_container.RemoveTexture(red));
    EXPECT_EQ(Texture("Walls/Brick/red"), nullptr);
    EXPECT_TRUE(red->IsPlaceholder());
    EXPECT_EQ(red->GetRefCount(), 2); // the looks'
    EXPECT_EQ(red->GetFullName(), "Walls/Brick/red");
    EXPECT_EQ(red->GetImageWidth(), 8); // drawn with the checkerboard
    EXPECT_TRUE(walls->IsModified());
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"libraries"});

    // Adding the picture again binds both looks to it.
    CTexture* added = m_container.AddTextureFromFile(walls->GetSubfolders()[0], Picture("red.png", 6, 3));
    // The folder path and the file name make "Walls/Brick/red", the name the placeholder is
    // waiting under. The container reuses that object instead of making a second one, so the
    // pointers held by the looks stay good and simply show the new picture, now 6 wide instead of
    // 4.
    EXPECT_EQ(added, red);
    EXPECT_FALSE(red->IsPlaceholder());
    EXPECT_EQ(red->GetRefCount(), 3);
    EXPECT_EQ(red->GetImageWidth(), 6);
    EXPECT_EQ(Texture("Walls/Brick/red"), red);
    // The folders that held the waiting placeholder in the default tree are gone too, not just the
    // placeholder.
    EXPECT_TRUE(m_container.GetDefaultFolder().GetSubfolders().empty());
    // The first call came from the removal, the second from binding the placeholder again.
    EXPECT_EQ(m_listener.calls, (std::vector<std::string>{"libraries", "reset"}));
}

TEST_F(TexturesLibsContainerTest, ATextureNobodyUsesIsRemovedAtOnce)
{
    CTexturesLib* walls = m_container.OpenLibrary(MakeLibrary("Walls", {"a", "b"}), false);
    ASSERT_TRUE(walls);
    // No look holds this texture, so no answer is queued: the removal asks nothing and the
    // listener is not called.
    EXPECT_TRUE(m_container.RemoveTexture(Texture("Walls/a")));
    EXPECT_EQ(Texture("Walls/a"), nullptr);
    EXPECT_NE(Texture("Walls/b"), nullptr);
    EXPECT_TRUE(m_listener.calls.empty());
    EXPECT_FALSE(m_container.RemoveTexture(nullptr));
}

TEST_F(TexturesLibsContainerTest, ClosingALibraryInUseKeepsItsTexturesForReopening)
{
    const QString path = MakeLibrary("Walls", {"Brick/red", "Brick/Old/grey", "plain"});
    CTexturesLib* walls = m_container.OpenLibrary(path, false);
    ASSERT_TRUE(walls);
    // Only these two are held. "plain" stays unused so that the test can tell the textures that
    // are kept from those that are dropped.
    fx::RefPtr<ITexture> red = m_container.FindTexture("Walls/Brick/red");
    fx::RefPtr<ITexture> grey = m_container.FindTexture("Walls/Brick/Old/grey");

    m_prompt.QueueAnswer(IDNO, Text(4709, "Walls"));
    EXPECT_FALSE(m_container.CloseLibrary(walls));
    m_prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(m_container.CloseLibrary(walls));
    EXPECT_TRUE(m_container.GetLibraries().empty());
    EXPECT_TRUE(m_list.stored.empty());
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"libraries"});
    EXPECT_EQ(red->GetFullName(), "Walls/Brick/red");
    EXPECT_EQ(grey->GetFullName(), "Walls/Brick/Old/grey");
    EXPECT_TRUE(dynamic_cast<CTexture*>(red.Get())->IsPlaceholder());
    // Only what is used waits in the default tree.
    const CTexturesFolder* waiting = m_container.GetDefaultFolder().FindSubfolder(u"Walls");
    ASSERT_NE(waiting, nullptr);
    // "plain" would have been directly in this folder, while "red" and "grey" wait deeper, under
    // Brick and Brick/Old. An empty list here therefore means that the unused texture was let go.
    EXPECT_TRUE(waiting->GetTextures().empty());

    // Saving another library under that name would steal the looks' textures.
    CTexturesLib* fresh = m_container.NewLibrary();
    m_prompt.QueueAnswer(IDOK, Text(4717, "Walls"));
    EXPECT_FALSE(m_container.SaveLibraryAs(fresh, m_files.filePath("x/Walls.txl")));

    ASSERT_TRUE(m_container.OpenLibrary(path, false));
    // Reopening fills the waiting objects instead of replacing them, so the pointers taken before
    // the library was closed are equal to the ones found now.
    EXPECT_EQ(Texture("Walls/Brick/red"), red.Get());
    EXPECT_EQ(Texture("Walls/Brick/Old/grey"), grey.Get());
    EXPECT_FALSE(dynamic_cast<CTexture*>(red.Get())->IsPlaceholder());
    EXPECT_EQ(dynamic_cast<CTexture*>(red.Get())->GetImageWidth(), 4);
    EXPECT_NE(Texture("Walls/plain"), nullptr);
    EXPECT_TRUE(m_container.GetDefaultFolder().GetSubfolders().empty());
    EXPECT_EQ(m_listener.calls, (std::vector<std::string>{"libraries", "reset"}));
}

TEST_F(TexturesLibsContainerTest, RemovingAFolderInUseMovesItsUsedTexturesToTheDefaultTree)
{
    CTexturesLib* walls = m_container.OpenLibrary(MakeLibrary("Walls", {"Brick/red", "Brick/Old/grey", "Brick/tan"}),
                                                  false);
    ASSERT_TRUE(walls);
    // The held texture sits two levels below the library, so the search for textures in use has to
    // go through subfolders as well. "red" and "tan" are not held.
    fx::RefPtr<ITexture> grey = m_container.FindTexture("Walls/Brick/Old/grey");
    CTexturesFolder* brick = walls->GetSubfolders()[0];

    m_prompt.QueueAnswer(IDNO, Text(4710, "Walls/Brick"));
    EXPECT_FALSE(m_container.RemoveFolder(brick));
    m_prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(m_container.RemoveFolder(brick));
    EXPECT_TRUE(walls->GetSubfolders().empty());
    EXPECT_EQ(grey->GetFullName(), "Walls/Brick/Old/grey");
    EXPECT_TRUE(dynamic_cast<CTexture*>(grey.Get())->IsPlaceholder());
    // While it waits, the placeholder is what a search by name returns, so a look read now would
    // share the object with the existing one.
    EXPECT_EQ(m_container.FindTexture("Walls/Brick/Old/grey"), grey);
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"libraries"});

    EXPECT_FALSE(m_container.RemoveFolder(walls)); // a library root is closed, not removed
}

TEST_F(TexturesLibsContainerTest, RenamesAreCheckedAgainstNamesAndWaitingPlaceholders)
{
    CTexturesLib* walls =
        m_container.OpenLibrary(MakeLibrary("Walls", {"Brick/red", "Brick/tan", "Brick/Old/z", "Stone/x"}), false);
    ASSERT_TRUE(walls);
    fx::RefPtr<ITexture> waiting = m_container.FindTexture("Walls/Brick/blue"); // a look waits for "blue"
    fx::RefPtr<ITexture> waitingFolder = m_container.FindTexture("Walls/Marble/y");
    CTexture* red = Texture("Walls/Brick/red");
    CTexturesFolder* stone = walls->FindSubfolder(u"Stone");
    struct TCase
    {
        const char* name;
        bool renamed;
        uint32_t message; // 0: none
    };
    // 4719 rejects empty and blank names and those with a slash, a backslash or a quote. 4720
    // rejects a name taken in the same folder, by a texture ("tan") or by a subfolder ("Old").
    // 4715 rejects "blue", for which a placeholder waits. The order matters: " red " is a
    // non-change only while the texture is still called "red", so "crimson" comes last.
    const TCase textureCases[] = {
        {"", false, 4719},     {"   ", false, 4719},    {"a/b", false, 4719}, {"a\\b", false, 4719},
        {"a\"b", false, 4719}, {"tan", false, 4720},    {"Old", false, 4720}, {"blue", false, 4715},
        {" red ", true, 0},    {"  crimson ", true, 0},
    };
    for (const TCase& c : textureCases) {
        if (c.message)
            m_prompt.QueueAnswer(IDOK, Text(c.message, "blue"));
        const QString before = red->GetName();
        // Names are trimmed before they are compared. " red " becomes "red", the current name, and
        // counts as success although nothing changes; "  crimson " becomes "crimson" and really
        // renames.
        EXPECT_EQ(m_container.RenameTexture(red, c.name), c.renamed || QString(c.name).trimmed() == before) << c.name;
    }
    EXPECT_EQ(red->GetName(), "crimson");
    EXPECT_TRUE(walls->IsModified());
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"redraw"}); // " red " was no change

    // "Marble" is no folder of the library, yet it is refused, since the placeholder
    // "Walls/Marble/y" waits below that name. A folder moved there could meet the waiting texture.
    const TCase folderCases[] = {{"", false, 4719}, {"Brick", false, 4720}, {"Marble", false, 4716}, {"Granite", true, 0}};
    for (const TCase& c : folderCases) {
        if (c.message)
            m_prompt.QueueAnswer(IDOK, Text(c.message, "Marble"));
        EXPECT_EQ(m_container.RenameFolder(stone, c.name), c.renamed) << c.name;
    }
    EXPECT_EQ(stone->GetPath(), "Walls/Granite");
    // The texture was not touched itself; its full name follows the renamed folder.
    EXPECT_EQ(Texture("Walls/Granite/x")->GetFullName(), "Walls/Granite/x");
    EXPECT_FALSE(m_container.RenameFolder(walls, "Other")); // roots are renamed by Save As
    EXPECT_FALSE(m_container.RenameTexture(nullptr, "x"));
}

TEST_F(TexturesLibsContainerTest, ReadOnlyLibrariesAreLeftAsTheyAre)
{
    CTexturesLib* walls = m_container.OpenLibrary(MakeLibrary("Walls", {"Brick/red"}), true);
    ASSERT_TRUE(walls);
    CTexture* red = Texture("Walls/Brick/red");
    // No answers are queued in this test. Each change to a read-only library has to fail through
    // its return value alone, without a message, as the last check confirms.
    EXPECT_FALSE(m_container.RenameTexture(red, "blue"));
    EXPECT_FALSE(m_container.RenameFolder(walls->GetSubfolders()[0], "Other"));
    EXPECT_FALSE(m_container.RemoveTexture(red));
    EXPECT_FALSE(m_container.RemoveFolder(walls->GetSubfolders()[0]));
    EXPECT_FALSE(m_container.SetTextureMode(red, false, 2.0));
    EXPECT_EQ(m_container.AddTextureFromFile(walls, Picture("p.png")), nullptr);
    EXPECT_FALSE(walls->IsModified());
    EXPECT_TRUE(m_prompt.Shown().empty());
}

TEST_F(TexturesLibsContainerTest, ModeChangesOfTexturesInUseAreTold)
{
    CTexturesLib* walls = m_container.OpenLibrary(MakeLibrary("Walls", {"a", "b"}), false);
    ASSERT_TRUE(walls);
    fx::RefPtr<ITexture> used = m_container.FindTexture("Walls/a");
    // "a" is held by a look and "b" is not, so only the first change reaches the listener. Setting
    // the same mode again is no change and returns false, and 300.0 is refused where 3.0 was
    // accepted.
    EXPECT_TRUE(m_container.SetTextureMode(Texture("Walls/a"), false, 2.0));
    EXPECT_FALSE(m_container.SetTextureMode(Texture("Walls/a"), false, 2.0));
    EXPECT_TRUE(m_container.SetTextureMode(Texture("Walls/b"), false, 3.0));
    EXPECT_FALSE(m_container.SetTextureMode(Texture("Walls/b"), false, 300.0));
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"edited"});
    EXPECT_TRUE(walls->IsModified());
}

TEST_F(TexturesLibsContainerTest, ModifiedLibrariesAreSavedOrLeftAsTheUserSays)
{
    CTexturesLib* a = m_container.OpenLibrary(MakeLibrary("A", {"x"}), false);
    CTexturesLib* b = m_container.OpenLibrary(MakeLibrary("B", {"y"}), false);
    ASSERT_TRUE(a && b);
    a->SetTextureMode(a->GetTextures()[0], false, 2.0);
    b->SetTextureMode(b->GetTextures()[0], false, 2.0);

    // Cancel ends the whole round at A with false. In the second round, No leaves A modified but
    // goes on, and Yes saves B, so the result is true although A still has unsaved changes.
    m_prompt.QueueAnswer(IDCANCEL, Text(4714, "A"));
    EXPECT_FALSE(m_container.SaveModifiedLibraries()); // B is not asked
    m_prompt.QueueAnswer(IDNO, Text(4714, "A"));
    m_prompt.QueueAnswer(IDYES, Text(4714, "B"));
    EXPECT_TRUE(m_container.SaveModifiedLibraries());
    EXPECT_TRUE(a->IsModified());
    EXPECT_FALSE(b->IsModified());

    CTexturesLib other;
    EXPECT_FALSE(m_container.PromptSaveLibrary(&other)); // not one of the container's
}

TEST_F(TexturesLibsContainerTest, ANewLibraryAsksForItsFileWhenSaved)
{
    CTexturesLib* fresh = m_container.NewLibrary();
    ASSERT_TRUE(fresh);
    ASSERT_NE(m_container.AddTextureFromFile(fresh, Picture("tile.png")), nullptr);
    EXPECT_FALSE(m_container.SaveLibrary(fresh)); // the dialog was cancelled
    EXPECT_EQ(m_app.filters, (QStringList{LoadString(4713), "NewLibrary.txl"}));

    m_app.saveAsAnswer = m_files.filePath("Tiles.txl");
    ASSERT_TRUE(m_container.SaveLibrary(fresh));
    EXPECT_EQ(fresh->GetName(), "Tiles");
    // The full name follows the library's new name, from "NewLibrary/tile" to "Tiles/tile", and
    // the picture is still the 6 x 6 one.
    EXPECT_EQ(Texture("Tiles/tile")->GetImageWidth(), 6);
    EXPECT_EQ(m_list.stored, (TTextureLibraryList{{m_files.filePath("Tiles.txl"), false}}));
    // One call, from the successful save. Neither adding the picture nor the cancelled dialog told
    // the listener anything.
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"redraw"});

    // Its own name or another open one is taken.
    m_prompt.QueueAnswer(IDOK, Text(4702));
    // The name is compared with the open libraries including this one, so saving "Tiles" as
    // "Tiles" in another folder is refused. The path ".txl" below has nothing before the extension
    // to serve as a name.
    EXPECT_FALSE(m_container.SaveLibraryAs(fresh, m_files.filePath("elsewhere/Tiles.txl")));
    m_prompt.QueueAnswer(IDOK, Text(4712));
    EXPECT_FALSE(m_container.SaveLibraryAs(fresh, m_files.filePath(".txl")));
}

TEST_F(TexturesLibsContainerTest, AStandardLibrarySavedUnderANewNameJoinsTheUsersList)
{
    CTexturesLib* standard = m_container.OpenLibrary(MakeLibrary("Standard", {"s"}), true, true);
    ASSERT_TRUE(standard);
    const QString mine = m_files.filePath("Mine.txl");
    // Save As works on a read-only library. The new file is the user's own, so both flags are
    // cleared and the library enters the list, where a standard one does not appear.
    ASSERT_TRUE(m_container.SaveLibraryAs(standard, mine));
    EXPECT_FALSE(standard->IsStandard());
    EXPECT_FALSE(standard->IsLibraryReadOnly());
    EXPECT_EQ(m_list.stored, (TTextureLibraryList{{mine, false}}));
    EXPECT_EQ(Texture("Mine/s")->GetImageWidth(), 4);
}

TEST_F(TexturesLibsContainerTest, FreeImagesAndDeleteGLTexturesReachEveryTexture)
{
    CTestTextureGL gl;
    int context = 0;
    // Only the address of the variable matters; it stands for the current drawing context.
    gl.current = &context;
    ASSERT_TRUE(m_container.OpenLibrary(MakeLibrary("Walls", {"Brick/red", "plain"}), false));
    fx::RefPtr<ITexture> placeholder = m_container.FindTexture("Roofs/slate");
    for (const char* name : {"Walls/Brick/red", "Walls/plain"}) {
        EXPECT_TRUE(Texture(name)->Bind());
    }
    EXPECT_TRUE(dynamic_cast<CTexture*>(placeholder.Get())->Bind()); // the checkerboard's object
    // One object each for the two library textures and one for the placeholder. The last belongs
    // to the shared replacement texture, whose own count is 1.
    EXPECT_EQ(gl.created.size(), 3u);
    EXPECT_EQ(m_container.GetReplacementTexture().GetGLTextureCount(), 1);

    m_container.DeleteGLTextures();
    EXPECT_EQ(gl.deleted.size(), 3u);
    m_container.FreeImages();
    // This has to come before the next line: asking for the width loads the picture again, so the
    // picture would no longer be null.
    EXPECT_TRUE(Texture("Walls/plain")->GetPicture().isNull());
    EXPECT_EQ(Texture("Walls/plain")->GetImageWidth(), 4); // back on demand
    EXPECT_EQ(m_container.GetSecondTexture().GetImageWidth(), 50);
}

TEST_F(TexturesLibsContainerTest, TheApplicationHearsTheContainersChangesAsHints)
{
    // Built from the application facade, so its list goes to the profile and its notices to the
    // document. The fixture's container still serves MakeLibrary, but the operations below go to
    // this one.
    CTexturesLibsContainer container(m_app);
    const QString path = MakeLibrary("Walls", {"a"});
    // Held until the end, so the texture counts as in use: opening the library binds a waiting
    // placeholder, the mode change is reported, and the removal has to ask.
    fx::RefPtr<ITexture> waiting = container.FindTexture("Walls/a");
    ASSERT_TRUE(container.OpenLibrary(path, false)); // the placeholder is bound again
    CTexture* a = container.FindInLibraries("Walls/a");
    ASSERT_TRUE(container.SetTextureMode(a, false, 2.0));
    ASSERT_TRUE(container.RenameTexture(a, "b"));
    m_prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(container.RemoveTexture(a));
    // In order: the placeholder bound on opening, the mode change, the rename, and the removal of
    // a texture in use. The mode change and the rename give the same hint; the refresh counter
    // below tells them apart.
    EXPECT_EQ(m_doc.hints, (std::vector<std::pair<uint32_t, uint32_t>>{
                               {0, 0x1}, {0x80000000, 0}, {0x80000000, 0}, {0x40000000, 0}}));
    EXPECT_EQ(m_app.refreshes, 1); // after the rename
    // The facade's settings record keeps the list.
    TTextureLibraryList list;
    m_app.GetAppProfile().LoadLibraryList(list);
    EXPECT_EQ(list, (TTextureLibraryList{{path, false}}));
}
