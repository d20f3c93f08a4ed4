// Hub trees bend while a friendly T-Rex is in their trigger and straighten when it has gone, at
// their two speeds; anything else walking through leaves them standing.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Common/ConstantsAndEnums/Tags.h"
#include "game/Gameplay/Building/HubTrees.h"

namespace {

// Drives one tree by stepping the world a fixed 1/60 s at a time, while bodies are put into and
// taken out of a trigger box by setting their positions. The component turns what its trigger
// reports into a bend between 0 and 1, and that bend places the tree between its upright and its
// bent rotation. The phases build on one another: each starts from the bend the previous one left,
// so their order and lengths matter.
constexpr float kFrame = 1.0f / 60.0f;

TEST(HubTreesTest, TreesBendWhileAFriendlyRexIsInTheTriggerAndStraightenAfter) {
  Engine::World world;
  auto* grove = Engine::GameObject::Create("Trees");
  grove->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  auto* zone = grove->AddComponent<Engine::BoxCollider>();
  zone->SetIsTrigger(true);
  zone->SetSize({6.0f, 4.0f, 6.0f});
  auto* tree = Engine::GameObject::Create("Tree");
  tree->transform()->SetParent(grove->transform(), false);
  tree->transform()->SetLocalRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
  const glm::quat upright = tree->transform()->localRotation();
  const glm::quat bent = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1));
  // Kept inactive until the tree and both speeds are set, so the component wakes up fully
  // configured.
  grove->SetActive(false);
  auto* trees = grove->AddComponent<Gameplay::Building::HubTrees>();
  // The middle member is left empty. The last check still expects the tree back at its own 10
  // degree yaw.
  trees->trees.push_back({tree->transform(), {}, bent});
  trees->speed = 1.5f;
  trees->backSpeed = 0.8f;
  grove->SetActive(true);

  // Bodies start at x = 20, far outside the box, which reaches 3 to each side. They are kinematic,
  // so they stay exactly where the test puts them.
  auto walker = [&](const char* name, std::string_view tag) {
    auto* body = Engine::GameObject::Create(name);
    if (!tag.empty()) body->SetTag(std::string(tag));
    body->transform()->SetPosition({20.0f, 1.0f, 0.0f});
    body->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    return body;
  };
  auto steps = [&](float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.34 s gives 20 frames, so the bend reaches
    // 1.5 * 20 / 60 = 0.5.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  };
  auto angleToUpright = [&] {
    return glm::degrees(glm::angle(glm::inverse(upright) * tree->transform()->localRotation()));
  };

  Engine::GameObject* villager = walker("Villager", "");
  Engine::GameObject* rex = walker("Rex", Common::ConstantsAndEnums::Tags::Friend_TRex);
  // The villager stays in the box to the end, so the later collider counts of 1 and 0 also show
  // that it is not counted.
  villager->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  steps(1.0f);
  EXPECT_FLOAT_EQ(trees->Bend(), 0.0f) << "only a friendly T-Rex bends them";
  EXPECT_LT(angleToUpright(), 0.01f);

  rex->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  steps(0.34f);
  EXPECT_EQ(trees->DinoColliders(), 1);
  EXPECT_NEAR(trees->Bend(), 0.5f, 0.05f) << "1.5 per second";
  steps(0.5f);
  EXPECT_FLOAT_EQ(trees->Bend(), 1.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(bent) * tree->transform()->localRotation())), 0.0f, 0.05f);

  rex->transform()->SetPosition({20.0f, 1.0f, 0.0f});
  // 39 frames at 0.8 per second take off 0.52, leaving about 0.48.
  steps(0.65f);
  EXPECT_EQ(trees->DinoColliders(), 0);
  EXPECT_NEAR(trees->Bend(), 0.5f, 0.05f) << "back at 0.8 per second";
  steps(1.0f);
  EXPECT_FLOAT_EQ(trees->Bend(), 0.0f);
  EXPECT_LT(angleToUpright(), 0.05f) << "straight again at the rotation it had when created";
}

}  // namespace
