#pragma once
// Persistent keys built from an enumeration value: the member name, then a suffix
// (LevelName::Forest + "NumberOfTimesEntered" -> "ForestNumberOfTimesEntered"). A value without a
// name contributes its decimal digits, so a key written by an older build stays reachable.

#include <string>
#include <string_view>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

template <class E>
requires Engine::kEnumNamed<E>
[[nodiscard]] std::string Key(E value, std::string_view suffix) {
  std::string key = Engine::EnumToString(value);
  key.append(suffix);
  return key;
}

}  // namespace Common::ConstantsAndEnums
