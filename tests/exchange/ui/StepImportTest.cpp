// The STEP mode of the import window against a conversion library of the test's own: the solids
// it reports, its failures, a confirmed Cancel, and the Open dialog's filter; and the library the
// program ships on the sample bracket and on the program's own export of many named solids.
#include "common/ScopedEnvironment.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/TreeBuilders.h"
#include "exchange/ConversionHostProtocol.h"
#include "exchange/ConversionLibrary.h"
#include "exchange/StepExport.h"
#include "exchange/StlFixtures.h"
#include "exchange/ui/StepImportLegend.h"
#include "exchange/ui/StlImportWnd.h"
#include "foundation/InstalledLibrary.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// "Lutrix" of the test: writes each queued solid over the temporary STL file and reports it; with
// waitForCancel it then polls until the window asks it to stop.
struct TFakeLutrix
{
    // All state is static because the window calls Convert through a plain function pointer, which
    // can carry no object. The fixture resets solids, answer and waitForCancel for each test; the
    // values noted from a call stay until the next call.
    static inline std::vector<QByteArray> solids;
    // Returned once every solid has been reported and no cancel came. A failure code can therefore
    // follow solids that already arrived.
    static inline int32_t answer = kLutrixDone;
    static inline bool waitForCancel = false;
    static inline QString stepPath;
    static inline QString stlPath;
    static inline bool windowEnabledDuringCall = true;
    // Set by the fixture while its window lives and null otherwise, which is why Convert tests it
    // first.
    static inline CStlImportWnd* window = nullptr;

    // Follows the library's calling sequence: write the STL file, call onSolid, ask isCancelled,
    // then go on to the next solid. The paths are noted as UTF-8 text for the tests to compare.
    static int32_t Convert(const char* step, const char* stl, TLutrixSolidCallback onSolid,
                           TLutrixCancelCallback isCancelled, void* user)
    {
        stepPath = QString::fromUtf8(step);
        stlPath = QString::fromUtf8(stl);
        windowEnabledDuringCall = window && window->isEnabled();
        for (const QByteArray& bytes : solids) {
            QFile file(stlPath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return kLutrixFailed;
            file.write(bytes);
            // The file is closed before the callback so that its bytes are complete on disk. The
            // next solid truncates the same file, so the window has to read it within onSolid.
            file.close();
            onSolid(user);
            if (isCancelled(user))
                return kLutrixCancelled;
        }
        // At most 500 polls of 10 ms, about five seconds. If no cancel arrives the function still
        // ends, with the queued answer, and the test fails on its checks instead of hanging.
        for (int polls = 0; waitForCancel && polls < 500; ++polls) {
            if (isCancelled(user))
                return kLutrixCancelled;
            QThread::msleep(10);
        }
        return answer;
    }
};

class CStepTestApp : public fxtest::CDialogTestApp
{
public:
    // Left empty, the prompt returns an empty name, as when the user cancels.
    std::function<QString(const QString& filter, const QString& initialName)> promptOpen;
    QString PromptOpenFileName(const QString& filter, const QString& initialName) override
    {
        return promptOpen ? promptOpen(filter, initialName) : QString();
    }
    CInstalledLibrary* GetConversionLibrary() const override { return conversion; }
    // Not owned. A test that points it at a library must set it back to null before that library
    // is destroyed, because the facade outlives the test's locals.
    CInstalledLibrary* conversion = nullptr;
    // Where the conversion host is found: the build's program folder for the shipped library.
    QString GetProgramFolder() const override
    {
        return programFolder.isEmpty() ? fxtest::CDialogTestApp::GetProgramFolder() : programFolder;
    }
    QString programFolder;
};

class StepImportTest : public ::testing::Test
{
protected:
    // Resets the fake first, then sets up document and window in the order the window is used:
    // data set, STEP mode, library. Each test starts with a new document and no queued solids.
    StepImportTest()
    {
        TFakeLutrix::solids.clear();
        TFakeLutrix::answer = kLutrixDone;
        TFakeLutrix::waitForCancel = false;
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        window.SetDataSet(&doc);
        window.SetMode(IStlImportWindow::kModeStep);
        // The resolver stands in for symbol lookup: it gives the address of Convert for the one
        // entry name and null for others, so no library file is loaded.
        window.SetConversionLibrary(CConversionLibrary([](const char* name) -> void* {
            return std::strcmp(name, LutrixEntry::kLutrix) == 0 ? reinterpret_cast<void*>(&TFakeLutrix::Convert)
                                                                 : nullptr;
        }));
        TFakeLutrix::window = &window;
    }
    // The fake loses its window and the document is emptied while all members still exist; only
    // then do they go, in reverse order.
    ~StepImportTest() override
    {
        TFakeLutrix::window = nullptr;
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }
    // The names in the window's own order. The assembly object is listed first, so a window
    // without solids gives one name, not none.
    QStringList Names() const
    {
        QStringList names;
        for (const auto& object : window.GetObjects())
            names << object->m_name;
        return names;
    }
    // findChild casts through the nearest class with a meta-object, which every dialog shares.
    CStepImportLegend* Legend() const
    {
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* legend = dynamic_cast<CStepImportLegend*>(child))
                return legend;
        // No wait dialog is open. The cancel tests use this to check that it is gone after the
        // conversion.
        return nullptr;
    }
    // The combo box is found by its object name, the control's number as text. The result is used
    // without a null check, so the control must exist in the window.
    QString UnitName() const { return window.findChild<QComboBox*>(QStringLiteral("32963"))->currentText(); }
    // The conversion library built with the program in place of the fake, for this test.
    void UseShippedLibrary(CInstalledLibrary& lutrix)
    {
        const QString standins = QStringLiteral(FX_STANDIN_FOLDER);
        ASSERT_TRUE(lutrix.Load(standins + QStringLiteral("/libLutrix.so"), standins))
            << lutrix.ErrorString().toStdString();
        app.conversion = &lutrix;
        app.programFolder = standins; // where the conversion host is
        // A default-made CConversionLibrary replaces the one holding the fake's resolver, so
        // Convert is no longer called.
        window.SetConversionLibrary(CConversionLibrary());
    }

