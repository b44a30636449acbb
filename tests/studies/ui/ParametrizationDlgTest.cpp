// The Parameterization dialog: its grid built from the study, the cell editors and what each end
// does, keys, copy and paste, the row buttons and the history, the case list (ticks and names),
// the case map and Save Files, and a session seen from the document, as one undo step.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/TreeBuilders.h"
#include "studies/StudyTestSupport.h"

#include "dialogs/SelectObjectDlg.h"
#include "document/UndoStore.h"
#include "foundation/ClipboardText.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/shapes/CompObj.h"
#include "platform/StringTable.h"
#include "studies/CmdParameter.h"
#include "studies/ui/ParametrizationDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace fxtest;

namespace {

using PDlg = CParametrizationDlg;

// Fixture for a modal dialog: a test's steps are passed to Run, which performs them while the
// dialog is open. Checks after Run look at what the session left in the study.
class Parametrization : public ::testing::Test
{
protected:
    Parametrization()
    {
        app.SetUndoDepth(100);
        QDir().mkpath(folder);
        doc.SetPathName(folder + "/Room.hqd");
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
    }
    // No event loop runs in the tests, so deferred deletions are delivered here, while doc and app
    // still exist.
    ~Parametrization() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CParametrizationCenter& Study() { return doc.Study(); }
    // Gives the stored values in SI units, not the texts of the grid: 0.01 here is the cell that
    // reads 10 in millimetres. The result is a copy, so later edits do not change it.
    std::vector<double> Values(int row)
    {
        const CCmdParameter* p = doc.Study().GetDefinition(row)->GetParameter();
        return {p->GetValues().begin(), p->GetValues().end()};
    }
    // The body is queued first and DoModal then calls it with the open dialog. It is captured by
    // reference, which holds because DoModal returns before this function does.
    void Run(const std::function<void(PDlg&)>& body)
    {
        runner.QueueDialog([&](CDialogBase& base) {
            auto& dlg = static_cast<PDlg&>(base);
            QApplication::setActiveWindow(&dlg);
            body(dlg);
            // A body need not close the dialog itself. OnCancel does not take back its edits, so
            // the tests find them in the study afterwards.
            if (dlg.isVisible())
                dlg.OnCancel();
        });
        PDlg dialog(doc, nullptr);
        dialog.DoModal();
        changed = dialog.HasChanged();
    }
    // The picker's answer: these nodes chosen, then OK.
    void QueuePick(std::vector<CNodeObj*> nodes)
    {
        // Runs inside the body given to Run, before the click that opens the picker; the picker's
        // session is then nested in that of the dialog. The nodes are captured by value, as this
        // call has returned by then.
        runner.QueueDialog([nodes](CDialogBase& base) {
            auto& picker = dynamic_cast<CSelectObjectDlg&>(base);
            auto* tree = base.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
            ASSERT_NE(tree, nullptr);
            tree->clearSelection();
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if (std::find(nodes.begin(), nodes.end(), picker.NodeOf(*it)) != nodes.end())
                    (*it)->setSelected(true);
            base.OnOK();
        });
    }
    // The text replaces the whole content of the cell, and the key both ends the edit and decides
    // where the current cell goes next.
    static void TypeCell(PDlg& d, int line, int col, const QString& text, int key = Qt::Key_Return)
    {
        d.GetGrid()->SetCurrentCell(line, col);
        ASSERT_TRUE(d.BeginCellEdit(nullptr)) << line << "," << col;
        auto* box = dynamic_cast<CInPlaceTextBox*>(d.Table().GetEditor());
        ASSERT_NE(box, nullptr);
        box->setText(text);
        QTest::keyClick(box, Qt::Key(key));
    }
    static QStringList Line(const PDlg& d, int line)
    {
        QStringList texts;
        for (int c = 0; c < d.GetGrid()->GetCols(); ++c)
            texts << d.GetGrid()->GetTextMatrix(line, c);
        return texts;
    }
    static QString Clipboard()
    {
        const int size = GetClipboardText(nullptr, 0);
        QByteArray bytes(std::max(size, 1), '\0');
        GetClipboardText(bytes.data(), size);
        return QString::fromUtf8(bytes.constData());
    }

    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CStudyDoc doc{app};
    QTemporaryDir temp;
    // Initialised from temp, so it has to be declared after it; the constructor then creates the
    // folder.
    QString folder = temp.filePath("project");
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    CCompObj* plate = AddComp(doc.Interior(), kKindSBL, "Plate", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
    bool changed = false;
};

} // namespace

TEST_F(Parametrization, TheGridHasOneLinePerRowAndAnEmptyValueColumnAfterTheLongestList)
{
    doc.AddRow(block, kParamPositionX, {0.01, 0.02});
    doc.AddRow(plate, kParamPower, {5});
    // A row with neither object nor type shows "(undefined)" in both columns and has no picture
    // beside the object.
    COptCaseInstance* blank = Study().InsertDefinition(-1);
    (void)blank;
    Run([&](PDlg& d) {
        CGridCtrl* grid = d.GetGrid();
        // Three fixed columns, for the number, the object and the property, are followed by at
        // least ten for values. The longest list here has two values and would need only three.
        EXPECT_EQ(grid->GetCols(), 3 + 10);
        EXPECT_EQ(grid->GetRows(), 4);
        EXPECT_EQ(Line(d, 0).mid(0, 5), (QStringList{"", "Fernix Object", "Property", "1", "2"}));
        EXPECT_EQ(Line(d, 1).mid(0, 6), (QStringList{"1", "Block      ", "X Position (mm)", "10", "20", ""}));
        EXPECT_EQ(Line(d, 2).mid(0, 4), (QStringList{"2", "Plate      ", "Power (kW)", "0.005"}));
        EXPECT_EQ(Line(d, 3).mid(0, 4), (QStringList{"3", "(undefined)      ", "(undefined)", ""}));
        EXPECT_FALSE(grid->GetCellPicture(1, 1).isNull());
        EXPECT_TRUE(grid->GetCellPicture(3, 1).isNull());
        // Twelve values make thirteen value columns.
        for (int k = 0; k < 11; ++k)
            Study().GetDefinition(1)->GetParameter()->AddValue(k);
        // The values were added behind the dialog's back, so the grid has to be told to rebuild
        // itself.
        d.RefreshGrid(true);
        EXPECT_EQ(grid->GetCols(), 3 + 13);
    });
}

TEST_F(Parametrization, ValueEditsAppendReplaceAndRemove)
{
    doc.AddRow(block, kParamPositionX, {0.01, 0.02, 0.03});
    Run([&](PDlg& d) {
        // Values start in column 3, so the three values fill columns 3 to 5 and column 6 is the
        // empty one that appends. 40 mm is stored as 0.04.
        TypeCell(d, 1, 6, "40"); // the first empty value column appends
        EXPECT_EQ(Values(0), (std::vector<double>{0.01, 0.02, 0.03, 0.04}));
        // Four values now fill columns 3 to 6 and column 7 appends. An edit in column 8 would
        // leave a gap in the list.
        d.GetGrid()->SetCurrentCell(1, 8); // beyond it no editor opens
        EXPECT_FALSE(d.BeginCellEdit(nullptr));
        TypeCell(d, 1, 4, ""); // a middle value emptied: the later ones move left
        EXPECT_EQ(Values(0), (std::vector<double>{0.01, 0.03, 0.04}));
        EXPECT_EQ(Line(d, 1).mid(3, 4), (QStringList{"10", "30", "40", ""}));
        for (const char* text : {"12abc", "1e400", "nan"}) { // not a finite number: nothing changes
            // "12abc" has text after the number, "1e400" is beyond the range of a double and "nan"
            // is no number at all; the list must stay as it was for each.
            TypeCell(d, 1, 3, QString::fromLatin1(text));
            EXPECT_EQ(Values(0), (std::vector<double>{0.01, 0.03, 0.04})) << text;
        }
        TypeCell(d, 1, 3, "15");
        EXPECT_EQ(Values(0)[0], 0.015);
    });
    // The session ended with OnCancel, yet it counts as a change and marks the document: edits go
    // into the study as they are made.
    EXPECT_TRUE(changed);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Parametrization, TheEditorsEndMovesTheCurrentCell)
{
    doc.AddRow(block, kParamPositionX, {0.01});
    doc.AddRow(plate, kParamPositionX, {0.02});
    Run([&](PDlg& d) {
        CGridCtrl* grid = d.GetGrid();
        // Return moves one line down in the same column and stays put on the last line, Up moves
        // one line up, and Tab one column to the right.
        TypeCell(d, 1, 3, "11", Qt::Key_Return);
        EXPECT_EQ(grid->GetRow(), 2);
        EXPECT_EQ(grid->GetCol(), 3);
        TypeCell(d, 2, 3, "12", Qt::Key_Return); // no line below
        EXPECT_EQ(grid->GetRow(), 2);
        TypeCell(d, 2, 3, "13", Qt::Key_Up);
        EXPECT_EQ(grid->GetRow(), 1);
        TypeCell(d, 1, 3, "14", Qt::Key_Tab);
        EXPECT_EQ(grid->GetCol(), 4);
    });
}

TEST_F(Parametrization, ChangingTheTypeKeepsTheNumbersShown)
{
    doc.AddRow(block, kParamPositionX, {0.01}); // 10 mm
    Run([&](PDlg& d) {
        d.GetGrid()->SetCurrentCell(1, 2);
        ASSERT_TRUE(d.BeginCellEdit(nullptr));
        auto* combo = dynamic_cast<CInPlaceComboBox*>(d.Table().GetEditor());
        ASSERT_NE(combo, nullptr);
        // Types that another row of the same object uses are left out.
        EXPECT_GE(combo->findData(int(kParamPower)), 0);
        // The entry is found by the type stored with it, since its place in the list depends on
        // the object and on its other rows.
        combo->setCurrentIndex(combo->findData(int(kParamPower)));
        combo->EndEdit(CInPlaceComboBox::kEnter);
        EXPECT_EQ(Line(d, 1).mid(2, 2), (QStringList{"Power (kW)", "10"}));
    });
    EXPECT_EQ(Study().GetDefinition(0)->GetParamType(), kParamPower);
    // 0.01 m was shown as 10. The number shown is kept and read in the new unit, so 10 kW is
    // stored as 10 x 1000 = 10000 W.
    EXPECT_EQ(Values(0), std::vector<double>{10000.0}); // 10 kW
}

TEST_F(Parametrization, TheTypeListLeavesOutWhatOtherRowsOfTheObjectUse)
{
    doc.AddRow(block, kParamPositionX, {0.01});
    doc.AddRow(block, kParamPower, {1});
    Run([&](PDlg& d) {
        d.GetGrid()->SetCurrentCell(1, 2);
        ASSERT_TRUE(d.BeginCellEdit(nullptr));
        auto* combo = dynamic_cast<CInPlaceComboBox*>(d.Table().GetEditor());
        ASSERT_NE(combo, nullptr);
        // findData gives -1 for a missing entry. The row's own type is still offered and is the
        // one selected, as the next check shows.
        EXPECT_LT(combo->findData(int(kParamPower)), 0);
        EXPECT_EQ(combo->currentData().toInt(), int(kParamPositionX));
        combo->EndEdit(CInPlaceComboBox::kEscape);
    });
}

TEST_F(Parametrization, APickedObjectMovesTheRowToATypeItOffersAndNoOtherRowUses)
{
    doc.AddRow(block, kParamPower, {1});
    doc.AddRow(plate, kParamPower, {2});
    Run([&](PDlg& d) {
        d.GetGrid()->SetCurrentCell(2, 1);
        ASSERT_TRUE(d.BeginCellEdit(nullptr));
        auto* button = dynamic_cast<CDialogCallButton*>(d.Table().GetEditor());
        ASSERT_NE(button, nullptr);
        // Queued once the cell's button is there but before it is clicked, because the click opens
        // the picker and returns only after its answer.
        QueuePick({block});
        QTest::mouseClick(button, Qt::LeftButton);
    });
    const COptCaseInstance* row = Study().GetDefinition(1);
    EXPECT_EQ(row->GetObject(), block);
    // Power is the first row's with the block: the first free type is X Position.
    EXPECT_EQ(row->GetParamType(), kParamPositionX);
}

TEST_F(Parametrization, AddObjectAppendsARowForEachPickedNode)
{
    Run([&](PDlg& d) {
        QueuePick({block, plate});
        Click(d, PDlg::kAddObject);
        EXPECT_EQ(d.GetGrid()->GetRow(), 2);
        EXPECT_EQ(d.GetGrid()->GetCol(), 2);
        EXPECT_TRUE(IsDlgItemEnabled(&d, PDlg::kCreateMap));
    });
    ASSERT_EQ(Study().GetDefinitionCount(), 2);
    EXPECT_EQ(Study().GetDefinition(0)->GetObject(), block);
    EXPECT_EQ(Study().GetDefinition(1)->GetObject(), plate);
    EXPECT_EQ(Study().GetDefinition(0)->GetParamType(), kParamPositionX);
}

TEST_F(Parametrization, CopyGivesTabsBetweenCellsAndCrLfAfterLines)
{
    doc.AddRow(block, kParamPositionX, {0.001, 0.002, 0.003});
    doc.AddRow(plate, kParamPositionX, {0.004, 0.005});
    Run([&](PDlg& d) {
        d.GetGrid()->SetCurrentCell(1, 3);
        d.GetGrid()->SetSelectionEnd(2, 4);
        Click(d, PDlg::kCopy);
        EXPECT_EQ(Clipboard(), QStringLiteral("1\t2\r\n4\t5\r\n"));
        // A block left of the values is limited to them.
        d.GetGrid()->SetCurrentCell(1, 1);
        d.GetGrid()->SetSelectionEnd(1, 3);
        Click(d, PDlg::kCopy);
        // Of columns 1 to 3 only column 3 holds values, so the number and the object's name are
        // left out.
        EXPECT_EQ(Clipboard(), QStringLiteral("1\r\n"));
    });
}

TEST_F(Parametrization, PasteFillsRowsFromTheCurrentCell)
{
    doc.AddRow(block, kParamPositionX, {0.009});
    doc.AddRow(plate, kParamPositionX, {});
    Run([&](PDlg& d) {
        const QByteArray text = "1\t2\r\n3\n";
        CopyTextToClipboard(text.constData(), int(text.size()));
        d.GetGrid()->SetCurrentCell(1, 3);
        Click(d, PDlg::kPaste);
        // A paste outside the values is refused.
        prompt.QueueAnswer(IDOK, LoadString(1541));
        // Column 2 is the property, left of the values, so the paste must bring up the message and
        // change nothing.
        d.GetGrid()->SetCurrentCell(1, 2);
        Click(d, PDlg::kPaste);
        // Text above 4096 bytes of UTF-8 is ignored (2049 two-byte characters).
        const QByteArray wide = QString(2049, QChar(0xE9)).toUtf8();
        CopyTextToClipboard(wide.constData(), int(wide.size()));
        d.GetGrid()->SetCurrentCell(2, 3);
        Click(d, PDlg::kPaste);
    });
    EXPECT_EQ(Values(0), (std::vector<double>{0.001, 0.002}));
    EXPECT_EQ(Values(1), std::vector<double>{0.003});
}

TEST_F(Parametrization, DeleteRemovesTheBlocksValues)
{
    doc.AddRow(block, kParamPositionX, {0.001, 0.002, 0.003});
    doc.AddRow(plate, kParamPositionX, {0.004, 0.005});
    Run([&](PDlg& d) {
        d.GetGrid()->SetCurrentCell(1, 4);
        // The block reaches past the end of both lists, to column 8; its empty cells are ignored.
        // Column 3 lies outside it, so each row keeps its first value.
        d.GetGrid()->SetSelectionEnd(2, 8);
        QTest::keyClick(d.GetGrid(), Qt::Key_Delete);
    });
    EXPECT_EQ(Values(0), std::vector<double>{0.001});
    EXPECT_EQ(Values(1), std::vector<double>{0.004});
}

TEST_F(Parametrization, UndoAndRedoWalkTheHistoryOfThisSession)
{
    doc.AddRow(block, kParamPositionX, {0.001});
    Run([&](PDlg& d) {
        EXPECT_FALSE(IsDlgItemEnabled(&d, PDlg::kUndo)); // nothing before the opening state
        TypeCell(d, 1, 4, "2");
        EXPECT_TRUE(IsDlgItemEnabled(&d, PDlg::kUndo));
        Click(d, PDlg::kUndo);
        EXPECT_EQ(Values(0), std::vector<double>{0.001});
        // Undo has to bring the grid up to date as well as the study, so the cell that showed 2 is
        // empty again.
        EXPECT_EQ(d.GetGrid()->GetTextMatrix(1, 4), QString());
        // This is the opening state again, and the history does not reach behind it.
        EXPECT_FALSE(IsDlgItemEnabled(&d, PDlg::kUndo));
        EXPECT_TRUE(IsDlgItemEnabled(&d, PDlg::kRedo));
        Click(d, PDlg::kRedo);
        EXPECT_EQ(Values(0), (std::vector<double>{0.001, 0.002}));
    });
}

TEST_F(Parametrization, ColumnWidthsAreKeptAndTheHistoryStartsAnew)
{
    doc.AddRow(block, kParamPositionX, {0.001});
    int width = 0;
    Run([&](PDlg& d) {
        d.GetGrid()->setColumnWidth(1, 233);
        // The width is read back from the grid, so the comparison in the second session does not
        // rely on 233 being taken as it is.
        width = d.GetGrid()->GetColWidth(1);
        TypeCell(d, 1, 4, "2");
    });
    // The edit made a history entry during the session, but the history is dropped when the
    // session ends.
    EXPECT_FALSE(Study().CanUndo());
    Run([&](PDlg& d) {
        // The second Run builds a new dialog, so the width must have been kept outside the first
        // one.
        EXPECT_EQ(d.GetGrid()->GetColWidth(1), width);
        EXPECT_FALSE(IsDlgItemEnabled(&d, PDlg::kUndo));
    });
}

TEST_F(Parametrization, TheCaseMapListsCasesWithTicksAndValues)
{
    doc.AddRow(block, kParamPositionX, {0.001, 0.002});
    doc.AddRow(plate, kParamPower, {5});
    Run([&](PDlg& d) {
        EXPECT_FALSE(IsDlgItemEnabled(&d, PDlg::kSaveFiles));
        Click(d, PDlg::kCreateMap);
        QTreeWidget* list = d.GetCaseList();
        // Each combination of values is a case: two positions times one power makes two.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->columnCount(), 3);
        EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Block\nX Position(mm)"));
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Room-2.hqd"));
        // Case names take the project's name and a number counted from one, and values are padded
        // to eight characters: 0.002 m reads 2 after seven spaces.
        EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("       2"));
        EXPECT_TRUE(IsDlgItemEnabled(&d, PDlg::kSaveFiles));
        // New cases start ticked, so toggling each once leaves none selected. Save Files then has
        // nothing to write and is disabled.
        d.ToggleCase(list->topLevelItem(0));
        d.ToggleCase(list->topLevelItem(1));
        EXPECT_EQ(Study().CountSelectedCases(), 0);
        EXPECT_FALSE(IsDlgItemEnabled(&d, PDlg::kSaveFiles));
        Click(d, PDlg::kClearMap);
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_FALSE(IsDlgItemEnabled(&d, PDlg::kClearMap));
    });
}

