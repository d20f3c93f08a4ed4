/*
 * Loads all content through an asset database, then lets each registered check add to a copy of
 * its errors.
 */
#include "engine/Content/Validate.h"

#include "engine/Content/AssetDatabase.h"

namespace Engine {

namespace {

// A function-local static, so checks registered by other files' static initialisers find the list
// already constructed.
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
  for (const ContentCheck& check : Checks()) check(database, errors);
  return errors;
}

}  // namespace Engine
