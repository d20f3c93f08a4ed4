#pragma once
// Designer content: JSON files under a content root, loaded on first use and kept for the run.
//
//   data asset  { "$type": "IntVariable", "value": 3 }                 -> the asset object
//   template    { "$template": true, "name": "Tree", "components": [...], "children": [...] }
//                                                                      -> its root GameObject
//   variant     { "$extends": "Prefabs/Tree", "name": "BigTree",
//                 "overrides": { "#Health.maxHealth": 12, "Trunk.active": false,
//                                "Trunk#MeshRenderer.enabled": false },
//                 "addComponents": [...], "addChildren": [...] }
//   scene       { "$scene": true, "objects": [ <object>, { "$instance": "Prefabs/Tree", ... } ] }
//               (an instance takes the variant keys: name, overrides, position, ...)
//   build list  Settings/BuildScenes.json = { "$buildScenes": ["Scenes/Preloader", "Scenes/Main"] }
//
// Override keys: "[child/path].property" (active, tag, layer, position, rotation, scale; no path
// for the root) or "[child/path]#Component.field[.field...]" (nested record fields included).
// A whole field is replaced by its override; a nested key changes only that part of the record.
//
// An asset's path is its file path under the root without ".json" ("Data/Events/OnLevelLoaded").
// Paths never leave the root: "..", absolute paths and links that resolve outside are faults.
//
// References, {"$ref": text}, resolved once every object of the file exists:
//   "Data/Speed"        an asset: a data asset, or a template (its root GameObject or Transform,
//                       or, for a component field, the root's first component of that type)
//   "#Health"           a component of the object being loaded
//   "Trunk/Leaf#Health" a component of an object inside the same template, by its path of child
//                       names from the template root; "Trunk/Leaf" is that object itself
//   ".#Health", "."     the template root's component, the root itself
// Inside a template a path is first looked up among its objects, then as an asset. In a scene
// file, paths start at the scene's root objects ("Player/Camera#Follow"); inside a `$instance`,
// the template's own references keep to the template.
//
// Templates and scene objects live in a scene of their own that never runs, so they never wake;
// game code copies them with Engine::Instantiate.
//
// Every fault is collected with its file and JSON path (Errors()); nothing is thrown. A file that
// cannot be read, parsed or typed loads as null; any other fault leaves that value at its default.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Content/ContentError.h"
#include "engine/Core/GameObject.h"

namespace Engine {

class Scene;
class World;
namespace detail {
struct ContentEntry;
class ParseAhead;
std::string ReferenceTargetName(std::type_index type);
}  // namespace detail

class AssetDatabase {
public:
  // Does not load anything yet. Becomes the current database when there is none.
  explicit AssetDatabase(std::filesystem::path contentRoot);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // The process-wide database game code loads through.
  [[nodiscard]] static AssetDatabase* Current() noexcept;
  void MakeCurrent() noexcept;

  [[nodiscard]] const std::filesystem::path& root() const noexcept { return _root; }

  // ---- loading
  // A data asset, or a template's root GameObject; null (with a fault) when missing or broken.
  [[nodiscard]] Object* Load(std::string_view assetPath);
  // A data-asset type, GameObject (a template's root) or a component type (the root's component).
  template <class T>
  [[nodiscard]] T* Load(std::string_view assetPath);
  // Every asset of type T in the folder and below, sorted by path. "Assets/Resources/Data/Runtime"
  // is the content folder "Data/Runtime".
  template <class T>
  [[nodiscard]] std::vector<T*> LoadAllFolder(std::string_view folder);
  // The one asset of type T in "Assets/Resources/GlobalConfigs"; none or several is a fault
  // (null, or the first by path).
  template <class T>
  [[nodiscard]] T* GlobalConfig();
  // Loads every file; false when any fault has been found so far.
  bool LoadAll();
  // Asset path of every content file, sorted.
  [[nodiscard]] std::vector<std::string> AssetPaths();
  // A 64-bit fingerprint of the content on disk: the root and every file's asset path, size and
  // modification time (in ns). Any file added, removed, resized or touched changes it. Walks the
  // folder when it has not been walked yet (starting the parse ahead, as any walk does).
  [[nodiscard]] std::uint64_t ContentFingerprint();
  // The asset path an object was loaded from (objects inside a template give the template's);
  // empty for objects this database did not load.
  [[nodiscard]] std::string PathOf(const Object& object) const;

  // ---- scenes
  // Reads Settings/BuildScenes, gives the world's scene manager the scene names (file stems) in
  // build order and a builder that copies each scene's objects into the scene being loaded. The
  // database must outlive the world's scene loads. False with faults when the list is broken.
  bool InstallScenes(World& world);
  // The scene paths of Settings/BuildScenes in build order (a broken entry kept as written, so
  // indices stay as listed); empty, with a fault, when the list is missing or is not one.
  [[nodiscard]] std::optional<std::vector<std::string>> BuildScenePaths();

