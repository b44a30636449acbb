/*
 * Checks the application facade, the object that supplies the program's title, default values,
 * tool paths, temporary folder, log, profile and colours, together with the message boxes and
 * confirmations that draw on it. Where a box may appear, the test queues answers in a CTestPrompt
 * first, makes the call, and then inspects the recorded requests. GetAppFacade() and the installed
 * model loader id are process-wide, so a test that replaces either puts it back before it ends.
 * Other tests build their own CAppFacade or CTestAppFacade, whose changed preferences, paths and
 * colours go away with it.
 */
#include "foundation/AppFacade.h"
#include "foundation/UserQuestions.h"
#include "foundation/ui/WindowHost.h"

#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/SessionLog.h"

#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Differs from the base only in its title, so the caption of a box reveals which facade served the
// call.
class CTitledFacade : public CAppFacade
{
public:
    QString GetAppTitle() const override { return QStringLiteral("Shell"); }
};

} // namespace

TEST(AppFacade, TheBuiltInFacadeDescribesTheProgram)
{
    CAppFacade& app = GetAppFacade();
    EXPECT_EQ(app.GetAppTitle(), "FernixDC");
    EXPECT_EQ(app.GetDocExtension(), ".hqd");
    EXPECT_EQ(app.GetProgramVersion(), 0x10000000u);
    EXPECT_EQ(app.GetProgramVersionText(), "16.00.0000");
    EXPECT_FALSE(app.IsBatchRun());
    EXPECT_TRUE(app.GetConfirmDelete());
    EXPECT_TRUE(app.GetConfirmDisable());
    // Both sides are made canonical so that symbolic links or different spellings of one folder do
    // not fail the comparison.
    EXPECT_EQ(QFileInfo(app.GetProgramFolder()).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());

    const TAppDefaultValues& d = app.GetDefaultValues();
    // These compare doubles exactly, which works because each value is a stored constant and not
    // the result of arithmetic.
    EXPECT_EQ(d.ambientTemperature, 293.15);
    EXPECT_EQ(d.ambientPressure, 101325.0);
    EXPECT_EQ(d.enteringAirTemperature, 293.15);
    EXPECT_EQ(d.gaugePressure, 0.0);
    EXPECT_EQ(d.conductivity, 0.1);
    EXPECT_EQ(d.density, 2702.31);
    EXPECT_EQ(d.heatCapacity, 879.265);
    EXPECT_EQ(d.emissivity, 0.9);
    EXPECT_EQ(d.solarAbsorptivity, 0.9);
}

TEST(AppFacade, MessageBoxesTakeTheTitleAndAWarningIconWhenTheyHaveNone)
{
    // Pairs the type a caller passes with the type the prompt must receive. The exclamation icon
    // is added to the OK and Yes/No families when no icon is given; for example MB_YESNOCANCEL |
    // MB_DEFBUTTON2 gains it and keeps its default button. Abort/Retry/Ignore and Retry/Cancel
    // pass through without an icon, and an icon chosen by the caller is never replaced.
    struct Case
    {
        uint32_t type;
        uint32_t shown;
    };
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
        {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
        {MB_OK | MB_ICONERROR, MB_OK | MB_ICONERROR},
    };
    CTestPrompt prompt;
    for (const auto& c : cases) {
        // The answer has to be waiting before the box is raised. Using the default for this button
        // set keeps the reply one that the box could really give.
        prompt.QueueAnswer(DefaultAnswerOf(c.type));
        EXPECT_EQ(AfxMessageBox(QStringLiteral("text"), c.type, 42), DefaultAnswerOf(c.type));
        // Stops the test here if nothing was recorded, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(prompt.Shown().empty());
        const TMessageBoxRequest& shown = prompt.Shown().back();
        EXPECT_EQ(shown.type, c.shown) << std::hex << c.type;
        EXPECT_EQ(shown.caption, "FernixDC");
        EXPECT_EQ(shown.text, "text");
        EXPECT_EQ(shown.promptId, 42u);
    }
}

