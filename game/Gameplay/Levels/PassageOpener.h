#pragma once
// Opens a shut way when called (by an update caller whose world fact now holds, for one): shows
// the objects of the open way and hides those of the shut one. Calling it again changes nothing.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels {

class PassageOpener final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::GameObject>> open;  // activated: the portal, the open gate
  std::vector<Engine::Ref<Engine::GameObject>> shut;  // deactivated: the doors, the closed notice

  void Open();
  [[nodiscard]] bool IsOpen() const noexcept { return _opened; }

  static void Reflect(Engine::TypeBuilder<PassageOpener>& t);

private:
  bool _opened = false;
};

}  // namespace Gameplay::Levels
