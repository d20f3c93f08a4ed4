#pragma once
// Shared pieces of the event-channel tests: world flags that conditions can read, and a
// world with one channel and listener objects built inactive, set up, then switched on (so the
// settings are in place when the listener registers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Tutorial/ProgressVariable.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"

namespace GameEventsTesting {

// Installs a world-flag record for progress conditions to read, in place of the tutorial's live
// one, for as long as it exists.
struct WorldFlags {
  Gameplay::Tutorial::WorldTriggers record;
  WorldFlags() { Gameplay::Tutorial::ProgressVariable::SetWorldTriggers(&record); }
  ~WorldFlags() { Gameplay::Tutorial::ProgressVariable::SetWorldTriggers(nullptr); }
  WorldFlags(const WorldFlags&) = delete;
  WorldFlags& operator=(const WorldFlags&) = delete;
};

inline Gameplay::Tutorial::ProgressVariable Flag(const std::string& name, bool shouldBe = true) {
  return Gameplay::Tutorial::ProgressVariable::Flag(name, shouldBe);
}

inline std::unique_ptr<Common::GameEvents::GameEvent> MakeEvent(const std::string& name) {
  auto e = std::make_unique<Common::GameEvents::GameEvent>();
  e->SetName(name);
  return e;
}

class ChannelWorld : public ::testing::Test {
protected:
  // An inactive object holding a new T; call Activate() when it is set up.
  template <class T>
  T* Inactive(const std::string& name = "Listener", Engine::Transform* parent = nullptr) {
    auto* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent);
    return go->AddComponent<T>();
  }
  static void Activate(Engine::Component* c) { c->gameObject()->SetActive(true); }

  WorldFlags flags;
  Engine::World world;
  std::unique_ptr<Common::GameEvents::GameEvent> channel = MakeEvent("Channel");
};

}  // namespace GameEventsTesting
