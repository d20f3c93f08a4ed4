#pragma once
// The player's stock: one amount per resource kind, saved as {"values": [six integers]}.
// Amounts are not clamped; spending more than is held leaves a negative amount.
//
// Arithmetic works in place, on purpose: `a + b`, `a - b` and `a * n` change `a` and return it
// (as `a`, not a copy), so a sum written as `total + gained` also updates `total`. A caller that
// needs `a` unchanged copies it first (`a.Copy() + b`). Temporaries may be used on the left; the
// result is then the changed temporary. Zero is const, so it can never be the left side.
// Amounts wrap on 32-bit overflow instead of invoking undefined behaviour.
#include <array>
#include <cstdint>

#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Gameplay::Gathering {

struct Resources {
  // Number of kinds (the name is spelled so throughout the game).
  static constexpr int Lenght = 6;

  // Index order is fixed by the saved form: 0 Wood, 1 Rock, 2 Bone, 3 Skull, 4 Gem, 5 DinoEgg.
  std::array<std::int32_t, Lenght> values{};

  // All six amounts 0: the "nothing" operand of comparisons.
  static const Resources Zero;

  constexpr Resources() noexcept = default;
  constexpr explicit Resources(std::int32_t all) noexcept { values.fill(all); }
  constexpr Resources(std::int32_t wood, std::int32_t rock, std::int32_t bone, std::int32_t skull, std::int32_t gem,
                      std::int32_t dinoEgg) noexcept
      : values{wood, rock, bone, skull, gem, dinoEgg} {}

  // An independent copy (the copy constructor gives the same).
  [[nodiscard]] Resources Copy() const noexcept { return *this; }

  // ---- the kind <-> index maps
  // Wood 0, Rock 1, Bone 2, Skull 3, Gem 4, DinoEgg 5; every other kind -1.
  [[nodiscard]] static constexpr int GetIndex(Common::ConstantsAndEnums::PickupType type) noexcept {
    using Common::ConstantsAndEnums::PickupType;
    switch (type) {
      case PickupType::Wood:
        return 0;
      case PickupType::Rock:
        return 1;
      case PickupType::Bone:
        return 2;
      case PickupType::Skull:
        return 3;
      case PickupType::Gem:
        return 4;
      case PickupType::DinoEgg:
        return 5;
      default:
        return -1;
    }
  }
  // The six kinds for 0..5; None for any other index.
  [[nodiscard]] static constexpr Common::ConstantsAndEnums::PickupType GetPickupType(int index) noexcept {
    using Common::ConstantsAndEnums::PickupType;
    switch (index) {
      case 0:
        return PickupType::Wood;
      case 1:
        return PickupType::Rock;
      case 2:
        return PickupType::Bone;
      case 3:
        return PickupType::Skull;
      case 4:
        return PickupType::Gem;
      case 5:
        return PickupType::DinoEgg;
      default:
        return PickupType::None;
    }
  }

  // ---- amounts. An index outside 0..5, or a kind that is not one of the six resource kinds,
  // is a programming error: std::out_of_range.
  [[nodiscard]] std::int32_t& operator[](int index);
  [[nodiscard]] std::int32_t operator[](int index) const;
  [[nodiscard]] std::int32_t& operator[](Common::ConstantsAndEnums::PickupType type);
  [[nodiscard]] std::int32_t operator[](Common::ConstantsAndEnums::PickupType type) const;

  // ---- queries
  [[nodiscard]] bool IsZero() const noexcept;
  [[nodiscard]] bool IsEqual(const Resources& b) const noexcept;
  // Every amount >= b's and at least one strictly greater.
  [[nodiscard]] bool AtLeastOneHigher(const Resources& b) const noexcept;

  // ---- scaling in place; each product is truncated toward zero (and saturates at the int range)
  void Multiply(int index, float factor);
  void Multiply(Common::ConstantsAndEnums::PickupType type, float factor);
  // Wood, Rock and Bone only; Skull, Gem and DinoEgg stay as they are.
  void MultiplyCommon(float factor) noexcept;

  // ---- in-place arithmetic (see the note at the top; the binary operators follow the record)
  Resources& operator+=(const Resources& b) noexcept;
  Resources& operator-=(const Resources& b) noexcept;
  Resources& operator*=(std::int32_t factor) noexcept;

  // The saved members, in the order they are written.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("values", &Resources::values);
  }
};

inline constexpr Resources Resources::Zero{};

// Change `a` amount by amount and return it.
inline Resources& operator+(Resources& a, const Resources& b) noexcept {
  return a += b;
}
inline Resources& operator-(Resources& a, const Resources& b) noexcept {
  return a -= b;
}
inline Resources& operator*(Resources& a, std::int32_t factor) noexcept {
  return a *= factor;
}
inline Resources operator+(Resources&& a, const Resources& b) noexcept {
  return a += b;
}
inline Resources operator-(Resources&& a, const Resources& b) noexcept {
  return a -= b;
}
inline Resources operator*(Resources&& a, std::int32_t factor) noexcept {
  return a *= factor;
}

// True when the relation holds for all six amounts. So `a > b` and `a <= b` may both be false
// (a mixed record), and `!(a < b)` does not mean `a >= b`.
[[nodiscard]] bool operator>(const Resources& a, const Resources& b) noexcept;
[[nodiscard]] bool operator<(const Resources& a, const Resources& b) noexcept;
[[nodiscard]] bool operator>=(const Resources& a, const Resources& b) noexcept;
[[nodiscard]] bool operator<=(const Resources& a, const Resources& b) noexcept;

}  // namespace Gameplay::Gathering
