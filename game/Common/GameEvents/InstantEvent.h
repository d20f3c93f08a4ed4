#pragma once
// Invokes its callbacks when it starts: designer-wired start-up work on a template.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::GameEvents {

class InstantEvent final : public Engine::Behaviour {
public:
  Engine::CallbackList respond;

  static void Reflect(Engine::TypeBuilder<InstantEvent>& t);

protected:
  void Start() override;
};

}  // namespace Common::GameEvents
