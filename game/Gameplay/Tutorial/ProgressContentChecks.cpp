// Content rule of the progress conditions the loader cannot know: a world-flag condition or
// success variable names a flag the record has (run by `chopsaurus validate-content` and before
// `play`, so a misspelt flag is named instead of silently reading false).
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "game/Common/GameEvents/GameEventListener.h"
#include "game/Common/GameEvents/ListenerAdvanced.h"
#include "game/Common/GameEvents/UpdateCaller.h"
#include "game/Gameplay/Tutorial/BoolVariables.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Gameplay::Tutorial {
namespace {

// Builds the "path#field" label by walking up from the component and putting each name in front.
// The walk stops at the object without a parent, so the root's name is left out: a Button under
// Panel under the root gives "Panel/Button#field", and a component on the root itself gives
// "#field".
std::string Where(const Engine::Component& component, const std::string& field) {
  std::string path;
  for (const Engine::Transform* t = component.transform(); t && t->parent(); t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path + "#" + field;
}

void CheckProgress(const Infrastructure::AssetManagement::ContentWalk& walk,
                   std::vector<Engine::ContentError>& faults) {
  using namespace Common::GameEvents;
  Engine::AssetDatabase& db = walk.database();
  // Shared by the three component types below; `field` is only label text, so it has to be kept in
  // step with the member that is passed.
  auto check = [&](const Engine::Component& owner, const std::string& field,
                   const std::vector<ProgressVariable>& vars) {
    for (std::size_t i = 0; i < vars.size(); ++i) {
      const ProgressVariable& v = vars[i];
      // Only world-flag conditions use variableName, so the other types pass whatever it holds.
      if (v.type != ConditionType::WorldTriggerVar || WorldTriggers::FlagByName(v.variableName)) continue;
      // The index counts from zero: a bad third entry is reported as
      // "GameEventListener.conditions.variables[2].variableName".
      faults.push_back({db.PathOf(owner) + ".json", Where(owner, fmt::format("{}[{}].variableName", field, i)),
                        fmt::format("'{}' is no world flag", v.variableName)});
    }
  };
  // Matched once for the whole walk, then narrowed per template in the loop.
  const auto listeners = walk.Matches<GameEventListener>();
  const auto advanced = walk.Matches<ListenerAdvanced>();
  const auto callers = walk.Matches<UpdateCaller>();
  for (std::size_t t = 0; t < walk.Templates().size(); ++t) {
    for (auto* c : walk.InTemplate<GameEventListener>(t, listeners))
      check(*c, "GameEventListener.conditions.variables", c->conditions.variables);
    for (auto* c : walk.InTemplate<ListenerAdvanced>(t, advanced))
      check(*c, "ListenerAdvanced.response.variables", c->response.variables);
    for (auto* c : walk.InTemplate<UpdateCaller>(t, callers))
      check(*c, "UpdateCaller.conditions.variables", c->conditions.variables);
  }
}

// The constant exists for its initializer, which registers the check during static initialization,
// so no other code has to call it.
const bool kProgressChecksRegistered = [] {
  Infrastructure::AssetManagement::RegisterGameContentCheck(CheckProgress);
  return true;
}();

}  // namespace
}  // namespace Gameplay::Tutorial
