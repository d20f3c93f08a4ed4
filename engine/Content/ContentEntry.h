#pragma once
// One content file as the asset database tracks it. Internal to engine/Content.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
}

namespace Engine::detail {

enum class ContentKind {
  Unknown,
  DataAsset,    // { "$type": ... }
  Template,     // { "$template": true, ... }
  Variant,      // { "$extends": ..., "overrides": ... }
  Scene,        // { "$scene": true, "objects": [...] }
  BuildScenes,  // { "$buildScenes": [...] }
};

enum class ContentState {
  Unread,
  Loading,  // its objects exist; references may still be resolving
  Loaded,
  Failed,  // missing, unparsable or of an unknown kind: nothing to hand out
};

struct ContentEntry {
  std::string assetPath;  // "Data/Events/OnLevelLoaded"
  std::string file;       // "Data/Events/OnLevelLoaded.json", for messages
  std::filesystem::path fullPath;

  bool parsed = false;
  bool parseFailed = false;
  nlohmann::json doc;
  ContentKind kind = ContentKind::Unknown;

  ContentState state = ContentState::Unread;
  std::unique_ptr<Object> asset;         // data assets
  GameObject* root = nullptr;            // template root, or a scene's holder (in the store)
  std::vector<std::string> buildScenes;  // build settings: scene asset paths in build order
};

}  // namespace Engine::detail
