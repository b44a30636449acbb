// The application's commands without a window: their states along the route, the library
// managers last, posted commands, and the actions of the command table.
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "app/CommandTable.h"
#include "app/FrameTestSupport.h"
#include "app/SelectServerDlg.h"
#include "app/ViewsDialogHooks.h"
#include "common/TestPrompt.h"
#include "document/FernixDoc.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "document/ui/EditMaterialsDlg.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "foundation/AppServices.h"
#include "foundation/RecentPaintings.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"
#include "views/TexturesManagerDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fxtest;

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace,
// next to the global TCommandState. A failed comparison then prints, for example, "enabled,
// checked" instead of raw bytes.
void PrintTo(const TCommandState& state, std::ostream* out)
{
    *out << (state.enabled ? "enabled" : "disabled") << (state.checked ? ", checked" : "");
}

namespace {

// A library manager that handles a single command id and writes its name to a shared log whenever
// a command is offered to it, taken or not. The log therefore shows how far along the route a
// command went.
class CRecordingManager : public IAppLibraryManager
{
public:
    CRecordingManager(std::string name, std::vector<std::string>& log, uint32_t handles)
        : m_name(std::move(name)), m_log(log), m_handles(handles)
    {
    }
    bool OnCommand(uint32_t id) override
    {
        m_log.push_back(m_name);
        return id == m_handles;
    }
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override
    {
        // Declining leaves state untouched, so the next target along the route can fill it in.
        // State queries are not logged.
        if (id != m_handles)
            return false;
        state = {true, false};
        return true;
    }
    void OpenProfileLibrary() override {}
    bool QuerySaveLibrary() override { return true; }
    CObject* GetLibrary() const override { return nullptr; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    uint32_t m_handles;
};

// Starts a complete application on a temporary program folder for each test and shuts it down
// afterwards. Tests drive it through the router, while m_runner answers the modal dialogs that
// open on the way.
class RoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CAppObj>(QStringLiteral("FernixDC"), m_folder.Path());
        // Switched off and saved before InitInstance, so the start does not bring up the tip of
        // the day.
        m_app->GetAppProfile().misc.tipsAtStartup = 0;
        m_app->SaveProfile();
        ASSERT_TRUE(m_app->InitInstance({QStringLiteral("FernixDC")}));
    }
    void TearDown() override
    {
        // The instance is ended before the object is destroyed, and both happen while the folder
        // and the runner still exist.
        m_app->ExitInstance();
        m_app.reset();
    }
    TCommandState State(uint32_t id) { return m_app->GetRouter().GetState(id); }

    CProgramFolder m_folder;
    CAppModalRunner m_runner;
    std::unique_ptr<CAppObj> m_app;
};

// The two values are enabled and checked, in that order. EXPECT_EQ compares both, so kOff also
// demands that a command carries no check mark.
constexpr TCommandState kOn{true, false};
constexpr TCommandState kOff{false, false};
constexpr TCommandState kChecked{true, true};

} // namespace

