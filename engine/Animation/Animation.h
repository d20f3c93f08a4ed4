#pragma once
// The legacy clip player: a list of named clips, one playing at a time, no graph. What hit
// reactions need: Play a clip, and restart it on the next hit with Stop() then Play() (Play alone
// leaves a clip that is already playing alone).
//
// Advanced once per frame by scaled time (FramePhase::AfterUpdate, after the animators) while the
// component is enabled and its object active. A clip that does not loop stops at its end and
// rewinds to 0; a looping one wraps. With `playAutomatically` the default clip (`clip`, else the
// first) starts every time the component is enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Behaviour.h"

namespace Engine {

class AnimationSystem;

struct AnimationClipInfo {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  float speed = 1.0f;

  static void Reflect(TypeBuilder<AnimationClipInfo>& t);
};

class Animation final : public Behaviour {
public:
  Animation();
  ~Animation() override;

  // Content.
  std::vector<AnimationClipInfo> clips;
  std::string clip;  // the default clip; empty: the first
  bool playAutomatically = true;

  // Plays the default clip / the named one, stopping (and rewinding) every other clip. A clip
  // already playing goes on from where it is. False when there is no such clip.
  bool Play();
  bool Play(std::string_view clipName);
  // Stops every clip / the named one and rewinds it to 0.
  void Stop();
  void Stop(std::string_view clipName);
  // Back to 0 without changing whether they play.
  void Rewind();
  void Rewind(std::string_view clipName);

  [[nodiscard]] bool isPlaying() const noexcept;
  [[nodiscard]] bool IsPlaying(std::string_view clipName) const noexcept;
  // Seconds into the clip (0 for an unknown one); SetTime clamps to [0, length].
  [[nodiscard]] float GetTime(std::string_view clipName) const noexcept;
  void SetTime(std::string_view clipName, float seconds);
  [[nodiscard]] int GetClipCount() const noexcept { return static_cast<int>(clips.size()); }

  // One step of `deltaTime` seconds; the frame loop calls it.
  void Advance(float deltaTime);

  static void Reflect(TypeBuilder<Animation>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class AnimationSystem;
  struct ClipState {
    float time = 0.0f;
    bool playing = false;
  };
  // Clip states follow `clips`, which content or code may resize at any time.
  [[nodiscard]] int Find(std::string_view clipName) const noexcept;
  ClipState& StateOf(int index);
  [[nodiscard]] const ClipState* StateIf(int index) const noexcept;
  void PlayDefault() { Play(); }

  std::vector<ClipState> _states;
  std::weak_ptr<AnimationSystem> _system;
  int _systemSlot = -1;
};

}  // namespace Engine
