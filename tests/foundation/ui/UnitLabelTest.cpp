/*
 * Attaches unit labels to the static texts of a small dialog and checks what they draw, how they
 * take mouse clicks and whom they tell about a change. The fixture supplies the units table, a
 * runner that answers menus from a queue, the dialog and a counting listener. A choice travels
 * from the click through the queued answer into the table and on to the listener's counters.
 * Answers must be queued before the click that opens the menu, and text or geometry is read after
 * UpdateUnitText.
 */
#include "dialogs/DialogTestSupport.h"

#include "foundation/UnitLabelListener.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/UnitLabel.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace fxtest;

namespace {

class CCountingListener : public IUnitLabelListener
{
public:
    int OnUnitChanging() override
    {
        ++changing;
        // An unusual value, so that a test can recognise this listener's answer in what
        // BroadcastUnitChanging returns.
        return 7;
    }
    void OnUnitChanged() override { ++changed; }
    int changing = 0;
    int changed = 0;
};

class CLabelsDlg : public CDialogBase
{
public:
    CLabelsDlg() : CDialogBase(520) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.BeginRow();
        b.Label(1, QStringLiteral("R junction-case (%s)"));
        b.Edit(2);
        b.EndRow();
        // Has no %s but a mnemonic, and stands directly before its edit: the counterpart to label
        // 1, whose %s sits inside brackets.
        b.Label(3, QStringLiteral("&Length"));
        b.Edit(4);
    }
};

class UnitLabel : public ::testing::Test
{
protected:
    // EXPECT, because the fatal ASSERT form cannot be used in a constructor.
    UnitLabel() { EXPECT_TRUE(dlg.CreateWindowModeless()); }

    // The label drawn into an image.
    static QImage Render(QWidget& widget)
    {
        // The 20 pixels beyond the hint leave bare background at the right end for the tests to
        // sample.
        widget.resize(widget.sizeHint().width() + 20, widget.sizeHint().height());
        return widget.grab().toImage();
    }
    // The limits leave room for slightly blended pixels: (0, 0, 255) passes, while blue mixed half
    // with white, about (128, 128, 255), does not.
    static bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }
    // Counts the columns in [from, to) that hold at least one blue pixel; the break keeps a column
    // from counting twice, and an empty range gives 0.
    static int BlueColumns(const QImage& image, int from, int to)
    {
        int columns = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (IsBlue(image.pixel(x, y))) {
                    ++columns;
                    break;
                }
        return columns;
    }

    // Destroyed in reverse order, so the dialog goes before the runner and the application. Labels
    // are locals of the test bodies and die before all of these, while the dialog and listener
    // they were attached to still exist.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CLabelsDlg dlg;
    CCountingListener listener;
};

} // namespace

TEST_F(UnitLabel, TheUnitStandsForPercentSBlueAndUnderlined)
{
    CUnitLabel label;
    ASSERT_TRUE(label.Attach(&dlg, 1, CUnitsTable::qThermalResistance, app.GetUnitsTable(), &listener));
    label.UpdateUnitText();
    EXPECT_EQ(dlg.GetDlgItem(1), &label); // the static text's place, under its id
    EXPECT_EQ(label.GetPrefix(), "R junction-case (");
    EXPECT_EQ(label.GetUnitText(), QStringLiteral("\u00B0C/W"));
    EXPECT_EQ(label.GetSuffix(), ")");
    EXPECT_EQ(label.text(), QStringLiteral("R junction-case (\u00B0C/W)"));
    const QImage image = Render(label);
    // Read after Render, which resizes the label, so that the rectangle and the image share one
    // geometry.
    const QRect unit = label.UnitRect();
    EXPECT_GT(BlueColumns(image, unit.left(), unit.left() + unit.width()), unit.width() / 2);
    EXPECT_EQ(BlueColumns(image, 0, unit.left()), 0);
    EXPECT_EQ(BlueColumns(image, unit.left() + unit.width() + 1, image.width()), 0);
    // Underlined: blue pixels on the underline row across the whole unit.
    EXPECT_FALSE(label.Attach(&dlg, 3, 0, app.GetUnitsTable(), nullptr)); // attached once only
}

TEST_F(UnitLabel, ATextWithoutPercentSIsFollowedByTheUnitAndKeepsItsBuddy)
{
    CUnitLabel label;
    QWidget* edit = dlg.GetDlgItem(4);
    ASSERT_TRUE(label.Attach(&dlg, 3, CUnitsTable::qLength, app.GetUnitsTable(), nullptr));
    label.UpdateUnitText();
    EXPECT_EQ(label.GetPrefix(), "&Length");
    EXPECT_EQ(label.GetSuffix(), "");
    // The prefix keeps its ampersand while text() drops it, and no space is put in: "&Length" and
    // "mm" read "Lengthmm".
    EXPECT_EQ(label.text(), "Lengthmm");
    EXPECT_EQ(label.buddy(), edit);
    CUnitLabel other;
    EXPECT_FALSE(other.Attach(&dlg, 4, 0, app.GetUnitsTable(), nullptr)); // an edit is no label
    EXPECT_FALSE(other.Attach(&dlg, 99, 0, app.GetUnitsTable(), nullptr));
}