TEST_F(Parametrization, CaseNamesArePlainFileNamesOfTheirOwn)
{
    doc.AddRow(block, kParamPositionX, {0.001, 0.002});
    Run([&](PDlg& d) {
        Click(d, PDlg::kCreateMap);
        QTreeWidgetItem* item = d.GetCaseList()->topLevelItem(0);
        // What follows the last dot is replaced by the project's extension: "run.a.b" becomes
        // "run.a.hqd", and a name without a dot, like "run", just gets the extension.
        EXPECT_TRUE(d.RenameCase(item, "run.a.b"));
        EXPECT_EQ(Study().GetCase(0)->name, QStringLiteral("run.a.hqd"));
        EXPECT_TRUE(d.RenameCase(item, "run"));
        EXPECT_EQ(Study().GetCase(0)->name, QStringLiteral("run.hqd"));
        // Refused are names with a path in them, names with nothing before the extension, and
        // "Room-2.hqd", which the second case already has. The study and the list both keep the
        // old name.
        for (const char* name : {"../x.y", ".", ".hqd", "Room-2.hqd", "a\\b"}) {
            prompt.QueueAnswer(IDOK, LoadString(42300));
            EXPECT_FALSE(d.RenameCase(item, QString::fromLatin1(name))) << name;
            EXPECT_EQ(Study().GetCase(0)->name, QStringLiteral("run.hqd")) << name;
            EXPECT_EQ(item->text(0), QStringLiteral("run.hqd")) << name;
        }
    });
}

