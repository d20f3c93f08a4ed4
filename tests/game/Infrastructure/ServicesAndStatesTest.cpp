/*
 * Checks the service container, the global service context, the state machine and the singleton
 * base against tiny types defined here. One Greeter object stands behind two service interfaces,
 * and the two states write each call into a shared Journal, so that the order of calls can be
 * compared as a list. The context is static and outlives a test, so the tests that use it call
 * Reset at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Singleton.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"

namespace {
using namespace Infrastructure;
using namespace Infrastructure::Services;
using namespace Infrastructure::StateMachine;

// The virtual base matters for Greeter, which reaches IService by two paths: it then holds a
// single IService, and its conversion to IService is not ambiguous.
class IGreeter : public virtual IService {
public:
  virtual std::string Name() const = 0;
};
class IReader : public virtual IService {};
class Greeter final : public IGreeter, public IReader {
public:
  explicit Greeter(std::string n) : name(std::move(n)) {}
  std::string Name() const override { return name; }
  std::string name;
};

TEST(ServiceContainerTest, FirstRegistrationWinsAndOneObjectServesTwoInterfaces) {
  ServiceContainer container;
  ServiceRegistrator registrator(container);
  auto first = std::make_shared<Greeter>("first");
  registrator.RegisterSingle<IGreeter>(first);
  registrator.RegisterSingle<IReader>(first);
  // This greeter is dropped, not swapped in: the count stays at two interfaces and the name still
  // reads "first".
  registrator.RegisterSingle<IGreeter>(std::make_shared<Greeter>("second"));
  EXPECT_EQ(container.Count(), 2u);
  EXPECT_EQ(container.GetService<IGreeter>()->Name(), "first");
  EXPECT_EQ(dynamic_cast<Greeter*>(container.GetService<IReader>()), first.get());
  registrator.UnregisterSingle<IGreeter>();
  EXPECT_FALSE(container.Contains<IGreeter>());
  // Once the entry is gone the container throws instead of returning null, unlike TryGet on the
  // context.
  EXPECT_THROW((void)container.GetService<IGreeter>(), std::out_of_range);
}

TEST(ServiceContextTest, SecondInitializeKeepsTheFirstContainer) {
  // A container left by an earlier test would win over both of these, since Initialize keeps the
  // first one it is given.
  ServiceContext::Reset();
  auto a = std::make_shared<ServiceContainer>();
  auto b = std::make_shared<ServiceContainer>();
  ServiceContext::Initialize(a);
  ServiceContext::Initialize(b);
  EXPECT_EQ(ServiceContext::Instance()->ServiceContainer, a);
  ServiceContext::Reset();
}

TEST(ServiceContextTest, TryGetIsNullAndRequireNamesTheTypeWhenAServiceIsMissing) {
  ServiceContext::Reset();
  EXPECT_EQ(ServiceContext::TryGet<IGreeter>(), nullptr) << "no context yet";
  auto container = std::make_shared<ServiceContainer>();
  auto greeter = std::make_shared<Greeter>("only");
  // The registrator is a temporary; the entry lives in the container and stays after it.
  ServiceRegistrator(*container).RegisterSingle<IGreeter>(greeter);
  ServiceContext::Initialize(container);
  EXPECT_EQ(ServiceContext::TryGet<IGreeter>(), greeter.get());
  EXPECT_EQ(ServiceContext::Require<IGreeter>().Name(), "only");
  EXPECT_EQ(ServiceContext::TryGet<IReader>(), nullptr) << "registered under another interface only";
  try {
    (void)ServiceContext::Require<IReader>();
    ADD_FAILURE() << "a missing service must throw";
  } catch (const std::logic_error& e) {
    // The container's own std::out_of_range is a std::logic_error too, so the catch alone proves
    // little; the type name in the message is what is checked.
    EXPECT_NE(std::string(e.what()).find("IReader"), std::string::npos) << e.what();
  }
  ServiceContext::Reset();
}

// The states keep references to it, so a Journal must be declared before its Machine and outlive
// it.
struct Journal {
  std::vector<std::string> calls;
};
class StateA final : public IState {
public:
  explicit StateA(Journal& j) : journal(j) {}
  void Enter() override { journal.calls.push_back("A.Enter"); }
  void Exit() override { journal.calls.push_back("A.Exit"); }
  Journal& journal;
};
class StateB final : public IPayloadedState<int> {
public:
  explicit StateB(Journal& j) : journal(j) {}
  void Enter(int payload) override { journal.calls.push_back("B.Enter " + std::to_string(payload)); }
  void Exit() override { journal.calls.push_back("B.Exit"); }
  Journal& journal;
};
class Machine final : public IStateMachine {
public:
  explicit Machine(Journal& j) {
    AddState(std::make_unique<StateA>(j));
    AddState(std::make_unique<StateB>(j));
  }
};

TEST(StateMachineTest, EnteringExitsTheCurrentFirstEvenForTheSameState) {
  Journal journal;
  Machine machine(journal);
  // Adding states enters none of them, so the first Enter has nothing to exit and the journal
  // opens with "A.Enter".
  EXPECT_EQ(machine.CurrentState(), nullptr);
  machine.Enter<StateA>();
  machine.Enter<StateB>(7);
  // StateB is already current here, yet it gets a full "B.Exit" and "B.Enter 8"; the payloads 7
  // and 8 tell its two entries apart.
  machine.Enter<StateB>(8);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter 7", "B.Exit", "B.Enter 8"}));
  EXPECT_TRUE(machine.IsCurrent<StateB>());
  EXPECT_EQ(machine.GetState<StateA>(), dynamic_cast<StateA*>(machine.GetState<StateA>()));
}

class Unique final : public Singleton<Unique> {};

TEST(SingletonTest, SecondInstanceWarnsAndStaysAliveButIsNotTheInstance) {
  Engine::World world;
  Engine::LogCapture capture;
  auto* first = Engine::GameObject::Create("First")->AddComponent<Unique>();
  auto* second = Engine::GameObject::Create("Second")->AddComponent<Unique>();
  EXPECT_EQ(Unique::Instance(), first);
  EXPECT_EQ(capture.Count("[Singleton] Trying to instantiate a second instance of a singleton class."), 1);
  Engine::DestroyImmediate(first->gameObject());
  // Ask this before calling Instance, whose search finds the second object.
  EXPECT_FALSE(Unique::IsInitialized());
  // With none held, the instance is found in the loaded scenes.
  EXPECT_EQ(Unique::Instance(), second);
  Engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Unique::Instance(), nullptr);
}

}  // namespace
