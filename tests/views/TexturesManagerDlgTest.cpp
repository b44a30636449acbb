// The textures manager on temporary libraries: the commands' enabling over standard-like
// read-only, file-less, modified and saved libraries, the place kept between openings (by path),
// new folders, import, delete, label editing, texture properties and the selection OK returns.
#include "views/TexturesManagerDlg.h"

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "foundation/ui/DlgItems.h"
#include "model/looks/Texture.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/CommandIds.h"
#include "platform/StringTable.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using Dlg = CTexturesManagerDlg;

// Each test gets its own temporary folder, application and container. The container outlives the
// dialogs, so libraries opened or changed in one Run are still there for the next one within the
// same test.
class TexturesManager : public ::testing::Test
{
protected:
    // The place is kept per class and not per dialog, so it is forgotten on both sides of a test.
    // Otherwise the folder left by one test would decide where the first dialog of the next one
    // opens.
    TexturesManager() { Dlg::ForgetPlace(); }
    ~TexturesManager() override { Dlg::ForgetPlace(); }

    // A library file with the textures named ("folder/name" or "name"), each a 4 x 4 picture.
    QString MakeLibrary(const QString& name, const QStringList& textures)
    {
        // This object only serves to write the file and is destroyed on return. Callers work with
        // the library that the container opens from that file.
        std::unique_ptr<CTexturesLib> library(CTexturesLib::Create(&container, name));
        for (const QString& texture : textures) {
            CTexturesFolder* folder = library.get();
            const QStringList parts = texture.split('/');
            // Every part but the last is a folder, made on first use: "Brick/Old/red" passes
            // through Brick and Old and puts red into Old. A name without a slash skips the loop
            // and goes into the library itself, which is its own top folder.
            for (int i = 0; i + 1 < parts.size(); ++i) {
                CTexturesFolder* sub = folder->FindSubfolder(parts[i]);
                if (!sub) {
                    sub = new CTexturesFolder(parts[i]);
                    folder->AddSubfolder(sub);
                }
                folder = sub;
            }
            // The picture file is named after the last part, because the tests look the texture up
            // by that name without the extension.
            EXPECT_NE(library->AddTexture(folder, Picture(parts.last() + ".png")), nullptr);
        }
        const QString path = files.filePath(name + ".txl");
        // The file has to be on disk before a caller opens it. The check is an EXPECT because
        // gtest's ASSERT macros do not compile in a function that returns a value.
        EXPECT_TRUE(library->SaveAs(path));
        return path;
    }
    QString Picture(const QString& name, int width = 4, int height = 4)
    {
        const QString path = files.filePath(name);
        // Qt picks the format from the extension, so "moss.bmp" is written as a BMP and "sand.png"
        // as a PNG.
        SolidImage(width, height).save(path);
        return path;
    }
    CTexturesLib* Open(const QString& name, const QStringList& textures, bool readOnly = false)
    {
        return container.OpenLibrary(MakeLibrary(name, textures), readOnly);
    }

