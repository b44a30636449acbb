/*
 * Exercises the adaptor that ties a tab selector to a stack of pages, using a small modeless
 * dialog with four one-field pages. A switch, by call or by tab click, posts kMsgPageChanged, so
 * the tests run the event loop before they read pageMessages. UpdateData on the dialog hands the
 * exchange to the adaptor, which covers all pages or just the current one. The last test scripts
 * page visits that pass, speak, refuse or throw.
 */
#include "DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/DlgPanelBase.h"
#include "dialogs/MultiPageAdaptor.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace fxtest;

namespace {

constexpr int kTabs = 400;
constexpr int kPagesPlaceholder = 401;

// A page with a single number field. The counter rises on loading and saving alike, which tells a
// test which pages an exchange has reached.
class CPage : public CDlgPanelBase
{
public:
    void BuildTemplate(CDlgBuilder& b) override { b.Edit(20); }
    void DoDataExchange(CDataExchange& dx) override
    {
        // Counted before the field is read, so an exchange that refuses its input counts too.
        ++exchanges;
        DDX_Number(dx, 20, value);
    }
    double value = 1;
    int exchanges = 0;
};

class CPagedDlg : public CDialogBase
{
public:
    CPagedDlg() : CDialogBase(610) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        // The selector exists only once the template is built and the pointer is null before that,
        // so the window must be created before the adaptor is attached.
        selector = b.Add(kTabs, new CTabPageSelector);
        b.Placeholder(kPagesPlaceholder);
    }
    void DoDataExchange(CDataExchange& dx) override { adaptor.UpdatePagesData(dx, allPages); }
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t) override
    {
        // Here wParam carries the index of the new page.
        if (message == kMsgPageChanged)
            pageMessages.push_back(static_cast<int>(wParam));
        return true;
    }

    CTabPageSelector* selector = nullptr;
    CMultiPageAdaptor adaptor;
    // True runs an exchange over all pages, false over the current page alone.
    bool allPages = true;
    std::vector<int> pageMessages;
};

class MultiPageAdaptor : public ::testing::Test
{
protected:
    // The order matters: creating the window makes the selector and the placeholder, Attach ties
    // them to the adaptor, and each panel is created before it is added as a page.
    MultiPageAdaptor()
    {
        EXPECT_TRUE(dlg.CreateWindowModeless());
        dlg.adaptor.Attach(dlg.selector, &dlg, kPagesPlaceholder, true);
        for (int i = 0; i < 4; ++i) {
            pages.push_back(std::make_unique<CPage>());
            EXPECT_TRUE(pages.back()->CreatePanel(0, &dlg));
            dlg.adaptor.AddPage(QStringLiteral("Page %1").arg(i), pages.back().get());
        }
    }
    // Asks whether the page would be visible if the dialog were, so the answer does not depend on
    // the dialog being on screen.
    bool Shown(int i) const { return pages[static_cast<size_t>(i)]->isVisibleTo(&dlg); }

    CDialogTestApp app;
    CPagedDlg dlg;
    // Declared after dlg and so destroyed before it. The pages are also Qt children inside the
    // dialog; deleting them first detaches them, where the reverse order would delete them twice.
    std::vector<std::unique_ptr<CPage>> pages;
};

} // namespace

