/*
 * Runs clips as plain clocks: each has a time and a playing flag, and nothing here produces a
 * pose. Play, Stop, Rewind and SetTime edit those states, and Advance moves the playing ones once
 * the component is registered with the world's AnimationSystem, which OnEnable does and OnDisable
 * undoes. The states sit in an array parallel to `clips`: writers reach them through StateOf,
 * which grows the array, and readers through StateIf, which treats a missing state as stopped at
 * 0.
 */
#include "engine/Animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationSystem.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

void AnimationClipInfo::Reflect(TypeBuilder<AnimationClipInfo>& t) {
  t.Field("name", &AnimationClipInfo::name)
      .Field("length", &AnimationClipInfo::length)
      .Field("loop", &AnimationClipInfo::loop)
      .Field("speed", &AnimationClipInfo::speed);
}

Animation::Animation() = default;

// The system is held weakly because the world may go first; the lock then fails and there is no
// list left to leave.
Animation::~Animation() {
  if (auto system = _system.lock()) system->Remove(*this);
}

bool Animation::Play() {
  if (clips.empty()) return false;
  return Play(clip.empty() ? std::string_view(clips.front().name) : std::string_view(clip));
}

// An unknown name returns before any state is touched, so whatever was playing goes on. Of two
// clips with the same name, the first is found.
bool Animation::Play(std::string_view clipName) {
  const int index = Find(clipName);
  if (index < 0) return false;
  for (int i = 0; i < static_cast<int>(clips.size()); ++i) {
    if (i == index) continue;
    ClipState& other = StateOf(i);
    other.playing = false;
    other.time = 0.0f;
  }
  // The time is kept, so SetTime(name, 0.5) followed by Play(name) starts half a second in.
  StateOf(index).playing = true;
  return true;
}

void Animation::Stop() {
  for (int i = 0; i < static_cast<int>(clips.size()); ++i) StateOf(i) = ClipState{};
}

void Animation::Stop(std::string_view clipName) {
  if (const int index = Find(clipName); index >= 0) StateOf(index) = ClipState{};
}

void Animation::Rewind() {
  for (int i = 0; i < static_cast<int>(clips.size()); ++i) StateOf(i).time = 0.0f;
}

void Animation::Rewind(std::string_view clipName) {
  if (const int index = Find(clipName); index >= 0) StateOf(index).time = 0.0f;
}

bool Animation::isPlaying() const noexcept {
  for (int i = 0; i < static_cast<int>(clips.size()); ++i)
    if (const ClipState* s = StateIf(i); s && s->playing) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view clipName) const noexcept {
  const ClipState* s = StateIf(Find(clipName));
  return s && s->playing;
}

float Animation::GetTime(std::string_view clipName) const noexcept {
  const ClipState* s = StateIf(Find(clipName));
  return s ? s->time : 0.0f;
}

void Animation::SetTime(std::string_view clipName, float seconds) {
  // The inner max keeps the upper bound from dropping below 0 for a negative length, which
  // std::clamp does not allow.
  if (const int index = Find(clipName); index >= 0)
    StateOf(index).time = std::clamp(seconds, 0.0f, std::max(clips[static_cast<std::size_t>(index)].length, 0.0f));
}

void Animation::Advance(float deltaTime) {
  for (int i = 0; i < static_cast<int>(clips.size()); ++i) {
    // Peeking first avoids growing the state array for clips that were never touched.
    const ClipState* peek = StateIf(i);
    if (!peek || !peek->playing) continue;
    ClipState& s = StateOf(i);
    const AnimationClipInfo& c = clips[static_cast<std::size_t>(i)];
    s.time += deltaTime * c.speed;
    const bool hasLength = c.length > 0.0f;
    if (hasLength && c.loop) {
      s.time = std::fmod(s.time, c.length);
      // fmod keeps the sign of the time, so backward play needs a shift: with length 2, a time of
      // -0.5 becomes 1.5.
      if (s.time < 0.0f) s.time += c.length;
    } else if (!hasLength || s.time >= c.length || s.time < 0.0f) {
      s = ClipState{};  // ends and rewinds (a clip without length ends at once)
    }
  }
}

void Animation::OnEnable() {
  if (World* world = World::Current()) {
    std::shared_ptr<AnimationSystem> system = AnimationSystem::For(*world);
    system->Add(*this);
    _system = system;
  }
  if (playAutomatically) Play();
}

void Animation::OnDisable() {
  // Clip states are left as they are, so a playing clip still reads as playing while disabled,
  // with its time frozen.
  if (auto system = _system.lock()) system->Remove(*this);
}

int Animation::Find(std::string_view clipName) const noexcept {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

Animation::ClipState& Animation::StateOf(int index) {
  // The array never shrinks, so shortening `clips` leaves old states behind, which StateIf hides
  // by also checking the clip count. States belong to positions, not names: reordering `clips`
  // hands a state to another clip.
  if (_states.size() < clips.size()) _states.resize(clips.size());
  return _states[static_cast<std::size_t>(index)];
}

const Animation::ClipState* Animation::StateIf(int index) const noexcept {
  if (index < 0 || static_cast<std::size_t>(index) >= _states.size() || static_cast<std::size_t>(index) >= clips.size())
    return nullptr;
  return &_states[static_cast<std::size_t>(index)];
}

// The casts pick the overloads without arguments, and PlayDefault gives Play a single signature to
// register.
void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Base<Behaviour>()
      .Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Play", &Animation::PlayDefault)
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Method("Rewind", static_cast<void (Animation::*)()>(&Animation::Rewind));
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Animation, "Animation")