    // Builds a new dialog over the shared container and runs the script inside its modal run; the
    // result is true only when the dialog ended with OK. Each script has to end the dialog itself,
    // by a button or through the menu.
    bool Run(const std::function<void(Dlg&)>& script)
    {
        Dlg dialog(container);
        // Queued before DoModal, since the script runs while that call is still on the stack. The
        // lambda keeps its own copy of the script.
        runner.QueueDialog([script](CDialogBase& d) {
            d.show();
            // Qt gives keyboard focus only within the active window, and the label tests find the
            // open editor through QApplication::focusWidget().
            QApplication::setActiveWindow(&d);
            script(static_cast<Dlg&>(d));
        });
        return dialog.DoModal() == IDOK;
    }
    // Walks the whole tree and compares the path stored with each item, not its label, because a
    // library's label can also carry its file name. Returns null when no item has the path, which
    // the tests use to see that a folder or library is gone. Ask again after a change rather than
    // keep the pointer, as the tree can be built anew.
    static QTreeWidgetItem* ItemOf(Dlg& dialog, const QString& path)
    {
        for (QTreeWidgetItemIterator it(dialog.GetTree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == path)
                return *it;
        return nullptr;
    }
    // A click on the tree item of the folder path.
    static void ChooseFolder(Dlg& dialog, const QString& path)
    {
        QTreeWidgetItem* item = ItemOf(dialog, path);
        // A failed ASSERT leaves only this helper; the calling script goes on with whatever item
        // was current before.
        ASSERT_NE(item, nullptr) << path.toStdString();
        dialog.GetTree()->setFocus();
        dialog.GetTree()->setCurrentItem(item);
    }
    // Clicks on list items by name, the first alone, the others with Ctrl.
    static void ChooseTextures(Dlg& dialog, const QStringList& names)
    {
        QListWidget* list = dialog.GetList();
        list->setFocus();
        // Starting from an empty selection makes the result exactly the names given, so an empty
        // list leaves nothing selected.
        list->clearSelection();
        for (const QString& name : names) {
            const auto found = list->findItems(name, Qt::MatchExactly);
            // The name must occur once in the list, or it would be unclear which item is meant.
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            found.first()->setSelected(true);
            // NoUpdate moves the current item and leaves the selection alone. Without it the move
            // could change the selection, and {"a", "c"} might end as "c" only.
            list->setCurrentItem(found.first(), QItemSelectionModel::NoUpdate);
        }
    }
    // Keeps the order of the vector, so a comparison with a list of names checks the order too.
    static QStringList Names(const std::vector<CTexture*>& textures)
    {
        QStringList names;
        for (const CTexture* t : textures)
            names.append(t->GetName());
        return names;
    }
    static QStringList ListNames(Dlg& dialog)
    {
        QStringList names;
        for (int row = 0; row < dialog.GetList()->count(); ++row)
            names.append(dialog.GetList()->item(row)->text());
        return names;
    }

    // The order of these members matters: the container's initializer uses libraryList and app, so
    // it comes last and is destroyed first, while everything it was given still exists.
    QTemporaryDir files;
    CDialogTestApp app;
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CMemoryLibraryList libraryList;
    CTexturesLibsContainer container{&libraryList, &app, app.GetPrivateTempFolder()};
};

} // namespace

