/*
 * Passes the finished text straight to the engine log, one function for each severity, with no
 * formatting or filtering of its own.
 */
#include "game/Common/GameEvents/GameEventLogger.h"

#include "engine/Core/Log.h"

namespace Common::GameEvents {

void GameEventLogger::Log(std::string_view message, const Engine::Object* /*context*/) {
  Engine::Log::Info(message);
}

void GameEventLogger::LogWarning(std::string_view message, const Engine::Object* /*context*/) {
  Engine::Log::Warning(message);
}

}  // namespace Common::GameEvents
