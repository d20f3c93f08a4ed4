/*
 * Forwards an animator state's entry and exit, as the state's short name hash, to game code that
 * implements IAnimationStateReader. Both callbacks search for the reader afresh, so no pointer is
 * held between them and an exit may reach a different reader than the entry did.
 */
#include "game/Gameplay/Animations/AnimatorStateReporter.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorStateInfo.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "game/Gameplay/Animations/IAnimationStateReader.h"

namespace Gameplay::Animations {
namespace {

// Climbs from the animator's own object towards the root, so the nearest reader wins. A component
// already destroyed but still listed is skipped. Returns null when there is none, and the report
// is then dropped.
IAnimationStateReader* ReaderAbove(Engine::Animator& animator) {
  for (Engine::Transform* at = animator.transform(); at; at = at->parent())
    for (const auto& component : at->gameObject()->components())
      if (auto* reader = dynamic_cast<IAnimationStateReader*>(component.get()); reader && !component->IsDestroyed())
        return reader;
  return nullptr;
}

}  // namespace

void AnimatorStateReporter::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                         int /*layerIndex*/) {
  if (auto* reader = ReaderAbove(animator)) reader->EnteredState(stateInfo.shortNameHash);
}

void AnimatorStateReporter::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                        int /*layerIndex*/) {
  if (auto* reader = ReaderAbove(animator)) reader->ExitedState(stateInfo.shortNameHash);
}

void AnimatorStateReporter::Reflect(Engine::TypeBuilder<AnimatorStateReporter>& t) {
  t.Base<Engine::StateMachineBehaviour>();
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::AnimatorStateReporter, "AnimatorStateReporter")
