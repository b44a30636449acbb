// The DXF options and component-kind dialogs and the HVAC dialog, driven as the user would, and
// the import commands from their file prompts to the model.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocCommandSlots.h"
#include "document/FernixDoc.h"
#include "exchange/ui/DxfImportDlgs.h"
#include "exchange/ui/HvacImportDlg.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// A dialog test's facade whose one-file Open prompt a test answers, noting the titles asked.
class CImportDialogApp : public CDialogTestApp
{
public:
    // File names handed out in order, one per Open prompt. An empty list stands for the user's
    // Cancel, so a test that queues too few sees a cancelled command.
    QStringList answers;
    QStringList titles;
    QStringList initialNames;
    // Both arguments are noted before the answer is looked up, so a cancelled prompt leaves its
    // title and initial name in the lists too.
    QString PromptOpenFileName(const QString&, const QString& initialName, const QString& title) override
    {
        titles << title;
        initialNames << initialName;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

class ImportDialogs : public ::testing::Test
{
protected:
    ImportDialogs()
    {
        // The document is made the active one before it is initialised. The destructor undoes this
        // in its body, while doc is still alive, so the active pointer does not outlive the
        // document.
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        // What the HVAC dialog remembers outlives a dialog object. It is dropped before and after
        // each test, or the default file names checked below would depend on which test ran first.
        CHvacImportDlg::ForgetRemembered();
    }
    ~ImportDialogs() override
    {
        CDocFacade::SetActive(nullptr);
        CHvacImportDlg::ForgetRemembered();
    }
    // Returns the full path in the temporary folder. The check is EXPECT because ASSERT needs a
    // function returning void. The bytes reach the disk when the local QFile is destroyed on
    // return, so a command can read the file at once.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Members are built in this order and destroyed in reverse: the document comes to life after
    // the facade and the dialog runner, and is gone before them.
    CImportDialogApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    QTemporaryDir folder;
};

// A DXF text is pairs of lines, a group code and then its value. Each LINE names its layer under 8
// and its end points under 10 to 31. Floor has no thickness (39) and so gives a planar part; Wall
// and Rack have a thickness of 2 and give volumetric ones.
QByteArray ThreeLayers()
{
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n3\n0\nLAYER\n2\nFloor\n0\nLAYER\n2\nWall\n0\nLAYER\n2\nRack\n"
           "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\nFloor\n10\n1\n20\n1\n30\n0\n11\n4\n21\n3\n31\n0\n"
           "0\nLINE\n8\nWall\n39\n2\n10\n1\n20\n1\n30\n0\n11\n4\n21\n3\n31\n0\n"
           "0\nLINE\n8\nRack\n39\n2\n10\n5\n20\n1\n30\n0\n11\n6\n21\n3\n31\n0\n"
           "0\nENDSEC\n0\nEOF\n";
}

QListWidget* Kinds(CDialogBase& d)
{
    return d.GetDlgItemAs<QListWidget>(CDXFCompTypeDlg::kKinds);
}

// Finds the row by the kind number stored under Qt::UserRole, not by its text or position. A kind
// that is not listed is a test failure but leaves the current row as it was, and the calling
// script goes on.
void Pick(CDialogBase& d, int32_t kind)
{
    QListWidget* list = Kinds(d);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == kind) {
            list->setCurrentRow(i);
            return;
        }
    ADD_FAILURE() << "kind " << kind << " is not listed";
}

} // namespace

// One dialog object is run twice. The first run ends on Entities, so finding Layers checked in the
// second shows that the choice is set anew at each DoModal and not carried over from m_method.
TEST_F(ImportDialogs, TheOptionsOpenOnLayersEachTimeAndGiveTheChosenMethod)
{
    CDXFOptionsDlg options;
    // The script is queued before DoModal because DoModal returns only when the dialog has closed;
    // the runner plays the queued scripts in order, one for each dialog.
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DXF Import Options"));
        EXPECT_TRUE(d.GetDlgItemAs<QRadioButton>(CDXFOptionsDlg::kLayers)->isChecked());
        Click(d, CDXFOptionsDlg::kEntities);
        Click(d, IDOK);
    });
    ASSERT_EQ(options.DoModal(), IDOK);
    EXPECT_EQ(options.m_method, 2);
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_TRUE(d.GetDlgItemAs<QRadioButton>(CDXFOptionsDlg::kLayers)->isChecked());
        Click(d, CDXFOptionsDlg::kColors);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(options.DoModal(), IDCANCEL);
}

