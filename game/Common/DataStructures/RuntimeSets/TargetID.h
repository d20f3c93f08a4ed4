#pragma once
// Describes a member of a runtime set: its kind, its owner's unique number and its owner's
// transform. A TargetID is a handle with identity: copies share one description and compare
// equal, while two ids built separately never do, even with the same fields. An owner makes its id
// once and adds and removes that same id, so a set finds it again by identity.
#include <cstddef>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"

namespace Common::DataStructures::RuntimeSets {

class TargetID {
public:
  // The empty id: equal only to other empty ids; kind None, number 0, no transform.
  TargetID() = default;
  // A new identity. The transform is held weakly: once its object is destroyed it reads as null.
  TargetID(ConstantsAndEnums::TargetType resourceType, int uniqueId, Engine::Transform* transform);

  [[nodiscard]] explicit operator bool() const noexcept { return _data != nullptr; }

  [[nodiscard]] ConstantsAndEnums::TargetType ResourceType() const noexcept;
  [[nodiscard]] int UniqueId() const noexcept;
  // Null when the owner's object has been destroyed (or for the empty id).
  [[nodiscard]] Engine::Transform* Transform() const noexcept;

  // The closer of the two ids to `transform` by their transforms' positions; `a` only when it is
  // strictly closer, so a tie gives `b`. An id whose transform is gone loses.
  [[nodiscard]] static TargetID GetClosest(const Engine::Transform& transform, const TargetID& a, const TargetID& b);
  // Its transform's world position; far away (+infinity on every axis) when the transform is gone,
  // so a stale id never wins a closest-element search against a live one.
  [[nodiscard]] static glm::vec3 GetPosition(const TargetID& target);

  // Identity: the same description, not equal fields.
  [[nodiscard]] bool operator==(const TargetID& other) const noexcept { return _data == other._data; }

private:
  friend struct std::hash<TargetID>;
  struct Data {
    ConstantsAndEnums::TargetType resourceType;
    int uniqueId;
    Engine::Ref<Engine::Transform> transform;
  };
  std::shared_ptr<const Data> _data;
};

}  // namespace Common::DataStructures::RuntimeSets

template <>
struct std::hash<Common::DataStructures::RuntimeSets::TargetID> {
  std::size_t operator()(const Common::DataStructures::RuntimeSets::TargetID& id) const noexcept {
    return std::hash<const void*>()(id._data.get());
  }
};