TEST(AppFacade, MessagesByStringIdShowTheirText)
{
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("The Solver will stop if you open a new case now"));
    EXPECT_EQ(AfxMessageBox(973, MB_OKCANCEL), IDOK);
    EXPECT_EQ(prompt.Shown().back().promptId, 973u);
    // An id missing from the table still tells the user something.
    prompt.QueueAnswer(IDOK);
    // Id 1 has no table entry, so the text shown must at least contain the number itself.
    AfxMessageBox(1);
    EXPECT_TRUE(prompt.Shown().back().text.contains(QStringLiteral("1")));
}

TEST(AppFacade, ConfirmationsAskOnlyWhileTheirPreferenceIsOn)
{
    // Each row ties a question to the setter that silences it. Both delete questions share
    // SetConfirmDelete, while the disable question has its own.
    struct Case
    {
        const char* name;
        bool (*confirm)(const IProfileService&);
        void (CAppFacade::*setPreference)(bool);
        uint32_t id;
        const char* text;
    };
    const Case cases[] = {
        {"delete", &ConfirmDelete, &CAppFacade::SetConfirmDelete, 700,
         "Are you sure you want to delete this object?"},
        {"delete selected", &ConfirmDeleteSelected, &CAppFacade::SetConfirmDelete, 1523,
         "Are you sure you want to delete selected objects?"},
        {"disable selected", &ConfirmDisableSelected, &CAppFacade::SetConfirmDisable, 1525,
         "Are you sure you want to disable selected objects?"},
    };
    for (const auto& c : cases) {
        // A new facade and prompt for each row mean the preference starts on and the count of
        // shown boxes starts at zero.
        CAppFacade app;
        CTestPrompt prompt;
        // Answers are used in the order queued, so the first confirmation returns true and the
        // second false.
        prompt.QueueAnswer(IDYES, QLatin1String(c.text));
        prompt.QueueAnswer(IDNO, QLatin1String(c.text));
        EXPECT_TRUE(c.confirm(app)) << c.name;
        EXPECT_FALSE(c.confirm(app)) << c.name;
        ASSERT_EQ(prompt.Shown().size(), 2u) << c.name;
        EXPECT_EQ(prompt.Shown()[0].type, MB_YESNO | MB_ICONEXCLAMATION) << c.name;
        EXPECT_EQ(prompt.Shown()[0].caption, "FernixDC") << c.name;
        EXPECT_EQ(prompt.Shown()[0].promptId, c.id) << c.name;

        (app.*c.setPreference)(false);
        // Both answers are used up by now, so true must come from the preference being off and not
        // from a reply.
        EXPECT_TRUE(c.confirm(app)) << c.name;
        EXPECT_EQ(prompt.Shown().size(), 2u) << c.name; // nothing asked
    }
    // Each preference governs only its own questions.
    CAppFacade app;
    app.SetConfirmDelete(false);
    CTestPrompt prompt;
    // One answer is enough: the delete question returns true without asking, which leaves IDNO for
    // the disable question. Had the first one asked, it would have taken the IDNO and returned
    // false.
    prompt.QueueAnswer(IDNO);
    EXPECT_TRUE(ConfirmDeleteSelected(app));
    EXPECT_FALSE(ConfirmDisableSelected(app));
}

TEST(AppFacade, AnInstalledFacadeServesEveryCallerUntilItsScopeEnds)
{
    CAppFacade* const builtIn = &GetAppFacade();
    {
        // Declared before the scope so that it is destroyed after it; the previous facade is back
        // in place before this object goes away.
        CTitledFacade shell;
        CAppFacadeScope scope(&shell);
        EXPECT_EQ(&GetAppFacade(), &shell);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK);
        AfxMessageBox(QStringLiteral("hello"));
        EXPECT_EQ(prompt.Shown().back().caption, "Shell");
    }
    EXPECT_EQ(&GetAppFacade(), builtIn);
}

