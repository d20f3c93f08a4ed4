#pragma once
// Gives each test a fresh memory store as the process's PrefsStore, and puts the fallback back
// afterwards so no test sees another's keys.
#include <gtest/gtest.h>

#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"

namespace PlayerProgressTest {

class MemoryStoreTest : public ::testing::Test {
protected:
  void SetUp() override { Engine::Prefs::SetStore(&store); }
  void TearDown() override { Engine::Prefs::SetStore(nullptr); }

  Engine::MemoryPrefsStore store;
};

}  // namespace PlayerProgressTest
