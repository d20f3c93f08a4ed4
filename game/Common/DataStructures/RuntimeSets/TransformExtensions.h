#pragma once
// Distance helpers on transforms, shared by the generator and the auto-gathering.
namespace Engine {
class Transform;
}

namespace Common::DataStructures::RuntimeSets {

class TransformExtensions {
public:
  // The candidate nearer to `transform`'s position (squared distances); `a` only when it is
  // strictly closer, so a tie gives `b`. A null candidate loses; both null gives null.
  [[nodiscard]] static Engine::Transform* GetClosest(const Engine::Transform& transform, Engine::Transform* a,
                                                     Engine::Transform* b);
};

}  // namespace Common::DataStructures::RuntimeSets