// Runs the dialog once for each table row, first with only a folder chosen and then with textures
// picked in the list. Walls is writable, Roofs is read-only and the third library has no file yet.
TEST_F(TexturesManager, CommandsFollowTheLibraryKindAndTheSelection)
{
    Open("Walls", {"Brick/red", "plain"});
    Open("Roofs", {"Tiles/slate"}, true);
    CTexturesLib* fresh = container.NewLibrary();
    ASSERT_NE(fresh, nullptr);
    struct Case
    {
        const char* what;
        QString folder;
        std::function<void()> before;
        bool close, save, saveAs, newFolder, deleteFolder;
    };
    // The rows share one container and their order counts: the unmodified Walls rows come before
    // the one that calls SetModified, as nothing resets that state. Save is expected only in that
    // row. The library without a file has Save As but not Save, since nothing has changed it.
    const Case cases[] = {
        {"saved library", "Walls", {}, true, false, true, true, false},
        {"its folder", "Walls/Brick", {}, true, false, true, true, true},
        {"modified library", "Walls", [&] { container.FindLibrary("Walls")->SetModified(); }, true, true, true, true, false},
        {"read-only library", "Roofs", {}, false, false, false, false, false},
        {"read-only folder", "Roofs/Tiles", {}, false, false, false, false, false},
        {"library without a file", fresh->GetName(), {}, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calling an empty std::function throws, so rows that give {} must be skipped here.
        if (c.before)
            c.before();
        Run([&](Dlg& dialog) {
            ChooseFolder(dialog, c.folder);
            // New and Open do not depend on the chosen library, so the read-only rows expect them
            // enabled as well.
            EXPECT_EQ(dialog.IsCommandEnabled(ID_TEXTURES_NEW_LIBRARY), true);
            EXPECT_EQ(dialog.IsCommandEnabled(ID_TEXTURES_OPEN_LIBRARY), true);
            EXPECT_EQ(dialog.IsCommandEnabled(ID_TEXTURES_CLOSE_LIBRARY), c.close);
            EXPECT_EQ(dialog.IsCommandEnabled(ID_TEXTURES_SAVE_LIBRARY), c.save);
            EXPECT_EQ(dialog.IsCommandEnabled(ID_TEXTURES_SAVE_LIBRARY_AS), c.saveAs);
            EXPECT_EQ(IsDlgItemEnabled(&dialog, Dlg::kNewFolder), c.newFolder);
            EXPECT_EQ(IsDlgItemEnabled(&dialog, Dlg::kImport), c.newFolder);
            // Delete needs a folder below the library: "Walls/Brick" allows it, "Walls" does not,
            // since a library is closed and not deleted.
            EXPECT_EQ(IsDlgItemEnabled(&dialog, Dlg::kDelete), c.deleteFolder);
            EXPECT_FALSE(IsDlgItemEnabled(&dialog, IDC_OK)) << "nothing selected";
            Click(dialog, IDC_CANCEL);
        });
    }

    struct Pick
    {
        const char* what;
        QString folder;
        QStringList textures;
        bool del, rename, properties, preview, select;
    };
    // A read-only library holds back only what would change it: slate can be previewed and
    // selected, but not deleted, renamed or edited.
    const Pick picks[] = {
        {"one writable", "Walls", {"plain"}, true, true, true, true, true},
        {"one read-only", "Roofs/Tiles", {"slate"}, false, false, false, true, true},
        {"none", "Walls", {}, false, false, false, false, false},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.what);
        Run([&](Dlg& dialog) {
            ChooseFolder(dialog, p.folder);
            ChooseTextures(dialog, p.textures);
            EXPECT_EQ(IsDlgItemEnabled(&dialog, Dlg::kDelete), p.del);
            EXPECT_EQ(dialog.IsCommandEnabled(ID_TEXTURES_RENAME), p.rename);
            EXPECT_EQ(IsDlgItemEnabled(&dialog, Dlg::kProperties), p.properties);
            EXPECT_EQ(IsDlgItemEnabled(&dialog, Dlg::kPreview), p.preview);
            EXPECT_EQ(IsDlgItemEnabled(&dialog, IDC_OK), p.select);
            Click(dialog, IDC_CANCEL);
        });
    }
}