// Follows one application through a chain of changes: fresh case, grid mode, a calculator added, a
// study window opened, refused, closed and failed. Each part relies on the state the one before it
// left, so the order must be kept.
TEST_F(RoutingTest, CommandStatesFollowTheCaseAndWhatIsInstalled)
{
    CFernixDoc& doc = *m_app->GetActiveDocument();
    struct Case
    {
        uint32_t id;
        TCommandState state;
    };
    // A fresh, unmodified case with its monitor data: nothing of other subsystems installed (Find
    // Object is the document's own), no calculator, no tip file.
    const Case fresh[] = {
        {57600, kOn},  {57601, kOn},  {57616, kOff}, {57664, kOn},     {33048, kOn},
        {33049, kOn},  {32886, kOn},  {32936, kOn},  {32921, kOff},    {32879, kOff},
        {32769, kOff}, {32882, kOn},  {32881, kOn},  {33041, kOff},    {33021, kOff},
        {32883, kOff}, {32937, kOff}, {32939, kOff}, {33020, kOff},    {32952, kOff},
        {32903, kOn},  {32912, kOn},  {32914, kOn},  {32915, kChecked}, {32916, kOn},
        {57603, kOff}, {57604, kOn},  {57643, kOff}, {57644, kOff},    {12345, kOff},
    };
    for (const Case& c : fresh) {
        EXPECT_EQ(State(c.id), c.state) << c.id;
    }

    // In grid mode the snap and anchor-line commands are off whatever their options say.
    doc.SetModeValue(CFernixDoc::kModeGrid);
    // 32915 was checked in the fresh table and reads kOff here, so grid mode removes the check
    // mark as well as disabling the command.
    for (uint32_t id : {32912u, 32914u, 32915u, 32916u}) {
        EXPECT_EQ(State(id), kOff) << id;
    }
    // Back in components mode the commands act as toggles: 32915 goes from checked to plain
    // enabled, and 32912 from plain enabled to checked.
    doc.SetModeValue(CFernixDoc::kModeComponents);
    m_app->GetRouter().OnCommand(32915);
    m_app->GetRouter().OnCommand(32912);
    EXPECT_EQ(State(32915), kOn);
    EXPECT_EQ(State(32912), kChecked);

    // The calculator beside the program enables its command.
    m_folder.Put(QStringLiteral("Tarvolin"), "#!/bin/sh\n");
    QFile(m_folder.Path() + QStringLiteral("Tarvolin")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The file alone is not relied on to change the state; LocateTools is called first to look for
    // it.
    m_app->LocateTools();
    EXPECT_EQ(State(32879), kOn);

    // The optimisation study window locks New, Open, the recent files and the document's editing
    // until it goes; it is given the application's router for its own command buttons.
    auto* window = new QObject;
    bool lockedWhileMade = false;
    // The hook runs inside the command and records what holds at that moment: the document must
    // already be locked while the window is being made, and the router handed over must be the
    // application's own.
    m_app->GetDialogHooks().optimisationCentre = [&](CFernixDoc& made, CCommandRouter& router) {
        lockedWhileMade = made.IsEditorLocked() && &router == &m_app->GetRouter();
        return window;
    };
    // Installing the hook is enough to enable the command, which was off in the fresh table.
    EXPECT_EQ(State(32939), kOn);
    m_app->GetRouter().OnCommand(32939);
    EXPECT_TRUE(lockedWhileMade);
    // The window's own command is off too, so a second study window cannot be opened beside the
    // first.
    for (uint32_t id : {57600u, 57601u, 57616u, 32939u}) {
        EXPECT_EQ(State(id), kOff) << id;
    }
    EXPECT_TRUE(doc.IsEditorLocked());
    // Nothing else tells the application that the window is gone; the lock must follow from the
    // object's destruction alone.
    delete window;
    EXPECT_EQ(State(57600), kOn);
    EXPECT_FALSE(doc.IsEditorLocked());
    EXPECT_EQ(m_app->GetOptimisationWindow(), nullptr);

    // Closing the main window closes the study window first, by the window's own rules.
    struct CRefusingWindow : QWidget
    {
        bool refuse = true;
        // QWidget::close() reports whether this event was accepted, so refuse decides if the
        // window agrees to go.
        void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
    };
    // The QPointer turns null when the widget is destroyed, which lets the checks below tell a
    // closed and deleted window from one that is still there.
    QPointer<CRefusingWindow> study = new CRefusingWindow;
    m_app->GetDialogHooks().optimisationCentre = [&](CFernixDoc&, CCommandRouter&) -> QObject* { return study; };
    m_app->GetRouter().OnCommand(32939);
    // A refusal is passed on as false and leaves everything as it was: the window lives and the
    // document stays locked.
    EXPECT_FALSE(m_app->CloseOptimisationWindow());
    EXPECT_FALSE(study.isNull());
    EXPECT_TRUE(doc.IsEditorLocked());
    study->refuse = false;
    EXPECT_TRUE(m_app->CloseOptimisationWindow());
    // The window must be gone by the time the call returns, since no events are processed in
    // between.
    EXPECT_TRUE(study.isNull());
    EXPECT_FALSE(doc.IsEditorLocked());

    // A window that could not be made leaves nothing locked.
    m_app->GetDialogHooks().optimisationCentre = [](CFernixDoc&, CCommandRouter&) -> QObject* { return nullptr; };
    // The lock is taken before the hook is called, as the first hook showed, so a null window must
    // lead to its release. The command then stays available for another try.
    m_app->GetRouter().OnCommand(32939);
    EXPECT_FALSE(doc.IsEditorLocked());
    EXPECT_EQ(State(32939), kOn);
}

// Batch Processing steps the main window aside while its dialog runs and brings it back as it
// was; a study window, or no dialog installed, leaves the command off.
TEST_F(RoutingTest, BatchProcessingRunsItsDialogWithTheMainWindowMinimised)
{
    EXPECT_EQ(State(32770), kOff) << "no dialog installed";
    QWidget* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    // Maximised first, so that a restore to the plain normal state would be noticed by the check
    // at the end.
    frame->showMaximized();
    bool minimisedDuring = false;
    CCommandRouter* routerSeen = nullptr;
    // Called synchronously from within OnCommand, which is why it can write to the test's locals
    // and see the frame while it is minimised.
    m_app->GetDialogHooks().batchQueue = [&](CCommandRouter& router) {
        routerSeen = &router;
        minimisedDuring = frame->isMinimized();
        EXPECT_EQ(State(32770), kOff) << "not a second time while it runs";
    };
    EXPECT_EQ(State(32770), kOn);
    EXPECT_TRUE(m_app->GetRouter().OnCommand(32770));
    EXPECT_TRUE(minimisedDuring);
    EXPECT_EQ(routerSeen, &m_app->GetRouter());
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_TRUE(frame->isMaximized()) << "the window's state came back";

    // A bare QObject is enough here: the application is handed a QObject pointer, and its
    // existence is what turns the batch command off.
    auto* window = new QObject;
    m_app->GetDialogHooks().optimisationCentre = [&](CFernixDoc&, CCommandRouter&) -> QObject* { return window; };
    m_app->GetRouter().OnCommand(32939);
    EXPECT_EQ(State(32770), kOff) << "while the study window exists";
    // Deleting the window enables the command again without any further call.
    delete window;
    EXPECT_EQ(State(32770), kOn);

    // The server choice waits for a running batch.
    m_app->GetDialogHooks().selectServers = [](QWidget*) { return false; };
    EXPECT_EQ(State(32952), kOn);
    // Marks a batch as running without starting one; it is cleared again below so that the
    // shutdown does not see a running batch.
    m_app->SetBatchRun(true);
    EXPECT_EQ(State(32952), kOff);
    m_app->SetBatchRun(false);
}

// Checks the order in which commands are offered to the library managers and that the route ends
// at the first one that takes the command.
TEST_F(RoutingTest, TheMaterialsManagerIsAskedOnlyAfterTheObjectsAndPcbManagersDeclined)
{
    std::vector<std::string> log;
    // Each manager handles one id of its own: 40001, 40002 or 40003. Sending 40003 has to pass all
    // three, while 40001 stops at the first.
    CRecordingManager objects("objects", log, 40001), pcb("pcb", log, 40002), materials("materials", log, 40003);
    m_app->SetLibraryManager(CAppObj::kObjectsLibrary, &objects);
    m_app->SetLibraryManager(CAppObj::kPcbLibrary, &pcb);
    m_app->SetLibraryManager(CAppObj::kMaterialsLibrary, &materials);
    EXPECT_TRUE(m_app->GetRouter().OnCommand(40003));
    EXPECT_EQ(log, (std::vector<std::string>{"objects", "pcb", "materials"}));
    log.clear();
    EXPECT_TRUE(m_app->GetRouter().OnCommand(40001));
    EXPECT_EQ(log, (std::vector<std::string>{"objects"}));
    // The application's own commands never reach them.
    log.clear();
    EXPECT_TRUE(m_app->GetRouter().OnCommand(32915));
    EXPECT_TRUE(log.empty());
    // The enabled state comes from the pcb manager's OnUpdateCommand, so state queries reach the
    // managers as commands do.
    EXPECT_EQ(State(40002), kOn);
    // The managers are locals, while the application lives on until TearDown; they are taken out
    // before they go out of scope.
    for (auto library : {CAppObj::kObjectsLibrary, CAppObj::kPcbLibrary, CAppObj::kMaterialsLibrary})
        m_app->SetLibraryManager(library, nullptr);
}

// Shows that a posted command is held until the event loop runs and then does its work in full.
TEST_F(RoutingTest, APostedSaveRunsOnceTheQueueReachesIt)
{
    QTemporaryDir data;
    CFernixDoc& doc = *m_app->GetActiveDocument();
    const QString path = data.filePath(QStringLiteral("posted.hqd"));
    // Saved once under a real path and named after it, so the posted save has a file to write to
    // and need not ask for one.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.SetPathName(path);
    // Removed so that the file's return can only come from the posted command. The modified flag
    // is set because Save is disabled for an unmodified case, as the fresh table shows.
    QFile::remove(path);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(m_app->PostMainWindowCommand(57603));
    EXPECT_FALSE(QFileInfo::exists(path)); // not before the queue runs
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(doc.IsModified());
}

// Works with a router and a table alone, without an application, and checks both directions: an
// action sends its id to the router, and the router's answer sets the action's state.
TEST(CommandTable, EachCommandHasOneActionWithItsIdTextAndShortcut)
{
    CCommandRouter router;
    CCommandTable table(router);
    struct Case
    {
        uint32_t id;
        const char* text;
        const char* shortcut;
    };
    const Case cases[] = {
        {57600, "&New", "Ctrl+N"},
        {57601, "&Open...", "Ctrl+O"},
        {32903, "Con&vergence Monitor", "M"},
        {32915, "Snap To Anchor Lines", "F10"},
        {57664, "&About FernixDC...", ""},
        {33048, "Check for &Updates", ""},
        {32921, "Ti&p of the Day...", ""},
    };
    for (const Case& c : cases) {
        QAction* action = table.Action(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->objectName(), QStringLiteral("command-%1").arg(c.id));
        EXPECT_EQ(action->data().toUInt(), c.id);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
        // PortableText keeps the comparison independent of the platform and the interface
        // language.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(c.shortcut));
    }
    // Triggering offers the id to the router; its answer sets the state at the next pass.
    struct : ICommandTarget
    {
        std::vector<uint32_t> ran;
        bool OnCommand(uint32_t id) override { ran.push_back(id); return true; }
        bool OnUpdateCommand(uint32_t id, TCommandState& state) override
        {
            // Enables 57600 alone, so the update pass has to produce one enabled and one disabled
            // action.
            state = {id == 57600, false};
            return true;
        }
    } target;
    router.SetTarget(CCommandRouter::kSlotApplication, &target);
    // The state is pulled from the target by this call, so the target has to be set before it.
    table.UpdateActions();
    EXPECT_TRUE(table.Action(57600)->isEnabled());
    EXPECT_FALSE(table.Action(57601)->isEnabled());
    table.Action(57600)->trigger();
    // Exactly one id arrived: the update pass asked for states without running any command.
    EXPECT_EQ(target.ran, std::vector<uint32_t>{57600});
}

// The materials dialogs as the program reaches them: the Materials command, and a solid block's
// "Material..." through the application's material selection.
TEST_F(RoutingTest, TheMaterialsCommandOpensTheLibraryDialog)
{
    EXPECT_TRUE(m_app->GetRouter().GetState(32882).enabled);
    // Queued before the command, since OnCommand does not return until the modal dialog has been
    // closed by the script.
    m_runner.QueueDialog([](CDialogBase& d) {
        auto* dlg = dynamic_cast<CEditMaterialsDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetStandardRoot()->text(0), QStringLiteral("Standard Materials"));
        Click(d, IDC_CANCEL);
    });
    EXPECT_TRUE(m_app->GetRouter().OnCommand(32882));
    // Guards against a command that reports success without opening a dialog.
    EXPECT_EQ(m_runner.DialogsRun(), 1);
}

