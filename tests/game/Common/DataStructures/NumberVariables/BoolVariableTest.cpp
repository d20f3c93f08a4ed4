/*
 * Checks when a boolean flag takes its starting value, when it notifies its listeners and what a
 * callback may change. SetValue is ignored while callbacks run, whereas SetValueUnguarded takes
 * effect even then. Counting both listener lists separately shows silence as well as the wrong
 * list firing.
 */
#include <gtest/gtest.h>

#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"

namespace {
using Common::DataStructures::NumberVariables::BoolVariable;

struct Counts {
  int enabled = 0;
  int disabled = 0;
};

void Listen(BoolVariable& flag, Counts& counts) {
  // The listeners capture counts by reference, so it must live as long as the flag can fire.
  flag.onEnable.AddListener([&] { ++counts.enabled; });
  flag.onDisable.AddListener([&] { ++counts.disabled; });
}

TEST(BoolVariableTest, TakesValueOnEnableWhenFirstUsedWithoutFiring) {
  BoolVariable flag;
  flag.value = true;  // as loaded
  flag.valueOnEnable = false;
  Counts counts;
  Listen(flag, counts);
  // This first read applies valueOnEnable over the loaded true, silently.
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(counts.enabled + counts.disabled, 0);

  flag.SetValue(true);
  flag.valueOnEnable = false;
  flag.OnEnable();  // enabled again
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(counts.disabled, 0);
}

TEST(BoolVariableTest, FiresOnlyOnChangeAndTheMatchingList) {
  BoolVariable flag;
  Counts counts;
  Listen(flag, counts);
  flag.SetValue(false);
  EXPECT_EQ(counts.enabled + counts.disabled, 0);
  flag.SetValue(true);
  flag.SetValue(true);
  EXPECT_EQ(counts.enabled, 1);
  flag.SetValueUnguarded(false);
  flag.SetValueUnguarded(false);
  EXPECT_EQ(counts.disabled, 1);
  EXPECT_FALSE(flag.Value());
}

TEST(BoolVariableTest, ACallbackCannotFlipTheFlagBackThroughSetValue) {
  BoolVariable flag;
  bool invokingSeen = false;
  flag.onEnable.AddListener([&] {
    invokingSeen = flag.IsInvoking();
    flag.SetValue(false);
  });
  flag.SetValue(true);
  EXPECT_TRUE(invokingSeen);
  EXPECT_TRUE(flag.Value());
  EXPECT_FALSE(flag.IsInvoking());
}

TEST(BoolVariableTest, ThePropertyWriteIsNotGuardedAgainstCallbacks) {
  BoolVariable flag;
  int disabled = 0;
  flag.onDisable.AddListener([&] { ++disabled; });
  flag.onEnable.AddListener([&] { flag.SetValueUnguarded(false); });
  flag.SetValue(true);
  // The nested write lands during the onEnable callbacks, sticks, and fires onDisable once.
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(disabled, 1);
}

}  // namespace
