/*
 * Exercises counters that are keyed by type and count down to zero, where the event stored at the
 * start is raised. A start sets the maximum, the event and how many entries are already counted;
 * decrements then lower the remaining count, and a restart puts it back to the maximum with the
 * same event. Calls on a key that was never started change nothing. The tests go through both the
 * service and its interface, with the key given as a template argument or as a run-time
 * descriptor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Gathering/CorpseLootboxes/CorpseLootbox.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Infrastructure/Services/Timer/CounterService.h"
#include "game/Infrastructure/Services/Timer/ICounted.h"

namespace {
using Gameplay::Enemies::NPC::NPCController;
using Gameplay::Gathering::CorpseLootboxes::CorpseLootbox;
using Gameplay::Shop::Merchant;
using Infrastructure::Services::Timer::CounterService;
using Infrastructure::Services::Timer::ICounted;
using Infrastructure::Services::Timer::ICounterService;
using Infrastructure::Services::Timer::KeyType;

TEST(CounterServiceTest, CountsLevelEntriesDownAndRaisesOnceAtZero) {
  CounterService counters;
  int ended = 0;
  // Maximum 3 with one entry already counted (as the merchant starts).
  counters.StartCounter<Merchant>(
      3, [&] { ++ended; }, 1);
  // 3 less the 1 already counted leaves 2, so two decrements reach zero.
  EXPECT_EQ(counters.GetRemainingCounts<Merchant>(), 2);
  EXPECT_FALSE(counters.IsCounterZero<Merchant>());

  counters.DecrementRemainingCounts<Merchant>();
  EXPECT_EQ(ended, 0);
  counters.DecrementRemainingCounts<Merchant>();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(counters.IsCounterZero<Merchant>());

  // Counting goes on below zero, from 0 to -1. The event belongs to the step that lands on zero,
  // so it is not raised again here.
  counters.DecrementRemainingCounts<Merchant>();
  EXPECT_EQ(counters.GetRemainingCounts<Merchant>(), -1);
  EXPECT_FALSE(counters.IsCounterZero<Merchant>());  // below zero is not zero
  EXPECT_EQ(ended, 1);

  // Restart goes back to the maximum, not to the maximum less the entries counted at the start.
  counters.RestartCounter<Merchant>();
  EXPECT_EQ(counters.GetRemainingCounts<Merchant>(), 3);
  // The count runs 3, 2, 1, 0 and raises the event a second time, which shows that the restart
  // kept it.
  for (int i = 0; i < 3; ++i) counters.DecrementRemainingCounts<Merchant>();
  EXPECT_EQ(ended, 2);
}

TEST(CounterServiceTest, KeysWithoutACounterReadAsZeroAndAreNotCreated) {
  CounterService counters;
  EXPECT_EQ(counters.GetRemainingCounts<NPCController>(), 0);
  EXPECT_TRUE(counters.IsCounterZero<NPCController>());
  // If this call created a counter, the count read below would be -1 instead of 0.
  counters.DecrementRemainingCounts<NPCController>();
  counters.RestartCounter<NPCController>();
  EXPECT_EQ(counters.GetRemainingCounts<NPCController>(), 0);
  EXPECT_TRUE(counters.IsCounterZero<NPCController>());
}

TEST(CounterServiceTest, KeysAreExactAndStartingAgainReplacesTheCounterAndItsEvent) {
  CounterService counters;
  ICounterService& service = counters;
  std::vector<std::string> ended;
  service.StartCounter<CorpseLootbox>(
      2, [&] { ended.push_back("first"); }, 0);
  service.StartCounter<NPCController>(
      1, [&] { ended.push_back("npc"); }, 0);
  // Leaves the first counter at 1, so a second start that kept the old count would not read 2
  // below.
  service.DecrementRemainingCounts<CorpseLootbox>();
  service.StartCounter<CorpseLootbox>(
      2, [&] { ended.push_back("second"); }, 0);
  EXPECT_EQ(service.GetRemainingCounts<CorpseLootbox>(), 2);
  // The run-time key and the template form must reach the same counter: together they take it from
  // 2 to 0 and raise the event once.
  service.DecrementRemainingCounts(KeyType::Of<CorpseLootbox>());
  service.DecrementRemainingCounts<CorpseLootbox>();
  EXPECT_EQ(ended, std::vector<std::string>{"second"});
  EXPECT_EQ(service.GetRemainingCounts<NPCController>(), 1);
  // Counters use the exact key: the marker interface has no counter of its own.
  EXPECT_TRUE(service.IsCounterZero<ICounted>());
}

TEST(CounterServiceTest, AHandlerMayRestartItsOwnCounter) {
  CounterService counters;
  int ended = 0;
  counters.StartCounter<CorpseLootbox>(
      1,
      [&] {
        ++ended;
        // This runs inside the decrement that reached zero. The new count of 1 has to survive the
        // rest of that decrement, or the next pass of the loop would not reach zero again.
        counters.RestartCounter<CorpseLootbox>();
      },
      0);
  for (int i = 0; i < 3; ++i) counters.DecrementRemainingCounts<CorpseLootbox>();
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(counters.GetRemainingCounts<CorpseLootbox>(), 1);
}

TEST(CounterServiceTest, AnEmptyEventIsAllowed) {
  CounterService counters;
  // The braces pass an empty event, so the decrement that reaches zero has to skip the call and
  // still leave the count at 0.
  counters.StartCounter<Merchant>(1, {}, 0);
  counters.DecrementRemainingCounts<Merchant>();
  EXPECT_TRUE(counters.IsCounterZero<Merchant>());
}

}  // namespace
