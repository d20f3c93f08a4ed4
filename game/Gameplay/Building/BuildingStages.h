#pragma once
// A building's visual by stage: the visual of the saved stage lives under visualContainer and is
// replaced as the stage advances. The saved stage ("{Building}Stage") never goes down, and only
// advances to a stage that has a visual: content gives one visual per stage plus the finished one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Enums.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class BuildingStages final : public Engine::Behaviour {
public:
  static constexpr const char* StageKey = "Stage";

  Common::ConstantsAndEnums::Enums::BuildingType buildingType =
      Common::ConstantsAndEnums::Enums::BuildingType::BlacksmithHub01;
  Engine::Ref<Engine::Transform> visualContainer;
  bool setPosition = false;
  glm::vec3 position{0.0f};
  std::vector<Engine::Ref<Engine::GameObject>> stageVisuals;

  // Moves to the next stage when it has a visual: adopts it, saves it, shows it.
  void NextStage();
  // Reads the saved stage and adopts it.
  void LoadStage();
  // The saved stage (0 when none), without adopting it.
  [[nodiscard]] int LoadBuildingStage() const;
  // Writes `stage` only when it is above the saved one.
  void SaveBuildingStage(int stage) const;
  // Shows the visual of `stage` (nothing when it has none), without saving.
  void UpdateVisual(int stage);
  [[nodiscard]] Common::ConstantsAndEnums::Enums::BuildingType GetBuildingType() const noexcept { return buildingType; }
  [[nodiscard]] int CurrentStage() const noexcept { return _currentStage; }

  static void Reflect(Engine::TypeBuilder<BuildingStages>& t);

protected:
  void Awake() override;

private:
  int _currentStage = 0;
  bool _isLoaded = false;
};

}  // namespace Gameplay::Building