TEST_F(TexturesManager, TheTreeShowsLibrariesWithTheirFilesAndTheListThumbnails)
{
    // Open returns the container's own object, so the script can compare it by address with the
    // dialog's current library.
    CTexturesLib* walls = Open("Walls", {"Brick/red", "plain"});
    Open("Roofs", {"Tiles/slate"}, true);
    QString wallsPath;
    ASSERT_TRUE(walls->GetFilePath(wallsPath));
    Run([&](Dlg& dialog) {
        EXPECT_EQ(ItemOf(dialog, "Walls")->text(0), "Walls - [" + wallsPath + "]");
        EXPECT_EQ(ItemOf(dialog, "Roofs")->text(0), "Roofs") << "a read-only library shows its name";
        EXPECT_EQ(ItemOf(dialog, "Walls/Brick")->text(0), "Brick");
        ChooseFolder(dialog, "Walls");
        EXPECT_EQ(dialog.GetCurrentLibrary(), walls);
        // Only textures lying directly in the chosen folder are listed; red, one level down in
        // Brick, is not.
        EXPECT_EQ(ListNames(dialog), QStringList{"plain"});
        EXPECT_FALSE(dialog.GetList()->item(0)->icon().isNull());
        Click(dialog, IDC_CANCEL);
    });

    // Larger pictures shrink into 64 x 64 keeping their shape, smaller ones keep their size;
    // both sit in the middle, clear around them.
    const QImage wide = Dlg::MakeThumbnail(SolidImage(256, 128, qRgb(10, 200, 30))).toImage();
    // The 256 x 128 picture shrinks by four to 64 x 32 and starts at row (64 - 32) / 2 = 16. Row
    // 16 is therefore its first opaque row, and rows 15 and 10 are clear.
    ASSERT_EQ(wide.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(wide.pixel(32, 10)), 0);
    EXPECT_EQ(wide.pixelColor(32, 32), QColor(10, 200, 30));
    EXPECT_EQ(qAlpha(wide.pixel(32, 16)), 255);
    EXPECT_EQ(qAlpha(wide.pixel(32, 15)), 0);
    const QImage small = Dlg::MakeThumbnail(SolidImage(8, 4)).toImage();
    // The 8 x 4 picture is not enlarged: it starts at column (64 - 8) / 2 = 28 and row (64 - 4) /
    // 2 = 30. Pixel (28, 30) is its corner, column 27 lies left of it, and row 34 is the first one
    // below it.
    EXPECT_EQ(qAlpha(small.pixel(28, 30)), 255);
    EXPECT_EQ(qAlpha(small.pixel(27, 30)), 0);
    EXPECT_EQ(qAlpha(small.pixel(28, 34)), 0);
}

TEST_F(TexturesManager, TheNextOpeningShowsThePlaceLeftEvenAfterTheLibraryWasClosedAndOpenedAgain)
{
    Open("Walls", {"Brick/Old/red", "plain"});
    // Opens the dialog, expands the two outer levels, chooses the innermost folder and ends with
    // the button given. Even Cancel has to keep the place.
    const auto leave = [&](int button) {
        Run([&](Dlg& dialog) {
            ItemOf(dialog, "Walls")->setExpanded(true);
            ItemOf(dialog, "Walls/Brick")->setExpanded(true);
            ChooseFolder(dialog, "Walls/Brick/Old");
            Click(dialog, button);
        });
    };
    // This check ends with Cancel on the same folder, so it leaves the same place behind and can
    // be called again.
    const auto expectPlace = [&] {
        Run([&](Dlg& dialog) {
            EXPECT_EQ(dialog.GetTree()->currentItem(), ItemOf(dialog, "Walls/Brick/Old"));
            EXPECT_EQ(ListNames(dialog), QStringList{"red"});
            EXPECT_TRUE(ItemOf(dialog, "Walls")->isExpanded());
            EXPECT_TRUE(ItemOf(dialog, "Walls/Brick")->isExpanded());
            // Old was never expanded, so this tells a restored state from a tree that simply opens
            // everything.
            EXPECT_FALSE(ItemOf(dialog, "Walls/Brick/Old")->isExpanded());
            Click(dialog, IDC_CANCEL);
        });
    };
    leave(IDC_CANCEL);
    expectPlace();
    // The library's folders are new objects after it was closed and opened again.
    QString path;
    // The path is read while the library is still open, because the file is opened again by it
    // below. A place kept as a folder pointer would not survive the closing; one kept by path
    // does.
    container.FindLibrary("Walls")->GetFilePath(path);
    ASSERT_TRUE(container.CloseLibrary(container.FindLibrary("Walls")));
    ASSERT_NE(container.OpenLibrary(path, false), nullptr);
    expectPlace();
}

