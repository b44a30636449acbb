/*
 * Drives a table dialog with keys, clicks and the clipboard, then checks the points it leaves in a
 * curve. A test may first put points into the curve held by the shared editor; it then calls Run,
 * which queues a script and blocks in DoModal while that script works the open dialog. Edits reach
 * the curve in place, so Points shows them as soon as they are committed, while Rows shows the
 * grid, including a new row that is not yet a point. Grid row 0 is the header, so point i stands
 * in row i + 1. An expected message needs its answer queued before the click that raises it.
 */
#include "DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/LinearFuncDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/DependentPropObj.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The full message for a refused paste, line breaks included; the refused cases queue their answer
// with it.
const QString kPasteRefused = QStringLiteral(
    "Data cannot be pasted -- unallowed characters present.\nPasted data may only contain signed decimals and "
    "exponentials such as -1, 1.304, 3E-5.\n");

class LinearFuncDlg : public ::testing::Test
{
protected:
    // A fresh curve is attached before the test body runs, so a test can call InsertSorted before
    // Run. The destructor detaches whatever curve is attached by then.
    LinearFuncDlg() { editor.Attach(new CPieceLinearFunc); }
    ~LinearFuncDlg() override { editor.Attach(nullptr); }

    // Runs the dialog; the script drives it while it is open.
    int Run(const std::function<void(CLinearFuncDlg&)>& script, CDependentPropObjImpl* dependent = nullptr,
            const std::function<void(CLinearFuncDlg&)>& prepare = {})
    {
        // The dialog lives only as long as this call. A script must copy out what it wants to
        // check after Run returns.
        CLinearFuncDlg dlg(nullptr, editor, dependent);
        dlg.Setup(QStringLiteral("Transient Temperature"), QStringLiteral("Time"), CUnitsTable::qTime,
                  QStringLiteral("T"), CUnitsTable::qTemperature, false);
        // This comes after the default Setup and before the dialog opens, so prepare can call
        // Setup again with other quantities, or add columns and options.
        if (prepare)
            prepare(dlg);
        // The script has to be queued first because DoModal does not return until the dialog ends.
        // The cast relies on dlg being the dialog the runner passes in.
        runner.QueueDialog([&](CDialogBase& d) {
            auto& f = static_cast<CLinearFuncDlg&>(d);
            QApplication::setActiveWindow(&f);
            script(f);
            // A script that leaves the dialog open gets Cancel here, otherwise DoModal would not
            // return. This also covers a failed ASSERT in the script, which leaves the lambda
            // only. The visibility check avoids ending a dialog the script has already closed.
            if (f.isVisible())
                f.EndDialog(IDCANCEL);
        });
        return dlg.DoModal();
    }
    // Joins the first two columns of each row, header included, so a point (1, 10) reads "1|10"
    // and an empty new row reads "|". Further columns are left out.
    static std::vector<QString> Rows(CLinearFuncDlg& f)
    {
        std::vector<QString> rows;
        CGridCtrl& g = *f.GetGrid();
        for (int r = 0; r < g.GetRows(); ++r)
            rows.push_back(g.GetTextMatrix(r, 0) + "|" + g.GetTextMatrix(r, 1));
        return rows;
    }
    // Types into the current cell: the first character opens the editor, the rest edits, then the key.
    static void TypeCell(CLinearFuncDlg& f, const QString& text, Qt::Key end)
    {
        // For "300" the grid gets "3", which must open the editor, and the editor gets "00".
        // Typing starts in whatever cell is current, so callers either set the cell or rely on
        // where the previous key left it.
        f.GetGrid()->setFocus();
        QTest::keyClicks(f.GetGrid(), text.left(1));
        ASSERT_NE(f.GetCellEditor(), nullptr);
        QTest::keyClicks(f.GetCellEditor(), text.mid(1));
        QTest::keyClick(f.GetCellEditor(), end);
    }
    // Reads the curve and not the grid, so a pending row does not appear here.
    std::vector<TPoint2d> Points() const
    {
        std::vector<TPoint2d> p;
        const CPieceLinearFunc& curve = *editor.GetCurve();
        for (int i = 0; i < curve.GetCount(); ++i)
            p.push_back(curve.GetPoint(i));
        return p;
    }
    static void SetClipboard(const QByteArray& bytes) { QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes)); }

    // Members are built in this order and destroyed in reverse, so app is there before the runner,
    // the prompt and the editor, and outlives them.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CPieceLinearFunc::CEditorSortByArgument editor;
};

} // namespace

