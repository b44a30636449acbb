// The status line: the text panes' widths, the model check's texts and icons, and the double
// click that runs the check.
#include "app/StatusLine.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

TEST(StatusLine, TextPanesShareTheFramesWidthLessTheReservedPart)
{
    QWidget frame;
    CStatusLine line(&frame);
    // The model check's pane holds its icon and the longest count a model shows.
    const int check = line.GetPane(3)->maximumWidth();
    EXPECT_GE(check, 80);
    EXPECT_GE(check, 16 + QFontMetrics(line.GetPane(3)->font()).horizontalAdvance(QStringLiteral("99999 conflicts")));
    // Panes 0 and 1 get 3/10 of the frame's width less the permanent panes' part (240 with a
    // model-check pane of 80), pane 2 the rest.
    struct Case
    {
        int frameWidth;
        int pane0, pane1, pane2;
    };
    const int extra = check - 80;
    for (const Case& c : {Case{840, 180, 180, 240}, Case{600, 108, 108, 144}, Case{1241, 300, 300, 401}}) {
        frame.resize(c.frameWidth + extra, 300);
        line.UpdatePaneWidths();
        EXPECT_EQ(line.GetPane(0)->maximumWidth(), c.pane0) << c.frameWidth;
        EXPECT_EQ(line.GetPane(1)->maximumWidth(), c.pane1) << c.frameWidth;
        EXPECT_EQ(line.GetPane(2)->maximumWidth(), c.pane2) << c.frameWidth;
    }
    EXPECT_EQ(CStatusLine::GetPaneId(3), 32870u);
    // The lock-key panes exist and stay blank.
    for (int pane = 4; pane < CStatusLine::kPaneCount; ++pane) {
        EXPECT_TRUE(line.GetPane(pane)->text().isEmpty());
    }
    line.ShowPaneText(1, QStringLiteral("x = 1"));
    EXPECT_EQ(line.GetPane(1)->text(), QStringLiteral("x = 1"));
    line.ClearTextPanes();
    EXPECT_TRUE(line.GetPane(1)->text().isEmpty());
}

TEST(StatusLine, ModelCheckResultShowsConflictsBeforeWarnings)
{
    struct Case
    {
        int conflicts, warnings;
        const char* text;
        CStatusLine::EIcon icon;
    };
    const Case cases[] = {
        {1, 3, "1 conflict", CStatusLine::kConflictIcon},
        {2, 0, "2 conflicts", CStatusLine::kConflictIcon},
        {0, 2, "warnings", CStatusLine::kWarningIcon},
        {0, 1, "warning", CStatusLine::kWarningIcon},
        {0, 0, "", CStatusLine::kNoIcon},
    };
    QWidget frame;
    CStatusLine line(&frame);
    for (const Case& c : cases) {
        line.SetModelCheckResult(c.conflicts, c.warnings);
        EXPECT_EQ(line.GetModelCheckText(), QString::fromLatin1(c.text)) << c.conflicts << " " << c.warnings;
        EXPECT_EQ(ModelCheckResultText(c.conflicts, c.warnings), QString::fromLatin1(c.text));
        EXPECT_EQ(line.GetModelCheckIcon(), c.icon) << c.conflicts << " " << c.warnings;
        EXPECT_EQ(line.GetConflicts(), c.conflicts);
        EXPECT_EQ(line.GetWarnings(), c.warnings);
    }
}

TEST(StatusLine, ADoubleClickOnTheCheckPaneRunsTheCheckEvenWhenEmpty)
{
    QWidget frame;
    CStatusLine line(&frame);
    std::vector<uint32_t> sent;
    line.SetCommandHandler([&](uint32_t id) { sent.push_back(id); });
    frame.show();
    QTest::mouseDClick(line.GetPane(3), Qt::LeftButton);
    QTest::mouseDClick(line.GetPane(0), Qt::LeftButton); // a text pane has no command
    EXPECT_EQ(sent, std::vector<uint32_t>{32870});
}