TEST_F(TexturesManager, NewFoldersAndLibrariesBecomeTheCurrentPlace)
{
    Open("Walls", {"Brick/red"});
    Run([&](Dlg& dialog) {
        ChooseFolder(dialog, "Walls/Brick");
        Click(dialog, Dlg::kNewFolder);
        EXPECT_EQ(dialog.GetTree()->currentItem(), ItemOf(dialog, "Walls/Brick/NewFolder"));
        EXPECT_TRUE(ItemOf(dialog, "Walls/Brick")->isExpanded());
        // The new folder has become current, so Brick is chosen again; a second click right away
        // would work inside NewFolder.
        ChooseFolder(dialog, "Walls/Brick");
        Click(dialog, Dlg::kNewFolder);
        // The name NewFolder is already taken in Brick, so the second folder gets a number.
        EXPECT_NE(ItemOf(dialog, "Walls/Brick/NewFolder2"), nullptr);
        EXPECT_TRUE(dialog.IsCommandEnabled(ID_TEXTURES_SAVE_LIBRARY)) << "the library is modified";

        // The choice is queued before the click because the menu opens and is answered within it.
        runner.QueueMenuChoice("New Library");
        Click(dialog, Dlg::kLibraryMenu);
        ASSERT_NE(dialog.GetCurrentLibrary(), nullptr);
        EXPECT_EQ(dialog.GetCurrentLibrary()->GetName(), "NewLibrary");
        EXPECT_TRUE(dialog.GetTree()->currentItem()->isExpanded());

        // Deleting a folder makes its parent current.
        ChooseFolder(dialog, "Walls/Brick/NewFolder2");
        Click(dialog, Dlg::kDelete);
        EXPECT_EQ(ItemOf(dialog, "Walls/Brick/NewFolder2"), nullptr);
        EXPECT_EQ(dialog.GetTree()->currentItem(), ItemOf(dialog, "Walls/Brick"));
        Click(dialog, IDC_CANCEL);
    });
}

TEST_F(TexturesManager, OpenAndCloseGoThroughTheContainerAndItsPrompts)
{
    // The file is only written, not opened, so the container does not know Floors until the menu
    // command asks for it.
    const QString path = MakeLibrary("Floors", {"oak"});
    // Answers the question for a file name: the path is the result, and the read-only box goes
    // back through the reference.
    app.promptOpenReadOnly = [&](const QString& filter, bool& readOnly) {
        EXPECT_EQ(filter, LoadString(4713));
        readOnly = true;
        return path;
    };
    Run([&](Dlg& dialog) {
        runner.QueueMenuChoice("Open Library...");
        Click(dialog, Dlg::kLibraryMenu);
        CTexturesLib* floors = container.FindLibrary("Floors");
        ASSERT_NE(floors, nullptr);
        EXPECT_TRUE(floors->IsLibraryReadOnly()) << "the box was ticked";
        EXPECT_EQ(dialog.GetCurrentLibrary(), floors);
        EXPECT_FALSE(dialog.IsCommandEnabled(ID_TEXTURES_CLOSE_LIBRARY));
        Click(dialog, IDC_CANCEL);
    });

    // Close, then Save As of a library without a file.
    CTexturesLib* fresh = container.NewLibrary();
    const QString target = files.filePath("Kept.txl");
    app.promptSave = [&](const QString& filter, const QString&) {
        EXPECT_EQ(filter, LoadString(4713));
        return target;
    };
    Run([&](Dlg& dialog) {
        ChooseFolder(dialog, fresh->GetName());
        // The new folder gives Save As a place below the library to carry over. The library takes
        // its name from Kept.txl, so the path must become "Kept/NewFolder".
        Click(dialog, Dlg::kNewFolder);
        runner.QueueMenuChoice("Save As Library");
        Click(dialog, Dlg::kLibraryMenu);
        EXPECT_EQ(ItemOf(dialog, "Kept")->text(0), "Kept - [" + target + "]");
        EXPECT_EQ(dialog.GetTree()->currentItem(), ItemOf(dialog, "Kept/NewFolder")) << "the place follows the new name";
        ChooseFolder(dialog, "Kept");
        // No prompt answer is queued for the closing, as the library has just been saved.
        runner.QueueMenuChoice("Close Library");
        Click(dialog, Dlg::kLibraryMenu);
        EXPECT_EQ(ItemOf(dialog, "Kept"), nullptr);
        // Nothing is current after the closing, although Floors from the first run is still open
        // in the container.
        EXPECT_EQ(dialog.GetCurrentFolder(), nullptr);
        Click(dialog, IDC_CANCEL);
    });
}