TEST_F(LinearFuncDlg, KeysTypeRowsInAddAndRemoveThem)
{
    Run([&](CLinearFuncDlg& f) {
        // An empty curve shows one empty new row.
        EXPECT_EQ(Rows(f), (std::vector<QString>{QString::fromUtf8("Time (sec)|T (°K)"), "|"}));
        EXPECT_TRUE(f.HasPendingRow());
        TypeCell(f, "10", Qt::Key_Tab); // the value is missing: the cell moves on
        EXPECT_EQ(f.GetGrid()->GetCol(), 1);
        EXPECT_TRUE(Points().empty());
        // Tab left the current cell in column 1, so this fills the value. With both cells filled,
        // Return turns the pending row into a point.
        TypeCell(f, "300", Qt::Key_Return);
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{10, 300}}));
        EXPECT_FALSE(f.HasPendingRow());
        // Enter on the grid adds a new row; typing fills it.
        QTest::keyClick(f.GetGrid(), Qt::Key_Return);
        // Header, the point (10, 300) and the new empty row.
        EXPECT_EQ(f.GetGrid()->GetRows(), 3);
        TypeCell(f, "5", Qt::Key_Tab);
        TypeCell(f, "290", Qt::Key_Return);
        // The row was typed below 10 but the curve is kept sorted by argument, so 5 becomes point
        // 0 and moves to grid row 1.
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{5, 290}, {10, 300}}));
        EXPECT_EQ(f.GetGrid()->GetRow(), 1); // the new point's row
        // F2 edits the current cell; Escape leaves it as it was.
        f.GetGrid()->SetCurrentCell(2, 1);
        QTest::keyClick(f.GetGrid(), Qt::Key_F2);
        ASSERT_NE(f.GetCellEditor(), nullptr);
        EXPECT_EQ(f.GetCellEditor()->text(), "300");
        QTest::keyClicks(f.GetCellEditor(), "xyz");
        QTest::keyClick(f.GetCellEditor(), Qt::Key_Escape);
        EXPECT_EQ(f.GetGrid()->GetTextMatrix(2, 1), "300");
        // A text that is no number (or not finite) gives the cell its text back.
        for (const char* bad : {"hot", "1e999"}) {
            // "1e999" is written like a number but overflows a double to infinity, so it is
            // refused just as "hot" is.
            f.GetGrid()->SetCurrentCell(2, 1);
            TypeCell(f, bad, Qt::Key_Return);
            EXPECT_EQ(f.GetGrid()->GetTextMatrix(2, 1), "300");
        }
        // No cell is set here: the refused text must have left the current cell at (2, 1).
        TypeCell(f, "310", Qt::Key_Return);
        EXPECT_EQ(Points()[1], (TPoint2d{10, 310}));
        // Delete removes the current point; the last one leaves one empty row.
        f.GetGrid()->SetCurrentCell(1, 0);
        QTest::keyClick(f.GetGrid(), Qt::Key_Delete);
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{10, 310}}));
        // Once (5, 290) is gone, (10, 310) moves up into row 1, which is still current, so a
        // second Delete removes it without moving the cell.
        QTest::keyClick(f.GetGrid(), Qt::Key_Delete);
        EXPECT_TRUE(Points().empty());
        EXPECT_EQ(Rows(f).size(), 2u);
        EXPECT_EQ(Rows(f)[1], "|");
        // Escape on the grid closes the dialog as Cancel.
        QTest::keyClick(f.GetGrid(), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
}

TEST_F(LinearFuncDlg, ANewRowWithAnExistingArgumentStaysPendingWithItsKeyEmptied)
{
    editor.InsertSorted({1, 10});
    Run([&](CLinearFuncDlg& f) {
        Click(f, CLinearFuncDlg::kAdd);
        // Writes the cells directly, past the cell editor, so nothing is checked or committed
        // until the next Add.
        f.GetGrid()->SetTextMatrix(2, 0, "1");
        f.GetGrid()->SetTextMatrix(2, 1, "20");
        Click(f, CLinearFuncDlg::kAdd); // CommitNewRow(-1): the key column loses its value
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{1, 10}}));
        EXPECT_TRUE(f.HasPendingRow());
        EXPECT_EQ(Rows(f)[2], "|20");
        EXPECT_EQ(f.GetGrid()->GetCol(), 0);
        // Typed into the argument cell: the edited column loses it.
        f.GetGrid()->SetCurrentCell(2, 0);
        TypeCell(f, "1", Qt::Key_Return);
        EXPECT_EQ(Rows(f)[2], "|20");
        // The value 20 was kept when the argument was emptied, so a free argument is enough to
        // complete the row and commit it.
        TypeCell(f, "2", Qt::Key_Return);
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{1, 10}, {2, 20}}));
    });
}

