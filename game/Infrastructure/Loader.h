#pragma once
#include "engine/Core/Behaviour.h"

namespace Infrastructure {

// Loads the main scene directly, without the loading screen (a shortcut scene for tools).
class Loader final : public Engine::Behaviour {
protected:
  void Start() override;
};

}  // namespace Infrastructure