TEST_F(TexturesManager, ImportSelectsExactlyTheImportedTexturesAndOkReturnsTheSelection)
{
    Open("Walls", {"plain"});
    // missing.png is only a path and no file is written for it. It stands between two good
    // pictures to show that one failure does not stop the rest.
    const QStringList pictures = {Picture("sand.png"), files.filePath("missing.png"), Picture("moss.bmp")};
    app.promptOpenNames = [&](const QString& filter, const QString&) {
        EXPECT_EQ(filter, LoadString(1166));
        return pictures;
    };
    EXPECT_TRUE(Run([&](Dlg& dialog) {
        ChooseFolder(dialog, "Walls");
        prompt.QueueAnswer(IDOK, "Unable to import the picture " + pictures[1] +
                                     ".\nIt may be missing, unreadable or not a picture.");
        Click(dialog, Dlg::kImport);
        EXPECT_EQ(ListNames(dialog), QStringList({"plain", "sand", "moss"}));
        // The texture that was there before must not be selected, only the two new ones, in the
        // order the files were picked.
        EXPECT_EQ(Names(dialog.GetSelectedTextures()), QStringList({"sand", "moss"}));
        Click(dialog, IDC_OK);
    }));
}

TEST_F(TexturesManager, DeletingTexturesAndTheTextureMenu)
{
    Open("Walls", {"a", "b", "c"});
    Run([&](Dlg& dialog) {
        ChooseFolder(dialog, "Walls");
        // Leaving out b, which lies between the two, shows that the selected items are deleted and
        // not the range from first to last.
        ChooseTextures(dialog, {"a", "c"});
        Click(dialog, Dlg::kDelete);
        EXPECT_EQ(ListNames(dialog), QStringList{"b"});

        // A right click selects only that item; the menu's Select ends the dialog with it.
        runner.QueueMenu([&](QMenu& menu) {
            EXPECT_EQ(menu.defaultAction()->text(), "&Select");
            return menu.defaultAction();
        });
        QListWidget* list = dialog.GetList();
        const QRect at = list->visualItemRect(list->item(0));
        // The signal is emitted by hand with a point in viewport coordinates, which is what
        // visualItemRect gives and what Qt sends for item views. The menu runs inside this call
        // and its default action ends the dialog, so no button is clicked afterwards.
        emit list->customContextMenuRequested(at.center());
    });
    // The check on the default action sits in the queued function, so this count shows that it
    // really ran.
    EXPECT_EQ(runner.MenusRun(), 1);
}

