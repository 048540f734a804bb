/*
 * Tests events whose listeners live as long as the subscription object that Subscribe returns.
 * Listeners come and go between raises, during a raise and after the event itself has been
 * destroyed, and counters show who was called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"

namespace {

using platform::Event;
using platform::Subscription;

TEST(EventTest, RaisesInSubscriptionOrderAndStopsWhenTheSubscriptionGoes) {
  Event<int> e;
  std::vector<int> seen;
  Subscription a = e.Subscribe([&](int v) { seen.push_back(v); });
  Subscription b = e.Subscribe([&](int v) { seen.push_back(v * 10); });
  e.Raise(1);
  a.Reset();
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(EventTest, ListenersMayUnsubscribeThemselvesOrOthersDuringARaise) {
  Event<> e;
  int first = 0, second = 0, third = 0;
  // Declared before the listeners, which capture them by reference in order to reset or replace
  // them from inside a call.
  Subscription s1, s2, s3;
  s1 = e.Subscribe([&] {
    ++first;
    s1.Reset();  // itself
    s2.Reset();  // a later one: not called in this raise
  });
  s2 = e.Subscribe([&] { ++second; });
  s3 = e.Subscribe([&] {
    ++third;
    s3 = e.Subscribe([&] { ++third; });  // joins; first called next raise
  });
  e.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 1);
  // Only the listener that joined during the first raise is left, so third goes from 1 to 2.
  e.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(third, 2);
}

TEST(EventTest, ResetDropsListenersAndOutlivedSubscriptionsAreHarmless) {
  Subscription kept;
  int calls = 0;
  {
    Event<> e;
    kept = e.Subscribe([&] { ++calls; });
    e.Reset();
    e.Raise();
    EXPECT_FALSE(e.HasSubscribers());
  }
  kept.Reset();  // the event is gone
  EXPECT_EQ(calls, 0);
}

}  // namespace