TEST(AppFacade, ToolPathsNameOnlyFilesThatExistBesideTheProgram)
{
    CTestAppFacade app;
    const QDir folder(app.GetProgramFolder());
    TComponentPaths paths = app.GetComponentPaths();
    EXPECT_TRUE(paths.dravint.isEmpty());
    EXPECT_TRUE(paths.quandrel.isEmpty());
    EXPECT_TRUE(paths.solver.isEmpty());

    // The subfolder must exist first, since QFile creates a missing file but not a missing folder.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("x64")));
    // Empty files are enough, because the search looks at presence and not at content.
    for (const char* name : {"libDravint.so", "Quandrel", "x64/Quandrel", "Solver8", "Solver8-x64", "Tarvolin",
                             "libLutrix.so"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Solver"))); // a folder counts as missing
    app.LocateTools();
    paths = app.GetComponentPaths();
    EXPECT_EQ(paths.dravint, folder.filePath(QStringLiteral("libDravint.so")));
    EXPECT_EQ(paths.quandrel, folder.filePath(QStringLiteral("Quandrel")));
    EXPECT_TRUE(paths.solver.isEmpty());
    const TToolPaths& tools = app.GetToolPaths();
    // A tool that is not found leaves its own slot empty and does not shift the others: slots 1
    // and 3 are filled while 0 and 2 stay blank.
    EXPECT_TRUE(tools.solvers[0].isEmpty());
    EXPECT_EQ(tools.solvers[1], folder.filePath(QStringLiteral("Solver8")));
    EXPECT_TRUE(tools.solvers[2].isEmpty());
    EXPECT_EQ(tools.solvers[3], folder.filePath(QStringLiteral("Solver8-x64")));
    EXPECT_EQ(tools.quandrel64, folder.filePath(QStringLiteral("x64/Quandrel")));
    EXPECT_EQ(tools.tarvolin, folder.filePath(QStringLiteral("Tarvolin")));
    EXPECT_EQ(tools.lutrix, folder.filePath(QStringLiteral("libLutrix.so")));

    // The board model loader is the one the program installed, not a library file beside it.
    QFile morvane(folder.filePath(QStringLiteral("libMorvane.so")));
    ASSERT_TRUE(morvane.open(QIODevice::WriteOnly));
    app.LocateTools();
    // A null output pointer is allowed and asks only whether a loader is installed. The answer is
    // still no, although the library file now exists.
    EXPECT_FALSE(app.GetModelLoaderClsid(nullptr));
    const QByteArray installed(16, '\x5a');
    InstallModelLoaderClsid(installed);
    QByteArray clsid;
    ASSERT_TRUE(app.GetModelLoaderClsid(&clsid));
    EXPECT_EQ(clsid, installed);
    // Installing an empty id removes the loader, which also keeps this test's id from reaching
    // later tests.
    InstallModelLoaderClsid({});
    EXPECT_FALSE(app.GetModelLoaderClsid(nullptr));
}

TEST(AppFacade, OwnsAPrivateTemporaryFolderForItsLifetime)
{
    QString folder;
    {
        CAppFacade app;
        // Kept outside the inner block so that the path can still be checked once the facade is
        // gone.
        folder = app.GetPrivateTempFolder();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_EQ(app.GetPrivateTempFolder(), folder); // made once
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("~fx-")));
        struct stat st{};
        ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions, which must give access to
        // the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Leaves a file in the folder, so the final check also covers removing a folder that is
        // not empty. Being declared after the facade, it closes before the facade is destroyed.
        QFile bitmap;
        ASSERT_TRUE(app.GetPrivateTempDir()->CreateTempFile(QStringLiteral("~temp-bitmap.dat"), bitmap));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(AppFacade, LogProfileAndBatchFlagDelegate)
{
    CAppFacade app;
    app.AppendLogLine(QStringLiteral("Project opened"));
    EXPECT_TRUE(app.GetSessionLog().Text().endsWith(QStringLiteral("\tProject opened\n")));
    // The time stamp varies, so only the length is compared: 19 characters of stamp, a tab, 14 of
    // message and a newline make 35. It also shows that the log holds just this one line.
    EXPECT_EQ(app.GetSessionLog().Text().size(), QStringLiteral("2024-01-01 00:00:00\tProject opened\n").size());

    EXPECT_EQ(app.GetProfile().FileName(),
              QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Kelb/FernixDC.ini")));

    app.SetBatchRun(true);
    EXPECT_TRUE(app.IsBatchRun());
    // Taken once and used again after the flags change, so the run state has to follow the facade
    // and not hold a snapshot.
    const TModelServices services = app.Services();
    EXPECT_TRUE(services.RunState().IsBatchRun());
    EXPECT_TRUE(services.RunState().IsUnattendedRun());
    EXPECT_FALSE(services.RunState().IsOptimizationRunning());
    app.SetBatchRun(false);
    app.SetOptimizationRunning(true);
    // The batch flag is off again here, so a running optimization is enough by itself to make the
    // run unattended.
    EXPECT_TRUE(services.RunState().IsUnattendedRun());

    TAppDefaultValues values;
    values.ambientTemperature = 300.0;
    app.SetDefaultValues(values);
    EXPECT_EQ(app.GetDefaultValues().ambientTemperature, 300.0);
    // Only the temperature was changed, so the density keeps its built-in value.
    EXPECT_EQ(app.GetDefaultValues().density, 2702.31);
}

TEST(AppFacade, TheColourTableReadsTheProfilesColoursAndKeepsItsFixedOnes)
{
    CTestAppFacade app;
    // Every profile colour distinct, so a wrong mapping cannot pass.
    TViewColors& v = app.GetAppProfile().viewColors;
    // The order here fixes the number each colour gets in the loop below, so the expected values
    // in the table depend on it.
    uint32_t* view[] = {&v.background, &v.labels, &v.linesAndFrames, &v.currentComponent, &v.selectedComponents,
                        &v.selectionFrame, &v.selectionHandles, &v.anchorGridLines, &v.nonAnchorGridLines,
                        &v.snapGrid, &v.snapAnchorLines, &v.referencePoint, &v.newComponents,
                        &v.activeGridBounds, &v.nonActiveGridBounds};
    for (uint32_t i = 0; i < 15; ++i)
        *view[i] = 0x010100 + i; // block position i
    TMonitorColors& m = app.GetAppProfile().monitorColors;
    m = {0x020000, 0x020001, 0x020002};
    // Colour ids do not simply follow the block order: id 1 gives position 2 and id 2 gives
    // position 1. Ids 9 to 11 are fixed, so from 12 to 17 the position is the id minus 3; id 15
    // gives position 12, 0x01010C. Several ids share one monitor colour, as 102, 109, 116 and 117
    // do. Ids outside the table, such as -1 and 238, give 0.
    const struct
    {
        int32_t id;
        uint32_t color;
    } cases[] = {
        {0, 0x010100},  {1, 0x010102},  {2, 0x010101},  {3, 0x010103},  {4, 0x010104},   {5, 0x010105},
        {6, 0x010106},  {7, 0x010107},  {8, 0x010108},  {9, 0xBFBF80},  {10, 0x00E0E0},  {11, 0xBFBF80},
        {12, 0x010109}, {13, 0x01010A}, {14, 0x01010B}, {15, 0x01010C}, {16, 0x01010D},  {17, 0x01010E},
        {18, 0},        {99, 0},        {100, 0x020000}, {101, 0x020001}, {102, 0x020002}, {103, 0x0000FF},
        {104, 0x00FF00}, {105, 0x004080}, {106, 0xFF0000}, {107, 0xFFFF00}, {108, 0x0000FF}, {109, 0x020002},
        {110, 0xC80000}, {111, 0},      {112, 0x9B9B9B}, {113, 0x020000}, {114, 0x600000}, {115, 0x020001},
        {116, 0x020002}, {117, 0x020002}, {118, 0},     {200, 0xA440A4}, {202, 0x0080FF}, {206, 0x0080FF},
        {211, 0x02000000}, {215, 0x02588058}, {222, 0x141414}, {231, 0xC0C0C0}, {236, 0xFFCC33},
        {237, 0xE0C0C0}, {199, 0},      {238, 0},       {-1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app.GetColor(c.id), c.color) << c.id;
    }
    // The record's defaults: new components are light grey.
    const CAppFacade fresh;
    EXPECT_EQ(fresh.GetColor(15), 0xC0C0C0u);
}

TEST(AppFacade, ConfirmationsAskOnlyWhileTheirOptionIsOn)
{
    // Here the switches are set directly as integers in the profile's options, so this shows that
    // the confirmations read the stored record.
    CTestAppFacade app;
    CTestPrompt prompt;
    const struct
    {
        bool (*confirm)(const IProfileService&);
        int32_t TMiscOptions::*option;
        const char* text;
    } cases[] = {
        {&ConfirmDelete, &TMiscOptions::confirmDelete, "Are you sure you want to delete this object?"},
        {&ConfirmDeleteSelected, &TMiscOptions::confirmDelete,
         "Are you sure you want to delete selected objects?"},
        {&ConfirmDisableSelected, &TMiscOptions::confirmDisable,
         "Are you sure you want to disable selected objects?"},
        {&ConfirmChange, &TMiscOptions::confirmMoveSize, "Are you sure you want to change this object?"},
    };
    for (const auto& c : cases) {
        // No answer is queued for this step, so the confirmation has to succeed without a box.
        app.GetAppProfile().misc.*c.option = 0;
        EXPECT_TRUE(c.confirm(app)) << c.text; // nothing asked
        app.GetAppProfile().misc.*c.option = 1;
        prompt.QueueAnswer(IDNO, QLatin1String(c.text));
        EXPECT_FALSE(c.confirm(app)) << c.text;
        prompt.QueueAnswer(IDYES, QLatin1String(c.text));
        EXPECT_TRUE(c.confirm(app)) << c.text;
        EXPECT_EQ(prompt.Shown().back().Buttons(), MB_YESNO);
    }
    // Four rows ask twice each while their option is on, and the steps with the option off add
    // nothing.
    EXPECT_EQ(prompt.Shown().size(), 8u);
}

TEST(AppFacade, AnUpdateThatReplacesTheCaseDropsTheCachedReference)
{
    CTestAppFacade app;
    // Reads the cached reference from inside the notification, which makes visible whether it was
    // dropped before or after listeners were called.
    struct CProbe : IUpdateListener
    {
        CAppFacade* app = nullptr;
        std::vector<CObject*> seen;
        void OnDocUpdate(const void*, uint32_t, uint32_t, CObject*) override { seen.push_back(app->GetCachedReference()); }
    } probe;
    probe.app = &app;
    app.GetUpdateListeners().Add(&probe);
    // Serves only as a recognisable non-null address; the test never uses it as an object.
    CObject* const kept = reinterpret_cast<CObject*>(&probe);
    app.SetCachedReference(kept);
    app.NotifyUpdate(nullptr, 0x1, 0x20, nullptr); // 0x20 in the high word is not the bit
    // 0x21 carries bit 0x20 in the first number, the one that counts. The probe therefore saw the
    // kept pointer on the first call and null on this one.
    app.NotifyUpdate(nullptr, 0x21, 0, nullptr);
    EXPECT_EQ(probe.seen, (std::vector<CObject*>{kept, nullptr})); // dropped before listeners hear it
}

TEST(AppFacade, WithoutAUserInterfaceNoMaterialIsChosen)
{
    CAppFacade& app = GetAppFacade();
    EXPECT_EQ(app.GetMaterialsLibraryContainer(), nullptr);
    CHeadlessWindowHost host;
    EXPECT_EQ(host.SelectMaterial(nullptr, nullptr, nullptr, 0), nullptr);
    // Any non-null address will do. Starting from one proves that SelectMaterials itself cleared
    // the caller's pointer, in addition to returning null.
    const CMaterialObj* surface = reinterpret_cast<const CMaterialObj*>(&app);
    EXPECT_EQ(host.SelectMaterials(nullptr, &surface, true, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(surface, nullptr);
}
