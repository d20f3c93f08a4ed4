/*
 * Describes the component's tag list to reflection on top of its Behaviour base and registers the
 * type by name.
 */
#include "game/Common/CustomTags/TagContainer.h"

#include "engine/Reflection/Reflection.h"

namespace Common::CustomTags {

void TagContainer::Reflect(Engine::TypeBuilder<TagContainer>& t) {
  t.Base<Engine::Behaviour>().Field("values", &TagContainer::values);
}

}  // namespace Common::CustomTags

ENGINE_REGISTER_TYPE(Common::CustomTags::TagContainer, "TagContainer")
