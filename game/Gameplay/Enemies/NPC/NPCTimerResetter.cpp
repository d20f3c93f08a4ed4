#include "game/Gameplay/Enemies/NPC/NPCTimerResetter.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/Timer/ICounterService.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"

namespace Gameplay::Enemies::NPC {

void NPCTimerResetter::OnDestroy() {
  // Looked up now rather than kept from creation: at shutdown the services may already be gone.
  using Infrastructure::Services::ServiceContext;
  auto* timers = ServiceContext::TryGet<Infrastructure::Services::Timer::ITimerService>();
  if (!timers) return;
  // The game shutting down destroys the villagers too: no spacing to keep then.
  if (auto* service = dynamic_cast<Infrastructure::Services::Timer::TimerService*>(timers);
      service && !service->RunnerAlive())
    return;
  timers->RestartTimer<NPCController>();
  if (auto* counters = ServiceContext::TryGet<Infrastructure::Services::Timer::ICounterService>())
    counters->RestartCounter<NPCController>();
}

void NPCTimerResetter::Reflect(Engine::TypeBuilder<NPCTimerResetter>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NPCTimerResetter, "NPCTimerResetter")
