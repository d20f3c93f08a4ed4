// The physics world refuses attachments and body changes while its step runs: Bullet is mid-step
// and its object lists may not change under it. In a debug build the refusal is an assert.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Physics/PhysicsWorld.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {

class StepLockTest : public PhysicsTest {
protected:
  void SetUp() override {
#ifdef NDEBUG
    GTEST_SKIP() << "the step lock is an assert, compiled out with NDEBUG";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MakeFloor();
    MakeBall("Ball", {0.0f, 2.0f, 0.0f});
    physics = Engine::PhysicsWorld::Of(world);
  }

  // Runs one frame whose physics step calls `change` from inside.
  void FrameChanging(std::function<void()> change) {
    physics->SetInsideStepHook(std::move(change));
    Frame();
  }

  std::shared_ptr<Engine::PhysicsWorld> physics;
};

TEST_F(StepLockTest, StepWithoutChangesRuns) {
  bool called = false;
  FrameChanging([&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(StepLockTest, AttachingAColliderDuringTheStepAsserts) {
  EXPECT_DEATH(FrameChanging([this] {
                 MakeBox("Late", {3.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
               }),
               "physics changed during its step");
}

TEST_F(StepLockTest, AttachingARigidBodyDuringTheStepAsserts) {
  Engine::GameObject* late = Make("Late", {3.0f, 2.0f, 0.0f});
  EXPECT_DEATH(FrameChanging([late] { late->AddComponent<Engine::Rigidbody>(); }), "physics changed during its step");
}

}  // namespace
}  // namespace PhysicsTests