// Follows a material from the selection dialog back into the properties panel of the block it was
// chosen for.
TEST_F(RoutingTest, ASolidBlocksMaterialButtonPicksCopper)
{
    CFernixDoc& doc = *m_app->GetActiveDocument();
    fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    doc.GetPackage()->GetInterior()->AddChild(block);
    // OnObjectProperties takes no argument and works on the current node, so the block is made
    // current first.
    doc.SetCurrentNode(block.Get(), false, true, false);
    doc.OnObjectProperties();
    // The properties dialog is still open after the call returned, so the test drives it directly;
    // only the material selection it opens goes through the runner.
    auto* dlg = dynamic_cast<CPropDlgSBL*>(doc.GetPropsDialog());
    ASSERT_NE(dlg, nullptr);
    m_runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.GetTemplateId(), 4505u);
        auto* box = d.GetDlgItemAs<QComboBox>(12510);
        box->setCurrentIndex(box->findText(QStringLiteral("Copper")));
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand.
        emit box->activated(box->currentIndex());
        Click(d, IDC_OK);
    });
    Click(*dlg, CPropDlgSBL::kMaterial);
    // Compared exactly, without a tolerance: the panel must hold the material's value unchanged.
    EXPECT_EQ(dlg->GetConjugatePanel()->m_dConductivityY, 391.162);
    Click(*dlg, IDC_CANCEL);
    // Lets events posted by the closing dialog run before TearDown ends the application.
    QCoreApplication::processEvents();
}

