#pragma once
// Answers every notification after `delayTimeInSeconds` scaled seconds, each on its own: two
// notifications in quick succession respond twice. No conditions, no delay settings of the
// base, no limit.
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/GameEvents/ListenerBasic.h"

namespace Common::GameEvents {

class DelayedGameEventListener final : public ListenerBasic {
public:
  DataStructures::NumberVariables::FloatReference delayTimeInSeconds;

  void OnEventRaised() override;

  static void Reflect(Engine::TypeBuilder<DelayedGameEventListener>& t);

private:
  Engine::Routine RespondLater();
};

}  // namespace Common::GameEvents