TEST_F(TexturesManager, LabelEditsRenameThroughTheContainer)
{
    CTexturesLib* walls = Open("Walls", {"Brick/red", "plain"});
    Run([&](Dlg& dialog) {
        ChooseFolder(dialog, "Walls");
        ChooseTextures(dialog, {"plain"});
        // Edits through real key events: F2 opens the view's own line editor, which takes the
        // focus and is found that way. Selecting all first makes the typed text replace the old
        // name.
        const auto editTo = [&](const QString& text) {
            QCoreApplication::processEvents(); // the last editor goes
            QTest::keyClick(dialog.GetList(), Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view hands the text over once back in the loop
        };
        // Refused: the label keeps the old name.
        prompt.QueueAnswer(IDOK, LoadString(4719));
        // A slash separates folders in a path, and a name that holds one is refused with string
        // 4719.
        editTo("bad/name");
        EXPECT_EQ(ListNames(dialog), QStringList{"plain"});
        // Blanks at both ends are dropped, so " stone " is stored as "stone", in the label as well
        // as in the library.
        editTo(" stone ");
        EXPECT_EQ(ListNames(dialog), QStringList{"stone"});
        EXPECT_NE(walls->FindTexture(u"stone"), nullptr);

        // Escape ends the edit, not the dialog.
        QCoreApplication::processEvents();
        QTest::keyClick(dialog.GetList(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());

        // A folder: F2 on the tree, the place follows the new name.
        QCoreApplication::processEvents();
        // This also moves the focus from the list to the tree, where the next F2 has to arrive.
        ChooseFolder(dialog, "Walls/Brick");
        QTest::keyClick(dialog.GetTree(), Qt::Key_F2);
        auto* folderEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(folderEditor, nullptr);
        folderEditor->selectAll();
        QTest::keyClicks(folderEditor, "Stone");
        QTest::keyClick(folderEditor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the edit's answer, then the tree built again
        EXPECT_EQ(dialog.GetTree()->currentItem(), ItemOf(dialog, "Walls/Stone"));
        EXPECT_EQ(ListNames(dialog), QStringList{"red"});
        Click(dialog, IDC_CANCEL);
    });
}

TEST_F(TexturesManager, TexturePropertiesReadTheScaleOnlyWithoutStretch)
{
    CTexturesLib* walls = Open("Walls", {"plain"});
    CTexture* plain = walls->FindTexture(u"plain");
    struct Case
    {
        bool stretch;
        QString scale;
        QString refusal; // empty: accepted
        double stored;
    };
    // The accepted scale runs from 0.01 to 100, so 0.005 and 100.5 are refused and 2.5 is stored.
    // With stretch on the scale is not read, and even "abc" passes.
    const Case cases[] = {
        {true, "abc", "", 1.0},
        {false, "0.005", "Please enter a number greater than or equal to 0.01.", 1.0},
        {false, "100.5", "Please enter a number less than or equal to 100.", 1.0},
        {false, "2.5", "", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale.toStdString());
        // All rows use the same texture, so each one starts again from no stretch and scale 1.0;
        // that is also the scale expected after a refusal.
        plain->SetMode(false, 1.0);
        Run([&](Dlg& dialog) {
            ChooseFolder(dialog, "Walls");
            ChooseTextures(dialog, {"plain"});
            // Queued before the Properties click, which runs this second dialog inside the
            // manager's own.
            runner.QueueDialog([&](CDialogBase& props) {
                auto* box = props.GetDlgItemAs<QAbstractButton>(CTexturePropsDlg::kStretch);
                // A click toggles the box, so it is made only when the state differs from the
                // row's.
                if (box->isChecked() != c.stretch)
                    Click(props, CTexturePropsDlg::kStretch);
                EXPECT_EQ(IsDlgItemEnabled(&props, CTexturePropsDlg::kScale), !c.stretch);
                // In the stretch row the text goes in although the field is disabled, so OK would
                // have something to refuse if it read the scale.
                TypeText(props, CTexturePropsDlg::kScale, c.scale);
                if (!c.refusal.isEmpty())
                    prompt.QueueAnswer(IDOK, c.refusal);
                Click(props, IDC_OK);
                // A refusal leaves the properties dialog open, so Cancel has to end it before the
                // manager can go on.
                if (!c.refusal.isEmpty())
                    Click(props, IDC_CANCEL);
            });
            Click(dialog, Dlg::kProperties);
            Click(dialog, IDC_CANCEL);
        });
        // A refused OK stores neither value, so stretch is expected only from a row that asks for
        // it and is accepted.
        EXPECT_EQ(plain->IsStretch(), c.refusal.isEmpty() && c.stretch);
        EXPECT_DOUBLE_EQ(plain->GetScale(), c.stored);
    }
}
