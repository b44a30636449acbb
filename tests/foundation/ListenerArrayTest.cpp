/*
 * Tests the listener array: registration without duplicates, ordered notification through a member
 * function pointer, and changes made to the array while it is notifying. Recorders append to a log
 * owned by the test, so the log shows who was called, in which order and with which arguments. A
 * recorder can also run a callback from inside its event, which is how the re-entrant cases add
 * and remove listeners. The idle listener array is covered the same way with its own interface.
 */
#include "foundation/ListenerArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ITestListener
{
public:
    virtual void OnEvent(int32_t a, int32_t b, int32_t c, int32_t d) = 0;

protected:
    // Protected and not virtual: a listener cannot be deleted through this interface, so its
    // lifetime stays with whoever created it.
    ~ITestListener() = default;
};

struct Recorder : ITestListener
{
    // Inside the initializers name means the parameter, which is moved into the member. The log is
    // held by reference and must outlive the recorder.
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void OnEvent(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        // The numbers are joined without separators, so 1, 2, 3, 4 becomes "a:1234"; tests should
        // keep to single digits to stay readable.
        log.push_back(name + ":" + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d));
        // Runs after the entry is logged, so the log shows this call even when the callback
        // changes the listener array.
        if (onCall)
            onCall();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onCall;
};

// Each call goes to the test's own log, so a second run of the test starts from an empty one.
struct IdleCounter : IIdleListener
{
    explicit IdleCounter(std::vector<IdleCounter*>& log) : order(log) {}
    // Logs its own address, so the order is checked by identity and no names are needed.
    void OnAppIdle() override { order.push_back(this); }
    std::vector<IdleCounter*>& order;
};

} // namespace

TEST(ListenerArray, AddRefusesDuplicatesAndRemoveKeepsOrder)
{
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    TListenerArray<ITestListener> listeners;
    EXPECT_TRUE(listeners.Add(&a));
    EXPECT_TRUE(listeners.Add(&b));
    EXPECT_TRUE(listeners.Add(&c));
    // A duplicate and a null pointer are both refused without changing the count, which stays 3.
    EXPECT_FALSE(listeners.Add(&b));
    EXPECT_FALSE(listeners.Add(nullptr));
    EXPECT_EQ(listeners.GetCount(), 3);
    EXPECT_EQ(listeners.GetCapacity(), 16);

    // Removal closes the gap: b and c move down to 0 and 1. Adding a again puts it last, at index
    // 2, not back in its old place.
    EXPECT_TRUE(listeners.Remove(&a));
    EXPECT_FALSE(listeners.Remove(&a));
    ASSERT_EQ(listeners.GetCount(), 2);
    EXPECT_EQ(listeners[0], &b);
    EXPECT_EQ(listeners[1], &c);
    EXPECT_TRUE(listeners.Add(&a));
    EXPECT_EQ(listeners[2], &a);
}

TEST(ListenerArray, NotifyAllCallsInOrderWithTheSameArguments)
{
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    TListenerArray<ITestListener> listeners;
    // Notifying an empty array is allowed and calls nobody.
    listeners.NotifyAll(&ITestListener::OnEvent, 1, 2, 3, 4);
    EXPECT_TRUE(log.empty());

    // b goes in before a, so the expected log can only come from registration order, not from
    // names or addresses.
    listeners.Add(&b);
    listeners.Add(&a);
    listeners.NotifyAll(&ITestListener::OnEvent, 1, 2, 3, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1234", "a:1234"}));
}

TEST(ListenerArray, AListenerAddedDuringNotificationWaitsForTheNextOne)
{
    std::vector<std::string> log;
    Recorder first("first", log);
    std::vector<Recorder> later;
    // The array keeps pointers to these elements; without the reserve a growing vector would move
    // them and leave those pointers dangling.
    later.reserve(40);
    TListenerArray<ITestListener> listeners;
    listeners.Add(&first);
    // Enough additions to move the block while the notification runs.
    first.onCall = [&] {
        // Twenty additions to one listener make 21, more than the capacity of 16 that the first
        // test sees.
        for (int i = 0; i < 20; ++i) {
            later.emplace_back("late", log);
            listeners.Add(&later.back());
        }
        first.onCall = nullptr;
    };
    listeners.NotifyAll(&ITestListener::OnEvent, 0, 0, 0, 0);
    // Only "first" is logged: the notification keeps to the listeners present when it began,
    // though all 21 are registered afterwards.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(listeners.GetCount(), 21);
}

TEST(ListenerArray, RemovalDuringNotificationNeverReadsPastTheEnd)
{
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    TListenerArray<ITestListener> listeners;
    listeners.Add(&a);
    listeners.Add(&b);
    listeners.Add(&c);
    // The first listener removes both that follow it, so the count falls from 3 to 1 during the
    // loop. A loop bound to the starting count alone would go on to read slots 1 and 2.
    a.onCall = [&] {
        listeners.Remove(&b);
        listeners.Remove(&c);
    };
    listeners.NotifyAll(&ITestListener::OnEvent, 5, 6, 7, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"a:5678"}));
}

TEST(ListenerArray, IdleListenersRunInRegistrationOrder)
{
    std::vector<IdleCounter*> order;
    IdleCounter one(order), two(order), three(order);
    TIdleListenerArray idle;
    NotifyIdleListeners(idle);
    EXPECT_TRUE(order.empty());
    // Again registered out of declaration order, so a sorted or reversed walk would fail.
    idle.Add(&two);
    idle.Add(&one);
    idle.Add(&three);
    NotifyIdleListeners(idle);
    EXPECT_EQ(order, (std::vector<IdleCounter*>{&two, &one, &three}));
}
