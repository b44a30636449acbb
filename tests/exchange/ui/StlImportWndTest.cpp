// The geometry import window as the user drives it, offscreen: files read and refused, the tree,
// the info panel, and the import into the model.
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/FernixDoc.h"
#include "document/UndoStore.h"
#include "exchange/StlFixtures.h"
#include "exchange/ui/ExchangeUiTestSupport.h"
#include "exchange/ui/StlImportWnd.h"
#include "exchange/ui/StlInfoPage.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "model/services/ProgressServices.h"
#include "model/services/ServiceSlot.h"
#include "model/tree/GroupObj.h"
#include "parametric/ImportObj.h"
#include "parametric/StlVoxeliser.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "views/FrameParts.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStatusBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the import window against a live document: tests write small box files to a temporary
// folder, load them with LoadStlFiles, change them through the info page, the tree or the objects
// themselves, and run ImportSelected. Results are read back from the window's object list and from
// the group that the import puts into the document. Entry 0 of that list is the assembly, so
// loaded solids count from 1. Messages are answered from a queue, so an answer must be queued
// before the call that raises its message. The last test does without the fixture and gets its
// window from the frame's factory.
constexpr int kMillimetres = 0;

// A voxeliser that gives up, as a cancelled or failed voxelisation does.
class CGivingUpVoxeliser : public IStlVoxeliser
{
public:
    // Reports failure and leaves the result argument untouched. The counter lets a test prove how
    // often the import asked before it stopped.
    bool Voxelise(const TTriangleArray&, int32_t, const std::vector<double>[3], int32_t, double, uint32_t,
                  const TImportProgress*, TVoxelResult&) override
    {
        ++calls;
        return false;
    }
    int calls = 0;
};