// Reaches the same server dialog by two ways, the command and the window host, and compares the
// parent each gives it and the rescans that follow.
TEST_F(RoutingTest, ServersFindsTheServersAgainAfterOkAndTheCaseMapPassesItsPage)
{
    CSolverRunsRecorder runs;
    m_app->SetSolverRuns(&runs);
    InstallSelectServerDialog(m_app->GetDialogHooks());
    EXPECT_TRUE(m_app->GetRouter().GetState(32952).enabled);
    QWidget* parentSeen = nullptr;
    // Cancel goes first and OK second. With one rescan expected in total, a rescan after Cancel
    // would make it two.
    for (int button : {IDC_CANCEL, IDC_OK}) {
        // button is captured by value, and parentSeen by reference so that the parent can be
        // checked after the dialog has closed.
        m_runner.QueueDialog([&, button](CDialogBase& dialog) {
            EXPECT_NE(dynamic_cast<CSelectServerDlg*>(&dialog), nullptr);
            parentSeen = dialog.parentWidget();
            Click(dialog, button);
        });
        EXPECT_TRUE(m_app->GetRouter().OnCommand(32952));
        EXPECT_EQ(parentSeen, m_app->GetMainFrame());
    }
    EXPECT_EQ(runs.rescans, 1) << "Cancel changes nothing to find again";

    QWidget page;
    m_runner.QueueDialog([&](CDialogBase& dialog) {
        parentSeen = dialog.parentWidget();
        Click(dialog, IDC_OK);
    });
    // This way in takes the parent from its caller, so the dialog belongs to the page and not to
    // the main frame. OK rescans here as well, which brings the count from 1 to 2.
    EXPECT_TRUE(GetWindowHost().SelectSolverServers(&page));
    EXPECT_EQ(parentSeen, &page);
    EXPECT_EQ(runs.rescans, 2);
    // The recorder is a local and the application outlives it, so it is taken out first.
    m_app->SetSolverRuns(nullptr);
}

