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
  auto* context = Infrastructure::Services::ServiceContext::Instance();
  if (!context || !context->ServiceContainer) return;
  auto& services = *context->ServiceContainer;
  if (!services.Contains<Infrastructure::Services::Timer::ITimerService>()) return;
  auto* timers = services.GetService<Infrastructure::Services::Timer::ITimerService>();
  // The game shutting down destroys the villagers too: no spacing to keep then.
  if (auto* service = dynamic_cast<Infrastructure::Services::Timer::TimerService*>(timers);
      service && !service->RunnerAlive())
    return;
  timers->RestartTimer<NPCController>();
  if (services.Contains<Infrastructure::Services::Timer::ICounterService>())
    services.GetService<Infrastructure::Services::Timer::ICounterService>()->RestartCounter<NPCController>();
}

void NPCTimerResetter::Reflect(Engine::TypeBuilder<NPCTimerResetter>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NPCTimerResetter, "NPCTimerResetter")