// Googletest builds a new fixture for each test, so the document, the folder and the window start
// fresh. Later members rely on earlier ones, and the order of declaration matters.
class StlImportWndTest : public ::testing::Test
{
protected:
    StlImportWndTest()
    {
        // The undo depth is set and the document made the active one before its contents are
        // created. The window comes last because it is handed the finished document.
        app.SetUndoDepth(100);
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        window = std::make_unique<CStlImportWnd>();
        window->SetDataSet(&doc);
        window->SetMode(IStlImportWindow::kModeStl);
        window->SetUnit(kMillimetres);
    }
    ~StlImportWndTest() override
    {
        // The window goes first because it was given a pointer to the document. The contents are
        // then deleted while the document is still the active one, and only after that is the
        // active pointer cleared, so it does not outlive the member it points to.
        window.reset();
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The file is closed, and so flushed, when it goes out of scope on
        // return, so a caller can read the path at once.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Writes a closed box of 12 facets as binary STL. The base name of the file turns up as the
    // object's name, which is why tests can look for "a" after loading a.stl.
    QString Box(const QString& name, const TPoint3d& lo, const TPoint3d& hi)
    {
        return WriteFile(name, BinaryStl(AxisBox(lo, hi)));
    }
    // The assembly's name is part of the list and comes first, so a window with two solids gives
    // three names.
    QStringList Names() const
    {
        QStringList names;
        for (const auto& object : window->GetObjects())
            names << object->m_name;
        return names;
    }
    // Index 0 is the assembly and 1 the first solid. The index is not checked, and it shifts when
    // an earlier object is deleted, so call this again after a change to the list instead of
    // keeping the number.
    CStlObject& Object(int index) const { return *window->GetObjects()[static_cast<size_t>(index)]; }
    QComboBox* ImportTo() const { return window->GetInfoPage()->GetDlgItemAs<QComboBox>(CStlInfoPage::kImportTo); }
    // Tests compare this position before and after an action. The absolute value means little,
    // since it includes whatever came before.
    int UndoSteps() const { return doc.GetUndoStore().GetPosition(); }
    // A new project is in package mode: imports go into the room.
    CGroupObj* Room() const { return doc.GetPackage()->GetInterior(); }

    fxtest::CDialogTestApp app;
    fxtest::CScriptedModalRunner runner;
    fxtest::CProgressRecorder progress;
    // Takes the address of the recorder above, so it has to be declared after it; members are
    // destroyed in reverse order, which ends the scope before the recorder goes.
    TServiceScope<IProgressRunner> progressScope{&progress};
    CTestPrompt prompt;
    CFernixDoc doc;
    QTemporaryDir folder;
    // Declared last because it works with the members above. The destructor resets it by hand, so
    // that it is gone before the document's contents are deleted.
    std::unique_ptr<CStlImportWnd> window;
};

// One Open with six paths covers two good files and four kinds of failure, so it also shows that a
// bad file does not stop those after it.
TEST_F(StlImportWndTest, OpeningFilesAddsTheReadOnesInOrderAndOneMessageSaysWhyEachOtherWasNot)
{
    // Binary STL has 84 bytes before the facets and 50 bytes for each facet, so 12 facets take 684
    // bytes. Cutting 60 leaves 624, which is ten whole facets and 40 bytes of the next: hence
    // "facet 11 of 12" in the message.
    QByteArray truncated = BinaryStl(AxisBox({0, 0, 0}, {1, 1, 1}));
    truncated.chop(60);
    QByteArray ascii = AsciiStl(AxisBox({0, 0, 0}, {1, 1, 1}));
    ascii.replace("outer loop", "outer lop");
    // The good files stand first and last, around the four bad ones. The 40 bytes of short.stl
    // cannot even hold a binary header, and missing.stl is a path that was never written.
    const QStringList paths = {
        Box(QStringLiteral("first.stl"), {0, 0, 0}, {10, 20, 30}),
        WriteFile(QStringLiteral("short.stl"), QByteArray(40, 'x')),
        WriteFile(QStringLiteral("cut.stl"), truncated),
        WriteFile(QStringLiteral("grammar.stl"), ascii),
        folder.filePath(QStringLiteral("missing.stl")),
        Box(QStringLiteral("[one.stl"), {-5, 0, 0}, {1, 2, 3}),
    };
    // One answer is enough, since the four failures share a single message.
    prompt.QueueAnswer(IDOK);
    window->LoadStlFiles(paths);

    // The object read from "[one.stl" is called "one": the leading bracket does not get into the
    // name.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("first"), QStringLiteral("one")}));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(prompt.Shown().size(), 1u);
    const QString text = prompt.Shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("These files were not read:\n"))) << text.toStdString();
    // For the missing file only the name and colon are compared; the reason after them is left
    // open.
    for (const char* expected : {"short.stl: it is not an STL file", "cut.stl: the file ends before facet 11 of 12",
                                 "grammar.stl: line 3 breaks the ASCII STL grammar", "missing.stl: "}) {
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QLatin1String("first.stl")));
    // A file that could not be opened sends the next dialog back to the remembered import path.
    EXPECT_EQ(window->GetLastPath(), app.GetAppProfile().lastStlImportFile);
    // One progress dialog with Cancel for the whole Open, naming each file it reads.
    EXPECT_EQ(progress.captions, QStringList{QStringLiteral("STL Import Progress")});
    EXPECT_TRUE(progress.allowed);
    EXPECT_EQ(progress.texts.first(), QStringLiteral("Object : first"));
    EXPECT_EQ(progress.last, 100);

    // The tree holds the assembly and, under it, the objects in reading order.
    const QTreeWidgetItem* root = window->GetTree()->topLevelItem(0);
    // Stops here on an empty tree, since the lines below follow the pointer.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->font(0).bold());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("one"));
    // The assembly's box is the union; the status bar shows it in file units.
    EXPECT_EQ(window->GetStatusBar()->currentMessage(),
              QStringLiteral("Min{-5; 0; 0} Max{10; 20; 30} Size {15, 20, 30}"));
}

TEST_F(StlImportWndTest, ACancelStopsTheOpenAfterTheFileBeingRead)
{
    // The cancel arrives with the second file. That file is still finished and kept, so b is in
    // the list and c is not.
    progress.cancelAt = 2;
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {1, 1, 1}), Box(QStringLiteral("b.stl"), {0, 0, 0}, {1, 1, 1}),
                          Box(QStringLiteral("c.stl"), {0, 0, 0}, {1, 1, 1})});
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("a"), QStringLiteral("b")}));
    // The last file chosen is remembered for the next dialog.
    EXPECT_EQ(window->GetLastPath(), folder.filePath(QStringLiteral("c.stl")));
}

