#pragma once
// Matches another object's engine tag against a list of accepted tags (plain engine tags, not
// the custom tag table).
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Common::CustomTags {

class TagsContainer final : public Engine::Behaviour {
public:
  std::vector<std::string> tags;

  // True when the other object's tag is one of `tags`.
  [[nodiscard]] bool OtherHasTag(const Engine::GameObject& other) const;
  // The same for the object the component is on.
  [[nodiscard]] bool OtherHasTag(const Engine::Component& other) const;

  static void Reflect(Engine::TypeBuilder<TagsContainer>& t);
};

}  // namespace Common::CustomTags
