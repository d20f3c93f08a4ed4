#pragma once
// Receivers, recording state behaviours and a small fixture for the animation tests. Type names
// carry an "At" prefix: the registry is shared by every test in the program.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace AnimationTest {

// What the receivers and recorders below saw, in order; cleared by the fixture.
std::vector<std::string>& Journal();

// Receives animation events (the way a hit scanner takes its strike frames).
class AtReceiver : public Engine::Behaviour {
public:
  int hits = 0;
  int total = 0;
  float lastFloat = 0.0f;
  bool lastBool = false;
  std::string lastString;
  std::string label = "receiver";  // names it in the journal

  void Hit() {
    ++hits;
    Journal().push_back(label + ".Hit");
  }
  void Count(int n) { total += n; }
  void Scale(float f) { lastFloat = f; }
  void Flag(bool b) { lastBool = b; }
  void Say(std::string s) { lastString = std::move(s); }
  void Note(const std::string& s) { Journal().push_back("note:" + s); }
  void Throw() { throw std::runtime_error("strike failed"); }
  static void Reflect(Engine::TypeBuilder<AtReceiver>& t);
};

// A second type reflecting "Hit": every behaviour of the object that has it is called.
class AtOtherReceiver final : public Engine::Behaviour {
public:
  int hits = 0;
  void Hit() {
    ++hits;
    Journal().push_back("other.Hit");
  }
  static void Reflect(Engine::TypeBuilder<AtOtherReceiver>& t);
};

// "Die" destroys its own object at once, from inside the event.
class AtSelfDestroyer final : public Engine::Behaviour {
public:
  void Die();
  static void Reflect(Engine::TypeBuilder<AtSelfDestroyer>& t);
};

// "Off" disables the animator of its object from inside an event.
class AtAnimatorSwitch final : public Engine::Behaviour {
public:
  void Off();
  static void Reflect(Engine::TypeBuilder<AtAnimatorSwitch>& t);
};

// "SetDone" sets the animator's trigger "Done" and notes the state playing at that moment.
class AtTriggerSetter final : public Engine::Behaviour {
public:
  bool stateWasSwing = false;
  void SetDone();
  static void Reflect(Engine::TypeBuilder<AtTriggerSetter>& t);
};

// Records "<label>:Enter|Update|Exit" and checks the info it is handed names its own state.
class AtRecorder : public Engine::StateMachineBehaviour {
public:
  std::string label;  // the state it is attached to
  int enters = 0;
  int updates = 0;
  int exits = 0;
  int layerSeen = -1;
  bool infoMatched = true;  // every call's info named `label`
  float lastNormalizedTime = 0.0f;

  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
  static void Reflect(Engine::TypeBuilder<AtRecorder>& t);

private:
  void Note(const char* what, const Engine::AnimatorStateInfo& info, int layer);
};

// Sets `trigger` once it has spent more than `seconds` (frame time, summed over every visit) in
// its state: the shape of a "roar after N seconds of attacking" behaviour.
class AtTriggerAfter final : public Engine::StateMachineBehaviour {
public:
  float seconds = 1.0f;
  std::string trigger;
  float accumulated = 0.0f;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
  static void Reflect(Engine::TypeBuilder<AtTriggerAfter>& t);
};

class AtThrowingBehaviour final : public Engine::StateMachineBehaviour {
public:
  void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override {
    throw std::runtime_error("enter failed");
  }
  static void Reflect(Engine::TypeBuilder<AtThrowingBehaviour>& t);
};

// A world, a controller built in code and one animated object.
class AnimatorFixture : public ::testing::Test {
protected:
  AnimatorFixture() { Journal().clear(); }

  // The object "Hero" with an Animator playing `controller` (and an AtReceiver when asked).
  Engine::Animator& Spawn(bool withReceiver = false);
  // Runs whole frames of `dt` seconds each.
  void Frames(int count, float dt);
  [[nodiscard]] bool InState(const std::string& name, int layer = 0);
  [[nodiscard]] float Time(int layer = 0);

  Engine::World world;
  Engine::AnimatorController controller;
  Engine::GameObject* hero = nullptr;
  Engine::Animator* animator = nullptr;
  AtReceiver* receiver = nullptr;
};

}  // namespace AnimationTest