// The mode changes the title but not the reader: a dropped .stl file is read as STL even when the
// window is set to STEP.
TEST_F(StlImportWndTest, FilesDroppedInStepModeAreReadAsStl)
{
    window->SetMode(IStlImportWindow::kModeStep);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Import STEP Files"));
    window->show(); // a drop site once it has its window
    // The events keep only a pointer to this object, so it has to live until both have been
    // delivered.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Box(QStringLiteral("dropped.stl"), {0, 0, 0}, {1, 1, 1}))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event comes before the drop, as in a real drag. sendEvent returns after the event
    // has been handled, so the names can be checked straight after the drop.
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("dropped")}));
}

TEST_F(StlImportWndTest, TheInfoPanelWritesIntoTheSelectionOrEveryObjectWithTheAssemblySelected)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {1, 1, 1}), Box(QStringLiteral("b.stl"), {0, 0, 0}, {2, 1, 1})});
    window->SelectObject(&Object(1), false);
    // Asks whether the page would be visible if the window were. The window is not shown in this
    // test, so a plain isVisible would be false.
    ASSERT_TRUE(window->GetInfoPage()->isVisibleTo(window.get()));
    // The kind constants double as row numbers of the combo box, so a change to the order of
    // either has to be made in both.
    fxtest::ChooseComboRow(*ImportTo(), kStlBoundingHeatSource);
    fxtest::TypeText(*window->GetInfoPage(), CStlInfoPage::kAccuracy, QStringLiteral("2.5"));
    // Selecting the next object stores the panel into the one before.
    window->SelectObject(&Object(2), false);
    EXPECT_EQ(Object(1).m_kindChoice, kStlBoundingHeatSource);
    EXPECT_DOUBLE_EQ(Object(1).m_accuracy, 2.5);
    // The second object still has its default kind, and the panel shows that instead of the choice
    // just made for the first. Edits must not leak from one selection to the next.
    EXPECT_EQ(Object(2).m_kindChoice, kStlDetailedSolidBlocks);
    EXPECT_EQ(ImportTo()->currentIndex(), kStlDetailedSolidBlocks);

    window->SelectObject(&window->GetAssembly(), false);
    fxtest::ChooseComboRow(*ImportTo(), kStlBoundingPlate);
    // Stores without a change of selection. The loop below starts at entry 0, so the assembly
    // itself must take the value along with its solids.
    ASSERT_TRUE(window->StorePageToSelection());
    for (const auto& object : window->GetObjects()) {
        EXPECT_EQ(object->m_kindChoice, kStlBoundingPlate) << object->m_name.toStdString();
    }

    // Every choice is offered, the layered board too.
    const auto* model = qobject_cast<const QStandardItemModel*>(ImportTo()->model());
    // The cast gives null for any other kind of model, and the loop needs the items to ask whether
    // each is enabled.
    ASSERT_NE(model, nullptr);
    for (int row = 0; row < model->rowCount(); ++row) {
        EXPECT_TRUE(model->item(row)->isEnabled()) << row;
    }
}

TEST_F(StlImportWndTest, ANegativeSpacingIsRefusedWith478)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {1, 1, 1})});
    window->SelectObject(&Object(1), false);
    CStlInfoPage& page = *window->GetInfoPage();
    // The typed spacing is wanted only with the automatic one off, so the box is cleared first.
    // The object does not learn of the click until the page is stored.
    fxtest::Click(page, CStlInfoPage::kAutoSpacing); // automatic off
    fxtest::TypeText(page, CStlInfoPage::kSpacing, QStringLiteral("-1"));
    // The text given with the answer is the message the test expects to be shown.
    prompt.QueueAnswer(IDOK, QStringLiteral("Please specify a number greater or equal to 0"));
    EXPECT_FALSE(window->StorePageToSelection());
    // A refused page stores nothing, not even the valid part: the automatic flag was already
    // cleared in the panel but stays 1 in the object.
    EXPECT_EQ(Object(1).m_autoSpacing, 1);
    fxtest::TypeText(page, CStlInfoPage::kSpacing, QStringLiteral("2"));
    EXPECT_TRUE(window->StorePageToSelection());
    EXPECT_EQ(Object(1).m_autoSpacing, 0);
    EXPECT_DOUBLE_EQ(Object(1).m_minSpacing, 0.002); // 2 mm in metres
}