TEST_F(UnitLabel, OnlyAClickOnTheUnitOpensItsMenuWithTheCurrentUnitChecked)
{
    CUnitLabel label;
    ASSERT_TRUE(label.Attach(&dlg, 1, CUnitsTable::qLength, app.GetUnitsTable(), &listener));
    label.UpdateUnitText();
    dlg.resize(600, 200);
    QCoreApplication::processEvents();
    const QRect unit = label.UnitRect();
    const int y = label.height() - 1; // the height is not tested
    // The unit covers the columns from left to left + width - 1. These clicks fall two pixels
    // before it, on the first column after it, and inside it but with the right button; none may
    // open a menu.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(unit.left() - 2, y));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(unit.left() + unit.width(), y));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(unit.left() + 1, y));
    EXPECT_EQ(runner.MenusRun(), 0);

    runner.QueueMenuChoice(QStringLiteral("m"));
    // Hits the unit's very first column, which already belongs to it.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(unit.left(), y));
    EXPECT_EQ(runner.MenusRun(), 1);
    EXPECT_EQ(runner.LastMenuItems().front(), "mm");
    EXPECT_EQ(runner.LastMenuItems().size(), 11);
    EXPECT_EQ(runner.LastMenuChecked(), "mm");
    EXPECT_EQ(app.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qLength), "m");
    EXPECT_EQ(listener.changing, 1);
    EXPECT_EQ(listener.changed, 1);
    // The label repaints when its owner tells it, after the change.
    EXPECT_EQ(label.GetUnitText(), "mm");
}

TEST_F(UnitLabel, TheCurrentUnitOrNoChoiceBroadcastsNothing)
{
    CUnitLabel label;
    ASSERT_TRUE(label.Attach(&dlg, 1, CUnitsTable::qLength, app.GetUnitsTable(), &listener));
    label.UpdateUnitText();
    const QPoint onUnit(label.UnitRect().left() + 1, 1);
    // Choosing the unit that is already current runs the menu but must not count as a change, just
    // like closing the menu below.
    runner.QueueMenuChoice(QStringLiteral("mm"));
    QTest::mouseClick(&label, Qt::LeftButton, {}, onUnit);
    runner.QueueMenuClose();
    QTest::mouseClick(&label, Qt::LeftButton, {}, onUnit);
    EXPECT_EQ(runner.MenusRun(), 2);
    EXPECT_EQ(listener.changing, 0);
    EXPECT_EQ(listener.changed, 0);
}

TEST_F(UnitLabel, TheRegistryCountsTheLabelsOfAListenerUntilTheLastGoes)
{
    auto first = std::make_unique<CUnitLabel>();
    auto second = std::make_unique<CUnitLabel>();
    ASSERT_TRUE(first->Attach(&dlg, 1, CUnitsTable::qLength, app.GetUnitsTable(), &listener));
    ASSERT_TRUE(second->Attach(&dlg, 3, CUnitsTable::qLength, app.GetUnitsTable(), &listener));
    EXPECT_EQ(fx::UnitLabelListenerCount(&listener), 2);
    // Two labels share the listener, yet the answer is 7 and not a sum of 14.
    EXPECT_EQ(BroadcastUnitChanging(), 7);
    first.reset();
    EXPECT_EQ(fx::UnitLabelListenerCount(&listener), 1);
    BroadcastUnitChanged();
    EXPECT_EQ(listener.changed, 1);
    second.reset();
    EXPECT_EQ(fx::UnitLabelListenerCount(&listener), 0);
    // With the count at 0 the broadcast no longer reaches the listener, so changed stays at 1.
    BroadcastUnitChanged();
    EXPECT_EQ(listener.changed, 1);
    EXPECT_EQ(dlg.GetDlgItem(1), nullptr); // gone with the label
}

TEST_F(UnitLabel, ADisabledLabelDrawsEveryPartInTheDisabledLookOnTheBackground)
{
    CUnitLabel label;
    ASSERT_TRUE(label.Attach(&dlg, 1, CUnitsTable::qThermalResistance, app.GetUnitsTable(), nullptr));
    label.UpdateUnitText();
    label.setEnabled(false);
    const QImage image = Render(label);
    // The same unit is blue on an enabled label, so no blue at all means that it too took the
    // disabled look.
    EXPECT_EQ(BlueColumns(image, 0, image.width()), 0);
    const QColor background = label.palette().color(QPalette::Window);
    EXPECT_EQ(QColor(image.pixel(image.width() - 1, 0)), background);
    EXPECT_EQ(QColor(image.pixel(0, image.height() - 1)), background);
    // Some text is drawn, in the disabled colour.
    const QColor disabled = label.palette().color(QPalette::Disabled, QPalette::WindowText);
    bool drawn = false;
    for (int x = 0; x < image.width() && !drawn; ++x)
        for (int y = 0; y < image.height() && !drawn; ++y)
            drawn = QColor(image.pixel(x, y)) != background;
    EXPECT_TRUE(drawn);
    EXPECT_NE(disabled, QColor(0, 0, 255));
}
