#pragma once
// What a tutorial-aware listener does when it responds: set progress flags, run callbacks, then
// put tutorial messages up, in that order.
#include <string>
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Gameplay/Tutorial/ProgressVariable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::GameEvents {

struct OnSuccess {
  bool setConditionsToTrue = false;  // carried by Copy; Success does not read it
  // Progress facts, each set to its own expected value.
  std::vector<Gameplay::Tutorial::ProgressVariable> variables;
  std::vector<std::string> tutorialMessanges;  // keys of tutorial messages
  bool allowRepeatLog = false;
  Engine::CallbackList respond;

  void Success();
  // Fills `to` with the same flags, messages and callbacks; allowRepeatLog is left false.
  void Copy(OnSuccess& to) const;

  // Where Success sends each message key (with allowRepeatLog): the tutorial log subscribes.
  [[nodiscard]] static Engine::Event<const std::string&, bool>& TutorialMessageRequested();

  static void Reflect(Engine::TypeBuilder<OnSuccess>& t);
};

}  // namespace Common::GameEvents