TEST_F(Parametrization, ManySelectedCasesAskBeforeTheirFilesAreWritten)
{
    // The two counts lie on either side of the limit: 100 cases are saved without a question, 101
    // bring one up.
    for (int selected : {100, 101}) {
        // Both rounds share one study, so the rows and cases of the first have to go, or they
        // would add to the count of the second.
        Study().RemoveAllDefinitions();
        Study().ClearCases();
        std::vector<double> values(size_t(selected), 0.0);
        COptCaseInstance* row = Study().InsertDefinition(-1);
        row->SetObject(block);
        row->SetParamType(kParamPositionX);
        for (int k = 0; k < selected; ++k)
            row->GetParameter()->AddValue(0.001 * (k + 1));
        if (selected > 100)
            prompt.QueueAnswer(IDNO, QStringLiteral("Case map contains 101 cases. Proceed?"));
        int asked = 0;
        app.promptSave = [&](const QString&, const QString&) {
            ++asked;
            // An empty path means that the user cancelled the save dialog, so no files are
            // written.
            return QString();
        };
        Run([&](PDlg& d) {
            Click(d, PDlg::kCreateMap);
            Click(d, PDlg::kSaveFiles);
        });
        // With 101 cases the question is answered with No and the save dialog never opens; with
        // 100 it opens once.
        EXPECT_EQ(asked, selected > 100 ? 0 : 1) << selected;
    }
}

