/*
 * Checks when a handler is reached by Invoke as subscriptions come and go, and that a handle may
 * be older or younger than its event. Handlers log or count their calls, so a missed or extra call
 * shows in the totals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/Event.h"

namespace {
using Engine::Event;
using Engine::Subscription;

TEST(EventTest, UnsubscribeWhileRaisingSkipsTheRemovedAndDefersTheAdded) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription second;
  Subscription added;
  auto first = event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    second.Reset();  // removed before it is reached
    // Active() is false only on the first call, so the second Invoke does not add another handler.
    if (!added.Active()) added = event.Subscribe([&](int) { calls.push_back("added"); });
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, SubscriptionEndsWithItsHandleAndOutlivesTheEvent) {
  int calls = 0;
  // Declared outside the block, so this handle is still alive after the event is destroyed.
  Subscription kept;
  {
    Event<> event;
    {
      auto scoped = event.Subscribe([&] { ++calls; });
      event.Invoke();
    }
    event.Invoke();
    kept = event.Subscribe([&] { ++calls; });
  }
  kept.Reset();  // the event is gone: nothing to do, nothing to crash
  EXPECT_EQ(calls, 1);
}

}  // namespace
