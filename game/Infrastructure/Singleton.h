#pragma once
// Base of scene-wide components of which one instance is the instance. A derived class that
// overrides Awake or OnDestroy calls the base version.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Find.h"
#include "engine/Core/Log.h"

namespace Infrastructure {

template <class T>
class Singleton : public Engine::Behaviour {
public:
  // The held instance; when none is held, the first active T in the loaded scenes.
  [[nodiscard]] static T* Instance() {
    if (!_instance) _instance = Engine::FindObjectOfType<T>();
    return _instance.Get();
  }
  [[nodiscard]] static bool IsInitialized() { return static_cast<bool>(_instance); }

protected:
  void Awake() override {
    if (_instance && _instance.Get() != static_cast<T*>(this)) {
      Engine::Log::Warning("[Singleton] Trying to instantiate a second instance of a singleton class.");
      return;
    }
    _instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
  }

private:
  static inline Engine::Ref<T> _instance;
};

}  // namespace Infrastructure