// Four dialogs from one object. The chosen kind is kept for each class, while the assume-for-all
// mark is shared: set under the volumetric class, it shows as checked when the planar class asks
// next.
TEST_F(ImportDialogs, TheKindDialogListsItsClassStoresOnContinueAndKeepsOnStop)
{
    CDXFCompTypeDlg dialog(&doc, nullptr);
    const fx::RefPtr<CCompObj> part = CreateCompObj(kKindSBL, 1);
    part->SetName(QStringLiteral("Rack"));
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Component Type"));
        EXPECT_EQ(d.GetDlgItemText(CDXFCompTypeDlg::kComponentName), QStringLiteral("Rack"));
        QListWidget* list = Kinds(d);
        EXPECT_EQ(list->count(), 15);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Solid Block"));
        // ASSERT leaves only this lambda, which is enough to keep the next line from following a
        // null current item.
        ASSERT_TRUE(list->currentItem());
        EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toInt(), kKindSBL);
        EXPECT_TRUE(d.GetDlgItem(CDXFCompTypeDlg::kProperties)->isEnabled());
        Pick(d, kKindHS3);
        Click(d, CDXFCompTypeDlg::kAssumeForAll);
        Click(d, IDOK);
    });
    dialog.AskKind(kDxfVolumetricClass, *part);
    EXPECT_EQ(dialog.GetChosenKind(kDxfVolumetricClass), kKindHS3);
    EXPECT_TRUE(dialog.IsAssumedForAll());
    // Stop stores nothing; the planar class lists its seven kinds with its own choice.
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(Kinds(d)->count(), 7);
        // The part is still a kKindSBL one, yet Plate is preselected: the row comes from the
        // class's own choice and not from the kind of the part shown.
        EXPECT_EQ(Kinds(d)->currentItem()->data(Qt::UserRole).toInt(), kKindPLT);
        EXPECT_TRUE(d.GetDlgItemAs<QCheckBox>(CDXFCompTypeDlg::kAssumeForAll)->isChecked());
        Pick(d, kKindFAN);
        // This click takes the mark off in the dialog only. After Stop both the planar kind and
        // the mark must read as before, Plate and assumed.
        Click(d, CDXFCompTypeDlg::kAssumeForAll);
        Click(d, IDCANCEL);
    });
    dialog.AskKind(kDxfPlanarClass, *part);
    EXPECT_EQ(dialog.GetChosenKind(kDxfPlanarClass), kKindPLT);
    EXPECT_TRUE(dialog.IsAssumedForAll());
    // A double click chooses as Continue does.
    runner.QueueDialog([](CDialogBase& d) {
        Pick(d, kKindGAU);
        QListWidget* list = Kinds(d);
        const QRect rect = list->visualItemRect(list->currentItem());
        // The item view takes its mouse events on the viewport, and visualItemRect is in viewport
        // coordinates, so the double click is sent there and not to the list itself.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        if (d.isVisible())
            Click(d, IDOK);
    });
    dialog.AskKind(kDxfPlanarClass, *part);
    EXPECT_EQ(dialog.GetChosenKind(kDxfPlanarClass), kKindGAU);
    // Properties... follows whether the selected kind's prototype has a dialog.
    runner.QueueDialog([&dialog](CDialogBase& d) {
        QListWidget* list = Kinds(d);
        for (int i = 0; i < list->count(); ++i) {
            // Selecting each row in turn makes the dialog update the button, which is then
            // compared with the prototype of that same kind. The kind is streamed so that a
            // failure names the row.
            list->setCurrentRow(i);
            const int32_t kind = list->item(i)->data(Qt::UserRole).toInt();
            EXPECT_EQ(d.GetDlgItem(CDXFCompTypeDlg::kProperties)->isEnabled(),
                      dialog.GetPrototype(kind)->HasEditableProps())
                << kind;
        }
        Click(d, IDCANCEL);
    });
    dialog.AskKind(kDxfVolumetricClass, *part);
}