    // The window is declared last and so destroyed first, before the document it was given as its
    // data set and before the facade.
    CStepTestApp app;
    CTestPrompt prompt;
    CFernixDoc doc;
    CStlImportWnd window;
};

// The unit is set to inches first so that the switch to millimetres can be seen. Of three solids
// the middle one cannot be read, so the names are box.step-0 and box.step-2, with 1 skipped.
TEST_F(StepImportTest, EachSolidReportedBecomesFileDashCounterInMillimetres)
{
    window.SetUnit(window.findChild<QComboBox*>(QStringLiteral("32963"))->findText(QStringLiteral("in")));
    ASSERT_EQ(UnitName(), QStringLiteral("in"));
    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {10, 20, 30})), QByteArray("not a solid"),
                           BinaryStl(AxisBox({50, 0, 0}, {60, 10, 10}))};
    window.ConvertStepFile(QStringLiteral("/data/parts/box.step"));
    // The counter grows for every solid, also one that could not be read.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("box.step-0"),
                                    QStringLiteral("box.step-2")}));
    EXPECT_EQ(TFakeLutrix::stepPath, QStringLiteral("/data/parts/box.step"));
    EXPECT_EQ(TFakeLutrix::stlPath, app.GetPrivateTempFolder() + QStringLiteral("/STLTEMP.STL"));
    EXPECT_FALSE(TFakeLutrix::windowEnabledDuringCall);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(UnitName(), QStringLiteral("mm"));
    EXPECT_EQ(window.GetLastPath(), QStringLiteral("/data/parts/box.step"));
    // The box around both readable solids: x from 0 to the second's 60, y to the first's 20 and z
    // to its 30.
    EXPECT_EQ(window.GetAssembly().m_box, TBox3d::FromPoints({0, 0, 0}, {60, 20, 30}));
}

