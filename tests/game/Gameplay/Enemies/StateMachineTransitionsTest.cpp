// Every creature machine's transitions as a table: from a state, one event, the state it ends in.
// The machines run on their own states with nothing else attached, so only the switching shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Gameplay/Enemies/StateMachines/DinosaurStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/NPCAggressiveStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/NPCNeutralStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/NPCScaredStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/States/DinosaurDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/FightPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/LootStateScared.h"
#include "game/Gameplay/Enemies/StateMachines/States/NPCDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PatrolState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PhysicalDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/ProtectFromPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/RunawayState.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Player/Player.h"

namespace {

using namespace Gameplay::Enemies::StateMachines;
using namespace Gameplay::Enemies::StateMachines::States;
using Gameplay::Health::Health;

// The inputs a machine can be given. Raise turns the first three into the matching callback on a
// state component and the last three into a health change, and then steps one frame. A new value
// needs a case in both Name and Raise.
enum class Event { Noticed, AggroEnd, TimeToRunaway, HitByPlayer, HitByOther, Lethal };

// Readable text for the failure message of the table test.
const char* Name(Event e) {
  switch (e) {
    case Event::Noticed:
      return "noticed";
    case Event::AggroEnd:
      return "aggro end";
    case Event::TimeToRunaway:
      return "time to run away";
    case Event::HitByPlayer:
      return "hit by the player";
    case Event::HitByOther:
      return "hit by another";
    case Event::Lethal:
      return "lethal hit";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "?";
}

enum class Kind { Aggressive, Neutral, Scared, DinosaurPlain, DinosaurPhysical };

// One line of the table. Build makes the kind, `before` is raised in order, then `event` is raised
// and the current state's name is compared with `expected`.
struct Row {
  Kind kind;
  std::vector<Event> before;  // events that lead to the state under test
  Event event;
  std::string expected;  // the state's type name
};

// Builds one bare creature per test. The constructor makes the surroundings, Build must come next
// because Raise and Current use `health` and `creature` unchecked, and Raise then drives the
// machine.
class TransitionsTest : public ::testing::TestWithParam<Row> {
protected:
  // The formula text is set before Build points a Health at it. The lethal amount of 1000 is
  // chosen far above this 100, the ordinary hit of 1 far below it.
  TransitionsTest() {
    formula.priceFormula = "100";
    player = Engine::GameObject::Create("Player");
    player->SetTag("Player");
    // Switched off before the Player component is added and never switched on again; the tests
    // need the object only for its tag and as the author of hits.
    player->SetActive(false);
    player->AddComponent<Gameplay::Player::Player>();
    other = Engine::GameObject::Create("Tree");
    Engine::GameObject::Create("Exit")->SetTag("LevelExit");
  }

  template <class T>
  T* Add() {
    return creature->AddComponent<T>();
  }

  // Assembles the creature while inactive, so health and state pointers are in place before
  // anything on it wakes. Only the pointers that suit the kind are filled; the others stay null,
  // and Raise relies on that.
  void Build(Kind kind) {
    creature = Engine::GameObject::Create("Creature");
    creature->SetActive(false);
    health = Add<Health>();
    health->maxHealth.formula.Reset(&formula);
    switch (kind) {
      case Kind::Aggressive:
        patrol = Add<PatrolState>();
        patrol->health = health;
        fight = Add<FightPlayerState>();
        Add<NPCDeadState>();
        Add<NPCAggressiveStateMachine>()->health = health;
        break;
      case Kind::Neutral:
        loot = Add<LootStateNeutral>();
        protect = Add<ProtectFromPlayerState>();
        Add<RunawayState>();
        Add<NPCDeadState>();
        Add<NPCNeutralStateMachine>()->health = health;
        break;
      case Kind::Scared:
        // The scared loot state is held through a LootStateNeutral pointer, so one branch in Raise
        // serves both villagers.
        loot = Add<LootStateScared>();
        Add<RunawayState>();
        Add<NPCDeadState>();
        Add<NPCScaredStateMachine>()->health = health;
        break;
      case Kind::DinosaurPlain:
      case Kind::DinosaurPhysical: {
        patrol = Add<PatrolState>();
        patrol->health = health;
        fight = Add<FightPlayerState>();
        auto* machine = Add<DinosaurStateMachine>();
        machine->health = health;
        // The dinosaur machine is handed its states by pointer, while the villager machines above
        // receive only their health.
        machine->patrolState = patrol;
        machine->fightPlayerState = fight;
        // Just one of the two death states is added and assigned, so each dinosaur kind can end
        // only in its own.
        if (kind == Kind::DinosaurPlain)
          machine->dinoDeadState = Add<DinosaurDeadState>();
        else
          machine->physicalDeadState = Add<PhysicalDeadState>();
        break;
      }
    }
    creature->SetActive(true);
    // One frame after activation lets the starting state settle before the first event.
    world.StepFrames(1, 0.02f);
  }

  // Invokes the callback on the state component whether or not that state is current. Thus a
  // neutral villager that was hit, and is now protecting itself, still gets its loot state's call
  // to run away, and the row expects the machine to ignore it.
  void Raise(Event e) {
    switch (e) {
      case Event::Noticed:
        if (patrol) patrol->OnNoticedPlayer.Invoke();
        break;
      case Event::AggroEnd:
        // No kind has both `fight` and `protect`, so at most one of these two fires.
        if (fight) fight->OnAggroEnd.Invoke();
        if (protect) protect->OnAggroEnd.Invoke();
        break;
      case Event::TimeToRunaway:
        if (loot) loot->OnTimeToRunaway.Invoke();
        break;
      case Event::HitByPlayer:
        health->AddHealth(-1, player->transform(), 0.0f, true);
        break;
      case Event::HitByOther:
        health->AddHealth(-1, other->transform(), 0.0f, true);
        break;
      case Event::Lethal:
        health->AddHealth(-1000, player->transform(), 0.0f, true);
        break;
    }
    world.StepFrames(1, 0.02f);
  }

  // Finds the machine through its base type, then casts the current state across to Component so
  // that typeid yields the concrete class, whose registered name is returned. The class must be
  // registered, as the result of Find is used directly. No machine or no state gives "none".
  [[nodiscard]] std::string Current() const {
    auto* machine = creature->GetComponent<CreatureStateMachine>();
    auto* state = machine ? dynamic_cast<Engine::Component*>(machine->CurrentState()) : nullptr;
    if (!state) return "none";
    return Engine::TypeRegistry::Instance().Find(std::type_index(typeid(*state)))->name();
  }

  // Declared first, so the world exists before the constructor body creates objects and is
  // destroyed after the other members.
  Engine::World world;
  Common::BalanceScripts::BalanceFormula formula;
  Engine::GameObject* player = nullptr;
  Engine::GameObject* other = nullptr;
  Engine::GameObject* creature = nullptr;
  Health* health = nullptr;
  PatrolState* patrol = nullptr;
  FightPlayerState* fight = nullptr;
  LootStateNeutral* loot = nullptr;
  ProtectFromPlayerState* protect = nullptr;
};

// For the row Neutral, {TimeToRunaway}, HitByPlayer: Build leaves the villager looting, the first
// Raise sends it to RunawayState, and the second must end in ProtectFromPlayerState.
TEST_P(TransitionsTest, OneEventFromOneState) {
  const Row& row = GetParam();
  Build(row.kind);
  for (Event e : row.before) Raise(e);
  // Capture starts after the preparatory events, so their entries are not counted.
  Engine::LogCapture log;
  Raise(row.event);
  EXPECT_EQ(Current(), row.expected) << "after " << Name(row.event);
  // A plain entry writes one line; an ignored event none.
  EXPECT_LE(log.Count("Creature enters the " + row.expected), 1);
}

using E = Event;
// Rows that expect the state they started from check that an event is ignored; those with Lethal
// in `before` check that death is final.
const Row kRows[] = {
    // aggressive villager (patrols from its first frame)
    {Kind::Aggressive, {}, E::Noticed, "FightPlayerState"},
    {Kind::Aggressive, {}, E::HitByPlayer, "FightPlayerState"},
    {Kind::Aggressive, {}, E::HitByOther, "PatrolState"},
    {Kind::Aggressive, {}, E::AggroEnd, "PatrolState"},
    {Kind::Aggressive, {E::Noticed}, E::AggroEnd, "PatrolState"},
    {Kind::Aggressive, {E::Noticed}, E::HitByPlayer, "FightPlayerState"},
    {Kind::Aggressive, {}, E::Lethal, "NPCDeadState"},
    {Kind::Aggressive, {E::Noticed}, E::Lethal, "NPCDeadState"},
    {Kind::Aggressive, {E::Lethal}, E::AggroEnd, "NPCDeadState"},
    {Kind::Aggressive, {E::Lethal}, E::Noticed, "NPCDeadState"},
    // neutral villager (gathers from its creation)
    {Kind::Neutral, {}, E::HitByPlayer, "ProtectFromPlayerState"},
    {Kind::Neutral, {}, E::HitByOther, "LootStateNeutral"},
    {Kind::Neutral, {E::HitByPlayer}, E::HitByPlayer, "ProtectFromPlayerState"},
    {Kind::Neutral, {E::HitByPlayer}, E::AggroEnd, "LootStateNeutral"},
    {Kind::Neutral, {E::HitByPlayer}, E::TimeToRunaway, "ProtectFromPlayerState"},
    {Kind::Neutral, {}, E::TimeToRunaway, "RunawayState"},
    {Kind::Neutral, {E::TimeToRunaway}, E::HitByPlayer, "ProtectFromPlayerState"},
    {Kind::Neutral, {E::TimeToRunaway}, E::Lethal, "NPCDeadState"},
    {Kind::Neutral, {E::Lethal}, E::HitByPlayer, "NPCDeadState"},
    {Kind::Neutral, {E::Lethal}, E::AggroEnd, "NPCDeadState"},
    // scared villager
    {Kind::Scared, {}, E::TimeToRunaway, "RunawayState"},
    {Kind::Scared, {}, E::HitByPlayer, "LootStateScared"},
    {Kind::Scared, {E::TimeToRunaway}, E::TimeToRunaway, "RunawayState"},
    {Kind::Scared, {}, E::Lethal, "NPCDeadState"},
    {Kind::Scared, {E::Lethal}, E::TimeToRunaway, "NPCDeadState"},
    // wild dinosaurs: the plain death wins when the template has it
    {Kind::DinosaurPlain, {}, E::Noticed, "FightPlayerState"},
    {Kind::DinosaurPlain, {E::Noticed}, E::AggroEnd, "PatrolState"},
    {Kind::DinosaurPlain, {E::Noticed}, E::Lethal, "DinosaurDeadState"},
    {Kind::DinosaurPlain, {E::Lethal}, E::AggroEnd, "DinosaurDeadState"},
    {Kind::DinosaurPhysical, {}, E::HitByPlayer, "FightPlayerState"},
    {Kind::DinosaurPhysical, {E::Noticed}, E::Lethal, "PhysicalDeadState"},
    {Kind::DinosaurPhysical, {E::Lethal}, E::Noticed, "PhysicalDeadState"},
};

// Makes a separate test of each row, numbered by its position, so inserting a row shifts the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(CreatureMachines, TransitionsTest, ::testing::ValuesIn(kRows));

// A lethal blow without an author is no death at all; with only the physical death on the template
// the dinosaur keeps its living state.
TEST_F(TransitionsTest, AHitWithoutAnAuthorKillsNothing) {
  // Nothing is raised first, so the dinosaur is still patrolling when the blow lands.
  Build(Kind::DinosaurPhysical);
  // The same amount as Event::Lethal; only the null author differs.
  health->AddHealth(-1000, nullptr, 0.0f, true);
  world.StepFrames(1, 0.02f);
  // Rules out both the death state and a switch to fighting.
  EXPECT_EQ(Current(), "PatrolState");
}

}  // namespace