TEST_F(StlImportWndTest, ARenameMustBeAValidNameAndDeleteAndNewLeaveTheAssembly)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {1, 1, 1}), Box(QStringLiteral("b.stl"), {0, 0, 0}, {1, 1, 1}),
                          Box(QStringLiteral("c.stl"), {0, 0, 0}, {1, 1, 1})});
    // Setting the text of the item stands in for typing in the tree, since both reach the window
    // as a change of the item.
    QTreeWidgetItem* item = window->GetItem(Object(1));
    prompt.QueueAnswer(IDOK, QStringLiteral("Invalid name format"));
    item->setText(0, QStringLiteral("../escape"));
    EXPECT_EQ(Object(1).m_name, QStringLiteral("a"));
    // The refused text is also taken out of the tree, so the item and the object go on showing the
    // same name.
    EXPECT_EQ(item->text(0), QStringLiteral("a"));
    item->setText(0, QStringLiteral("Bracket"));
    EXPECT_EQ(Object(1).m_name, QStringLiteral("Bracket"));

    // Delete takes the selected objects, never the assembly.
    window->SelectObjects({&window->GetAssembly(), &Object(2)});
    // Both the assembly and b are selected. Only b goes, and c moves from index 3 to 2.
    QTest::keyClick(window->GetTree(), Qt::Key_Delete);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("Bracket"), QStringLiteral("c")}));
    EXPECT_EQ(window->GetTree()->topLevelItem(0)->childCount(), 2);

    // The assembly is renamed first to show that New also puts its default name back, besides
    // removing the solids.
    window->GetAssembly().m_name = QStringLiteral("Renamed");
    window->New();
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Assembly Object")});
    EXPECT_EQ(window->GetTree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(window->GetStatusBar()->currentMessage(), QString());
}

TEST_F(StlImportWndTest, TheStateIconShowsAndHidesAndOnTheAssemblyAllOfThem)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {1, 1, 1}), Box(QStringLiteral("b.stl"), {0, 0, 0}, {1, 1, 1})});
    // The click below needs item rectangles from a laid out tree, so the window has to be shown
    // first.
    window->show();
    CMultiTree& tree = *window->GetTree();
    // Clicks four pixels in from the left edge of the item, at half its height, which is where the
    // state icon lies. Moving the icon or changing the indentation would make this miss.
    const auto clickIcon = [&](const CStlObject& object) {
        const QRect rect = tree.visualItemRect(window->GetItem(object));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 4, rect.center().y()));
    };
    clickIcon(Object(1));
    EXPECT_EQ(Object(1).m_shown, 0);
    EXPECT_EQ(Object(2).m_shown, 1);
    EXPECT_EQ(window->GetItem(Object(1))->checkState(0), Qt::Unchecked);
    // The assembly sets every object to the opposite of its own state.
    clickIcon(window->GetAssembly());
    // The assembly was still shown, so everything becomes hidden. Object a was hidden already and
    // stays so; had each object been flipped on its own, a would have come back.
    for (const auto& object : window->GetObjects()) {
        EXPECT_EQ(object->m_shown, 0);
    }
    window->UnhideAll();
    for (const auto& object : window->GetObjects()) {
        EXPECT_EQ(object->m_shown, 1);
    }
}

// ---- Import ---------------------------------------------------------------------------------------

