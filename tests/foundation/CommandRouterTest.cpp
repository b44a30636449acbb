/*
 * Sends commands through a router and checks which targets are asked, in what order, where the
 * asking stops and what state comes back. The targets of a test write their names into one shared
 * log, so a single vector shows the order across them. State queries go through the same route but
 * leave no trace in the log, so both kinds can be mixed. Later tests put extra targets in front
 * for the length of a scope, and probe a target directly without a router.
 */
#include "foundation/CommandRouter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A target that answers a fixed set of ids and records who was asked.
class CTableTarget : public ICommandTarget
{
public:
    // The log is borrowed, not owned, so the tests declare it before the targets that point to it.
    CTableTarget(std::string name, std::vector<std::string>* log, std::map<uint32_t, TCommandState> states)
        : m_name(std::move(name)), m_log(log), m_states(std::move(states))
    {
    }
    bool OnCommand(uint32_t id) override
    {
        // The name is logged before the id is looked up, so a target that declines still shows in
        // the order.
        m_log->push_back(m_name);
        return m_states.count(id) != 0;
    }
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override
    {
        const auto it = m_states.find(id);
        // An unknown id leaves the state as it was; the disabled answer for it has to come from
        // the caller.
        if (it == m_states.end())
            return false;
        state = it->second;
        return true;
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    std::map<uint32_t, TCommandState> m_states;
};

constexpr TCommandState kOn{true, false};
constexpr TCommandState kChecked{true, true};
constexpr TCommandState kOff{false, false};

} // namespace

TEST(CommandRouter, OffersACommandAlongTheRouteUntilOneHandlesIt)
{
    std::vector<std::string> log;
    CTableTarget view("view", &log, {{1, kOn}});
    CTableTarget doc("doc", &log, {{2, kOn}, {3, kOff}});
    CTableTarget frame("frame", &log, {});
    CTableTarget app("app", &log, {{3, kChecked}});
    CTableTarget objects("objects", &log, {});
    CTableTarget pcb("pcb", &log, {});
    CTableTarget materials("materials", &log, {{4, kOn}});
    CCommandRouter router;
    // The slots are filled from last to first, so the order seen below must come from the slot and
    // not from the order of these calls.
    router.SetTarget(CCommandRouter::kSlotMaterialsLibrary, &materials);
    router.SetTarget(CCommandRouter::kSlotPcbLibrary, &pcb);
    router.SetTarget(CCommandRouter::kSlotObjectsLibrary, &objects);
    router.SetTarget(CCommandRouter::kSlotApplication, &app);
    router.SetTarget(CCommandRouter::kSlotMainFrame, &frame);
    router.SetTarget(CCommandRouter::kSlotDocument, &doc);
    router.SetTarget(CCommandRouter::kSlotActiveView, &view);

    EXPECT_TRUE(router.OnCommand(4));
    EXPECT_EQ(log, (std::vector<std::string>{"view", "doc", "frame", "app", "objects", "pcb", "materials"}));
    log.clear();
    EXPECT_TRUE(router.OnCommand(2));
    EXPECT_EQ(log, (std::vector<std::string>{"view", "doc"}));
    log.clear();
    EXPECT_FALSE(router.OnCommand(99));
    // A command that nobody handles has been offered to the seven targets set above.
    EXPECT_EQ(log.size(), 7u);

    const struct
    {
        uint32_t id;
        TCommandState state;
    } states[] = {
        {1, kOn},
        {3, kOff},  // the document answers first, disabled
        {4, kOn},   // only the last target knows it
        {99, kOff}, // nobody answers: disabled
    };
    for (const auto& s : states) {
        EXPECT_EQ(router.GetState(s.id), s.state) << s.id;
    }

    // An empty slot is skipped; the one behind it answers.
    router.SetTarget(CCommandRouter::kSlotDocument, nullptr);
    EXPECT_EQ(router.GetState(3), kChecked);
    // Starting enabled and checked shows that a refused query clears both flags.
    TCommandState state{true, true};
    EXPECT_FALSE(router.OnUpdateCommand(99, state));
    EXPECT_EQ(state, kOff);
}

TEST(CommandRouter, ADialogsTargetsComeFirstWhileItRuns)
{
    std::vector<std::string> log;
    CTableTarget app("app", &log, {{5, kOn}});
    CTableTarget outer("outer", &log, {{5, kOff}});
    CTableTarget inner("inner", &log, {});
    CCommandRouter router;
    router.SetTarget(CCommandRouter::kSlotApplication, &app);
    {
        CCommandFrontScope outerScope(router, &outer);
        {
            CCommandFrontScope innerScope(router, &inner);
            // The inner target does not know 5 and the outer one takes it, so the application
            // behind them is not asked.
            router.OnCommand(5);
            EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
            EXPECT_EQ(router.GetState(5), kOff);
        }
        log.clear();
        router.OnCommand(6);
        EXPECT_EQ(log, (std::vector<std::string>{"outer", "app"}));
    }
    // With both scopes ended, the application's enabled answer is no longer hidden by the outer
    // target's disabled one.
    EXPECT_EQ(router.GetState(5), kOn);
}

TEST(CommandRouter, TheEnableProbeReadsTheStateOfOneCommand)
{
    std::vector<std::string> log;
    CTableTarget doc("doc", &log, {{57603, kOn}, {57604, kOff}});
    CTestEnableCmdUI save(57603), saveAs(57604), unknown(1);
    EXPECT_FALSE(save.IsEnabled()); // false until asked
    EXPECT_TRUE(save.Test(doc));
    EXPECT_FALSE(saveAs.Test(doc));
    EXPECT_FALSE(unknown.Test(doc));
    EXPECT_TRUE(log.empty()); // probing never runs a command
}
