#pragma once
// What an animator tells about the state a layer plays, and about its running transition. Values
// are copies taken when asked (or, for state behaviours, when the call was made); a layer with no
// such state answers all zeros.
#include <string_view>

#include "engine/Animation/AnimatorHash.h"

namespace Engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;   // id of "Layer.State"
  int shortNameHash = 0;  // id of "State"
  int tagHash = 0;
  // Passes played so far: 0.5 is half way through the first; grows past 1 for loops (2.25 is a
  // quarter into the third pass) and for clips that hold their last frame.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds one pass takes: clip length / |speed × speedMultiplier| (the clip length at 0)
  float speed = 0.0f;   // the state's own speed
  float speedMultiplier = 1.0f;  // value of the state's speed parameter, 1 without one
  bool loop = false;

  // By short name ("Attack") or full path ("Base Layer.Attack").
  [[nodiscard]] bool IsName(std::string_view name) const noexcept {
    const int hash = AnimatorHash(name);
    return shortNameHash != 0 && (hash == shortNameHash || hash == fullPathHash);
  }
  [[nodiscard]] bool IsTag(std::string_view tag) const noexcept {
    return shortNameHash != 0 && AnimatorHash(tag) == tagHash;
  }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.0f;  // 0 at the start of the cross-fade, 1 at its end
  float duration = 0.0f;        // seconds
  bool anyState = false;        // taken from the layer's any-state transitions
  int destinationHash = 0;      // short name id of the state it leads to
};

}  // namespace Engine
