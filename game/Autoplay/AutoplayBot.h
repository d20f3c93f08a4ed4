#pragma once
// The game playing itself as a simple player would, through the joystick a person uses: in a
// location it switches automatic gathering on until the level is cleared, then walks to the exit
// portal (a level with a T-Rex: once the T-Rex has fallen); in the hub it waits for the gifts to land, then walks to
// the portal of the location to visit next. Every choice is made in Decide(), from what a player could see.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Gathering {
class AutoGathering;
}
namespace Gameplay::Player {
class Player;
}

namespace Autoplay {

// What the bot sees of the game this frame.
struct Observation {
  bool playing = false;  // the loop state runs and the player stands
  Common::ConstantsAndEnums::LevelName level = Common::ConstantsAndEnums::LevelName::None;
  glm::vec3 player{0.0f};
  bool hasWinConditions = false;  // the level can be cleared
  bool cleared = false;
  bool bossAlive = false;  // a T-Rex still stands in the level
  // The T-Rex island's ring gate and which way is in (its forward), and whether the player has
  // crossed into the ring since it last stood outside (the gate's trigger is spent).
  std::optional<glm::vec3> ringGate;
  glm::vec3 ringInward{0.0f, 0.0f, 1.0f};
  bool ringEntered = false;
  int pickupsInFlight = 0;               // pickups lying or flying in the level
  std::optional<glm::vec3> exitPortal;   // in a location: the way back to the hub
  std::optional<glm::vec3> nextPortal;   // in the hub: the way to the location to visit next
  std::optional<glm::vec3> payableSite;  // in the hub: an unfinished site the player can pay something to
};

struct Decision {
  enum class Kind { Wait, Gather, WalkTo };
  Kind kind = Kind::Wait;
  glm::vec3 target{0.0f};
  std::string why;
};

// The one place the bot chooses what to do.
[[nodiscard]] Decision Decide(const Observation& seen);

class AutoplayBot final : public Engine::Behaviour {
public:
  // Within this many metres of a walk target the joystick is let go (portals are wider).
  static constexpr float ArrivedDistance = 0.75f;

  [[nodiscard]] const Decision& LastDecision() const noexcept { return _last; }

  static void Reflect(Engine::TypeBuilder<AutoplayBot>& t);

protected:
  void Update() override;

private:
  [[nodiscard]] Observation Observe() const;
  void Act(const Decision& decision, const Observation& seen);
  void Steer(glm::vec3 direction);
  void Release();
  void SetAutoGathering(bool on);

  Decision _last;
  bool _pressing = false;
  // Found again when the level (and with it the player) changes.
  mutable Engine::Ref<Gameplay::Player::Player> _player;
  mutable Engine::Ref<Gameplay::Gathering::AutoGathering> _gathering;
};

}  // namespace Autoplay