TEST_F(Parametrization, CreateMapSaysWhyItMadeNoCases)
{
    // 400 x 400 values: more combinations than a batch list holds.
    COptCaseInstance* a = doc.AddRow(block, kParamPositionX, {});
    COptCaseInstance* b = doc.AddRow(plate, kParamPositionX, {});
    for (int k = 0; k < 400; ++k) {
        a->GetParameter()->AddValue(k);
        b->GetParameter()->AddValue(k);
    }
    Run([&](PDlg& d) {
        // Queued without a text, so any message is accepted here; its wording is looked at after
        // the session.
        prompt.QueueAnswer(IDOK);
        Click(d, PDlg::kCreateMap);
        // The 160000 combinations are refused as a whole: the list stays empty and is not cut off
        // at the limit.
        EXPECT_EQ(d.GetCaseList()->topLevelItemCount(), 0);
    });
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.contains(QStringLiteral("100"))) << prompt.Shown()[0].text.toStdString();
}

TEST_F(Parametrization, SaveFilesWritesTheCasesTheBatchFileAndThePage)
{
    doc.AddRow(block, kParamPositionX, {0.1, 0.2, 0.3});
    app.promptSave = [&](const QString&, const QString& initial) {
        // The suggested name is made from the project's own, "Room".
        EXPECT_EQ(initial, QStringLiteral("Room-batch.kbf"));
        return folder + QStringLiteral("/Room-batch.kbf");
    };
    Run([&](PDlg& d) {
        Click(d, PDlg::kCreateMap);
        Click(d, PDlg::kSaveFiles);
    });
    // The listing is sorted by name, so it does not depend on the file system. Room.hqd is absent
    // because the project itself was given a path but never saved.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Room-1.hqd", "Room-2.hqd", "Room-3.hqd", "Room-batch.kbf", "Room-map.htm"}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Parametrization, SaveFilesSaysWhatWasNotWrittenAndTheTicksShowIt)
{
    doc.AddRow(block, kParamPositionX, {0.1, 0.2});
    app.promptSave = [&](const QString&, const QString&) { return folder + QStringLiteral("/Room-batch.kbf"); };
    Run([&](PDlg& d) {
        Click(d, PDlg::kCreateMap);
        // The name is set straight in the study, past the checks that RenameCase makes, so that
        // the clash is first met when the files are written.
        Study().GetCase(1)->name = QStringLiteral("Room.hqd"); // the project's own file
        prompt.QueueAnswer(IDOK);
        Click(d, PDlg::kSaveFiles);
        ASSERT_EQ(prompt.Shown().size(), 1u);
        const QString text = prompt.Shown()[0].text;
        EXPECT_TRUE(text.startsWith(LoadString(1747))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Room.hqd"))) << text.toStdString();
        // The case that was not written loses its tick while the other keeps its own, so the list
        // shows what was saved.
        EXPECT_EQ(Study().GetCase(1)->state, int32_t(CParametrizationCenter::kCaseNotSelected));
        EXPECT_EQ(Study().CountSelectedCases(), 1);
    });
}

TEST_F(Parametrization, ASessionThatChangedTheStudyIsOneUndoStep)
{
    doc.AddRow(block, kParamPositionX, {0.001});
    // The added row must not count as a step, so the store is reset after it and the position read
    // next is the starting point.
    doc.ResetUndoStore();
    const int32_t steps = doc.GetUndoStore().GetPosition();
    runner.QueueDialog([](CDialogBase& base) {
        auto& d = static_cast<PDlg&>(base);
        d.GetGrid()->setColumnWidth(1, 222); // widths alone are no step
        d.OnCancel();
    });
    // RunParametrizationDlg is used here and not the fixture's Run, because the undo step concerns
    // the session as the document sees it and not the dialog alone.
    RunParametrizationDlg(doc);
    EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps);
    runner.QueueDialog([](CDialogBase& base) {
        auto& d = static_cast<PDlg&>(base);
        TypeCell(d, 1, 4, "2");
        d.OnCancel();
    });
    RunParametrizationDlg(doc);
    // The session ended with OnCancel and still makes a step, since what counts is that the study
    // was changed.
    EXPECT_EQ(doc.GetUndoStore().GetPosition(), steps + 1);
    EXPECT_EQ(Values(0), (std::vector<double>{0.001, 0.002}));
    // One undo takes back the whole session.
    doc.OnEditUndo();
    EXPECT_EQ(Values(0), std::vector<double>{0.001});
}
