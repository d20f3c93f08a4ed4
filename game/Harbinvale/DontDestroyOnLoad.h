#pragma once
// Keeps the first scene object that carries it alive across scene loads; a later copy destroys its
// own object as soon as it is created, so a service object stays single.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Harbinvale {

class DontDestroyOnLoad final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<DontDestroyOnLoad>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  static inline DontDestroyOnLoad* _instance = nullptr;
};

}  // namespace Harbinvale
