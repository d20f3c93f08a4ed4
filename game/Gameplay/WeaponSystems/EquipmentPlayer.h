#pragma once
// The player's tools: an axe-type weapon and a pickaxe, each in the hand and on the back (one of
// each pair visible), and an invisible leg weapon for kicks. The back copies keep each tool's real
// numbers; the hand weapon is re-parameterised for the current action. The chosen weapon and
// pickaxe persist as indices into the variant lists under "<target>SavedWeapon" and
// "<target>SavedPickaxe", with a "Seen" record of every index ever saved.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

class WeaponPickaxeSwitcher;
class WeaponSlot;

class EquipmentPlayer final : public Engine::Behaviour {
public:
  static constexpr const char* SavedWeapon = "SavedWeapon";
  static constexpr const char* SavedPickaxe = "SavedPickaxe";
  static constexpr const char* Seen = "Seen";

  Engine::Ref<WeaponSlot> weaponSlotRightHand;
  Engine::Ref<WeaponSlot> weaponSlotBack;
  Engine::Ref<WeaponSlot> pickaxeSlotRightHand;
  Engine::Ref<WeaponSlot> pickaxeSlotBack;
  Engine::Ref<WeaponSlot> legWeaponSlot;
  // The catalogues saved indices point into: entries keep their positions between versions.
  std::vector<Common::ConstantsAndEnums::WeaponId> weaponVariants;
  std::vector<Common::ConstantsAndEnums::WeaponId> pickaxeVariants;
  Common::ConstantsAndEnums::WeaponId playerKickWeapon = Common::ConstantsAndEnums::WeaponId::None;
  Engine::Ref<WeaponPickaxeSwitcher> weaponPickaxeSwitcher;
  Common::ConstantsAndEnums::TargetType targetType = Common::ConstantsAndEnums::TargetType::Player;

  // Called by the game factory once the player is built.
  void Initialize();
  void StartEquipWeapon();
  void StartEquipPickaxe();
  void StartEquipLeg();
  // WeaponId::None (the "no weapon" id) does nothing.
  void EquipWeapon(Common::ConstantsAndEnums::WeaponId newWeapon, bool force);
  void EquipPickaxe(Common::ConstantsAndEnums::WeaponId pickaxe);
  void EquipLeg(Common::ConstantsAndEnums::WeaponId newWeapon, bool force);
  // Copy the back weapon / back pickaxe / leg weapon's numbers into the hand weapon.
  void ActivateAxe();
  void ActivatePickaxe();
  void ActivateLeg();
  [[nodiscard]] bool IsWeaponEquipped() const;
  [[nodiscard]] bool IsPickaxeEquipped() const;
  // The saved choice, WeaponId::None when nothing is saved.
  [[nodiscard]] Common::ConstantsAndEnums::WeaponId GetSavedWeapon() const;
  [[nodiscard]] Common::ConstantsAndEnums::WeaponId GetSavedPickaxe() const;

  // -1 when nothing is saved.
  [[nodiscard]] static int GetSavedWeaponIdx(Common::ConstantsAndEnums::TargetType target);
  [[nodiscard]] static int GetSavedPickaxeIdx(Common::ConstantsAndEnums::TargetType target);
  static void SaveWeapon(Common::ConstantsAndEnums::TargetType target, int weaponIdx);
  static void SavePickaxe(Common::ConstantsAndEnums::TargetType target, int pickaxeIdx);

  static void Reflect(Engine::TypeBuilder<EquipmentPlayer>& t);
};

}  // namespace Gameplay::WeaponSystems
