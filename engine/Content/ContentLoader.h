#pragma once
// Loads one content file for the asset database: builds its objects, then resolves its
// references. Internal to engine/Content.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Content/ContentEntry.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

class AssetDatabase;
class Component;
class GameObject;

class ContentLoader final : public LoadContext {
public:
  ContentLoader(AssetDatabase& database, detail::ContentEntry& entry);

  // The entry has been parsed and its kind is known. False when nothing could be built.
  bool Run();

  // LoadContext. References are resolved at the end of Run with the path, file and objects of
  // the place that asked, so `assign` may report faults through this context.
  void Error(const std::string& message) override;
  void PushPath(std::string_view segment) override;
  void PopPath() override;
  void RequestReference(const std::string& text, std::string expected, std::function<bool(Object*)> assign) override;

private:
  using Entry = detail::ContentEntry;
  using Json = nlohmann::json;

  struct Pending {
    std::string text;
    std::string expected;
    std::function<bool(Object*)> assign;
    std::vector<std::string> path;
    bool muted = false;
    GameObject* self = nullptr;   // "#Type" looks here
    GameObject* scope = nullptr;  // object paths start here
    bool scopeIsScene = false;
    // The component field that asked, so that an override of that field drops the request.
    const Object* owner = nullptr;
    std::vector<std::string> fieldPath;
    bool cancelled = false;
  };

  bool LoadDataAsset();
  bool LoadTemplate();
  bool LoadScene();
  bool LoadBuildScenes();

  // The files from the plain template up to `start`, base first; false (with a fault at the
  // current path) when a link is missing, not a template, or the chain loops.
  bool Chain(Entry& start, std::vector<Entry*>& out);
  // Builds `root` from the chain's layers, each muted unless it is this file.
  void BuildLayers(GameObject& root, const std::vector<Entry*>& chain);
  void BuildInstance(GameObject& holder, const Json& object);

  void FillObject(GameObject& go, const Json& object, bool templateRoot, const std::string& defaultName, int depth);
  void AddComponentFrom(GameObject& go, const Json& component);
  void AddChildren(GameObject& parent, const Json& list, int depth);
  // active, tag, layer, position, rotation, scale; false when `key` is none of them.
  bool SetObjectProperty(GameObject& go, const std::string& key, const Json& value);
  // A variant file or a scene's `$instance` entry applied over the built base.
  void ApplyLayer(GameObject& root, const Json& layer, const char* marker, const std::string& defaultName);
  void ApplyOverride(GameObject& root, const std::string& key, const Json& value);
  // Runs `add` for the root, or for each "child/path": [...] of an object keyed by paths.
  void ForEachTargetList(GameObject& root, const Json& value, const std::function<void(GameObject&, const Json&)>& add);

  [[nodiscard]] Component* FindComponent(GameObject& go, const std::string& typeName, std::string& why) const;
  [[nodiscard]] std::string Describe(const GameObject& go) const;
  void ResolvePending();
  void Resolve(Pending& p);
  void WrongType(const Pending& p, const std::string& actual);

  AssetDatabase& _db;
  Entry& _entry;
  std::vector<std::string> _path;
  int _frozen = 0;  // while above 0, pushed segments are not recorded
  int _ignoredPushes = 0;
  bool _muted = false;  // faults of a base layer belong to the base's own file
  GameObject* _self = nullptr;
  GameObject* _scope = nullptr;
  bool _scopeIsScene = false;
  std::vector<Pending> _pending;
  std::vector<Entry*> _bases;             // templates this file was built on, loaded on their own afterwards
  std::vector<const Entry*> _instancing;  // the templates whose copies are being built, outermost first
  bool _containsItself = false;           // a cycle found in a muted layer, reported by the outer entry
};

}  // namespace Engine