TEST_F(MultiPageAdaptor, TheFirstPageAddedIsShownAndSelectedTheOthersStayHidden)
{
    EXPECT_EQ(dlg.selector->count(), 4);
    EXPECT_EQ(dlg.selector->tabText(2), "Page 2");
    EXPECT_EQ(dlg.selector->currentIndex(), 0);
    EXPECT_EQ(dlg.adaptor.GetCurrentPage(), 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(pages[1]->parentWidget(), dlg.GetDlgItem(kPagesPlaceholder));
    // Delivers anything already posted, so the empty list proves that adding the first page
    // announces no change.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.pageMessages.empty());
}

TEST_F(MultiPageAdaptor, PageChangesPostTheirMessageExceptForThePageAlreadyCurrent)
{
    // Page 0 is already current, so this call must add nothing to the list checked below.
    dlg.adaptor.SelectPage(0);
    dlg.adaptor.SelectPage(2);
    EXPECT_TRUE(dlg.pageMessages.empty()); // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.pageMessages, std::vector<int>{2});
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(dlg.selector->currentIndex(), 2);
    // The user's click on a tab goes through the selector to the adaptor.
    QTest::mouseClick(dlg.selector, Qt::LeftButton, {}, dlg.selector->tabRect(3).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.pageMessages, (std::vector<int>{2, 3}));
    EXPECT_TRUE(Shown(3));
    // With four pages the valid indexes are 0 to 3. OnSelectPage also takes -1, which hides the
    // current page, but -2 is out of range.
    EXPECT_THROW(dlg.adaptor.SelectPage(4), std::out_of_range);
    EXPECT_THROW(dlg.adaptor.OnSelectPage(-2), std::out_of_range);
    dlg.adaptor.OnSelectPage(-1); // no page
    EXPECT_FALSE(Shown(3));
}

TEST_F(MultiPageAdaptor, SavingAllPagesStopsOnTheRefusingPageAndShowsIt)
{
    CTestPrompt prompt;
    dlg.adaptor.SelectPage(1);
    // Loads the fields first, so that page 3 is the only one with bad input when everything is
    // saved.
    ASSERT_TRUE(dlg.UpdateData(false));
    TypeText(*pages[3], 20, QStringLiteral("bad"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.adaptor.GetCurrentPage(), 3);
    EXPECT_EQ(dlg.selector->currentIndex(), 3);
    EXPECT_TRUE(Shown(3));
    EXPECT_EQ(pages[3]->focusWidget(), pages[3]->GetDlgItem(20));
    // All valid: the page current before is shown again.
    TypeText(*pages[3], 20, QStringLiteral("4"));
    // Moves away from page 3, so the successful save has to end on page 1 and not on the page that
    // refused before.
    dlg.adaptor.SelectPage(1);
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(pages[3]->value, 4);
    EXPECT_EQ(dlg.adaptor.GetCurrentPage(), 1);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(dlg.selector->currentIndex(), 1);
}

TEST_F(MultiPageAdaptor, LoadingEveryPageOrSavingTheCurrentOneSwitchesNothing)
{
    dlg.adaptor.SelectPage(2);
    QCoreApplication::processEvents();
    // Drops the message from the SelectPage above; whatever arrives later would come from the
    // exchange itself.
    dlg.pageMessages.clear();
    ASSERT_TRUE(dlg.UpdateData(false));
    for (const auto& page : pages) {
        EXPECT_EQ(page->exchanges, 1);
    }
    EXPECT_EQ(dlg.adaptor.GetCurrentPage(), 2);
    // From here only page 2 is exchanged: its count goes from 1 to 2, while page 0 stays at 1 and
    // its bad text raises no refusal.
    dlg.allPages = false;
    TypeText(*pages[0], 20, QStringLiteral("bad")); // not current: not read
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(pages[0]->exchanges, 1);
    EXPECT_EQ(pages[2]->exchanges, 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.pageMessages.empty());
}

// A visit shows its page only when the page has something to say: before a message box, or when
// the visit fails; a page the visit selects itself before it speaks stays in front.
TEST_F(MultiPageAdaptor, AVisitedPageComesToTheFrontOnlyWhenItSpeaks)
{
    CTestPrompt prompt;
    // Finds the page in front from the widgets themselves, independent of what the adaptor
    // reports; -1 means that none is shown.
    const auto shownPage = [&] {
        for (int i = 0; i < 4; ++i)
            if (Shown(i))
                return i;
        return -1;
    };
    int shownAtMessage = -1;
    // Inside the scripted prompt: the visit's own preamble runs first, then this one.
    CPromptPreamble spy([&] { shownAtMessage = shownPage(); });
    const auto say = [] { return GetPrompt().ShowMessageBox({QStringLiteral("Note"), {}, MB_OK, 0}); };
    struct TCase
    {
        const char* name;
        int page;
        std::function<bool()> visit;
        bool throws;
        bool passes;
        int shownAtMessage; // -1: no message
        int current;
    };
    // Each case starts on page 1, so a current page of 1 at the end means the visit switched
    // nothing. A refusal brings its page forward even without a message, and so does an exception.
    const TCase cases[] = {
        {"a silent pass", 3, [] { return true; }, false, true, -1, 1},
        {"a note, then a pass", 3, [&] { say(); return true; }, false, true, 3, 3},
        {"a silent refusal", 2, [] { return false; }, false, false, -1, 2},
        {"a refusal that throws", 0, []() -> bool { throw std::runtime_error("refused"); }, true, false, -1, 0},
        {"a refusal on a page the visit chose", 2,
         [&] {
             // The visit is to page 2 but moves to page 3 before it speaks, so neither the message
             // nor the refusal may pull page 2 back to the front.
             dlg.adaptor.SelectPage(3);
             say();
             return false;
         },
         false, false, 3, 3},
    };
    for (const TCase& c : cases) {
        dlg.adaptor.SelectPage(1);
        QCoreApplication::processEvents();
        dlg.pageMessages.clear();
        shownAtMessage = -1;
        if (c.shownAtMessage >= 0)
            prompt.QueueAnswer(IDOK, QStringLiteral("Note"));
        // Stays false when the visit throws, which is what the throwing case lists as its result.
        bool passed = false;
        if (c.throws) {
            EXPECT_THROW(dlg.adaptor.VisitPage(c.page, c.visit), std::runtime_error) << c.name;
        } else {
            passed = dlg.adaptor.VisitPage(c.page, c.visit);
        }
        EXPECT_EQ(passed, c.passes) << c.name;
        EXPECT_EQ(shownAtMessage, c.shownAtMessage) << c.name;
        EXPECT_EQ(dlg.adaptor.GetCurrentPage(), c.current) << c.name;
        // The visible page, the adaptor's index and the selected tab must agree after each visit.
        EXPECT_EQ(shownPage(), c.current) << c.name;
        EXPECT_EQ(dlg.selector->currentIndex(), c.current) << c.name;
        QCoreApplication::processEvents();
        if (c.current == 1) {
            EXPECT_TRUE(dlg.pageMessages.empty()) << c.name << ": nothing was switched";
        }
    }
}
