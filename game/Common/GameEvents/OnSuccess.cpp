/*
 * Carries out a success in a fixed order: the variables are set, then the callbacks run, then each
 * tutorial key is announced. The keys leave through one static event shared by every OnSuccess, so
 * this code needs no reference to whatever shows them.
 */
#include "game/Common/GameEvents/OnSuccess.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void OnSuccess::Success() {
  for (auto& variable : variables) variable.Set();
  respond.Invoke();
  for (const std::string& key : tutorialMessanges) TutorialMessageRequested().Invoke(key, allowRepeatLog);
}

void OnSuccess::Copy(OnSuccess& to) const {
  to.setConditionsToTrue = setConditionsToTrue;
  to.variables = variables;
  to.tutorialMessanges = tutorialMessanges;
  // Not carried over from the source: the copy starts with repeats off even when the original
  // allows them.
  to.allowRepeatLog = false;
  to.respond = respond;
}

Engine::Event<const std::string&, bool>& OnSuccess::TutorialMessageRequested() {
  static Engine::Event<const std::string&, bool> requested;
  return requested;
}

void OnSuccess::Reflect(Engine::TypeBuilder<OnSuccess>& t) {
  t.Field("setConditionsToTrue", &OnSuccess::setConditionsToTrue)
      .Field("variables", &OnSuccess::variables)
      .Field("tutorialMessanges", &OnSuccess::tutorialMessanges)
      .Field("allowRepeatLog", &OnSuccess::allowRepeatLog)
      .Field("respond", &OnSuccess::respond);
}

}  // namespace Common::GameEvents
