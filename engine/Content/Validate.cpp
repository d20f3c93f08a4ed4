#include "engine/Content/Validate.h"

#include "engine/Animation/AnimatorController.h"
#include "engine/Content/AssetDatabase.h"

namespace Engine {

namespace {

std::vector<ContentCheck>& Checks() {
  static std::vector<ContentCheck> checks;
  return checks;
}

}  // namespace

void RegisterContentCheck(ContentCheck check) {
  Checks().push_back(std::move(check));
}

std::vector<ContentError> ValidateContent(const std::filesystem::path& root) {
  AssetDatabase database(root);
  return ValidateContent(database);
}

std::vector<ContentError> ValidateContent(AssetDatabase& database) {
  database.LoadAll();
  std::vector<ContentError> errors = database.Errors();
  // Faults of an animator graph (a transition to no state, an unknown parameter) show only when
  // an animator binds it in play; check every controller here too.
  for (AnimatorController* controller : database.LoadAllFolder<AnimatorController>(""))
    for (const std::string& fault : controller->Validate())
      errors.push_back({database.PathOf(*controller) + ".json", "", fault});
  for (const ContentCheck& check : Checks()) check(database, errors);
  return errors;
}

}  // namespace Engine
