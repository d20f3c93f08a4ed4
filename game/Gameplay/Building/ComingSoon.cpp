/*
 * Each physics step runs one overlap query around the object and switches the label's active flag
 * to match. That flag is also the memory of a visit: the message is logged on a step that finds a
 * player while the label is still hidden.
 */
#include "game/Gameplay/Building/ComingSoon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"

namespace Gameplay::Building {

void ComingSoon::Awake() {
  if (Engine::Text* shown = text.Get()) shown->SetText(message);
  Show(false);
}

void ComingSoon::FixedUpdate() {
  const int mask = Common::ConstantsAndEnums::LayerController::CombineLayers(playerLayer);
  // One slot in _around is enough, since only whether the count is above 0 matters.
  const bool around = Engine::Physics::OverlapSphereNonAlloc(transform()->position(), radius, _around, mask) > 0;
  // Tested before Show(around), which would activate the label and so suppress the message.
  if (around && !Shown()) Engine::Log::Info(message);
  Show(around);
}

void ComingSoon::OnDisable() {
  Show(false);
}

bool ComingSoon::Shown() const {
  const Engine::GameObject* shown = label.Get();
  return shown && shown->activeSelf();
}

void ComingSoon::Show(bool shown) {
  // SetActive is called only on a change, because FixedUpdate asks on every step.
  if (Engine::GameObject* object = label.Get(); object && object->activeSelf() != shown) object->SetActive(shown);
}

void ComingSoon::Reflect(Engine::TypeBuilder<ComingSoon>& t) {
  t.Base<Engine::Behaviour>()
      .Field("message", &ComingSoon::message)
      .Field("radius", &ComingSoon::radius)
      .NonNegative()
      .Field("playerLayer", &ComingSoon::playerLayer)
      .Field("label", &ComingSoon::label)
      .Field("text", &ComingSoon::text);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::ComingSoon, "ComingSoon")
