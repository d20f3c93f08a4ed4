/*
 * Equips the player from saved choices and changes the hand weapon's numbers to suit the action. A
 * saved index is read from the preferences store, turned into a weapon id through the variant
 * list, and placed in the hand and back slots. The Activate methods then copy numbers from the
 * back weapon, back pickaxe or leg weapon into the right hand weapon, so the slots must be filled
 * before they are called. Saving writes only to the store; the slots change when an equip method
 * runs.
 */
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"

#include <string>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/ConstantsAndEnums/EnumKeys.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace Gameplay::WeaponSystems {

using Common::ConstantsAndEnums::TargetType;
using Common::ConstantsAndEnums::WeaponId;

namespace {

// An unset slot is skipped without an error, so the other slots are still filled.
void Equip(const Engine::Ref<WeaponSlot>& slot, WeaponId id, bool force) {
  if (WeaponSlot* s = slot.Get()) s->EquipWeapon(id, force);
}

// The default of -1 stands for a missing entry, and Variant turns it into WeaponId::None.
int SavedIndex(TargetType target, const char* suffix) {
  return Engine::Prefs::Store().GetInt(Common::ConstantsAndEnums::Key(target, suffix), -1);
}

// Writes two entries: the index under the target's key, and a 1 under that key followed by the
// index and "Seen". Saving weapon 2 sets an entry ending in "SavedWeapon" to 2 and one ending in
// "SavedWeapon2Seen" to 1. A later save of weapon 3 replaces the first entry but leaves the seen
// entry of weapon 2 in place.
void SaveIndex(TargetType target, const char* suffix, int index) {
  const std::string key = Common::ConstantsAndEnums::Key(target, suffix);
  Engine::PrefsStore& store = Engine::Prefs::Store();
  store.SetInt(key, index);
  store.SetInt(key + std::to_string(index) + EquipmentPlayer::Seen, 1);
}

// The catalogue entry a saved index points at; an index outside the list is a content fault.
WeaponId Variant(const std::vector<WeaponId>& variants, int index, const std::string& what) {
  // Having nothing saved is an ordinary case, so it leaves before the range test, which would log
  // -1 as a fault.
  if (index == -1) return WeaponId::None;
  // With 4 variants the indices 0 to 3 pass, while 4 or -2 is logged and equips nothing.
  if (index < 0 || index >= static_cast<int>(variants.size())) {
    Engine::Log::Error("EquipmentPlayer: saved " + what + " index " + std::to_string(index) + " is outside its " +
                       std::to_string(variants.size()) + " variants; nothing is equipped");
    return WeaponId::None;
  }
  return variants[static_cast<std::size_t>(index)];
}

}  // namespace

void EquipmentPlayer::Initialize() {
  EquipWeapon(GetSavedWeapon(), false);
  EquipPickaxe(GetSavedPickaxe());
  if (playerKickWeapon != WeaponId::None) Equip(legWeaponSlot, playerKickWeapon, false);
  // EquipPickaxe has just switched to the pickaxe if one is saved, so this must come after it for
  // the player to start with the weapon shown.
  if (WeaponPickaxeSwitcher* switcher = weaponPickaxeSwitcher.Get()) switcher->ShowWeapon();
  // Comes after EquipWeapon because it copies from the back slot's weapon, which that call fills.
  ActivateAxe();
}

void EquipmentPlayer::StartEquipWeapon() {
  EquipWeapon(GetSavedWeapon(), false);
}

// No ShowWeapon follows here as it does in Initialize, so a saved pickaxe is left as the shown
// tool.
void EquipmentPlayer::StartEquipPickaxe() {
  EquipPickaxe(GetSavedPickaxe());
}

void EquipmentPlayer::StartEquipLeg() {
  EquipLeg(playerKickWeapon, false);
}

void EquipmentPlayer::EquipWeapon(WeaponId newWeapon, bool force) {
  // Returning here also skips the switcher, so None changes neither the slots nor the shown tool.
  if (newWeapon == WeaponId::None) return;
  Equip(weaponSlotRightHand, newWeapon, force);
  Equip(weaponSlotBack, newWeapon, force);
  if (WeaponPickaxeSwitcher* switcher = weaponPickaxeSwitcher.Get()) switcher->ShowWeapon();
}

void EquipmentPlayer::EquipPickaxe(WeaponId pickaxe) {
  if (pickaxe == WeaponId::None) return;
  Equip(pickaxeSlotRightHand, pickaxe, false);
  Equip(pickaxeSlotBack, pickaxe, false);
  if (WeaponPickaxeSwitcher* switcher = weaponPickaxeSwitcher.Get()) switcher->ShowPickaxe();
}

