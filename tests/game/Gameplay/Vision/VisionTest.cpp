// The perception cone: the angle rule at its edges and the cut to the configured count.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Gameplay/Vision/Vision.h"

namespace {

namespace Layers = Common::ConstantsAndEnums::Layers;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::IntReference;
using Common::DataStructures::NumberVariables::UseChoice;

class VisionTest : public ::testing::Test {
protected:
  void Configure(float radius, float angle, int count) {
    vision.visionRadius = FloatReference::Constant(radius);
    vision.visionAngle = FloatReference::Constant(angle);
    vision.perceivedObjectsCount = IntReference(UseChoice::Constant, count);
  }
  // A small sphere on the Enemy layer at `degrees` from +Z (towards +X) and `distance` away.
  Engine::SphereCollider* At(float degrees, float distance, float height = 0.0f) {
    const float r = glm::radians(degrees);
    auto* object = Engine::GameObject::Create("Seen");
    object->SetLayer(Layers::Enemy.index);
    object->transform()->SetPosition({std::sin(r) * distance, height, std::cos(r) * distance});
    auto* sphere = object->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    return sphere;
  }
  int Look(glm::vec3 forward = {0, 0, 1}, int mask = Layers::Enemy.mask) {
    buffer.assign(static_cast<std::size_t>(vision.GetSimultaneousPerceivedCount()), nullptr);
    world.Step(0.02f);  // new colliders join the physics world
    return vision.GetPerceivedObjects({0, 0, 0}, forward, mask, buffer);
  }

  Engine::World world;
  Gameplay::Vision::Vision vision;
  std::vector<Engine::Collider*> buffer;
};

TEST_F(VisionTest, TheConeAngleDecidesWhatIsSeen) {
  struct Case {
    float angle;  // minimum cosine
    float degrees;
    bool seen;
  };
  const Case cases[] = {
      {0.0f, 0.0f, true},    {0.0f, 89.0f, true},    {0.0f, 90.0f, false},  // exactly to the side: not seen
      {0.0f, -90.0f, false}, {0.0f, 135.0f, false},  {0.5f, 59.0f, true},
      {0.5f, 61.0f, false},  {-1.0f, 180.0f, false},  // cos 180 = -1 is not greater than -1
      {-1.0f, 179.0f, true}, {-1.0f, 90.0f, true},   {-1.0f, -120.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " at " << c.degrees << " degrees");
    Configure(5.0f, c.angle, 8);
    auto* target = At(c.degrees, 3.0f);
    const int count = Look();
    EXPECT_EQ(count, c.seen ? 1 : 0);
    if (c.seen && count == 1) EXPECT_EQ(buffer[0], target);
    Engine::DestroyImmediate(target->gameObject());
  }
}

TEST_F(VisionTest, OnlyTheHorizontalDirectionCountsAndTheRadiusAndMaskLimit) {
  Configure(5.0f, 0.5f, 8);
  At(0.0f, 2.0f, 2.0f);  // above and ahead: ahead
  At(0.0f, 6.0f);        // beyond the radius
  // A forward pointing almost straight up still looks along +Z.
  EXPECT_EQ(Look({0.0f, 5.0f, 0.001f}), 1);
  EXPECT_EQ(Look({0.0f, 0.0f, 1.0f}, Layers::Resource.mask), 0);
}

TEST_F(VisionTest, AtMostTheConfiguredCountIsConsideredAndTheRestAreCut) {
  Configure(5.0f, -1.0f, 3);
  for (int i = 0; i < 6; ++i) At(static_cast<float>(i) * 10.0f, 2.0f);
  EXPECT_EQ(vision.GetSimultaneousPerceivedCount(), 3);
  EXPECT_EQ(Look(), 3);
  for (Engine::Collider* seen : buffer) EXPECT_NE(seen, nullptr);
  // A smaller caller buffer cuts the result to its size.
  std::array<Engine::Collider*, 2> small{};
  EXPECT_EQ(vision.GetPerceivedObjects({0, 0, 0}, {0, 0, 1}, Layers::Enemy.mask, small), 2);
  // Looking away sees none of them.
  Configure(5.0f, 0.0f, 3);
  EXPECT_EQ(Look({0, 0, -1}), 0);
}

TEST_F(VisionTest, ANegativeCountSeesNothing) {
  Configure(5.0f, -1.0f, -2);
  At(0.0f, 1.0f);
  EXPECT_EQ(vision.GetSimultaneousPerceivedCount(), 0);
  EXPECT_EQ(Look(), 0);
}

}  // namespace
