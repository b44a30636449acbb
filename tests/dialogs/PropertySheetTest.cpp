/*
 * Drives property sheets that carry extra buttons, once modally and once modeless, and checks how
 * a sortable table header sorts, measures and paints. The modal test hands its checks to the
 * scripted runner before DoModal, because they have to run while the sheet is open. The modeless
 * test needs no runner and compares the sheet's height with that of a plain sheet holding the same
 * pages.
 */
#include "DialogTestSupport.h"

#include "dialogs/PropertySheet.h"
#include "dialogs/SortedHeaderCtrl.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr int kIds[] = {32001, 32002, 32003};
constexpr const char* kCaptions[] = {"Close", "Generate", "Reset"};

class CButtonsSheet : public CPropertySheetWithControls
{
public:
    CButtonsSheet() : CPropertySheetWithControls(QStringLiteral("Grid Settings"))
    {
        AddPage(new QLabel(QStringLiteral("one")), QStringLiteral("Global"));
        AddPage(new QLabel(QStringLiteral("two")), QStringLiteral("Zones"));
        AddButtons(3, kIds, kCaptions);
        MapCommand(kIds[1], [this] { ++generated; });
    }
    int generated = 0;
};

} // namespace

TEST(PropertySheet, AModalSheetShowsItsOwnButtonsInsteadOfTheStandardOnes)
{
    // Declared first so that it is built before the sheet and destroyed after it; Qt widgets need
    // a living application object.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CButtonsSheet sheet;
    runner.QueueDialog([](CDialogBase& d) {
        auto& s = static_cast<CButtonsSheet&>(d);
        // isVisibleTo tells whether a button would show if the sheet did, so the result does not
        // depend on the sheet being on screen.
        for (const int id : {IDC_OK, IDC_CANCEL, CPropertySheet::kApply, IDC_HELP}) {
            EXPECT_FALSE(s.GetDlgItem(id)->isVisibleTo(&s)) << id;
        }
        ASSERT_EQ(s.GetButtonCount(), 3);
        // From the right: 75 pixels ending 14 from the edge, then 83 further left each.
        for (int i = 0; i < 3; ++i) {
            // QRect::right() is left plus width minus 1, hence the + 1. For i = 1 the button must
            // end 14 + 83 = 97 pixels from the sheet's right edge.
            const QRect r = s.GetExtraButton(i)->geometry();
            EXPECT_EQ(r.right() + 1, s.width() - 14 - 83 * i) << i;
            EXPECT_EQ(r.width(), 75);
            EXPECT_EQ(r.height(), 23);
            EXPECT_EQ(r.bottom() + 1, s.height() - 14);
            EXPECT_EQ(s.GetExtraButton(i)->text(), kCaptions[i]);
        }
        QTest::mouseClick(s.GetExtraButton(1), Qt::LeftButton);
        EXPECT_EQ(s.generated, 1);
        EXPECT_EQ(s.GetTabWidget()->count(), 2);
        // The code given here is what DoModal returns below.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST(PropertySheet, AModelessSheetGrowsByTheButtonStrip)
{
    CDialogTestApp app;
    CPropertySheet plain(QStringLiteral("Plain"));
    plain.AddPage(new QLabel(QStringLiteral("one")), QStringLiteral("Global"));
    plain.AddPage(new QLabel(QStringLiteral("two")), QStringLiteral("Zones"));
    ASSERT_TRUE(plain.CreateWindowModeless());
    const int plainHeight = plain.height();
    EXPECT_TRUE(plain.GetDlgItem(IDC_OK)->isVisible());

    CButtonsSheet sheet;
    // Width 62 and gap 4 put each further button 66 pixels to the left, and the strip adds 14 + 4
    // + 23 - 6 = 35 pixels to the height.
    sheet.SetButtonMetrics(62, 23, 4);
    ASSERT_TRUE(sheet.CreateWindowModeless());
    EXPECT_TRUE(sheet.GetDlgItem(IDC_OK)->isVisible());
    // Exactly the strip below the pages, from the sheet's own laid-out height.
    EXPECT_EQ(sheet.height(), plainHeight + 14 + 4 + 23 - 6);
    EXPECT_EQ(sheet.GetExtraButton(1)->geometry().right() + 1, sheet.width() - 14 - 66);
    // The buttons keep to the corner when the sheet is resized.
    sheet.resize(sheet.width() + 50, sheet.height() + 20);
    EXPECT_EQ(sheet.GetExtraButton(0)->geometry().right() + 1, sheet.width() - 14);
}

TEST(SortedHeader, SortColumnAndTitleWidths)
{
    CDialogTestApp app;
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Power\n(W)"), QStringLiteral("Kind")});
    CSortedHeaderCtrl header(true, 30);
    header.setModel(&model);
    // The return value is the column sorted before: -1 while there was none, then 1.
    EXPECT_EQ(header.SetSortColumn(1, false), -1);
    EXPECT_EQ(header.SetSortColumn(2, true), 1);
    EXPECT_EQ(header.GetSortColumn(), 2);
    EXPECT_TRUE(header.IsSortAscending());
    EXPECT_TRUE(header.IsOwnerDrawn(1));
    EXPECT_FALSE(header.IsOwnerDrawn(0));
    header.SetOwnerDrawAll();
    EXPECT_TRUE(header.IsOwnerDrawn(0));
    const QFontMetrics metrics(header.font());
    // A title with line breaks is as wide as its widest line, plus 20 pixels.
    EXPECT_EQ(header.MeasureText(QStringLiteral("Power\nDissipated")),
              std::max(metrics.horizontalAdvance("Power"), metrics.horizontalAdvance("Dissipated")) + 20);
    EXPECT_EQ(header.sizeHint().height(), 34);
    CSortedHeaderCtrl single(false, -1);
    // Built with false, the header measures the text as one line, break included.
    EXPECT_EQ(single.MeasureText(QStringLiteral("A\nB")), metrics.horizontalAdvance("A\nB") + 20);
    // The sort column's arrow is drawn in the lit and shadow colours.
    header.resize(300, 34);
    header.show();
    const QImage image = header.grab().toImage();
    // The scan covers the last six space widths of the sort column, and one pixel in either arrow
    // colour is enough.
    const int s = 2 * metrics.horizontalAdvance(' ');
    const int right = header.sectionViewportPosition(2) + header.sectionSize(2);
    bool lit = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = right - 3 * s; x < right; ++x)
            lit = lit || image.pixelColor(x, y) == header.palette().color(QPalette::Light) ||
                  image.pixelColor(x, y) == header.palette().color(QPalette::Dark);
    EXPECT_TRUE(lit);
}