// A STEP file is an assembly of its own: the next file's solids take the window's place, and a
// file that brings none leaves the solids there were.
TEST_F(StepImportTest, ASecondFileShowsItsOwnSolidsOnly)
{
    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {10, 20, 30})), BinaryStl(AxisBox({50, 0, 0}, {60, 10, 10}))};
    window.ConvertStepFile(QStringLiteral("/data/parts/box.step"));
    window.SelectObject(&window.GetAssembly(), false);
    window.ImportSelected();
    // Kept to be compared after the second import: the window must then give another group, while
    // this one still has its two children.
    CGroupObj* first = window.GetAssemblyGroup();
    ASSERT_NE(first, nullptr);

    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {5, 5, 5}))};
    window.ConvertStepFile(QStringLiteral("/data/parts/lid.step"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("lid.step-0")}));
    EXPECT_EQ(window.GetAssembly().m_box, TBox3d::FromPoints({0, 0, 0}, {5, 5, 5}));
    // Its import is a group of its own; the first file's stays in the model as it was.
    window.SelectObject(&window.GetAssembly(), false);
    window.ImportSelected();
    ASSERT_NE(window.GetAssemblyGroup(), nullptr);
    EXPECT_NE(window.GetAssemblyGroup(), first);
    EXPECT_EQ(first->GetChildCount(), 2);
    EXPECT_EQ(window.GetAssemblyGroup()->GetChildCount(), 1);

    // No solids and kLutrixNoSolid: the window shows the message and, as nothing came to take
    // their place, keeps the solids of lid.step.
    TFakeLutrix::solids.clear();
    TFakeLutrix::answer = kLutrixNoSolid;
    prompt.QueueAnswer(IDOK, LoadString(IDP_STEP_NO_SOLID).replace(QLatin1String("%s"), QStringLiteral("empty.step")));
    window.ConvertStepFile(QStringLiteral("/data/parts/empty.step"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("lid.step-0")}));
}

// The solid is reported before the failure code is returned, so the window both shows the message
// and keeps part.stp-0.
TEST_F(StepImportTest, AFailedConversionSaysSoAndKeepsWhatArrived)
{
    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {1, 1, 1}))};
    TFakeLutrix::answer = kLutrixFailed;
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to import STEP file part.stp."));
    window.ConvertStepFile(QStringLiteral("/tmp/part.stp"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("part.stp-0")}));
}

// Here too the code comes after a reported solid, but it has a message of its own that tells the
// user what to do about a surface model.
TEST_F(StepImportTest, AFileWithoutASolidSaysSoAndKeepsWhatArrived)
{
    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {1, 1, 1}))};
    TFakeLutrix::answer = kLutrixNoSolid;
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to import STEP file part.stp: the file holds no solid. A surface "
                                            "model has none; save the part from its modeller as solids and import "
                                            "it again."));
    window.ConvertStepFile(QStringLiteral("/tmp/part.stp"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("part.stp-0")}));
}

// ConvertStepFile returns only when the conversion is over, so the user's clicks come from a timer
// set beforehand. The first answer, No, must leave the library running; the second, Yes, makes its
// next isCancelled call true.
TEST_F(StepImportTest, ACancelConfirmedInTheWaitDialogStopsTheLibraryAtItsNextPoll)
{
    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {1, 1, 1}))};
    TFakeLutrix::waitForCancel = true;
    bool asked = false;
    const auto cancel = [&] {
        // If the wait dialog is not up when the timer fires, nothing is clicked and asked stays
        // false, which the check after the conversion reports.
        CStepImportLegend* legend = Legend();
        if (!legend || !legend->isVisible())
            return;
        asked = true;
        legend->OnCancel(); // first No: it goes on
        legend->OnCancel(); // then Yes
    };
    prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure?"));
    prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure?"));
    QTimer::singleShot(50, &window, cancel);
    window.ConvertStepFile(QStringLiteral("/tmp/box.step"));
    EXPECT_TRUE(asked);
    // No failure message for the user's own Cancel; the solid that came stays.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("box.step-0")}));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(Legend(), nullptr);
}

// In STEP mode the Open command goes through the facade's single-file prompt. The lambda notes the
// filter and returns a name, which is then converted as by a direct call.
TEST_F(StepImportTest, OpenAsksForOneStepFileWithBothExtensions)
{
    QString filter;
    app.promptOpen = [&](const QString& f, const QString&) {
        filter = f;
        return QStringLiteral("/tmp/one.step");
    };
    TFakeLutrix::solids = {BinaryStl(AxisBox({0, 0, 0}, {1, 1, 1}))};
    window.OnCommand(ID_STL_OPEN);
    EXPECT_EQ(filter, QStringLiteral("STEP Format Files (*.step, *.stp)|*.step;*.stp|All files (*.*)|*.*||"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("one.step-0")}));
}