// Builds a small texture library, picks two textures in the manager dialog and checks the order in
// which they reach the recent list.
TEST_F(RoutingTest, SelectTextureAddsTheChosenTexturesToTheRecentPaintingsInTheListsOrder)
{
    // Installs the hook behind 32937, which is off in a fresh application.
    InstallViewsDialogs(m_app->GetDialogHooks());
    CTexturesLibsContainer& textures = *m_app->GetTexturesContainer();
    CTexturesLib* library = textures.NewLibrary();
    ASSERT_NE(library, nullptr);
    CTexturesFolder* folder = library->AddUniqueFolder(library, QStringLiteral("Stone"));
    // Two small pictures are written to the temporary folder and imported, which gives the folder
    // exactly the two textures the list check below expects.
    for (const char* name : {"granite", "marble"}) {
        const QString picture = m_folder.Path() + QString::fromLatin1(name) + QStringLiteral(".png");
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(picture);
        ASSERT_NE(textures.AddTextureFromFile(folder, picture), nullptr);
    }
    EXPECT_TRUE(m_app->GetRouter().GetState(32937).enabled);
    // Called at both ends of the test, so that no place kept by the class carries over from or
    // into another one.
    CTexturesManagerDlg::ForgetPlace();
    m_runner.QueueDialog([&](CDialogBase& dialog) {
        auto& manager = static_cast<CTexturesManagerDlg&>(dialog);
        QTreeWidget* tree = manager.GetTree();
        // The folder's item is found by its text, so this has to happen before the rename below.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == "Stone")
                tree->setCurrentItem(*it);
        // An edit of the container while the manager is open shows at once.
        ASSERT_TRUE(textures.RenameFolder(folder, QStringLiteral("Rock")));
        // The same item is still current under its new name, so the tree followed the rename
        // without losing the selection. An empty string stands for no current item, which fails
        // the check without a null access.
        EXPECT_EQ(tree->currentItem() ? tree->currentItem()->text(0) : QString(), "Rock");
        QListWidget* list = manager.GetList();
        ASSERT_EQ(list->count(), 2);
        list->item(0)->setSelected(true);
        list->item(1)->setSelected(true);
        Click(dialog, IDC_OK);
    });
    EXPECT_TRUE(m_app->GetRouter().OnCommand(32937));
    IRecentPaintings* recent = GetAppFacade().GetRecentPaintings();
    ASSERT_NE(recent, nullptr);
    // At least two, not exactly two: the list may hold other entries, and only its first two
    // places are checked.
    ASSERT_GE(recent->GetItemCount(), 2);
    // Added in the list's order, each going first: the last one chosen leads.
    EXPECT_EQ(recent->GetTexture(0)->GetName(), "marble");
    EXPECT_EQ(recent->GetTexture(1)->GetName(), "granite");
    CTexturesManagerDlg::ForgetPlace();
}
