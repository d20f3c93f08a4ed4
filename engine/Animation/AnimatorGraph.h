#pragma once
// The played form of an AnimatorController: names resolved to indices, ids precomputed, event times
// normalised and sorted, broken pieces left out. Immutable once built and shared by the animators
// that bound it; it copies what it needs, so editing the controller afterwards does not touch it
// (behaviour prototypes excepted: they are shared).
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimatorController.h"

namespace Engine::detail {

struct GraphCondition {
  int parameter = -1;  // index into AnimatorGraph::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct GraphTransition {
  int destination = -1;  // state index in the same layer
  std::vector<GraphCondition> conditions;
  std::vector<int> consumedTriggers;  // trigger parameters reset when the transition is taken
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds
  float offset = 0.0f;
  bool canTransitionToSelf = true;
};

struct GraphEvent {
  float normalizedTime = 0.0f;  // in [0, 1]
  AnimationEvent event;
};

struct GraphState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;  // "Layer.State"
  int tagHash = 0;
  float length = 1.0f;  // seconds, at least kMinimumStateLength
  float speed = 1.0f;
  bool loop = false;
  int speedParameter = -1;                                               // a Float parameter, or -1
  std::vector<GraphEvent> events;                                        // by time
  std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;  // prototypes
  std::vector<GraphTransition> transitions;
};

struct GraphLayer {
  std::string name;
  float defaultWeight = 1.0f;
  int defaultState = -1;  // -1 only when the layer has no states
  std::vector<GraphState> states;
  std::vector<GraphTransition> anyStateTransitions;

  [[nodiscard]] int FindState(int hash) const noexcept;  // by short name or full path; -1 when none
};

struct AnimatorGraph {
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<int> parameterHashes;  // parallel to parameters
  std::vector<GraphLayer> layers;
  std::vector<std::string> problems;  // what Validate reports

  [[nodiscard]] int FindParameter(int hash) const noexcept;  // -1 when none
};

// Shorter clips are played as this long (seconds), which bounds the loop passes of one frame.
inline constexpr float kMinimumStateLength = 1.0f / 1000.0f;

[[nodiscard]] std::shared_ptr<AnimatorGraph> BuildAnimatorGraph(const AnimatorController& controller);

}  // namespace Engine::detail
