/*
 * Checks the registry of listeners that are told before and after the unit changes. Registration
 * is counted, so a dialog adds itself once per label and leaves with the last removal, yet a
 * broadcast calls it once. The test listeners write their tag with '<' for changing and '>' for
 * changed into one shared log. The registry outlives a test, so each test removes what it added.
 */
#include "foundation/UnitLabelListener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_calls;

class Listener : public IUnitLabelListener
{
public:
    explicit Listener(char tag, int answer = 0) : m_tag(tag), m_answer(answer) {}
    int OnUnitChanging() override
    {
        g_calls += m_tag;
        g_calls += '<';
        // Runs in the middle of the broadcast, which lets a test alter the registry while it is
        // being walked.
        if (onChanging)
            onChanging();
        return m_answer;
    }
    void OnUnitChanged() override
    {
        g_calls += m_tag;
        g_calls += '>';
    }
    std::function<void()> onChanging;

private:
    char m_tag;
    int m_answer;
};

TEST(UnitLabelListener, CountsLabelsAndLeavesWithTheLast)
{
    g_calls.clear();
    Listener dialog('d', 7);
    fx::AddUnitLabelListener(&dialog); // two labels of one dialog
    fx::AddUnitLabelListener(&dialog);
    EXPECT_EQ(fx::UnitLabelListenerCount(&dialog), 2);
    // The listener's answer comes back as the broadcast's result; with nobody registered it is 0.
    EXPECT_EQ(BroadcastUnitChanging(), 7);
    BroadcastUnitChanged();
    EXPECT_EQ(g_calls, "d<d>"); // once each, however many labels

    fx::RemoveUnitLabelListener(&dialog);
    EXPECT_EQ(fx::UnitLabelListenerCount(&dialog), 1);
    fx::RemoveUnitLabelListener(&dialog);
    EXPECT_EQ(fx::UnitLabelListenerCount(&dialog), 0);
    fx::RemoveUnitLabelListener(&dialog); // not registered: nothing
    g_calls.clear();
    EXPECT_EQ(BroadcastUnitChanging(), 0);
    BroadcastUnitChanged();
    EXPECT_EQ(g_calls, "");
    // A null listener is ignored, so the broadcast after it has nobody to call.
    fx::AddUnitLabelListener(nullptr);
    EXPECT_EQ(BroadcastUnitChanging(), 0);
}

TEST(UnitLabelListener, ListenersRemovedDuringABroadcastAreNotCalled)
{
    g_calls.clear();
    Listener a('a'), b('b'), c('c');
    fx::AddUnitLabelListener(&a);
    fx::AddUnitLabelListener(&b);
    // a closes b's dialog and opens c's while the change is announced.
    a.onChanging = [&] {
        // The broadcast may not walk a fixed copy blindly: b is dropped before its turn and may
        // already be gone, while c must wait for the next broadcast.
        fx::RemoveUnitLabelListener(&b);
        fx::AddUnitLabelListener(&c);
    };
    BroadcastUnitChanging();
    EXPECT_EQ(g_calls.find('b'), std::string::npos);
    EXPECT_EQ(g_calls.find('c'), std::string::npos);
    a.onChanging = nullptr;
    g_calls.clear();
    BroadcastUnitChanged();
    EXPECT_NE(g_calls.find("a>"), std::string::npos);
    EXPECT_NE(g_calls.find("c>"), std::string::npos);
    fx::RemoveUnitLabelListener(&a);
    fx::RemoveUnitLabelListener(&c);
    EXPECT_EQ(fx::UnitLabelListenerCount(&b), 0);
}

} // namespace
