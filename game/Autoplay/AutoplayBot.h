#pragma once
// The game playing itself as a simple player would, through the joystick a person uses: in a
// location it switches automatic gathering on until the level is cleared, then walks to the exit
// portal (a level with a T-Rex: once the T-Rex has fallen), or, where the location's clear window
// opens, buys the location upgrade there and takes the next level or the way home; in the hub it waits for the gifts to
// land, then walks to the portal of the location to visit next, after paying the sites it can pay
// and buying at the counters what the next goal needs (pressing the counter's button as a finger
// would). Every choice is made in Decide(), from what a player could see.
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Gathering {
class AutoGathering;
}
namespace Gameplay::Levels {
class Level;
}
namespace Gameplay::Player {
class Player;
}

namespace Autoplay {

// A counter's item the bot means to buy: where its door zone is and, while the counter is open,
// where on the screen its button can be pressed.
struct Purchase {
  std::string item;
  glm::vec3 door{0.0f};
  std::optional<glm::vec2> button;  // set while the counter's canvas is shown and the button takes presses
  bool paidUpgrade = false;         // paid, and not the home's next level
};

// Amounts of the kinds a construction site takes.
struct Need {
  int wood = 0, rock = 0, bone = 0;
  [[nodiscard]] bool Any() const noexcept { return wood > 0 || rock > 0 || bone > 0; }
};

// A location's clear window, as far as the bot sees it: whether it will open after the win (the
// location's totem stands), whether it is open, and where its buttons can be pressed.
struct ClearWindow {
  bool expected = false;
  bool open = false;
  std::optional<glm::vec2> upgrade;  // the location upgrade, while it takes presses and is worth buying
  std::string upgradeItem;
  std::optional<glm::vec2> next;  // "Next forest"
  std::optional<glm::vec2> home;
  bool goalEarnedHere = false;  // what the next goal in the hub lacks is earned by another run here
};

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
  int pickupsInFlight = 0;                   // pickups lying or flying in the level
  int sourcesLeft = 0;                       // resource sources left on the level (the hub grove in the hub)
  std::optional<glm::vec3> exitPortal;       // in a location: the way back to the hub
  std::optional<glm::vec3> nextPortal;       // in the hub: the way to the location to visit next
  std::optional<glm::vec3> mountainsPortal;  // in the hub, once the mountain path is open
  // In the hub: the unfinished site the player can pay something to that is cheapest to finish
  // (ties: the nearest), and what the cheapest site to finish still lacks beyond the stock (with
  // every site paid: what the home's next level lacks).
  std::optional<glm::vec3> payableSite;
  Need shortfall;
  std::optional<Purchase> purchase;  // in the hub: the counter item to buy next, when one is wanted
  bool adShowing = false;            // an advertisement covers the screen
  ClearWindow clearWindow;           // in a location with a clear window
};

struct Decision {
  enum class Kind { Wait, Gather, WalkTo, Press };
  Kind kind = Kind::Wait;
  glm::vec3 target{0.0f};
  std::string why;
  glm::vec2 screen{0.0f};  // Press: where the finger taps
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
  // The searches of the level behind Observe(): everything but the player's position and the ads.
  [[nodiscard]] Observation Scan(Gameplay::Levels::Level& level, Gameplay::Player::Player& player) const;
  // The counter item worth buying now (shop rules of Decide's purchase block).
  [[nodiscard]] std::optional<Purchase> ChoosePurchase(Engine::GameObject& level) const;
  // The clear window of a location, its buttons and whether its upgrade is worth buying now.
  [[nodiscard]] ClearWindow ObserveClearWindow(Engine::GameObject& level) const;
  // In the hub: remembers what the next goal needs and the home's next price, for the choices made
  // at a location's clear window.
  void RememberGoal(const Observation& seen, Engine::GameObject& level) const;
  void Act(const Decision& decision, const Observation& seen);
  void Steer(glm::vec3 direction);
  void Release();
  void SetAutoGathering(bool on);

  Decision _last;
  bool _pressing = false;
  // Found again when the level (and with it the player) changes.
  mutable Engine::Ref<Gameplay::Player::Player> _player;
  mutable Engine::Ref<Gameplay::Gathering::AutoGathering> _gathering;
  // The level copy being visited, and the paid upgrades besides the home bought during the visit.
  mutable Engine::Ref<Gameplay::Levels::Level> _visit;
  mutable int _paidUpgradesThisVisit = 0;
  mutable bool _upgradedAtClearWindow = false;  // one location upgrade per visit
  // From the last hub visit: the amounts the next goal needs (0 for a kind it does not lack), the
  // home's next price, and whether the mountains are open.
  mutable Need _goal;
  mutable Need _homePrice;
  mutable bool _mountainsOpen = false;
  // What the last search of the level saw, and the frames until the next one.
  mutable Observation _scanned;
  mutable int _framesToScan = 0;
};

}  // namespace Autoplay
