// The File menu's import and export commands: their enabling, the import window they show, the
// STL export through its dialog, and the STEP export through the conversion library the program
// ships.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocCommandSlots.h"
#include "document/DocProperties.h"
#include "document/FernixDoc.h"
#include "document/TreeBuilders.h"
#include "exchange/ui/ExportStlFileDialog.h"
#include "foundation/InstalledLibrary.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "views/FrameParts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives a real CFernixDoc by menu command id, through OnUpdateCommand for the enabling and
// OnCommand for the action, with its surroundings replaced by doubles. CFrameApp supplies the main
// window and an optional conversion library, CFileDialogRunner answers the file dialog, and
// CTestPrompt answers and records the messages. Both are consulted while OnCommand runs, so a test
// sets the script and queues the answer before it issues the command. The written files go to a
// temporary folder and are read back as text; the fixture's single block keeps the expected
// numbers computable by hand.
constexpr uint32_t kImportStl = 32925;
constexpr uint32_t kImportStep = 33002;
constexpr uint32_t kExportStl = 32978;
constexpr uint32_t kExportStep = 33014;

// The main window as the import commands reach it.
class CFrameDouble : public QMainWindow, public IStlImportWindowHost
{
public:
    void ShowStlImportWindow(CObject* dataSet, bool stl) override { shown.emplace_back(dataSet, stl); }
    // One entry per call, in call order, so the size also shows that the window was asked for just
    // once. The pointers are only compared, not owned.
    std::vector<std::pair<CObject*, bool>> shown;
};

class CFrameApp : public fxtest::CDialogTestApp
{
public:
    // The facade's getter is const but hands out a mutable widget. The cast is valid because the
    // fixture holds the app as a non-const member.
    QWidget* GetMainFrame() const override { return const_cast<CFrameDouble*>(&frame); }
    CInstalledLibrary* GetConversionLibrary() const override { return conversion; }
    CFrameDouble frame;
    // Null means that no conversion library is present. The app does not own it, so whoever sets
    // it must clear it before the library goes away.
    CInstalledLibrary* conversion = nullptr;
};

// Answers the export's file dialog with a script.
class CFileDialogRunner : public IModalRunner
{
public:
    int RunDialog(CDialogBase&) override { return 0; }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }
    int RunStandardDialog(QDialog& dialog) override
    {
        // Counted before any check, so a dialog that ends up rejected is counted too.
        ++runs;
        auto* save = dynamic_cast<CExportStlFileDialog*>(&dialog);
        if (!save || !script)
            return QDialog::Rejected;
        // The script's result plays the part of the button: true accepts, false cancels.
        return script(*save) ? QDialog::Accepted : QDialog::Rejected;
    }
    // Replaced between exports within a test. The scripts capture test locals by reference, so
    // they may run only while that test's body is active.
    std::function<bool(CExportStlFileDialog&)> script;
    int runs = 0;
};

// The member order matters: the runner has to exist before the scope that installs its address,
// and the app is built before the document and destroyed after it.
class ExchangeCommands : public ::testing::Test
{
protected:
    ExchangeCommands()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        // Sizes are in metres and the block starts at the origin, so its far corner (0.1, 0.2,
        // 0.3) must come out as 100 200 300 in a millimetre export.
        fxtest::AddComp(doc.GetPackageRoot(), kKindSBL, "Block", {0, 0, 0}, {0.1, 0.2, 0.3});
        doc.GetPackageRoot()->RenewObjId();
    }
    ~ExchangeCommands() override
    {
        // The contents go while the document is still the active one; the facade is cleared
        // afterwards so that it does not keep a pointer to a destroyed member.
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }
    TCommandState State(uint32_t id)
    {
        // A new state for each query, so an earlier answer cannot leak into the next one when a
        // test changes the app in between.
        TCommandState state;
        doc.OnUpdateCommand(id, state);
        return state;
    }

    CFrameApp app;
    CFileDialogRunner runner;
    CModalRunnerScope runnerScope{&runner};
    CTestPrompt prompt;
    CFernixDoc doc;
    QTemporaryDir folder;
};

TEST_F(ExchangeCommands, ImportShowsTheFramesWindowInItsModeAndStepNeedsTheConversionLibrary)
{
    EXPECT_TRUE(State(kImportStl).enabled);
    EXPECT_TRUE(State(kExportStl).enabled);
    // Without the conversion library there is no STEP import.
    EXPECT_FALSE(State(kImportStep).enabled);
    ASSERT_TRUE(doc.OnCommand(kImportStl));
    // Asserted rather than expected, because the next lines index the first entry.
    ASSERT_EQ(app.frame.shown.size(), 1u);
    EXPECT_EQ(app.frame.shown[0].first, &doc);
    EXPECT_TRUE(app.frame.shown[0].second);
}