TEST_F(StepImportTest, TheShippedLibraryMakesTheSampleBracketOneSolidInMillimetres)
{
    CInstalledLibrary lutrix;
    UseShippedLibrary(lutrix);
    ASSERT_FALSE(HasFatalFailure());
    window.ConvertStepFile(QStringLiteral(FX_SOURCE_DIR "/resources/samples/Bracket.step"));
    // lutrix is a local and is destroyed at the end of the test, before the fixture's facade, so
    // the pointer is cleared as soon as the conversion is done.
    app.conversion = nullptr;
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("Bracket.step-0")}));
    EXPECT_EQ(UnitName(), QStringLiteral("mm"));
    // The angle is 60 mm wide with legs of 40 mm; its mesh lies on its faces.
    const TBox3d& box = window.GetAssembly().m_box;
    // Minimum x, y, z and then maximum x, y, z, so axis + 3 picks the maximum. The tolerance of
    // 1e-3 is a thousandth of a millimetre.
    const double expected[6] = {0, 0, 0, 60, 40, 40};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min(axis), expected[axis], 1e-3) << axis;
        EXPECT_NEAR(box.Max(axis), expected[axis + 3], 1e-3) << axis;
    }
    // The assembly and one solid. ASSERT is needed because the next line reads index 1.
    ASSERT_EQ(window.GetObjects().size(), 2u);
    // A plain L-shaped bar takes 20 triangles: two on each of six long faces and four on each end.
    // More than that means the mesh carries further detail of the part.
    EXPECT_GT(window.GetObjects()[1]->m_triangles.GetCount(), 20);
}

// A round trip: the document's objects are exported to a STEP file, which the window then converts
// and imports. Names here come from the file, not from the file name and a counter.
TEST_F(StepImportTest, TheShippedLibraryKeepsTheNamesOfManySolidsAndTheyImportInOneGo)
{
    CInstalledLibrary lutrix;
    UseShippedLibrary(lutrix);
    ASSERT_FALSE(HasFatalFailure());
    // The program's own export of nine objects of several shapes and sizes, a thin plate among
    // them, two of the same name.
    CGroupObj* room = doc.GetPackage()->GetInterior();
    const char* names[] = {"Block", "Cylinder", "Prism", "Tetrahedron", "Pyramid", "Cap", "IBlock", "Block"};
    const int32_t shapes[] = {kShapeBox, kShapeCylinder, kShapePrism, kShapeTetrahedron, kShapePyramid, kShapeCap,
                              kShapeIBlock, kShapeBox};
    // The eight objects stand 0.2 apart in x and are 0.04 wide, so none touches its neighbour.
    for (int i = 0; i < 8; ++i)
        fxtest::AddComp(room, kKindSBL, names[i], {0.2 * i, 0.1, 0.1}, {0.04, 0.05, 0.06}, shapes[i]);
    // Zero size in y makes the plate flat. Its body comes from the thickness property, set to
    // 0.002 below, which is the thin solid the export has to keep.
    CCompObj* plate = fxtest::AddComp(room, kKindPLT, "Plate", {0.1, 0.5, 0.1}, {0.3, 0, 0.2});
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(plate->GetProps()->GetThicknessProp(thickness));
    thickness->SetValue(0.002);
    // The export reads the prepared model and not the document, so Build must run after the last
    // object and the thickness are in place.
    CPreprocModelData model(doc);
    model.Build(room);
    QTemporaryDir folder;
    const QString step = folder.filePath(QStringLiteral("room.step"));
    QStringList problems;
    ASSERT_TRUE(ExportStep(model, step, 0, QString(), QString(), problems, CConversionLibrary()))
        << problems.join(QLatin1Char('|')).toStdString();

    window.ConvertStepFile(step);
    app.conversion = nullptr;
    EXPECT_TRUE(prompt.Shown().empty());
    // The second Block comes back as Block-1, since two solids may not share a name in the window.
    QStringList expected{QStringLiteral("Assembly Object"), QStringLiteral("Block"), QStringLiteral("Cylinder"),
                         QStringLiteral("Prism"), QStringLiteral("Tetrahedron"), QStringLiteral("Pyramid"),
                         QStringLiteral("Cap"), QStringLiteral("IBlock"), QStringLiteral("Block-1"),
                         QStringLiteral("Plate")};
    QStringList found = Names();
    // Both lists are sorted before they are compared: the test asks for the right names, not for
    // an order of the solids.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << found.join(QLatin1Char('|')).toStdString();

    window.SelectObject(&window.GetAssembly(), false);
    window.ImportSelected();
    EXPECT_TRUE(prompt.Shown().empty()) << (prompt.Shown().empty() ? "" : prompt.Shown().front().text.toStdString());
    CGroupObj* group = window.GetAssemblyGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildCount(), 9);
}

