#pragma once
// A listener whose response sets progress flags, runs callbacks and shows tutorial messages.
#include "game/Common/GameEvents/GameEventListener.h"
#include "game/Common/GameEvents/OnSuccess.h"

namespace Common::GameEvents {

class ListenerAdvanced : public GameEventListener {
public:
  OnSuccess response;

  static void Reflect(Engine::TypeBuilder<ListenerAdvanced>& t);

protected:
  void OnRaise() override;
};

}  // namespace Common::GameEvents
