#include "engine/Content/Validate.h"

#include "engine/Content/AssetDatabase.h"

namespace Engine {

std::vector<ContentError> ValidateContent(const std::filesystem::path& root) {
  AssetDatabase database(root);
  database.LoadAll();
  return database.Errors();
}

}  // namespace Engine
