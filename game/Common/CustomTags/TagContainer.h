#pragma once
// The custom tags of a scene object, read by selectors such as the location overrides.
#include "engine/Core/Behaviour.h"
#include "game/Common/CustomTags/TagList.h"

namespace Common::CustomTags {

class TagContainer final : public Engine::Behaviour {
public:
  TagList values;

  [[nodiscard]] const TagList& Values() const noexcept { return values; }

  static void Reflect(Engine::TypeBuilder<TagContainer>& t);
};

}  // namespace Common::CustomTags