TEST_F(ExchangeCommands, ExportWritesTheChosenFormatAndUnitAndTellsWhatItCouldNotWrite)
{
    const QString path = folder.filePath(QStringLiteral("model.stl"));
    runner.script = [&](CExportStlFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Model in STL Format"));
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("stl"));
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("&Export"));
        // The controls carry their decimal id as object name, which is how findChild reaches them;
        // it gives null when the form has no such control.
        auto* format = dialog.findChild<QComboBox*>(QString::number(CExportStlFileDialog::kFormat));
        auto* units = dialog.findChild<QComboBox*>(QString::number(CExportStlFileDialog::kUnits));
        auto* single = dialog.findChild<QCheckBox*>(QString::number(CExportStlFileDialog::kSingleFile));
        EXPECT_TRUE(format && units && single);
        // EXPECT does not leave the lambda, so the null case needs its own exit; returning false
        // cancels the dialog.
        if (!format || !units || !single)
            return false;
        EXPECT_EQ(format->currentIndex(), CExportStlFileDialog::kBinary);
        EXPECT_FALSE(single->isChecked());
        format->setCurrentIndex(CExportStlFileDialog::kAscii);
        units->setCurrentIndex(units->findText(QStringLiteral("mm")));
        single->setChecked(true);
        dialog.selectFile(path);
        return true;
    };
    doc.OnCommand(kExportStl);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Only the text form starts this way and holds readable vertices, so this also proves that the
    // format choice reached the writer.
    EXPECT_TRUE(text.startsWith("solid FernixModel\n"));
    // The block's far corner in millimetres.
    EXPECT_TRUE(text.contains("vertex 100 200 300")) << text.toStdString();
    // Six faces of two triangles each.
    EXPECT_EQ(text.count("endfacet"), 12);

    // A folder that does not exist: nothing written, and the message says so.
    const QString nowhere = folder.filePath(QStringLiteral("missing/model.stl"));
    runner.script = [&](CExportStlFileDialog& dialog) {
        dialog.selectFile(nowhere);
        return true;
    };
    prompt.QueueAnswer(IDOK);
    doc.OnCommand(kExportStl);
    // Exactly one message in total, so the successful export before it raised none.
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.startsWith(QStringLiteral("The export did not write everything:\n")));
    EXPECT_FALSE(QFile::exists(nowhere));

    // Cancel writes nothing and says nothing.
    runner.script = [](CExportStlFileDialog&) { return false; };
    doc.OnCommand(kExportStl);
    // The written, the failed and the cancelled export each showed the dialog once.
    EXPECT_EQ(runner.runs, 3);
}

TEST_F(ExchangeCommands, StepExportNeedsTheLibrarysEntriesWritesTheProjectsAuthorAndTellsAFileNotWritten)
{
    EXPECT_FALSE(State(kExportStep).enabled);
    const QString standins = QStringLiteral(FX_STANDIN_FOLDER);
    CInstalledLibrary lutrix;
    ASSERT_TRUE(lutrix.Load(standins + QStringLiteral("/libLutrix.so"), standins)) << lutrix.ErrorString().toStdString();
    // The enabling is asked for again after this, and follows the app's library without a new
    // document.
    app.conversion = &lutrix;
    EXPECT_TRUE(State(kExportStep).enabled);
    ASSERT_NE(doc.GetDocProperties(), nullptr);
    doc.GetDocProperties()->m_strAuthor = QStringLiteral("Ann Byrne");
    doc.GetDocProperties()->m_strCompany = QStringLiteral("Kelb Cooling");

    const QString path = folder.filePath(QStringLiteral("model.step"));
    runner.script = [&](CExportStlFileDialog& dialog) {
        EXPECT_TRUE(dialog.IsStep());
        auto* units = dialog.findChild<QComboBox*>(QString::number(CExportStlFileDialog::kUnits));
        EXPECT_TRUE(units);
        if (!units)
            return false;
        units->setCurrentIndex(units->findText(QStringLiteral("mm")));
        dialog.selectFile(path);
        return true;
    };
    doc.OnCommand(kExportStep);
    // Success is silent; the single message counted further down therefore belongs to the failing
    // export.
    EXPECT_TRUE(prompt.Shown().empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("ISO-10303-21;"));
    // STEP text puts strings in single quotes, so searching with the quotes matches the whole
    // value and not a part of a longer one.
    EXPECT_TRUE(text.contains("'Ann Byrne'")) << text.left(1200).toStdString();
    EXPECT_TRUE(text.contains("'Kelb Cooling'"));
    EXPECT_TRUE(text.contains("'Block'"));
    // The SI prefix in the file's length unit, which follows from the mm chosen in the dialog.
    EXPECT_TRUE(text.contains(".MILLI."));

    // A folder that does not exist: the message names the file.
    const QString nowhere = folder.filePath(QStringLiteral("missing/model.step"));
    runner.script = [&](CExportStlFileDialog& dialog) {
        dialog.selectFile(nowhere);
        return true;
    };
    prompt.QueueAnswer(IDOK);
    doc.OnCommand(kExportStep);
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(prompt.Shown()[0].text, QStringLiteral("Unable to write %1.").arg(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    // The app outlives this local library, so the pointer is taken back before the library is
    // destroyed.
    app.conversion = nullptr;
}

TEST(ExportStlFileDialog, TheStepFormHasOnlyTheUnits)
{
    fxtest::CDialogTestApp app;
    CExportStlFileDialog dialog(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Model in STEP Format"));
    EXPECT_EQ(dialog.nameFilters().first(), QStringLiteral("STEP Format Files (*.step *.stp)"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("step"));
    EXPECT_NE(dialog.findChild<QComboBox*>(QString::number(CExportStlFileDialog::kUnits)), nullptr);
    // A null result means the control was not created at all, not merely hidden.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QString::number(CExportStlFileDialog::kFormat)), nullptr);
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QString::number(CExportStlFileDialog::kSingleFile)), nullptr);
}

} // namespace
