// The navigation service asserts when agents, obstacles or navigation data change during its
// update: the crowd and the carving pass hold pointers into those lists while it runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Core/World.h"
#include "engine/Navigation/NavigationService.h"

namespace NavigationTests {
namespace {

class UpdateLockTest : public ::testing::Test {
protected:
  void SetUp() override {
#ifdef NDEBUG
    GTEST_SKIP() << "the update lock is an assert, compiled out with NDEBUG";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    service = Engine::NavigationService::Acquire(world);
  }

  // Runs one navigation update that calls `change` from inside.
  void UpdateChanging(std::function<void()> change) {
    service->SetInsideUpdateHook(std::move(change));
    service->Update(0.02f);
  }

  Engine::World world;
  std::shared_ptr<Engine::NavigationService> service;
};

TEST_F(UpdateLockTest, UpdateWithoutChangesRuns) {
  bool called = false;
  UpdateChanging([&] { called = true; });
  EXPECT_TRUE(called);
  // Outside the update the same change is allowed.
  service->RemoveAgent({});
}

TEST_F(UpdateLockTest, ChangesDuringTheUpdateAssert) {
  struct Case {
    const char* what;
    std::function<void(Engine::NavigationService&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"agent leaves", [](Engine::NavigationService& s) { s.RemoveAgent({}); },
       "agents leave between navigation steps"},
      {"obstacle leaves", [](Engine::NavigationService& s) { s.RemoveObstacle({}); },
       "obstacles leave between navigation steps"},
      {"data added", [](Engine::NavigationService& s) { s.AddData(nullptr); },
       "navigation data changes between navigation steps"},
      {"data removed", [](Engine::NavigationService& s) { s.RemoveData(nullptr); },
       "navigation data changes between navigation steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(UpdateChanging([this, &c] { c.change(*service); }), c.message);
  }
}

}  // namespace
}  // namespace NavigationTests
