#pragma once
// One perception rule: a collider on inputLayer carrying an inputType marker, seen in a cone,
// raises the animator boolean outputAnimationParameter (e.g. "MeleeAttacking").
#include <string>

#include "engine/Content/DataAsset.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Vision {

class VisualInputTypeToAnimation final : public Engine::DataAsset {
public:
  Searching::SearchTargetType inputType = Searching::SearchTargetType::SearchTargetEnemy;
  Common::ConstantsAndEnums::LayerController::Layers inputLayer =
      Common::ConstantsAndEnums::LayerController::Layers::Searching;
  std::string outputAnimationParameter;

  [[nodiscard]] Searching::SearchTargetType GetType() const noexcept { return inputType; }
  [[nodiscard]] Common::ConstantsAndEnums::LayerController::Layers GetLayer() const noexcept { return inputLayer; }
  [[nodiscard]] const std::string& GetAnimationParameter() const noexcept { return outputAnimationParameter; }

  static void Reflect(Engine::TypeBuilder<VisualInputTypeToAnimation>& t);
};

}  // namespace Gameplay::Vision
