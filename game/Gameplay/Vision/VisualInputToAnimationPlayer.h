#pragma once
// The player's eyes. Every physics step it looks through the hit cone, then the kick cone, and
// raises the animator boolean of each rule whose marker it sees and whose tool is at hand:
// "MeleeAttacking" and "GatheringWood" need the weapon, "GatheringRocks" the pickaxe. A resource
// source picks its own parameter by kind (wood, rock; rock counts as wood while the Mjolnir buff
// runs). The animation then strikes; the strike is the hit scanner's.
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Object.h"
#include "game/Gameplay/Searching/ISearchable.h"
#include "game/Gameplay/Vision/AVisualToAnimation.h"

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::WeaponSystems {
class EquipmentPlayer;
}
namespace Infrastructure::Services::Timer {
class ITimerService;
}

namespace Gameplay::Vision {

class Vision;
class VisualInputTypeToAnimation;

class VisualInputToAnimationPlayer final : public AVisualToAnimation {
public:
  static constexpr const char* MeleeAttacking = "MeleeAttacking";
  static constexpr const char* GatheringWood = "GatheringWood";
  static constexpr const char* GatheringRocks = "GatheringRocks";
  static inline const int GatheringRocksHash = Engine::Animator::StringToHash(GatheringRocks);

  // ---- content
  Engine::Ref<WeaponSystems::EquipmentPlayer> equipmentPlayer;
  Engine::Ref<Vision> hitVision;
  Engine::Ref<Vision> kickVision;
  Engine::Ref<Engine::Animator> animator;
  std::vector<Engine::Ref<VisualInputTypeToAnimation>> hitTransitions;
  std::vector<Engine::Ref<VisualInputTypeToAnimation>> kickTransitions;
  Engine::Ref<Engine::Transform> visionOrigin;  // its position and forward are the eyes

  // ---- state read by others
  bool hitVisionEntered = false;   // something actionable is in the hit cone this step
  bool kickVisionEntered = false;  // the same for the kick cone
  bool enemyAhead = false;         // the last actionable thing in the hit cone was an attack target
  bool animatorBusy = false;       // a celebration owns the animator; set by the tool raise

  [[nodiscard]] bool HasWeapon() const;
  [[nodiscard]] bool HasPickaxe() const;
  // The parameter a perceived collider raises under `transition` (the resource-source rule).
  [[nodiscard]] std::string ParameterFor(const Engine::Collider& collider,
                                         const VisualInputTypeToAnimation& transition) const;
  // Whether the tool that `parameter` needs is equipped.
  [[nodiscard]] bool ConditionHolds(const std::string& parameter) const;

  static void Reflect(Engine::TypeBuilder<VisualInputToAnimationPlayer>& t);

protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

private:
  void HitCheck();
  void KickCheck();
  // Looks through `vision` and raises the parameters of `transitions`; returns whether anything
  // was perceived and, in `meleeLast`, whether the last match raised "MeleeAttacking".
  bool Perceive(Vision* vision, const std::vector<Engine::Ref<VisualInputTypeToAnimation>>& transitions,
                std::vector<Engine::Collider*>& buffer, bool& entered, bool& meleeLast);
  void ResetOutputs(const std::vector<Engine::Ref<VisualInputTypeToAnimation>>& transitions);
  [[nodiscard]] bool MjolnirRunning() const;

  std::vector<Engine::Collider*> _perceivedHitObjects;
  std::vector<Engine::Collider*> _perceivedKickObjects;
  bool _hasRockGathering = false;
  Infrastructure::Services::Timer::ITimerService* _timers = nullptr;
};

}  // namespace Gameplay::Vision