TEST_F(StlImportWndTest, ImportIsOneUndoStepAgainReplacesTheObjectsInTheSameGroupAndUndoTakesItBack)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {10, 10, 10}), Box(QStringLiteral("b.stl"), {20, 0, 0}, {30, 5, 10})});
    // One solid of each sort: a keeps the default detailed kind and has to be voxelised, b becomes
    // a plain block.
    Object(2).m_kindChoice = kStlBoundingSolidBlock;
    window->SelectObject(&window->GetAssembly(), false);
    const int steps = UndoSteps();
    const int before = Room()->GetChildCount();
    window->ImportSelected();
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_EQ(Room()->GetChildCount(), before + 1);
    // This pointer is kept through the second import, to show that the same group is filled again.
    CGroupObj* group = window->GetAssemblyGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetParent(), Room());
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(group->GetName(), QStringLiteral("Assembly Object"));
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_NE(dynamic_cast<CImportObj*>(group->GetChildAt(0)), nullptr);
    EXPECT_FALSE(dynamic_cast<CImportObj*>(group->GetChildAt(0))->GetImportLayout()->boxes.empty());
    // b starts at 20 mm along x.
    EXPECT_DOUBLE_EQ(group->GetChildAt(1)->GetFrame().translation.x, 0.02);
    // Solids that have been imported are hidden in the window. The second import below still takes
    // them, so being hidden does not leave a solid out.
    EXPECT_EQ(Object(1).m_shown, 0);
    EXPECT_EQ(Object(2).m_shown, 0);
    EXPECT_TRUE(doc.IsModified());

    // Again while the group is in the model: new objects in it, the earlier ones gone, one step.
    const fx::RefPtr<CNodeObj> first = Object(1).m_node;
    window->ImportSelected();
    EXPECT_EQ(UndoSteps(), steps + 2);
    EXPECT_EQ(Room()->GetChildCount(), before + 1);
    ASSERT_EQ(group->GetChildCount(), 2);
    // The counted reference keeps the replaced object alive, so it can still be asked for its
    // parent. A null parent means it has left the group.
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(group->GetChildAt(0), Object(1).m_node.Get());

    // The first undo takes back the second import, the next one the first import along with the
    // group.
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_EQ(Room()->GetChildCount(), before);
    // The group left the model: the next import makes a new one.
    window->ImportSelected();
    EXPECT_EQ(Room()->GetChildCount(), before + 1);
    // Only the addresses are compared; the old group is not read again here.
    EXPECT_NE(window->GetAssemblyGroup(), group);
}

// The board wraps the solid in two levels: the group holds the board, the board holds its board
// group, and the voxelised body sits in that.
TEST_F(StlImportWndTest, TheBoardChoiceImportsALayeredBoardWhoseBodyIsTheSolidInTheSameUndoStep)
{
    window->LoadStlFiles({Box(QStringLiteral("card.stl"), {0, 0, 0}, {40, 30, 2})});
    Object(1).m_kindChoice = kStlDetailedPcbBoard;
    window->SelectObject(&window->GetAssembly(), false);
    const int steps = UndoSteps();
    const int before = Room()->GetChildCount();
    window->ImportSelected();
    EXPECT_EQ(UndoSteps(), steps + 1);
    CGroupObj* group = window->GetAssemblyGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 1);
    auto* board = dynamic_cast<CNewPcbObj*>(group->GetChildAt(0));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetName(), QStringLiteral("PCB"));
    ASSERT_NE(board->GetBoardGroup(), nullptr);
    ASSERT_EQ(board->GetBoardGroup()->GetChildCount(), 1);
    auto* body = dynamic_cast<CImportObj*>(board->GetBoardGroup()->GetChildAt(0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetName(), QStringLiteral("card"));
    EXPECT_FALSE(body->GetImportLayout()->boxes.empty());
    // The solid remembers the board, not the body inside it, so the node it refers to is the
    // direct child of the assembly's group.
    EXPECT_EQ(Object(1).m_node.Get(), board);
    // One undo removes the group, the board and the body together, because the import made a
    // single step of them.
    doc.OnEditUndo();
    EXPECT_EQ(Room()->GetChildCount(), before);
}

TEST_F(StlImportWndTest, AVoxelisationThatGivesUpTakesTheWholeImportBack)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {10, 10, 10}), Box(QStringLiteral("b.stl"), {0, 0, 0}, {1, 1, 1})});
    // As a plain block, a needs no voxeliser. In the second import it therefore succeeds before b
    // fails, and there is work to take back.
    Object(1).m_kindChoice = kStlBoundingSolidBlock;
    window->SelectObject(&window->GetAssembly(), false);
    window->ImportSelected();
    const fx::RefPtr<CNodeObj> earlier = Object(1).m_node;
    // Without an object from the first import the later comparisons would prove nothing.
    ASSERT_NE(earlier, nullptr);
    const int steps = UndoSteps();
    const int children = window->GetAssemblyGroup()->GetChildCount();

    CGivingUpVoxeliser voxeliser;
    // Replaces the voxeliser only from here on; the first import above had to succeed.
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    // The first import hid the solids. Showing them again lets the last check tell whether the
    // failed import hid them once more.
    window->UnhideAll();
    prompt.QueueAnswer(IDOK, LoadString(45903));
    window->ImportSelected();
    // Only b asks for voxels, and it asks once: the import stops at the first failure.
    EXPECT_EQ(voxeliser.calls, 1);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(window->GetAssemblyGroup()->GetChildCount(), children);
    // The first solid keeps its object in the model; nothing of the import is left over.
    EXPECT_EQ(Object(1).m_node, earlier);
    EXPECT_EQ(earlier->GetParent(), window->GetAssemblyGroup());
    EXPECT_EQ(Object(1).m_shown, 1);
}

