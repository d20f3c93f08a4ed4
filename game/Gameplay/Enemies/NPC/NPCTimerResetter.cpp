#include "game/Gameplay/Enemies/NPC/NPCTimerResetter.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/Timer/ICounterService.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"

namespace Gameplay::Enemies::NPC {

void NPCTimerResetter::OnDestroy() {
  // Looked up now rather than kept from creation: at shutdown the services may already be gone.
  auto* context = Infrastructure::Services::ServiceContext::Instance();
  if (!context || !context->ServiceContainer) return;
  auto& services = *context->ServiceContainer;
  if (services.Contains<Infrastructure::Services::Timer::ITimerService>())
    services.GetService<Infrastructure::Services::Timer::ITimerService>()->RestartTimer<NPCController>();
  if (services.Contains<Infrastructure::Services::Timer::ICounterService>())
    services.GetService<Infrastructure::Services::Timer::ICounterService>()->RestartCounter<NPCController>();
}

void NPCTimerResetter::Reflect(Engine::TypeBuilder<NPCTimerResetter>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NPCTimerResetter, "NPCTimerResetter")
