#include "engine/Core/Component.h"

#include "engine/Core/GameObject.h"

namespace Engine {

// Out of line so that code including only Component.h links.
Transform* Component::transform() const noexcept {
  return _gameObject ? _gameObject->transform() : nullptr;
}

}  // namespace Engine
