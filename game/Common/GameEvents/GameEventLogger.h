#pragma once
// Log lines of the event channels. The start, end and listener hooks are kept so that a trace of
// every raise can be switched on in one place; they write nothing.
#include <string_view>

namespace Engine {
class Object;
}

namespace Common::GameEvents {

class GameEvent;
class IGameEventListener;

class GameEventLogger {
public:
  static void LogStart(const GameEvent& /*gameEvent*/) {}
  static void LogEnd(const GameEvent& /*gameEvent*/) {}
  static void LogListener(const GameEvent& /*gameEvent*/, const IGameEventListener& /*listener*/) {}
  static void LogListener(const IGameEventListener& /*listener*/) {}

  // Writes `message` as an information line. The engine log has no per-line context, so
  // `context` (a scene object or asset) does not change the text.
  static void Log(std::string_view message, const Engine::Object* context = nullptr);
  // The same as a warning.
  static void LogWarning(std::string_view message, const Engine::Object* context = nullptr);
};

}  // namespace Common::GameEvents
