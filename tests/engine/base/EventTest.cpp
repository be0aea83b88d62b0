/*
 * Checks an event that calls its listeners in the order they subscribed, and a scoped owner that
 * unsubscribes when it ends. Subscribe returns a token, which is the key for removing that
 * listener. Several tests change the listener list from inside a running Invoke: removals take
 * effect at once, additions from the next Invoke on. In the scoped tests the event is declared
 * before its owners, so it outlives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace engine {
namespace {

TEST(EventTest, InvokeCallsListenersInSubscriptionOrderWithArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(EventTest, TokensAreDistinctAndUnsubscribeOnce) {
    Event<> event;
    int calls = 0;
    const EventToken first = event.Subscribe([&] { ++calls; });
    const EventToken second = event.Subscribe([&] { calls += 10; });
    // Tokens are never 0, which leaves 0 free to mean no subscription; unsubscribing it is
    // harmless and answers false.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(0));
    event.Invoke();
    EXPECT_EQ(calls, 10);

    Event<> other;
    // A token means nothing to an event that has no such listener, and the attempt leaves the
    // first event's count at 1.
    EXPECT_FALSE(other.Unsubscribe(second));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, IsEmptyFollowsSubscriptions) {
    Event<> event;
    EXPECT_TRUE(event.IsEmpty());
    const EventToken token = event.Subscribe([] {});
    EXPECT_FALSE(event.IsEmpty());
    event.Unsubscribe(token);
    EXPECT_TRUE(event.IsEmpty());
    event.Subscribe([] {});
    event.Subscribe([] {});
    event.Clear();
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, ListenerMayUnsubscribeItselfDuringInvoke) {
    Event<> event;
    int selfCalls = 0;
    int otherCalls = 0;
    // The token is known only after Subscribe returns, so it is declared first and captured by
    // reference; a copy would still hold 0.
    EventToken self = 0;
    self = event.Subscribe([&] {
        ++selfCalls;
        event.Unsubscribe(self);
    });
    event.Subscribe([&] { ++otherCalls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);  // the listener after it still ran during the first invoke
}

TEST(EventTest, ListenerRemovedByAnotherDuringInvokeIsNotCalled) {
    Event<> event;
    std::vector<char> calls;
    // Captured by reference for the same reason: the first listener is created before the victim
    // has a token.
    EventToken victim = 0;
    event.Subscribe([&] {
        calls.push_back('a');
        event.Unsubscribe(victim);
    });
    victim = event.Subscribe([&] { calls.push_back('b'); });
    event.Subscribe([&] { calls.push_back('c'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

TEST(EventTest, ClearDuringInvokeStopsTheRemainingListeners) {
    Event<> event;
    int later = 0;
    // The clearing listener is itself removed while it is still running.
    event.Subscribe([&] { event.Clear(); });
    event.Subscribe([&] { ++later; });
    event.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, ListenerAddedDuringInvokeFirstHearsTheNextInvoke) {
    Event<> event;
    int added = 0;
    bool subscribed = false;
    event.Subscribe([&] {
        // The flag limits this to one added listener, so the count of 1 after the second Invoke
        // comes from that listener alone.
        if (!subscribed) {
            subscribed = true;
            event.Subscribe([&] { ++added; });
        }
    });
    event.Invoke();
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, ScopedSubscriptionEndsWithItsOwner) {
    Event<int> event;
    int sum = 0;
    {
        ScopedSubscription<int> subscription(event, [&](int n) { sum += n; });
        event.Invoke(2);
        EXPECT_FALSE(event.IsEmpty());
    }
    event.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, ScopedSubscriptionMovesResetsAndReleases) {
    Event<> event;
    int calls = 0;
    ScopedSubscription<> moved;
    {
        ScopedSubscription<> original(event, [&] { ++calls; });
        // Ownership passes to moved, so the end of original at the closing brace has nothing left
        // to unsubscribe.
        moved = std::move(original);
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);  // the moved-from object's end did not unsubscribe

    ScopedSubscription<> constructed(std::move(moved));
    // Reset unsubscribes at once instead of waiting for the end of the scope. An empty event also
    // shows that the move constructor handed over the subscription.
    constructed.Reset();
    EXPECT_TRUE(event.IsEmpty());

    {
        ScopedSubscription<> released(event, [&] { ++calls; });
        // Release gives up ownership without unsubscribing, so from here on nothing removes this
        // listener automatically.
        released.Release();
    }
    event.Invoke();
    EXPECT_EQ(calls, 2);  // a released subscription outlives its owner
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ScopedSubscriptionReplacedByAssignmentEndsTheOldOne) {
    Event<> event;
    int first = 0;
    int second = 0;
    ScopedSubscription<> subscription(event, [&] { ++first; });
    // The new listener is subscribed before the assignment drops the old one, so both exist for a
    // moment; a count of 1 shows that the old one did go.
    subscription = ScopedSubscription<>(event, [&] { ++second; });
    event.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace engine
