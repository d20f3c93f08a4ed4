/*
 * Identifies a target through an immutable record that holds its type, id and a reference to its
 * transform. Without a record, the accessors fall back to None, 0 and null, so the position and
 * closest-of-two helpers need only handle a null transform.
 */
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

#include <limits>

#include "game/Common/DataStructures/RuntimeSets/TransformExtensions.h"

namespace Common::DataStructures::RuntimeSets {

TargetID::TargetID(ConstantsAndEnums::TargetType resourceType, int uniqueId, Engine::Transform* transform)
    : _data(std::make_shared<const Data>(Data{resourceType, uniqueId, Engine::Ref<Engine::Transform>(transform)})) {}

ConstantsAndEnums::TargetType TargetID::ResourceType() const noexcept {
  return _data ? _data->resourceType : ConstantsAndEnums::TargetType::None;
}

int TargetID::UniqueId() const noexcept {
  return _data ? _data->uniqueId : 0;
}

Engine::Transform* TargetID::Transform() const noexcept {
  return _data ? _data->transform.Get() : nullptr;
}

TargetID TargetID::GetClosest(const Engine::Transform& transform, const TargetID& a, const TargetID& b) {
  // The first target wins only if the winning transform is its own and not also the second's; two
  // targets on one transform give b.
  Engine::Transform* winner = TransformExtensions::GetClosest(transform, a.Transform(), b.Transform());
  // With both transforms gone there is no winner; keep the tie rule and hand back the second.
  return winner != nullptr && winner == a.Transform() && winner != b.Transform() ? a : b;
}

glm::vec3 TargetID::GetPosition(const TargetID& target) {
  if (Engine::Transform* transform = target.Transform()) return transform->position();
  // Infinity makes the squared distance infinite, which never beats the starting best in
  // CollectionExtensions::GetClosestWhere, so targets without a transform are passed over.
  return glm::vec3(std::numeric_limits<float>::infinity());
}

}  // namespace Common::DataStructures::RuntimeSets
