/*
 * Appends each non-empty location part with its own separator, then the message.
 */
#include "engine/Content/ContentError.h"

namespace Engine {

std::string ContentError::ToString() const {
  std::string out;
  if (!file.empty()) out += file + ": ";
  if (!path.empty()) out += path + ": ";
  return out + message;
}

}  // namespace Engine
