#pragma once
// Invokes its callbacks every frame, while its conditions hold when it is conditional.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "game/Gameplay/Tutorial/BoolVariables.h"

namespace Common::GameEvents {

class UpdateCaller final : public Engine::Behaviour {
public:
  bool conditional = false;
  Gameplay::Tutorial::ProgressVariables conditions;
  Engine::CallbackList call;

  static void Reflect(Engine::TypeBuilder<UpdateCaller>& t);

protected:
  void Update() override;
};

}  // namespace Common::GameEvents
