/*
 * Blends a group of trees between an upright and a bent rotation, driven by how many friendly
 * T-Rex colliders are inside the trigger. The trigger callbacks only keep the count; Update turns
 * it into a target of 0 or 1 and moves one blend value, shared by all the trees, towards it. Awake
 * must have stored the start rotations before Update first writes to the trees.
 */
#include "game/Gameplay/Building/HubTrees.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Tags.h"

namespace Gameplay::Building {

namespace {
bool IsFriendlyRex(const Engine::Collider& other) {
  return other.gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Friend_TRex);
}
}  // namespace

void HubTrees::Awake() {
  for (Tree& tree : trees)
    if (Engine::Transform* t = tree.transform.Get()) tree.start = t->localRotation();
}

void HubTrees::OnTriggerEnter(Engine::Collider& other) {
  if (IsFriendlyRex(other)) ++_dinoColliders;
}

void HubTrees::OnTriggerExit(Engine::Collider& other) {
  // Clamped because ResetColliders may zero the count while a collider is still inside; its later
  // exit would otherwise make the count negative and cancel out the next entry.
  if (IsFriendlyRex(other)) _dinoColliders = std::max(0, _dinoColliders - 1);
}

void HubTrees::Update() {
  const float target = _dinoColliders >= 1 ? 1.0f : 0.0f;
  // _previous holds the blend last applied, so the trees are left alone once it has reached the
  // target. The exact float comparison works because the clamp below lands on exactly 0 or 1.
  if (_previous == target) return;
  const float step = (target > _current ? speed : backSpeed) * Engine::Time::deltaTime();
  // With speed 2 and a 0.1 s frame the step is 0.2, so 0.9 becomes min(1, 1.1) = 1 and never
  // overshoots.
  _current = target > _current ? std::min(target, _current + step) : std::max(target, _current - step);
  _previous = _current;
  for (const Tree& tree : trees)
    if (Engine::Transform* t = tree.transform.Get()) t->SetLocalRotation(glm::slerp(tree.start, tree.target, _current));
}

void HubTrees::Tree::Reflect(Engine::TypeBuilder<Tree>& t) {
  t.Field("transform", &Tree::transform).Field("start", &Tree::start).Field("target", &Tree::target);
}

void HubTrees::Reflect(Engine::TypeBuilder<HubTrees>& t) {
  t.Base<Engine::Behaviour>()
      .Field("trees", &HubTrees::trees)
      .Field("speed", &HubTrees::speed)
      .NonNegative()
      .Field("backSpeed", &HubTrees::backSpeed)
      .NonNegative()
      .Method("ResetColliders", &HubTrees::ResetColliders);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::HubTrees, "HubTrees")
