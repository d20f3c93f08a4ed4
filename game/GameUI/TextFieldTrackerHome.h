#pragma once
// A label of the home counter that appears once the home has reached the level it names (the last
// one for now), saying that more is to come.
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::NumberVariables {
class FloatVariable;
}

namespace GameUI {

class TextFieldTrackerHome final : public Engine::Behaviour {
public:
  Engine::Ref<Common::DataStructures::NumberVariables::FloatVariable> levelHome;
  int showAtLevel = 6;
  Engine::Ref<Engine::Text> text;
  std::string message = "New Home upgrades are coming soon...";

  static void Reflect(Engine::TypeBuilder<TextFieldTrackerHome>& t);

protected:
  void Update() override;
};

}  // namespace GameUI
