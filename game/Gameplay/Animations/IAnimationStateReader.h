#pragma once
// What an AnimatorStateReporter tells about the states of an animator below it.
namespace Gameplay::Animations {

class IAnimationStateReader {
public:
  virtual ~IAnimationStateReader() = default;
  virtual void EnteredState(int stateHash) = 0;
  virtual void ExitedState(int stateHash) = 0;
};

}  // namespace Gameplay::Animations