  // ---- validation
  [[nodiscard]] const std::vector<ContentError>& Errors() const noexcept { return _errors; }
  // Worker threads that read and parse the files ahead once the content folder is first walked
  // (by LoadAll, LoadAllFolder or AssetPaths); 0 parses each file on this thread when it is first
  // asked for. Faults and results are the same either way. Set before the walk; the default
  // suits the processors this process may use (none on one).
  void SetParseThreads(unsigned threads);
  // Tags content may use; empty (the default) allows any. "Untagged" is always allowed.
  void SetKnownTags(std::vector<std::string> tags);
  // Every fault found from now on is also logged as an error when it is found: for a game that
  // loads content as it plays, where no one reads Errors().
  void SetLogFaults(bool on) noexcept { _logFaults = on; }

private:
  friend class ContentLoader;
  using Entry = detail::ContentEntry;

  template <class T>
  static T* Pick(Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return dynamic_cast<GameObject*>(object);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
      return dynamic_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  template <class T>
  static std::string TypeName() {
    return detail::ReferenceTargetName(typeid(T));
  }

  // The entry of an asset path (made on first use); null with the reason when there is no such
  // file (`missing`) or the path is not allowed.
  Entry* FindEntry(std::string_view assetPath, std::string& why, bool* missing = nullptr);
  // Reads and parses the file once and works out its kind; false (with a fault) when it can't.
  bool Parse(Entry& entry);
  // Loads the entry unless it has been; false when it failed.
  bool Ensure(Entry& entry);
  // What a reference to the entry hands out: the asset or the template root.
  [[nodiscard]] static Object* Handed(const Entry& entry);
  std::vector<Object*> LoadFolder(std::string_view folder);
  void ReportGlobalConfig(const std::string& typeName, const std::vector<std::string>& paths);
  void ReportWrongType(std::string_view assetPath, const std::string& typeName);
  void BuildScene(World& world, Scene& scene, const std::string& scenePath);
  void Index();
  void IndexFolder(const std::filesystem::path& folder, const std::string& prefix);
  [[nodiscard]] bool Inside(const std::filesystem::path& canonical) const;
  Entry* AddEntry(std::string_view assetPath, const std::filesystem::path& fullPath);
  // Every folder on the way to the asset is a real folder, not a link (remembered per folder).
  [[nodiscard]] bool InPlainFolders(std::string_view assetPath);

  void Report(ContentError error);
  void Remember(const Object& object, const std::string& assetPath) { _paths[&object] = assetPath; }
  [[nodiscard]] bool TagAllowed(std::string_view tag) const;
  [[nodiscard]] Scene& store() noexcept { return *_store; }

  std::filesystem::path _root;  // as given
  std::filesystem::path _canonicalRoot;
  bool _rootOk = false;
  std::unique_ptr<Scene> _store;  // never live: templates and scene objects
  // Looked up for every reference a file makes: hashed, found by string_view without a copy.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::unique_ptr<Entry>, PathHash, std::equal_to<>> _entries;
  std::string _readBuffer;  // the file being parsed
  std::optional<unsigned> _parseThreads;
  std::unique_ptr<detail::ParseAhead> _ahead;  // files parsed ahead, from the walk until taken
  bool _indexed = false;
  // Asset path of every file under the root, and whether the walk found it a plain file in plain
  // folders (not through a link).
  std::map<std::string, bool, std::less<>> _index;
  std::set<std::string, std::less<>> _plainFolders;  // folders under the root found to be no links
  std::unordered_map<const Object*, std::string> _paths;
  std::vector<ContentError> _errors;
  std::unordered_set<std::string> _errorKeys;  // the same fault is listed once
  std::vector<std::string> _knownTags;
  bool _logFaults = false;
};

template <class T>
T* AssetDatabase::Load(std::string_view assetPath) {
  Object* object = Load(assetPath);
  if (!object) return nullptr;
  T* typed = Pick<T>(object);
  if (!typed) ReportWrongType(assetPath, TypeName<T>());
  return typed;
}

template <class T>
std::vector<T*> AssetDatabase::LoadAllFolder(std::string_view folder) {
  std::vector<T*> found;
  for (Object* object : LoadFolder(folder))
    if (T* typed = Pick<T>(object)) found.push_back(typed);
  return found;
}

template <class T>
T* AssetDatabase::GlobalConfig() {
  std::vector<T*> found = LoadAllFolder<T>("Assets/Resources/GlobalConfigs");
  if (found.size() != 1) {
    std::vector<std::string> paths;
    for (T* t : found) paths.push_back(PathOf(*t));
    ReportGlobalConfig(TypeName<T>(), paths);
  }
  return found.empty() ? nullptr : found.front();
}

}  // namespace Engine
