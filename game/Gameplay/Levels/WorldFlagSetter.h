#pragma once
// Sets one world flag by name and saves the record, from a designer-wired response (a level's
// win sets its cleared flag). Tutorial stages take over most of these once they exist.
#include <string>

#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels {

class WorldFlagSetter final : public Engine::Behaviour {
public:
  std::string flagName;  // a flag of the world-trigger record, e.g. "isFakeForestClear"
  bool value = true;

  void Set();

  static void Reflect(Engine::TypeBuilder<WorldFlagSetter>& t);
};

}  // namespace Gameplay::Levels