// Three layers need only three dialogs: the options, the kind for Floor, and the kind for Wall.
// Wall's answer is assumed for all, so Rack takes kKindHS3 without being asked.
TEST_F(ImportDialogs, TheDxfCommandPromptsWithItsTitleAndAddsOneUndoableGroup)
{
    app.answers << Write(QStringLiteral("Floor.dxf"), ThreeLayers());
    runner.QueueDialog([](CDialogBase& d) { Click(d, IDOK); }); // by layer
    runner.QueueDialog([](CDialogBase& d) { Click(d, IDOK); }); // Floor: Plate
    runner.QueueDialog([](CDialogBase& d) {
        Pick(d, kKindHS3);
        Click(d, CDXFCompTypeDlg::kAssumeForAll);
        Click(d, IDOK);
    });
    const TDocCommandSlot* slot = CDocCommandSlots::Find(32807);
    ASSERT_TRUE(slot);
    {
        CTestPrompt landed; // where the drawing went
        landed.QueueAnswer(IDOK);
        slot->run(doc, 32807);
    }
    EXPECT_EQ(app.titles, QStringList(QStringLiteral("Import DXF File")));
    CGroupObj* room = doc.GetPackage()->GetInterior();
    const CGroupObj* group = doc.GetCurrentNode()->AsGroupObj();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetParent(), room);
    // Counted before the undo, with the new group included. The room pointer must not be used
    // after OnEditUndo, hence the plain number and the fresh GetInterior call below.
    const int32_t inRoom = room->GetChildCount();
    EXPECT_EQ(group->GetName(), QStringLiteral("Floor.dxf"));
    ASSERT_EQ(group->GetChildCount(), 3);
    EXPECT_EQ(group->GetChildAt(0)->AsCompObj()->GetProps()->GetKindIndex(), kKindPLT);
    EXPECT_EQ(group->GetChildAt(1)->AsCompObj()->GetProps()->GetKindIndex(), kKindHS3);
    EXPECT_EQ(group->GetChildAt(2)->AsCompObj()->GetProps()->GetKindIndex(), kKindHS3);
    doc.OnEditUndo();
    // Undo restores the tree from its snapshot: the interior is a new object.
    EXPECT_EQ(doc.GetPackage()->GetInterior()->GetChildCount(), inRoom - 1);
    // Cancel at the file prompt ends the command before any dialog.
    slot->run(doc, 32807);
    // The only file name was used up by the first run, so this prompt returns an empty string. The
    // count stays at the three dialogs of the first import.
    EXPECT_EQ(runner.DialogsRun(), 3);
}

// One dialog gets OK three times: with a missing file, with a damaged table, and with good files.
// The first two each show one prompt and leave the dialog open; only the third closes it and
// stores its values.
TEST_F(ImportDialogs, TheHvacDialogChecksItsFilesSaysWhichTableFailedAndRemembersWhatRead)
{
    const QString blocks = Write(QStringLiteral("b.csv"), "h\nB1,1,0,1,1,2,1,1000,500,2,150,0.8,0.25,18\n");
    const QString bad = Write(QStringLiteral("bad.csv"), "h\nB1,1,0,1,1,2,1,1000,500,2,150,0.8,0.25\n");
    const QString inlets = Write(QStringLiteral("s.csv"), "h\nS1,0,1,1,0,1,1,1,0,0,20,0\n");
    // A file with only its header line is a valid empty table, not a failure; the exhausts come
    // out empty below.
    const QString exhausts = Write(QStringLiteral("e.csv"), "h\n");
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to read from the specified file."));
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to import HVAC blocks file.\nline 2: 13 fields, 14 needed"));
    app.answers << inlets;
    CHvacImportDlg dialog;
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import HVAC Model"));
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kBlocksFile), QDir::currentPath() + QStringLiteral("/block.csv"));
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kInletsFile), QDir::currentPath() + QStringLiteral("/supply.csv"));
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kExhaustsFile), QDir::currentPath() + QStringLiteral("/exhaust.csv"));
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kThreshold), QStringLiteral("0"));
        Click(d, CHvacImportDlg::kBrowseInlets);
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kInletsFile), inlets);
        TypeText(d, CHvacImportDlg::kExhaustsFile, exhausts);
        TypeText(d, CHvacImportDlg::kBlocksFile, folder.filePath(QStringLiteral("missing.csv")));
        Click(d, IDOK); // the missing file
        EXPECT_TRUE(d.isVisible());
        TypeText(d, CHvacImportDlg::kBlocksFile, bad);
        Click(d, IDOK); // the damaged table
        EXPECT_TRUE(d.isVisible());
        TypeText(d, CHvacImportDlg::kBlocksFile, blocks);
        TypeText(d, CHvacImportDlg::kThreshold, QStringLiteral("0.5"));
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(app.titles, QStringList(QStringLiteral("Select HVAC Inlets File")));
    // The prompt starts from the name that stood in the field, which was the default here because
    // Browse is clicked before anything is typed.
    EXPECT_EQ(app.initialNames, QStringList(QDir::currentPath() + QStringLiteral("/supply.csv")));
    EXPECT_EQ(dialog.GetTables().blocks.size(), 1u);
    EXPECT_EQ(dialog.GetTables().inlets.size(), 1u);
    EXPECT_TRUE(dialog.GetTables().exhausts.empty());
    EXPECT_EQ(dialog.GetThreshold(), 0.5);
    // The next dialog of this run starts from them.
    CHvacImportDlg next;
    // A second dialog object shows the blocks file and threshold that were accepted last, not
    // missing.csv or bad.csv, which were typed earlier but did not read.
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kBlocksFile), blocks);
        EXPECT_EQ(d.GetDlgItemText(CHvacImportDlg::kThreshold), QStringLiteral("0.5"));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(next.DoModal(), IDCANCEL);
}