// The flat solid stands between two good ones, so leaving it out must not end the loop or shift
// the match between solids and objects.
TEST_F(StlImportWndTest, AFlatSolidIsLeftOutAndNamedWhileTheOthersComeIn)
{
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {10, 10, 10}),
                          Box(QStringLiteral("patch.stl"), {0, 0, 5}, {10, 10, 5}),
                          Box(QStringLiteral("b.stl"), {20, 0, 0}, {21, 1, 1})});
    window->SelectObject(&window->GetAssembly(), false);
    const int steps = UndoSteps();
    prompt.QueueAnswer(IDOK, QStringLiteral("These solids are flat, without thickness in one direction, so they make "
                                            "no object and were left out: patch."));
    window->ImportSelected();
    EXPECT_EQ(UndoSteps(), steps + 1);
    CGroupObj* group = window->GetAssemblyGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_EQ(group->GetChildAt(0), Object(1).m_node.Get());
    // The third solid becomes the second child: the one left out makes no gap in the group.
    EXPECT_EQ(group->GetChildAt(1), Object(3).m_node.Get());
    // A solid that was left out gets no object and stays shown, unlike the ones that were
    // imported.
    EXPECT_EQ(Object(2).m_node, nullptr);
    EXPECT_EQ(Object(2).m_shown, 1);

    // Alone, it adds nothing and says so again.
    window->SelectObject(&Object(2), false);
    prompt.QueueAnswer(IDOK, QStringLiteral("These solids are flat, without thickness in one direction, so they make "
                                            "no object and were left out: patch."));
    window->ImportSelected();
    // An import that adds nothing leaves no empty undo step, and the objects already in the group
    // stay.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(group->GetChildCount(), 2);
}

// A room's six wall patches as the STEP export makes them, sheets 1 um thick, read back: the
// five digits a coordinate keeps leave the sheets at the room's far sides without thickness and
// those at its near sides with theirs, and all six are left out alike.
TEST_F(StlImportWndTest, TheSheetsOfAnExportedRoomAreLeftOutAtItsNearAndFarSidesAlike)
{
    const double t = 0.001; // mm
    const TPoint3d far{5000, 3000, 2500};
    // The names carry no .stl extension, yet the files are read, and the whole name becomes the
    // object's name.
    window->LoadStlFiles({Box(QStringLiteral("x-min"), {0, 0, 0}, {t, far.y, far.z}),
                          Box(QStringLiteral("x-max"), {far.x, 0, 0}, {far.x + t, far.y, far.z}),
                          Box(QStringLiteral("y-min"), {0, 0, 0}, {far.x, t, far.z}),
                          Box(QStringLiteral("y-max"), {0, far.y, 0}, {far.x, far.y + t, far.z}),
                          Box(QStringLiteral("z-min"), {0, 0, 0}, {far.x, far.y, t}),
                          Box(QStringLiteral("z-max"), {0, 0, far.z}, {far.x, far.y, far.z + t}),
                          Box(QStringLiteral("rack"), {100, 0, 100}, {700, 2000, 1300})});
    // Six sheets, the rack and the assembly.
    ASSERT_EQ(window->GetObjects().size(), 8u);
    EXPECT_GT(Object(1).m_box.GetSize().x, 0.0);  // kept its thickness at x = 0
    EXPECT_EQ(Object(2).m_box.GetSize().x, 0.0);  // lost it at x = 5000
    window->SelectObject(&window->GetAssembly(), false);
    // The near sheets still measure 0.001 mm, so a test for exactly zero thickness would let them
    // through. They must count as flat like the far ones.
    prompt.QueueAnswer(IDOK, QStringLiteral("These solids are flat, without thickness in one direction, so they make "
                                            "no object and were left out: x-min, x-max, y-min, y-max, z-min, z-max."));
    window->ImportSelected();
    CGroupObj* group = window->GetAssemblyGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 1);
    EXPECT_EQ(group->GetChildAt(0), Object(7).m_node.Get());
    // As a bounding plate a sheet is what it should be.
    Object(1).m_kindChoice = kStlBoundingPlate;
    // Only the sheet is selected, so the rack keeps its object and the group grows from one child
    // to two.
    window->SelectObject(&Object(1), false);
    window->ImportSelected();
    EXPECT_EQ(group->GetChildCount(), 2);
}

