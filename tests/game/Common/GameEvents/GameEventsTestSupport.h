#pragma once
// Shared pieces of the event-channel tests: a flag asset that conditions can point at, and a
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
#include "game/Common/DataStructures/NumberVariables/IBool.h"
#include "game/Common/GameEvents/GameEvent.h"

namespace GameEventsTesting {

// A progress-like flag: Set() sets it to `target`, as a progress variable sets its configured value.
class GeTestFlag final : public Engine::DataAsset, public Common::DataStructures::NumberVariables::IBool {
public:
  bool value = false;
  bool target = true;
  std::vector<std::string>* trace = nullptr;

  [[nodiscard]] bool Value() const override { return value; }
  void Set() override {
    value = target;
    if (trace) trace->push_back("set " + name());
  }
  void Set(bool v) override { value = v; }

  static void Reflect(Engine::TypeBuilder<GeTestFlag>& t) {
    t.Base<Engine::DataAsset>().Field("value", &GeTestFlag::value).Field("target", &GeTestFlag::target);
  }
};

inline std::unique_ptr<Common::GameEvents::GameEvent> MakeEvent(const std::string& name) {
  auto e = std::make_unique<Common::GameEvents::GameEvent>();
  e->SetName(name);
  return e;
}

inline std::unique_ptr<GeTestFlag> MakeFlag(const std::string& name, bool value) {
  auto f = std::make_unique<GeTestFlag>();
  f->SetName(name);
  f->value = value;
  return f;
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

  Engine::World world;
  std::unique_ptr<Common::GameEvents::GameEvent> channel = MakeEvent("Channel");
};

}  // namespace GameEventsTesting
