// Faults of an animator graph (a transition to no state, an unknown parameter) show only when an
// animator binds it in play; content validation checks every controller too. Registered from here
// so that the content folder does not depend on animation.
#include <string>

#include "engine/Animation/AnimatorController.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Validate.h"

namespace Engine {
namespace {

const bool g_registered = [] {
  RegisterContentCheck([](AssetDatabase& database, std::vector<ContentError>& errors) {
    for (AnimatorController* controller : database.LoadAllFolder<AnimatorController>(""))
      for (const std::string& fault : controller->Validate())
        errors.push_back({database.PathOf(*controller) + ".json", "", fault});
  });
  return true;
}();

}  // namespace
}  // namespace Engine
