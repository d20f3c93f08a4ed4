#pragma once
// A counter's canvas switch: the canvas is shown while this component is enabled (and the counter
// has something relevant to show) and hidden while it is disabled. It starts disabled; the door
// zone of its building enables it while the player stands there.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class Canvas;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class CanvasController final : public Engine::Behaviour {
public:
  Engine::Event<> OnShow;
  Engine::Event<> OnHide;
  Engine::Ref<Engine::Canvas> canvas;

  // Switch the component (and with it the canvas) only when it is not in that state already.
  void Enable();
  void Disable();
  void EnableCanvas();
  void DisableCanvas();
  void SetRelevance(bool relevant) noexcept { _relevant = relevant; }
  [[nodiscard]] bool IsRelevant() const noexcept { return _relevant; }
  [[nodiscard]] bool IsCanvasShown() const;

  static void Reflect(Engine::TypeBuilder<CanvasController>& t);

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  bool _relevant = true;
};

}  // namespace Gameplay::Shop
