/*
 * Describes a tag's two fields to reflection under fixed names.
 */
#include "game/Common/CustomTags/Tag.h"

#include "engine/Reflection/Reflection.h"

namespace Common::CustomTags {

void Tag::Reflect(Engine::TypeBuilder<Tag>& t) {
  t.Field("name", &Tag::name).Field("value", &Tag::value);
}

}  // namespace Common::CustomTags
