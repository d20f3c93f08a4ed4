#pragma once
// The full-screen fade between levels. Survives scene loads.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Canvas.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameUI {

class FadeScreen final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::CanvasGroup> canvasGroup;

  // Opaque at once; a safety switch-off deactivates the screen 5 s later if it is still up.
  void FadeOutInstant();
  // Opaque and active, then fades by 0.03 alpha at the end of each frame and switches off.
  void FadeIn();
  // Transparent and inactive at once.
  void FadeInInstant();

  static void Reflect(Engine::TypeBuilder<FadeScreen>& t);

protected:
  void Awake() override;

private:
  Engine::Routine FadeInRoutine();
  void SetAlpha(float alpha);
  [[nodiscard]] float Alpha() const;
  Engine::RoutineHandle _fading;
};

}  // namespace GameUI
