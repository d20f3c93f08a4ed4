#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

// A scripted run: a tile floor, a heap of mixed bodies thrown with forces and spin, a kinematic
// sweeper, a trigger and a walking character. Returns every body's pose, bit for bit.
// `betweenFrames` runs before each frame.
std::vector<float> ScriptedRun(float nudge, const std::function<void(int)>& betweenFrames = {}) {
  World world;
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) {
      GameObject* tile = GameObject::Create("Tile");
      tile->transform()->SetPosition({2.0f * static_cast<float>(x), -0.5f, 2.0f * static_cast<float>(z)});
      tile->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
    }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("Body");
    const float fi = static_cast<float>(i);
    go->transform()->SetPosition(
        {0.3f * static_cast<float>(i % 5) + nudge, 1.0f + 0.6f * fi, 0.3f * static_cast<float>(i % 3)});
    go->transform()->SetEulerAngles({fi * 7.0f, fi * 11.0f, 0.0f});
    if (i % 3 == 0)
      go->AddComponent<SphereCollider>()->SetRadius(0.3f);
    else if (i % 3 == 1)
      go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.4f, 0.6f});
    else
      go->AddComponent<CapsuleCollider>()->SetHeight(1.0f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(1.0f + 0.1f * fi);
    bodies.push_back(body);
  }
  GameObject* sweeper = GameObject::Create("Sweeper");
  sweeper->transform()->SetPosition({-6.0f, 0.5f, 0.0f});
  sweeper->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, 8.0f});
  auto* sweeperBody = sweeper->AddComponent<Rigidbody>();
  sweeperBody->SetIsKinematic(true);
  GameObject* zone = GameObject::Create("Zone");
  auto* zoneCollider = zone->AddComponent<SphereCollider>();
  zoneCollider->SetRadius(2.0f);
  zoneCollider->SetIsTrigger(true);
  GameObject* walker = GameObject::Create("Walker");
  walker->transform()->SetPosition({4.0f, 1.1f, -4.0f});
  auto* controller = walker->AddComponent<CharacterController>();

  for (int frame = 0; frame < 180; ++frame) {
    if (betweenFrames) betweenFrames(frame);
    if (frame == 10)
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->AddForce({static_cast<float>(i % 7) - 3.0f, 2.0f, 1.0f}, ForceMode::Impulse);
        bodies[i]->AddTorque({0.0f, static_cast<float>(i % 4), 1.0f}, ForceMode::VelocityChange);
      }
    if (frame == 90) bodies[5]->SetIsKinematic(true);
    if (frame == 120) bodies[5]->SetIsKinematic(false);
    sweeperBody->MovePosition({-6.0f + 0.05f * static_cast<float>(frame), 0.5f, 0.0f});
    controller->Move({-0.05f, -0.05f, 0.05f});
    world.Step(0.02f);
  }
  std::vector<float> state;
  for (Rigidbody* b : bodies) {
    const glm::vec3 p = b->transform()->position();
    const glm::quat q = b->transform()->rotation();
    state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  const glm::vec3 w = walker->transform()->position();
  state.insert(state.end(), {w.x, w.y, w.z});
  return state;
}

bool BitIdentical(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(PhysicsDeterminismTest, SameScriptedRunGivesBitIdenticalPoses) {
  const std::vector<float> first = ScriptedRun(0.0f);
  const std::vector<float> second = ScriptedRun(0.0f);
  EXPECT_TRUE(BitIdentical(first, second));
  // And the comparison is not blind: a millimetre's difference at the start shows.
  const std::vector<float> nudged = ScriptedRun(0.001f);
  EXPECT_FALSE(BitIdentical(first, nudged));
}

// Leaves the allocator's free lists in another order: blocks of the sizes the physics allocates
// (tree nodes, pairs, manifolds) taken and given back shuffled, a few kept so the heap shifts.
class HeapChurn {
public:
  ~HeapChurn() {
    for (void* block : _kept) std::free(block);
  }
  void operator()(int frame) {
    constexpr std::size_t kSizes[] = {80, 48, 80, 136, 80, 200, 80};
    std::vector<void*> blocks;
    const int count = frame == 0 ? 1500 : 96;  // the world places its objects in the first frame
    for (int i = 0; i < count; ++i) blocks.push_back(std::malloc(kSizes[static_cast<std::size_t>(i + frame) % 7]));
    _state = _state * 1103515245u + 12345u;
    for (std::size_t i = blocks.size() - 1; i > 0; --i) {
      _state = _state * 1103515245u + 12345u;
      std::swap(blocks[i], blocks[(_state >> 8) % (i + 1)]);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (i % 11 == 0)
        _kept.push_back(blocks[i]);
      else
        std::free(blocks[i]);
    }
  }

private:
  std::vector<void*> _kept;
  unsigned _state = 7;
};

// Nothing may order by address (a tree kept sorted by node address, a map keyed by pointer): the
// same run gives the same bits wherever the allocator put its objects.
TEST(PhysicsDeterminismTest, HeapLayoutDoesNotChangeTheRun) {
  const std::vector<float> plain = ScriptedRun(0.0f);
  HeapChurn churn;
  const std::vector<float> churned = ScriptedRun(0.0f, std::ref(churn));
  EXPECT_TRUE(BitIdentical(plain, churned));
}

}  // namespace
}  // namespace PhysicsTests