void EquipmentPlayer::EquipLeg(WeaponId newWeapon, bool force) {
  if (newWeapon == WeaponId::None) return;
  Equip(legWeaponSlot, newWeapon, force);
}

// The source is the back copy because the hand weapon's own numbers may have been replaced by a
// pickaxe or kick. If the back slot is unset or empty, null is passed on as the source.
void EquipmentPlayer::ActivateAxe() {
  if (WeaponSlot* hand = weaponSlotRightHand.Get())
    hand->CopyWeaponParametersFrom(weaponSlotBack ? weaponSlotBack->equippedWeapon.Get() : nullptr);
}

// The target is the weapon's hand slot, not the pickaxe's: the pickaxe numbers replace whatever
// the last Activate call left there.
void EquipmentPlayer::ActivatePickaxe() {
  if (WeaponSlot* hand = weaponSlotRightHand.Get())
    hand->CopyWeaponParametersFrom(pickaxeSlotBack ? pickaxeSlotBack->equippedWeapon.Get() : nullptr);
}

// The kick numbers stay in the hand weapon after the kick; nothing here restores the old ones, so
// the next weapon or pickaxe action needs its own Activate call.
void EquipmentPlayer::ActivateLeg() {
  if (WeaponSlot* hand = weaponSlotRightHand.Get())
    hand->CopyWeaponParametersFrom(legWeaponSlot ? legWeaponSlot->equippedWeapon.Get() : nullptr);
}

// Either copy is enough, so the answer does not depend on which of the two is shown.
bool EquipmentPlayer::IsWeaponEquipped() const {
  return (weaponSlotRightHand && weaponSlotRightHand->equippedWeapon) ||
         (weaponSlotBack && weaponSlotBack->equippedWeapon);
}

bool EquipmentPlayer::IsPickaxeEquipped() const {
  return (pickaxeSlotRightHand && pickaxeSlotRightHand->equippedWeapon) ||
         (pickaxeSlotBack && pickaxeSlotBack->equippedWeapon);
}

// The component's targetType picks the saved entry, so two components with different targets keep
// separate choices.
WeaponId EquipmentPlayer::GetSavedWeapon() const {
  return Variant(weaponVariants, GetSavedWeaponIdx(targetType), "weapon");
}

WeaponId EquipmentPlayer::GetSavedPickaxe() const {
  return Variant(pickaxeVariants, GetSavedPickaxeIdx(targetType), "pickaxe");
}

// Static, so a choice can be read for a target without an equipped player at hand; the result is
// not checked against a variant list.
int EquipmentPlayer::GetSavedWeaponIdx(TargetType target) {
  return SavedIndex(target, SavedWeapon);
}

int EquipmentPlayer::GetSavedPickaxeIdx(TargetType target) {
  return SavedIndex(target, SavedPickaxe);
}

void EquipmentPlayer::SaveWeapon(TargetType target, int weaponIdx) {
  SaveIndex(target, SavedWeapon, weaponIdx);
}

void EquipmentPlayer::SavePickaxe(TargetType target, int pickaxeIdx) {
  SaveIndex(target, SavedPickaxe, pickaxeIdx);
}

void EquipmentPlayer::Reflect(Engine::TypeBuilder<EquipmentPlayer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponSlotRightHand", &EquipmentPlayer::weaponSlotRightHand)
      .Field("weaponSlotBack", &EquipmentPlayer::weaponSlotBack)
      .Field("pickaxeSlotRightHand", &EquipmentPlayer::pickaxeSlotRightHand)
      .Field("pickaxeSlotBack", &EquipmentPlayer::pickaxeSlotBack)
      .Field("legWeaponSlot", &EquipmentPlayer::legWeaponSlot)
      .Field("weaponVariants", &EquipmentPlayer::weaponVariants)
      .Field("pickaxeVariants", &EquipmentPlayer::pickaxeVariants)
      .Field("playerKickWeapon", &EquipmentPlayer::playerKickWeapon)
      .Field("weaponPickaxeSwitcher", &EquipmentPlayer::weaponPickaxeSwitcher)
      .Field("targetType", &EquipmentPlayer::targetType)
      .Method("StartEquipWeapon", &EquipmentPlayer::StartEquipWeapon)
      .Method("StartEquipPickaxe", &EquipmentPlayer::StartEquipPickaxe)
      .Method("StartEquipLeg", &EquipmentPlayer::StartEquipLeg)
      .Method("ActivateAxe", &EquipmentPlayer::ActivateAxe)
      .Method("ActivatePickaxe", &EquipmentPlayer::ActivatePickaxe)
      .Method("ActivateLeg", &EquipmentPlayer::ActivateLeg);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::EquipmentPlayer, "EquipmentPlayer")
