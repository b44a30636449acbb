// The model services of a program without windows: they stand alone, with no facade installed,
// and a service a document was never given stops a debug build instead of answering a default.
#include "foundation/ModelServices.h"

#include "foundation/UnitsTable.h"
#include "platform/PrivateTempDir.h"
#include "platform/SessionLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

// Keeps just the low hint of each update; the number of entries tells how many updates arrived.
struct CHeard : IUpdateListener
{
    std::vector<uint32_t> hints;
    void OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*) override { hints.push_back(hintLow); }
};

} // namespace

TEST(ModelServices, AUnitChangeReachesTheDocumentFirstThenTheListenersUnlessSuppressed)
{
    CModelServices services;
    CHeard document, listener;
    services.SetDocumentListener(&document);
    services.GetUpdateListeners().Add(&listener);
    // Checked with ASSERT because the unit change below makes sense only with a table in place.
    ASSERT_NE(services.Services().Units().GetUnitsTable(), nullptr);
    services.OnUnitsChanged();
    EXPECT_EQ(document.hints, std::vector<uint32_t>{kHintUnitsChanged});
    EXPECT_EQ(listener.hints, std::vector<uint32_t>{kHintUnitsChanged});
    // Suppression silences the document listener alone. The update with hint 0x4 still reaches the
    // registered listener, so its list grows to two while the document's stays at one.
    services.SetUpdateSuppressed(true);
    services.NotifyUpdate(nullptr, 0x4, 0, nullptr);
    EXPECT_EQ(document.hints.size(), 1u) << "a document being replaced hears nothing";
    EXPECT_EQ(listener.hints, (std::vector<uint32_t>{kHintUnitsChanged, 0x4}));
}

TEST(ModelServices, TheBundleHandsOnTheServicesItWasGiven)
{
    CModelServices services;
    // Taken before the profile is changed below. The bundle must therefore refer to the live
    // services: a snapshot of the profile would not show the undo depth of 7.
    const TModelServices bundle = services.Services();
    services.GetAppProfile().misc.undoDepth = 7;
    EXPECT_EQ(bundle.Profile().GetUndoDepth(), 7);
    // Compares addresses: both ways must lead to the same table, not to an equal copy.
    EXPECT_EQ(&bundle.UnitsTable(), services.GetUnitsTable());
    EXPECT_EQ(bundle.Colors().GetColor(kColorNewComponents), services.GetAppProfile().viewColors.newComponents);
    bundle.Log().AppendLogLine(QStringLiteral("heard"));
    // Looks for the text between a tab and a line break, so it must end its line and whatever
    // precedes the tab is left open.
    EXPECT_TRUE(services.GetSessionLog().Text().contains(QStringLiteral("\theard\n")));
    // A program without windows runs no batch list, study or solver.
    EXPECT_FALSE(bundle.RunState().IsBatchRun());
    EXPECT_FALSE(bundle.RunState().IsOptimizationRunning());
    EXPECT_FALSE(bundle.RunState().IsSolverRunning());
}

TEST(ModelServices, AProgramWithoutWindowsAnswersWhatItKnowsOfItself)
{
    // Declared outside the block because the path is still needed after the services, and the
    // program reference obtained from them, are gone.
    QString temp;
    {
        CModelServices services;
        IProgramInstallation& program = services.Services().Installation();
        EXPECT_EQ(program.GetAppTitle(), "FernixDC");
        EXPECT_EQ(program.GetDocExtension(), ".hqd");
        EXPECT_EQ(program.GetProgramVersion(), 0x10000000u);
        EXPECT_EQ(program.GetProgramVersionText(), "16.00.0000");
        // Canonical paths resolve links and dots, so two spellings of the same folder compare
        // equal.
        EXPECT_EQ(QFileInfo(program.GetProgramFolder()).canonicalFilePath(),
                  QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
        EXPECT_TRUE(program.GetSupportAddress().isEmpty()) << "the address is a setting of the application";
        EXPECT_EQ(program.GetEndOfRunText(0), ">>>>>  Case converged");
        // A code without a text of its own gives an empty string, not an error.
        EXPECT_TRUE(program.GetEndOfRunText(10).isEmpty());

        temp = program.GetPrivateTempFolder();
        ASSERT_FALSE(temp.isEmpty());
        // The second call must return the same path; a new folder on each call would scatter the
        // scratch files of one run.
        EXPECT_EQ(program.GetPrivateTempFolder(), temp) << "made once";
        EXPECT_TRUE(program.GetPrivateTempFolderError().isEmpty());
        // Declared after services, so it is destroyed, and thereby closed, before they are. The
        // file also leaves the folder non-empty, so its removal at the end has to take the
        // contents along.
        QFile scratch;
        ASSERT_TRUE(program.GetPrivateTempDir()->CreateTempFile(QStringLiteral("~scratch.dat"), scratch));
    }
    EXPECT_FALSE(QFileInfo::exists(temp)) << "the folder goes with the services";
}

TEST(ModelServices, AProgramWithoutWindowsChoosesShowsAndPostsNothing)
{
    CModelServices services;
    IWindowActions& windows = services.Services().Windows();
    const QString filter = QStringLiteral("Projects (*.hqd)|*.hqd||");
    // An empty result is what callers get for a prompt nobody could answer, so they must treat it
    // as no choice made. The suggested name is never returned in its place.
    EXPECT_TRUE(windows.PromptSaveFileName(filter, QStringLiteral("a.hqd")).isEmpty());
    EXPECT_TRUE(windows.PromptOpenFileName(filter, QStringLiteral("a.hqd")).isEmpty());
    EXPECT_TRUE(windows.PromptOpenFileName(filter, QStringLiteral("a.hqd"), QStringLiteral("Open")).isEmpty());
    EXPECT_TRUE(windows.PromptOpenFileNames(filter, QString()).isEmpty());
    // Starts as true so that the check below shows the argument is left alone when no file is
    // chosen.
    bool readOnly = true;
    EXPECT_TRUE(windows.PromptOpenFileNameReadOnly(filter, QString(), readOnly).isEmpty());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(windows.PromptFolder(QStringLiteral("Folder"), QString()).isEmpty());
    EXPECT_FALSE(windows.OpenInPostProcessor(QStringLiteral("/t/a.plt"), true));
    EXPECT_FALSE(windows.IsMainWindowEnabled());
    EXPECT_FALSE(windows.PostMainWindowCommand(57603));
    // The one question here answered with yes: a refusal would keep a program without windows from
    // ever moving on to another case.
    EXPECT_TRUE(windows.QueryCloseCase(false)) << "a case may always be replaced";
}

#ifndef NDEBUG
// Exists in debug builds only, since the check it relies on does not stop a release build.
// EXPECT_DEATH runs each statement in a child process and matches its error output, so one test
// can go through all seven accessors.
TEST(ModelServicesDeathTest, AServiceNeverGivenStopsADebugBuild)
{
    // A default-constructed bundle holds no service at all, so each accessor has to make the check
    // for itself.
    const TModelServices none;
    EXPECT_DEATH(none.Units(), "never gave");
    EXPECT_DEATH(none.Profile(), "never gave");
    EXPECT_DEATH(none.Colors(), "never gave");
    EXPECT_DEATH(none.Log(), "never gave");
    EXPECT_DEATH(none.RunState(), "never gave");
    EXPECT_DEATH(none.Installation(), "never gave");
    EXPECT_DEATH(none.Windows(), "never gave");
}
#endif