// Import with nothing selected takes every solid; with no solid at all it says what to do.
TEST_F(StlImportWndTest, ImportWithNothingSelectedTakesEverySolidAndAnEmptyWindowSaysWhatToOpen)
{
    // The window is still empty here, so this call meets the case with no solid at all; the
    // message appears and no group is made.
    prompt.QueueAnswer(IDOK, LoadString(IDP_STL_NOTHING_TO_IMPORT));
    window->ImportSelected();
    EXPECT_EQ(window->GetAssemblyGroup(), nullptr);

    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {10, 10, 10}),
                          Box(QStringLiteral("b.stl"), {20, 0, 0}, {30, 5, 10})});
    // Clears whatever selection loading left behind, so the import really starts with nothing
    // selected.
    window->SelectObjects({});
    const int steps = UndoSteps();
    window->ImportSelected();
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_NE(window->GetAssemblyGroup(), nullptr);
    EXPECT_EQ(window->GetAssemblyGroup()->GetChildCount(), 2);
}

TEST_F(StlImportWndTest, ARefusedInsertionAddsNothingAndKeepsTheModifiedFlag)
{
    // A local, so it is destroyed before the fixture's window.
    CFernixDoc bare; // no trees to take the group
    window->SetDataSet(&bare);
    // Set before the import, so the check below can tell that a refused import does not clear a
    // flag that was already there.
    bare.SetModifiedFlag(true);
    window->LoadStlFiles({Box(QStringLiteral("a.stl"), {0, 0, 0}, {1, 1, 1})});
    Object(1).m_kindChoice = kStlBoundingHeatSource;
    window->SelectObject(&Object(1), false);
    window->ImportSelected();
    EXPECT_TRUE(bare.IsModified());
    EXPECT_EQ(window->GetAssemblyGroup(), nullptr);
    EXPECT_EQ(Object(1).m_node, nullptr);
    EXPECT_EQ(Object(1).m_shown, 1);
    // Needed before the local document goes out of scope, or the window would be left pointing at
    // a dead object.
    window->SetDataSet(&doc);
}

// Has no fixture, so it brings its own application object, which must exist before any widget.
TEST(StlImportWnd, TheFrameMakesAndOwnsItAndTheModeSetsItsTitle)
{
    fxtest::CDialogTestApp app;
    QWidget frame;
    const auto& factory = GetFrameParts().stlImportWindow;
    // An empty factory would fail when called, so the test stops here if none is registered.
    ASSERT_TRUE(factory);
    IStlImportWindow* window = factory(frame, nullptr);
    ASSERT_NE(window, nullptr);
    // The test deletes the window itself. It was declared after the frame and so goes first, and a
    // widget leaves its parent's list when deleted, so the frame does not delete it a second time.
    std::unique_ptr<QWidget> owner(window->GetWidget());
    // A window of its own that the main window owns, so that it stays above it.
    EXPECT_TRUE(owner->isWindow());
    EXPECT_EQ(owner->parentWidget(), &frame);
    window->SetMode(IStlImportWindow::kModeStep);
    EXPECT_EQ(window->GetMode(), IStlImportWindow::kModeStep);
    EXPECT_EQ(window->GetWidget()->windowTitle(), QStringLiteral("Import STEP Files"));
    window->SetMode(IStlImportWindow::kModeStl);
    EXPECT_EQ(window->GetWidget()->windowTitle(), QStringLiteral("Import STL Files"));
}

} // namespace
