#pragma once
// A listener whose response is a designer-wired callback list.
#include "engine/Content/CallbackList.h"
#include "game/Common/GameEvents/GameEventListener.h"

namespace Common::GameEvents {

class ListenerBasic : public GameEventListener {
public:
  Engine::CallbackList response;

  static void Reflect(Engine::TypeBuilder<ListenerBasic>& t);

protected:
  void OnRaise() override;
};

}  // namespace Common::GameEvents
