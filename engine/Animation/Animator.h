#pragma once
// Plays an AnimatorController on its object: parameter values, one current state per layer,
// transitions, animation events and state behaviours. There is no skeleton and no pose: what the
// game reads are the states, their times and the calls the animator makes.
//
// Each frame, after Update, routines and delayed calls (FramePhase::AfterUpdate), every enabled
// animator of an active object that has started (as for Update) advances by the frame's delta ×
// `speed` (scaled time, or real time with UnscaledTime). One advance per layer: apply a pending
// Play/CrossFade; move the state's time (and, during a cross-fade, the destination's); finish a
// cross-fade whose duration has run out; or else take the first transition that holds, any-state
// transitions first. At most one transition starts per layer and frame, and a running transition
// is never interrupted by another.
//
// The calls of a frame (state behaviours, animation events) are collected while the layers advance
// and made afterwards, in order, so a callback never runs under a half-done step. Parameter changes,
// Play and CrossFade made by a callback take effect at the next advance. Animation events fire
// exactly once per pass over their time, also when one frame passes several of them or wraps a loop
// several times; during a cross-fade both the source and the destination fire theirs (the source
// keeps playing until the cross-fade ends). An exception thrown by a callback is logged and the
// other calls go on.
//
// Disabled, or on an inactive object, an animator stands still and makes no calls. When it is
// enabled again it starts over from the default states and parameter values, unless
// `keepAnimatorStateOnDisable` is set; its behaviour instances are kept either way.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorStateInfo.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class AnimationSystem;
namespace detail {
struct AnimatorRuntime;
}

#define ANIMATOR_UPDATE_MODE_MEMBERS(MEMBER) \
  MEMBER(Normal)                             \
  MEMBER(UnscaledTime)
enum class AnimatorUpdateMode { ANIMATOR_UPDATE_MODE_MEMBERS(ENGINE_ENUM_MEMBER) };

class Animator final : public Behaviour {
public:
  // Play's "keep the time if that state is already playing, else start it from 0".
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  // Content.
  Ref<AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;  // multiplies every state's speed and every cross-fade
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;
  bool fireEvents = true;

  [[nodiscard]] static int StringToHash(std::string_view name) noexcept { return AnimatorHash(name); }

  // ---- parameters. An unknown name or id logs "Parameter 'x' does not exist." once per name and
  // reads as 0/false; a value of another type is logged once and left alone. A trigger reads as a
  // bool (set or not) and stays set until a transition that needs it is taken, or ResetTrigger.
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  [[nodiscard]] float GetFloat(const std::string& name);
  [[nodiscard]] float GetFloat(int id);
  [[nodiscard]] int GetInteger(const std::string& name);
  [[nodiscard]] int GetInteger(int id);
  [[nodiscard]] bool GetBool(const std::string& name);
  [[nodiscard]] bool GetBool(int id);
  // The controller's parameters (nameHash() gives each one's id); empty without a controller. The
  // list lasts until the animator binds again (Rebind, another controller).
  [[nodiscard]] const std::vector<AnimatorControllerParameter>& parameters();
  [[nodiscard]] int parameterCount() { return static_cast<int>(parameters().size()); }

  // ---- layers and states
  [[nodiscard]] int layerCount();
  [[nodiscard]] std::string GetLayerName(int layer);
  [[nodiscard]] int GetLayerIndex(std::string_view layerName);  // -1 when none
  [[nodiscard]] float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);  // the first layer stays at 1

  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  // The destination of the running cross-fade; all zeros when there is none.
  [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
  [[nodiscard]] AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
  [[nodiscard]] bool IsInTransition(int layer);
  [[nodiscard]] bool HasState(int layer, int stateId);

  // Switches to a state at the next advance, cancelling a running cross-fade (layer -1: the first
  // layer that has the state). normalizedTime kKeepTime keeps the time of a state already playing.
  // The states left get OnStateExit, then the state played gets OnStateEnter, also when it is the
  // one that was playing. An unknown state is logged and ignored.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateId, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades from the current state (from the destination, when a cross-fade is running) at the
  // next advance, as a transition of that duration would.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1,
                            float normalizedTimeOffset = 0.0f);
  // The same with the duration as a fraction of the current state's length.
  void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);

  // Binds the controller afresh: default states and values, new behaviour instances.
  void Rebind();
  [[nodiscard]] bool isInitialized() const noexcept;

  // State behaviour instances of this animator, by layer and state order.
  [[nodiscard]] std::vector<StateMachineBehaviour*> GetBehaviours();
  template <class T>
  [[nodiscard]] T* GetBehaviour() {
    for (StateMachineBehaviour* b : GetBehaviours())
      if (auto* typed = dynamic_cast<T*>(b)) return typed;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetBehaviours() {
    std::vector<T*> found;
    for (StateMachineBehaviour* b : GetBehaviours())
      if (auto* typed = dynamic_cast<T*>(b)) found.push_back(typed);
    return found;
  }

  // One step of `deltaTime` seconds (before `speed`), with its calls. The frame loop calls it for
  // enabled animators; tools and tests may call it on any. Not from the animator's own callbacks.
  void Advance(float deltaTime);

  static void Reflect(TypeBuilder<Animator>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class AnimationSystem;
  void PlayByName(const std::string& stateName) { Play(stateName); }
  void SetTriggerByName(const std::string& name) { SetTrigger(name); }
  void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }

  std::unique_ptr<detail::AnimatorRuntime> _runtime;
  std::weak_ptr<AnimationSystem> _system;
  int _systemSlot = -1;
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::AnimatorUpdateMode, ANIMATOR_UPDATE_MODE_MEMBERS)
#undef ANIMATOR_UPDATE_MODE_MEMBERS