TEST_F(LinearFuncDlg, CopyWritesEveryRowWithTabsAndLineEnds)
{
    editor.InsertSorted({1, 10});
    editor.InsertSorted({2, 20});
    Run([&](CLinearFuncDlg& f) {
        Click(f, CLinearFuncDlg::kCopy);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), QByteArray("1\t10\r\n2\t20\r\n"));
        Click(f, CLinearFuncDlg::kAdd); // an empty new row
        Click(f, CLinearFuncDlg::kCopy);
        // The pending row is copied too, as a lone tab and line end.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), QByteArray("1\t10\r\n2\t20\r\n\t\r\n"));
        // Pasted back, the blank row holds no point (it used to stop the paste).
        Click(f, CLinearFuncDlg::kPaste);
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{1, 10}, {2, 20}}));
        EXPECT_TRUE(prompt.Shown().empty());
        // After "Remove All", Copy and Paste give the emptied table back.
        Click(f, CLinearFuncDlg::kRemoveAll);
        Click(f, CLinearFuncDlg::kCopy);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), QByteArray("\t\r\n"));
        Click(f, CLinearFuncDlg::kPaste);
        EXPECT_TRUE(Points().empty());
        EXPECT_TRUE(prompt.Shown().empty());
    });
}

TEST_F(LinearFuncDlg, PasteReplacesThePointsLineByLine)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        std::vector<TPoint2d> points;
        // When true, the paste must raise the refusal message and leave the curve empty: good
        // lines before the bad one are not kept, and neither are the old points.
        bool refused;
    };
    // In the repeated argument case the first line wins: 1 keeps the value 2, and the later 3 is
    // dropped without a message.
    const Case cases[] = {
        {"good lines", "0\t1\r\n5\t2\r\n", {{0, 1}, {5, 2}}, false},
        {"no line end, blanks", " 3 \t 4e1", {{3, 40}}, false},
        {"extra fields", "1\t2\t99\n", {{1, 2}}, false},
        {"repeated argument", "1\t2\n1\t3\n4\t5\n", {{1, 2}, {4, 5}}, false},
        {"bad field", "1\t2\nx\t3\n", {}, true},
        {"trailing garbage", "1\t2abc\n", {}, true},
        {"one field", "1\t2\n7\n", {}, true},
        {"not finite", "1\tinf\n", {}, true},
    };
    Run([&](CLinearFuncDlg& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Click(f, CLinearFuncDlg::kRemoveAll);
            // A marker point that no case contains. If a paste added to the old points instead of
            // replacing them, (100, 100) would show up in the comparison.
            editor.InsertSorted({100, 100});
            SetClipboard(c.text);
            if (c.refused)
                prompt.QueueAnswer(IDOK, kPasteRefused);
            Click(f, CLinearFuncDlg::kPaste);
            EXPECT_EQ(Points(), c.points);
            // Zero means the queued answer was used, so the refusal message really appeared.
            EXPECT_EQ(prompt.PendingAnswers(), 0);
            // An empty new row always stays at the end.
            EXPECT_EQ(f.GetGrid()->GetRows(), static_cast<int>(c.points.size()) + 2);
            EXPECT_TRUE(f.HasPendingRow());
        }
    });
}

TEST_F(LinearFuncDlg, ClipboardTextOf4096BytesOrMoreIsNotPasted)
{
    editor.InsertSorted({100, 100});
    Run([&](CLinearFuncDlg& f) {
        QByteArray text = "1\t2\r\n";
        // The line takes 5 bytes and 4090 spaces fill it up to 4095, the longest text still
        // pasted. One more space makes 4096. The long text goes first, while (100, 100) is still
        // there to prove that nothing was replaced.
        text += QByteArray(4095 - text.size(), ' ');
        ASSERT_EQ(text.size(), 4095);
        SetClipboard(text + ' ');
        Click(f, CLinearFuncDlg::kPaste);
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{100, 100}}));
        SetClipboard(text);
        Click(f, CLinearFuncDlg::kPaste);
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{1, 2}}));
    });
}