// The same input is given twice, answered first No and then Yes. After No the size is unchanged
// and there is nothing to undo, so a refused import records no step.
TEST_F(ImportDialogs, TheHvacCommandAsksBeforeErasingAndUndoBringsTheRoomBack)
{
    const QString blocks = Write(QStringLiteral("b.csv"), "h\nB1,1,0,1,30,2,1,1000,500,2,150,0.8,0.25,18\n");
    const QString empty = Write(QStringLiteral("e.csv"), "h\n");
    const TPoint3d oldSize = doc.GetPackageRoot()->GetSize();
    // Types all three files each time, so the outcome does not depend on what the dialog remembers
    // from the run before.
    const auto fill = [&](CDialogBase& d) {
        TypeText(d, CHvacImportDlg::kBlocksFile, blocks);
        TypeText(d, CHvacImportDlg::kInletsFile, empty);
        TypeText(d, CHvacImportDlg::kExhaustsFile, empty);
        Click(d, IDOK);
    };
    const TDocCommandSlot* slot = CDocCommandSlots::Find(32809);
    ASSERT_TRUE(slot);
    CTestPrompt prompt;
    const QString question = QStringLiteral("The current model will be erased. \nAre you sure you want to continue?");
    prompt.QueueAnswer(IDNO, question);
    runner.QueueDialog(fill);
    slot->run(doc, 32809);
    EXPECT_EQ(doc.GetPackageRoot()->GetSize(), oldSize);
    EXPECT_FALSE(doc.CanUndo());
    prompt.QueueAnswer(IDYES, question);
    runner.QueueDialog(fill);
    slot->run(doc, 32809);
    // The block row has 1 and 30 for x, and 1 + 30 = 31. The package grows to that unless it was
    // larger already, so the check takes the greater of the two.
    EXPECT_EQ(doc.GetPackageRoot()->GetSize().x, std::max(31.0, oldSize.x));
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetPackageRoot()->GetSize(), oldSize);
}

// No dialog script is queued, since the file prompt is the only question here. The new assembly is
// the single child of the components root and is named after the file.
TEST_F(ImportDialogs, TheBoardLayoutCommandPromptsWithItsTitle)
{
    app.answers << Write(QStringLiteral("Board.pcbl"),
                         "FERNIX-PCB-LAYOUT(1)\nUNITS(\"Length\"=\"mm\",\"Power\"=\"W\",\"Thermal Conductivity\"=\"W/m*K\")\n"
                         "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)\n");
    const TDocCommandSlot* slot = CDocCommandSlots::Find(32811);
    ASSERT_TRUE(slot);
    slot->run(doc, 32811);
    EXPECT_EQ(app.titles, QStringList(QStringLiteral("Import PCBL File")));
    ASSERT_EQ(doc.GetComponentsRoot()->GetChildCount(), 1);
    EXPECT_EQ(doc.GetComponentsRoot()->GetChildAt(0)->GetName(), QStringLiteral("Board.pcbl"));
    // Only checks that a slot is registered for this command; it is not run.
    EXPECT_TRUE(CDocCommandSlots::Find(33044));
}
