// The start-up flow loads the preloader scene (build index 0) and then the main scene (build
// index 1): the build scene list must hold both, or play would stop on a missing scene or wait
// in loading for ever.
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "game/Common/ConstantsAndEnums/Constants.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Infrastructure::AssetManagement {
namespace {

using namespace Common::ConstantsAndEnums;

struct StartupScene {
  int buildIndex;
  const char* role;
};
constexpr StartupScene kStartupScenes[] = {{Constants::PreloaderSceneBuildIndex, "the preloader scene"},
                                           {Constants::MainSceneBuildIndex, "the main scene"}};

void CheckBuildScenes(const ContentWalk& walk, std::vector<Engine::ContentError>& faults) {
  Engine::AssetDatabase& database = walk.database();
  // A missing list, or a file that is not one, is reported by the database itself.
  const std::size_t known = database.Errors().size();
  const auto paths = database.BuildScenePaths();
  if (!paths) {
    const auto& errors = database.Errors();
    faults.insert(faults.end(), errors.begin() + static_cast<std::ptrdiff_t>(known), errors.end());
    return;
  }
  const int count = static_cast<int>(paths->size());
  std::string missing;
  for (const StartupScene& scene : kStartupScenes) {
    if (scene.buildIndex < count) continue;
    missing += (missing.empty() ? "" : " and ") + std::string("build index ") + std::to_string(scene.buildIndex) +
               " (" + scene.role + ")";
  }
  if (!missing.empty())
    faults.push_back({"Settings/BuildScenes.json", "$buildScenes",
                      "lists " + std::to_string(count) + " scene(s), but the game starts by loading " + missing});
}

const bool kSceneListCheckRegistered = [] {
  RegisterGameContentCheck(CheckBuildScenes);
  return true;
}();

}  // namespace
}  // namespace Infrastructure::AssetManagement