TEST_F(LinearFuncDlg, ATemperatureArgumentIsADifferenceAndBadProbesAreRefused)
{
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1); // degrees C
    CDependentPropObjImpl dependent(20.0);
    dependent.SetMode(1);
    // Stored in kelvin: with degrees C chosen, the field shows 300 - 273.15 = 26.85.
    dependent.SetExtraValue(300.0);
    const int result = Run(
        [&](CLinearFuncDlg& f) {
            EXPECT_TRUE(f.GetDlgItem(CLinearFuncDlg::kSourceGroup)->isVisible());
            EXPECT_TRUE(f.GetDlgItemAs<QAbstractButton>(CLinearFuncDlg::kConstantT2Radio)->isChecked());
            EXPECT_EQ(f.GetDlgItemText(CLinearFuncDlg::kConstantT2), "26.85");
            EXPECT_EQ(f.GetDlgItemText(CLinearFuncDlg::kConstantT2Radio), QString::fromUtf8("Constant &T2 (°C)"));
            TypeCell(f, "10", Qt::Key_Tab);
            TypeCell(f, "1", Qt::Key_Return);
            // Read as an absolute temperature, 10 °C would have been stored as 283.15.
            EXPECT_EQ(Points(), (std::vector<TPoint2d>{{10, 1}})); // 10 K, no offset
            // No probe of that name: 1027, the focus on T1, the value untouched.
            TypeText(f, CLinearFuncDlg::kT1Name, "/Probe 1");
            TypeText(f, CLinearFuncDlg::kConstantT2, "30");
            // A point added meanwhile keeps the typed source fields.
            EXPECT_EQ(f.AddPoint(20, 2), 1);
            EXPECT_EQ(f.GetDlgItemText(CLinearFuncDlg::kT1Name), "/Probe 1");
            EXPECT_EQ(f.GetDlgItemText(CLinearFuncDlg::kConstantT2), "30");
            prompt.QueueAnswer(IDOK, QStringLiteral("Invalid probe name specified."));
            Click(f, IDOK);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), f.GetDlgItem(CLinearFuncDlg::kT1Name));
            // The refused OK must not write anything back, although T2 already holds a readable
            // 30.
            EXPECT_EQ(dependent.GetExtraValue(), 300.0);
            EXPECT_EQ(dependent.GetMode(), 1);
            // A constant T2 that does not read stays open too, its field focused.
            TypeText(f, CLinearFuncDlg::kConstantT2, "warm");
            prompt.QueueAnswer(IDOK);
            Click(f, IDOK);
            EXPECT_TRUE(f.isVisible());
        },
        &dependent,
        [](CLinearFuncDlg& f) {
            f.Setup(QStringLiteral("Temperature Dependent Thermal Conductivity"), QStringLiteral("T"),
                    CUnitsTable::qTemperature, QStringLiteral("k"), CUnitsTable::qThermalConductivity, false);
        });
    // Both OK clicks were refused and the dialog stayed open, so the result comes from the Cancel
    // in Run.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(LinearFuncDlg, TheOwnerAlwaysReceivesTheUnadjustedCurve)
{
    editor.InsertSorted({1, 10});
    editor.InsertSorted({2, 20});
    bool adjusted = false;
    const int result = Run(
        [&](CLinearFuncDlg& f) {
            // The factor 2.0 from SetOptions turns the argument 1 into 2 in the grid only; the
            // value 10 is not scaled.
            EXPECT_EQ(Rows(f)[1], "2|10"); // shown with the arguments times 2
            EXPECT_TRUE(f.GetGraph()->IsReadOnly());
            EXPECT_FALSE(f.GetDlgItem(CLinearFuncDlg::kAdd)->isEnabled());
            EXPECT_FALSE(f.BeginCellEdit(nullptr));
            Click(f, CLinearFuncDlg::kAltitudeAdjust); // off: editable again
            EXPECT_EQ(Rows(f)[1], "1|10");
            EXPECT_FALSE(f.GetGraph()->IsReadOnly());
            // Switched back on so that OK is pressed while the grid shows scaled arguments. The
            // curve must still come out with 1 and 2, not 2 and 4.
            Click(f, CLinearFuncDlg::kAltitudeAdjust); // on again
            Click(f, IDOK);
            adjusted = f.IsAdjusted();
        },
        nullptr, [](CLinearFuncDlg& f) { f.SetOptions(true, 2.0, true); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(adjusted);
    EXPECT_EQ(Points(), (std::vector<TPoint2d>{{1, 10}, {2, 20}}));
}

TEST_F(LinearFuncDlg, CancelLeavesTheOwnersCurveUnchanged)
{
    // The owner hands in a working copy, as the constant-or-table field does.
    CPieceLinearFunc owners{{1, 10}, {2, 20}};
    // Cancel does not bring removed points back into the attached curve. The owner's points
    // survive because the dialog edits this clone.
    fx::RefPtr<CPieceLinearFunc> copy(owners.Clone());
    editor.Attach(copy.Get());
    EXPECT_EQ(Run([&](CLinearFuncDlg& f) {
                  Click(f, CLinearFuncDlg::kRemoveAll);
                  Click(f, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(owners.GetCount(), 2);
    EXPECT_EQ(owners.GetPoint(1).y, 20.0);
}

TEST_F(LinearFuncDlg, AMappedColumnWithoutAUsableFactorIsEmptyAndReadOnly)
{
    editor.InsertSorted({1, 10});
    // Zero and NaN give no way back from a typed cell to the point's value, so the column shows
    // nothing and refuses the editor. With 2.0 the value 10 shows as 20.
    for (const double factor : {2.0, 0.0, std::nan("")}) {
        SCOPED_TRACE(factor);
        Run([&](CLinearFuncDlg& f) {
                const bool usable = factor == 2.0;
                EXPECT_EQ(f.GetGrid()->GetTextMatrix(1, 2), usable ? "20" : "");
                f.GetGrid()->SetCurrentCell(1, 2);
                EXPECT_EQ(f.BeginCellEdit(nullptr), usable);
                if (usable) {
                    QTest::keyClicks(f.GetCellEditor(), "\b\b50");
                    // Replaces whatever the keys above left in the editor, so the committed text
                    // is exactly "50". The mapping is then inverted: 50 / 2 = 25 becomes the
                    // point's value.
                    f.GetCellEditor()->setText("50");
                    QTest::keyClick(f.GetCellEditor(), Qt::Key_Return);
                    EXPECT_EQ(Points(), (std::vector<TPoint2d>{{1, 25}}));
                    // The curve belongs to the fixture and outlasts each Run, so the starting
                    // point is put back for the next factor.
                    editor.ReplacePoint(0, {1, 10});
                }
            },
            nullptr,
            [factor](CLinearFuncDlg& f) {
                f.AddColumn(QStringLiteral("v"), CUnitsTable::qDimensionless,
                            std::make_shared<BuddyColumnMapping>(factor), 1);
            });
    }
}

TEST_F(LinearFuncDlg, TheGraphMovesPointsThroughTheTable)
{
    editor.InsertSorted({0, 0});
    editor.InsertSorted({10, 100});
    editor.InsertSorted({20, 50});
    Run([&](CLinearFuncDlg& f) {
        // Moved past its neighbour, the point is re-sorted and its row follows.
        EXPECT_EQ(f.MovePoint(0, 15, 5), 1);
        // Point 0 moved to argument 15 lands between 10 and 20, so its index becomes 1, which
        // MovePoint returns, and its grid row becomes 2.
        EXPECT_EQ(Points(), (std::vector<TPoint2d>{{10, 100}, {15, 5}, {20, 50}}));
        EXPECT_EQ(f.GetSelectedPoint(), 1);
        EXPECT_EQ(f.GetGrid()->GetTextMatrix(2, 0), "15");
        // A move onto an existing argument is refused.
        EXPECT_EQ(f.MovePoint(1, 20, 5), 1);
        EXPECT_EQ(Points()[1], (TPoint2d{15, 5}));
        // An argument already in the curve gives -1 and adds nothing, whereas a refused move
        // returns the point's old index.
        EXPECT_EQ(f.AddPoint(20, 1), -1);
        EXPECT_EQ(f.AddPoint(30, 1), 3);
        // The header and four points: adding through AddPoint leaves no pending row behind.
        EXPECT_EQ(f.GetGrid()->GetRows(), 5);
    });
}
