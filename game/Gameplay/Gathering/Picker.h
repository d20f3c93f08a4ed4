#pragma once
// Something that consumes pickups: every frame it takes the pickups within its pick radius on its
// pickup layers, at most maximumPickCount of them (the rest wait for the next frame), and hands
// each to its kind's PickUp.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class Pickup;

class Picker : public Engine::Behaviour {
public:
  Common::DataStructures::NumberVariables::FloatReference pickRadius;
  Common::DataStructures::NumberVariables::IntReference maximumPickCount;
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> pickupLayer;  // accepted pickup layers

  virtual void PickUp(Pickup& pickup) = 0;

  static void Reflect(Engine::TypeBuilder<Picker>& t);

protected:
  // Sizes the overlap buffer once, from maximumPickCount.
  void Start() override;
  void Update() override;

private:
  std::vector<Engine::Collider*> _pickablesAround;
  int _pickupMask = 0;
};

}  // namespace Gameplay::Gathering
