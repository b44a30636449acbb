/*
 * Checks what an idle pass does for the active document: it posts a save command once autosave is
 * due and brings the inherited flags up to date. The fixture leaves a modified document with
 * autosave on and notes the tick count. The tests then move the application's clock by hand, call
 * OnIdle and count the commands in the posted list, which only grows.
 */
#include "DocTestSupport.h"

#include "document/DocHints.h"
#include "model/tree/GroupObj.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class DocIdle : public ::testing::Test
{
protected:
    DocIdle()
    {
        app.SetAutosave(true);
        // The period is in seconds and the clock in milliseconds, so 10 means 10000 ticks.
        app.SetAutosavePeriod(10);
        doc.InitNewDocument();
        doc.SetModifiedFlag(true);
        start = app.ticks;
    }

    CDocTestApp app;
    CActiveFernixDoc doc;
    uint32_t start = 0;
};

} // namespace

TEST_F(DocIdle, AutosaveWaitsForItsPeriodThenMeasuresFromTheRequest)
{
    app.ticks = start + 10000;
    app.OnIdle();
    EXPECT_TRUE(app.posted.empty()); // strictly more than the period
    app.ticks = start + 10001;
    app.OnIdle();
    EXPECT_EQ(app.posted, (std::vector<uint32_t>{ID_FILE_SAVE}));
    // Only 4999 ticks have passed since the request at 10001; the next one is due after 20001.
    app.ticks = start + 15000;
    app.OnIdle();
    EXPECT_EQ(app.posted.size(), 1u);
    app.ticks = start + 20002;
    app.OnIdle();
    EXPECT_EQ(app.posted.size(), 2u);
}

TEST_F(DocIdle, AutosaveWaitsWhileTheDocumentCannotBeSaved)
{
    const struct
    {
        const char* name;
        // Puts the obstacle in place when passed true and takes it away when passed false.
        void (*set)(CDocTestApp&, CFernixDoc&, bool);
    } blockers[] = {
        {"autosave off", [](CDocTestApp& a, CFernixDoc&, bool on) { a.SetAutosave(!on); }},
        {"not modified", [](CDocTestApp&, CFernixDoc& d, bool on) { d.SetModifiedFlag(!on); }},
        {"editor lock", [](CDocTestApp&, CFernixDoc& d, bool on) { d.SetEditorLock(on); }},
        {"manipulator running", [](CDocTestApp&, CFernixDoc& d, bool on) { d.SetManipulating(on); }},
        {"edit in progress", [](CDocTestApp&, CFernixDoc& d, bool on) { d.SetEditInProgress(on); }},
        {"main window disabled", [](CDocTestApp& a, CFernixDoc&, bool on) { a.mainWindowEnabled = !on; }},
    };
    app.ticks = start + 60000;
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.name);
        b.set(app, doc, true);
        app.OnIdle();
        EXPECT_TRUE(app.posted.empty());
        b.set(app, doc, false);
    }
    // Nothing was requested, so the period still counts from the start.
    app.OnIdle();
    // All the switching happened at start + 60000. If taking an obstacle away restarted the
    // period, this pass would post nothing.
    EXPECT_EQ(app.posted.size(), 1u);
}

TEST_F(DocIdle, ZeroPeriodSavesAtTheNextTickAndTheClockMayWrap)
{
    app.SetAutosavePeriod(0);
    app.ticks = start + 1;
    app.OnIdle();
    EXPECT_EQ(app.posted.size(), 1u);
    // The tick count wraps around 2^32 without stopping autosave.
    app.SetAutosavePeriod(10);
    // In 32-bit unsigned arithmetic, adding 0xFFFFFFFF takes one away, so the clock reads start +
    // 10001 against a last request at start + 1.
    app.ticks = start + 1 + 10001 + 0xFFFFFFFFu;
    app.OnIdle();
    EXPECT_EQ(app.posted.size(), 1u); // the difference is 10000
    app.ticks += 1;
    app.OnIdle();
    EXPECT_EQ(app.posted.size(), 2u);
}

TEST_F(DocIdle, IdleRefreshesTheInheritedFlags)
{
    doc.GetPackageRoot()->SetFlags(doc.GetPackageRoot()->GetFlags() | kNodeHidden);
    app.OnIdle();
    EXPECT_TRUE(doc.GetInheritedFlags() & kNodeHidden);
}