// The shipped library runs in the conversion host: a crash there ends only the conversion, told
// with its reason, and a confirmed Cancel ends a host that would never answer.
class StepImportHostTest : public StepImportTest
{
protected:
    // Runs after the base constructor and so replaces the fake it installed. A constructor cannot
    // use ASSERT, so the result of Load is kept and each test checks it first.
    StepImportHostTest()
    {
        const QString standins = QStringLiteral(FX_STANDIN_FOLDER);
        loaded = lutrix.Load(standins + QStringLiteral("/libLutrix.so"), standins);
        app.conversion = &lutrix;
        app.programFolder = standins;
        window.SetConversionLibrary(CConversionLibrary());
    }
    // This body runs before lutrix is destroyed, and lutrix goes before the base fixture with its
    // facade, so the facade is not left with a pointer to a dead library.
    ~StepImportHostTest() override { app.conversion = nullptr; }

    CInstalledLibrary lutrix;
    bool loaded = false;
    const QString bracket = QStringLiteral(FX_SOURCE_DIR "/resources/samples/Bracket.step");
};

TEST_F(StepImportHostTest, AReaderThatCrashesIsToldWithItsReasonAndTheWindowStaysUp)
{
    ASSERT_TRUE(loaded) << lutrix.ErrorString().toStdString();
    // The switch is an environment variable, which the host process inherits when it is started.
    const CScopedEnvironment crash(ConversionHost::kCrashAtSwitch, "0");
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to import STEP file Bracket.step.\nThe STEP reader stopped on this file."));
    window.ConvertStepFile(bracket);
    // Exactly one message, checked with ASSERT because the next line reads the first entry.
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(prompt.Shown()[0].promptId, 1509u);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object")}));
    // The window converts again once the switch is gone.
    qunsetenv(ConversionHost::kCrashAtSwitch);
    window.ConvertStepFile(bracket);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object"), QStringLiteral("Bracket.step-0")}));
}

// The host is told to hang and would not answer a poll, so the conversion can end only if the
// window ends the process after the user's Yes.
TEST_F(StepImportHostTest, ACancelConfirmedInTheWaitDialogEndsTheHost)
{
    ASSERT_TRUE(loaded) << lutrix.ErrorString().toStdString();
    const CScopedEnvironment hang(ConversionHost::kHangAtSwitch, "0");
    const auto cancel = [&] {
        if (CStepImportLegend* legend = Legend(); legend && legend->isVisible())
            legend->OnCancel();
    };
    prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure?"));
    // Set before the conversion starts, because ConvertStepFile does not return until it is over.
    // The 300 ms leave time for the wait dialog to appear.
    QTimer::singleShot(300, &window, cancel);
    QElapsedTimer clock;
    clock.start();
    window.ConvertStepFile(bracket);
    // A wide limit of 20 seconds: it shows that the cancel took effect and is not a measure of
    // speed.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(prompt.Shown().size(), 1u) << "the question only: a Cancel is no failure";
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(Legend(), nullptr);
}

// Uses the fake library, whose stepPath is written at the start of each call. A path still empty
// afterwards proves that the file was refused before Convert was reached.
TEST_F(StepImportTest, AFileWithACoordinateAtInfinityIsRefusedBeforeTheReader)
{
    QFile sample(QStringLiteral(FX_SOURCE_DIR "/resources/samples/Bracket.step"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    // The search text is 20 characters long, so point + 20 is where the first coordinate starts.
    const qsizetype point = text.indexOf("CARTESIAN_POINT('',(");
    ASSERT_GE(point, 0);
    text.insert(point + 20, "inf,");
    // Lines count from 1: the line breaks before the point, plus one. The edits come after this
    // position, so they do not change the number.
    const int line = static_cast<int>(text.left(point).count('\n')) + 1;
    // The old x now starts 4 characters further on, after "inf,", and is removed with its comma.
    // For example (0.,5.,7.) becomes (inf,0.,5.,7.) and then (inf,5.,7.), still three coordinates.
    text.remove(point + 20 + 4, text.indexOf(',', point + 24) - (point + 24) + 1); // the x it replaces
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("far.step"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(text);
    damaged.close();
    // The fixture does not reset this path, so a value from an earlier test has to be cleared here
    // for the check below to mean anything.
    TFakeLutrix::stepPath.clear();
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to import STEP file far.step.\nLine %1 of the file holds a number that "
                                            "is not finite, so the file is not read.")
                                 .arg(line));
    window.ConvertStepFile(path);
    EXPECT_TRUE(TFakeLutrix::stepPath.isEmpty()) << "the library never saw the file";
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Assembly Object")}));
}

} // namespace
