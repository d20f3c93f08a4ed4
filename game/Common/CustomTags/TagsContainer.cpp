/*
 * Tests whether a game object carries one of the listed engine tags, stopping at the first match.
 * The component overload finds the owning object and passes it on. An empty list matches nothing.
 */
#include "game/Common/CustomTags/TagsContainer.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Common::CustomTags {

bool TagsContainer::OtherHasTag(const Engine::GameObject& other) const {
  return std::ranges::any_of(tags, [&other](const std::string& tag) { return other.CompareTag(tag); });
}

bool TagsContainer::OtherHasTag(const Engine::Component& other) const {
  const Engine::GameObject* owner = other.gameObject();
  // A component without an owner counts as no match; the null test has to come before the
  // dereference.
  return owner != nullptr && OtherHasTag(*owner);
}

void TagsContainer::Reflect(Engine::TypeBuilder<TagsContainer>& t) {
  t.Base<Engine::Behaviour>().Field("tags", &TagsContainer::tags);
}

}  // namespace Common::CustomTags

ENGINE_REGISTER_TYPE(Common::CustomTags::TagsContainer, "TagsContainer")
