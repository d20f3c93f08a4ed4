#pragma once
// The look shared by the components that turn what a creature sees into its animation: one query
// from `origin` over the layers of every transition, then `onSeen(collider, transition)` for each
// perceived collider that carries a transition's target kind. Slots of `perceived` are cleared as
// they are read, so no collider outlives the step in the buffer.
#include <cstddef>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "game/Gameplay/Searching/ISearchable.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"

namespace Gameplay::Vision {

template <class OnSeen>
void ForEachSeenTransition(Vision& vision, const Engine::Transform& origin,
                           const std::vector<Engine::Ref<VisualInputTypeToAnimation>>& transitions,
                           std::vector<Engine::Collider*>& perceived, OnSeen&& onSeen) {
  int mask = 0;
  for (const auto& transition : transitions)
    if (transition) mask |= static_cast<int>(transition->GetLayer());
  const int count = vision.GetPerceivedObjects(origin.position(), origin.forward(), mask, perceived);
  for (int i = 0; i < count; ++i) {
    Engine::Collider* collider = perceived[static_cast<std::size_t>(i)];
    perceived[static_cast<std::size_t>(i)] = nullptr;
    if (!collider) continue;
    for (const auto& transition : transitions)
      if (transition && Searching::HasSearchTarget(*collider->gameObject(), transition->GetType()))
        onSeen(*collider, *transition);
  }
}

}  // namespace Gameplay::Vision
