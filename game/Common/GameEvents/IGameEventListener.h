#pragma once
// Something a GameEvent notifies. Listener components and the tutorial stages implement it.

namespace Common::GameEvents {

class IGameEventListener {
public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};

}  // namespace Common::GameEvents
