/*
 * Implements the helpers that the animation tests attach to objects and states, and the fixture
 * that spawns the animated object. The Reflect functions publish methods and fields under string
 * names, and the registrations at the end give each type its own name. AtReceiver, AtOtherReceiver
 * and AtRecorder write to one shared journal, which lets a test check the order of calls across
 * objects. In the fixture, Spawn has to come before InState and Time, since both go through the
 * animator it creates.
 */
#include "tests/engine/Animation/AnimationTestSupport.h"

namespace AnimationTest {

// The vector is created on the first call and shared by the whole program, so entries outlast a
// test until the next fixture clears them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Between them the methods take no argument, an int, a float, a bool, and a string both by value
// and by reference; the last one throws.
void AtReceiver::Reflect(Engine::TypeBuilder<AtReceiver>& t) {
  t.Base<Engine::Behaviour>()
      .Field("label", &AtReceiver::label)
      .Method("Hit", &AtReceiver::Hit)
      .Method("Count", &AtReceiver::Count)
      .Method("Scale", &AtReceiver::Scale)
      .Method("Flag", &AtReceiver::Flag)
      .Method("Say", &AtReceiver::Say)
      .Method("Note", &AtReceiver::Note)
      .Method("Throw", &AtReceiver::Throw);
}

void AtOtherReceiver::Reflect(Engine::TypeBuilder<AtOtherReceiver>& t) {
  t.Base<Engine::Behaviour>().Method("Hit", &AtOtherReceiver::Hit);
}

void AtSelfDestroyer::Die() {
  // This component goes together with its object, so nothing here may touch a member after the
  // call.
  Engine::DestroyImmediate(gameObject());
}

void AtSelfDestroyer::Reflect(Engine::TypeBuilder<AtSelfDestroyer>& t) {
  t.Base<Engine::Behaviour>().Method("Die", &AtSelfDestroyer::Die);
}

void AtAnimatorSwitch::Off() {
  GetComponent<Engine::Animator>()->SetEnabled(false);
}

void AtAnimatorSwitch::Reflect(Engine::TypeBuilder<AtAnimatorSwitch>& t) {
  t.Base<Engine::Behaviour>().Method("Off", &AtAnimatorSwitch::Off);
}

void AtTriggerSetter::SetDone() {
  auto* animator = GetComponent<Engine::Animator>();
  // The state is read before the trigger is set, so it is the one that was playing when the event
  // fired.
  stateWasSwing = animator->GetCurrentAnimatorStateInfo(0).IsName("Swing");
  animator->SetTrigger("Done");
}

void AtTriggerSetter::Reflect(Engine::TypeBuilder<AtTriggerSetter>& t) {
  t.Base<Engine::Behaviour>().Method("SetDone", &AtTriggerSetter::SetDone);
}

void AtRecorder::Note(const char* what, const Engine::AnimatorStateInfo& info, int layer) {
  // With the label "Swing" and "Enter" this adds "Swing:Enter".
  Journal().push_back(label + ":" + what);
  layerSeen = layer;
  lastNormalizedTime = info.normalizedTime;
  // The flag is only ever cleared, so a single mismatch still shows at the end of the test.
  if (!info.IsName(label)) infoMatched = false;
}

void AtRecorder::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo& info, int layer) {
  ++enters;
  Note("Enter", info, layer);
}

void AtRecorder::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& info, int layer) {
  ++updates;
  Note("Update", info, layer);
}

void AtRecorder::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo& info, int layer) {
  ++exits;
  Note("Exit", info, layer);
}

void AtRecorder::Reflect(Engine::TypeBuilder<AtRecorder>& t) {
  t.Base<Engine::StateMachineBehaviour>().Field("label", &AtRecorder::label);
}

void AtTriggerAfter::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  accumulated += Engine::Time::deltaTime();
  // The comparison is strict: with seconds = 1 and frames of 0.25 s, the fourth frame reaches
  // exactly 1 and does nothing, and the fifth sets the trigger. The count then starts from 0 and
  // the surplus 0.25 is dropped.
  if (accumulated > seconds) {
    accumulated = 0.0f;
    animator.SetTrigger(trigger);
  }
}

void AtTriggerAfter::Reflect(Engine::TypeBuilder<AtTriggerAfter>& t) {
  t.Base<Engine::StateMachineBehaviour>()
      .Field("seconds", &AtTriggerAfter::seconds)
      .Field("trigger", &AtTriggerAfter::trigger);
}

void AtThrowingBehaviour::Reflect(Engine::TypeBuilder<AtThrowingBehaviour>& t) {
  t.Base<Engine::StateMachineBehaviour>();
}

Engine::Animator& AnimatorFixture::Spawn(bool withReceiver) {
  hero = Engine::GameObject::Create("Hero");
  animator = hero->AddComponent<Engine::Animator>();
  // The animator gets the address of the fixture's own controller, not a controller made for this
  // object.
  animator->runtimeAnimatorController = &controller;
  // Without the request `receiver` stays null, so only tests that pass true may use it.
  if (withReceiver) receiver = hero->AddComponent<AtReceiver>();
  return *animator;
}

void AnimatorFixture::Frames(int count, float dt) {
  world.StepFrames(count, dt);
}

bool AnimatorFixture::InState(const std::string& name, int layer) {
  return animator->GetCurrentAnimatorStateInfo(layer).IsName(name);
}

float AnimatorFixture::Time(int layer) {
  return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

}  // namespace AnimationTest

ENGINE_REGISTER_TYPE(AnimationTest::AtReceiver, "AtReceiver")
ENGINE_REGISTER_TYPE(AnimationTest::AtOtherReceiver, "AtOtherReceiver")
ENGINE_REGISTER_TYPE(AnimationTest::AtSelfDestroyer, "AtSelfDestroyer")
ENGINE_REGISTER_TYPE(AnimationTest::AtTriggerSetter, "AtTriggerSetter")
ENGINE_REGISTER_TYPE(AnimationTest::AtAnimatorSwitch, "AtAnimatorSwitch")
ENGINE_REGISTER_TYPE(AnimationTest::AtRecorder, "AtRecorder")
ENGINE_REGISTER_TYPE(AnimationTest::AtTriggerAfter, "AtTriggerAfter")
ENGINE_REGISTER_TYPE(AnimationTest::AtThrowingBehaviour, "AtThrowingBehaviour")
