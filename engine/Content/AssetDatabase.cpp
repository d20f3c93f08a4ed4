/*
 * Finds content files under one root folder, reads each as JSON and hands out the objects built
 * from them. An asset path leads to an entry, created once and kept, which is parsed, classified
 * by its marker key and then run through the content loader. A walk of the root, made when a call
 * first needs the full list, gives the sorted index used for folder loads, fingerprints and
 * parsing ahead on other threads. Faults are gathered in one list without duplicates, so a broken
 * file yields null or false and the rest still loads.
 */
#include "engine/Content/AssetDatabase.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

#include "engine/Content/ContentEntry.h"
#include "engine/Content/ContentLoader.h"
#include "engine/Content/ContentPath.h"
#include "engine/Content/ParseAhead.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
AssetDatabase* g_currentDatabase = nullptr;

constexpr const char* kBuildScenesPath = "Settings/BuildScenes";
constexpr const char* kGlobalConfigs = "Assets/Resources/GlobalConfigs";
}  // namespace

// A bad root is reported and not thrown; FindEntry and Index test _rootOk and then find nothing.
// The first database made becomes the current one, and later ones must call MakeCurrent.
AssetDatabase::AssetDatabase(fs::path contentRoot) : _root(std::move(contentRoot)) {
  _store = std::make_unique<Scene>("Content", -1, false);
  std::error_code ec;
  _canonicalRoot = fs::canonical(_root, ec);
  _rootOk = !ec && fs::is_directory(_canonicalRoot, ec);
  if (!_rootOk) Report({"", "", "the content root " + _root.string() + " is not a folder"});
  if (!g_currentDatabase) g_currentDatabase = this;
}

AssetDatabase::~AssetDatabase() {
  if (g_currentDatabase == this) g_currentDatabase = nullptr;
  // Parsing ahead is ended before the store and the entries are taken down.
  _ahead.reset();
  // Templates first: their references into data assets are weak, the reverse may be too.
  _store.reset();
  _entries.clear();
}

AssetDatabase* AssetDatabase::Current() noexcept {
  return g_currentDatabase;
}
void AssetDatabase::MakeCurrent() noexcept {
  g_currentDatabase = this;
}

// ---------------------------------------------------------------- loading

Object* AssetDatabase::Load(std::string_view assetPath) {
  std::string why;
  Entry* entry = FindEntry(assetPath, why);
  if (!entry) {
    Report({std::string(assetPath) + ".json", "", why});
    return nullptr;
  }
  if (!Ensure(*entry)) return nullptr;
  // Tested only after Ensure, because the kind is not known until the file has been parsed.
  if (entry->kind == detail::ContentKind::Scene || entry->kind == detail::ContentKind::BuildScenes) {
    Report({entry->file, "", "is a scene file, not an asset: scenes load through the scene manager"});
    return nullptr;
  }
  return Handed(*entry);
}

bool AssetDatabase::LoadAll() {
  Index();
  // Loading during this loop adds to _entries but not to _index, which is filled once by Index, so
  // the iteration stays valid.
  for (const auto& [path, plain] : _index) {
    std::string why;
    if (Entry* entry = FindEntry(path, why))
      Ensure(*entry);
    else
      Report({path + ".json", "", why});
  }
  // Every file the workers had has been taken: they have ended.
  _ahead.reset();
  // Looks at every fault gathered so far, including those reported before this call.
  return _errors.empty();
}

std::vector<std::string> AssetDatabase::AssetPaths() {
  Index();
  std::vector<std::string> paths;
  paths.reserve(_index.size());
  for (const auto& [path, plain] : _index) paths.push_back(path);
  return paths;
}

// Covers the root path and each file's path, kind, size and modification time, not its text. An
// edit is noticed through size or time, and the same content under another root gives another
// value.
std::uint64_t AssetDatabase::ContentFingerprint() {
  Index();
  // FNV-1a over explicit bytes; a file that cannot be looked at adds a marker of its own.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  auto bytes = [&hash](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 0x100000001b3ULL;
    }
  };
  auto number = [&bytes](std::int64_t value) {
    unsigned char out[8];
    // Low byte first whatever the machine's byte order: 258 goes in as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
    bytes(out, sizeof out);
  };
  auto text = [&](std::string_view value) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    number(static_cast<std::int64_t>(value.size()));
    bytes(value.data(), value.size());
  };
  std::string full = _canonicalRoot.string();
  text(full);
  full += '/';
  const std::size_t rootLength = full.size();
  for (const auto& [path, plain] : _index) {
    text(path);
    number(plain ? 1 : 0);
    // One buffer for every file's full path: a path object per file costs more than the stat.
    full.resize(rootLength);
    full.append(path).append(".json");
    struct stat info {};
    if (::stat(full.c_str(), &info) != 0) {
      number(-1);
      continue;
    }
    number(static_cast<std::int64_t>(info.st_size));
    // Seconds and nanoseconds in one number: 5 s and 7 ns become 5000000007.
    number(static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
  }
  return hash;
}

// Paths are recorded per asset or root object, so a component is first traded for its game object
// and that for the root of its hierarchy. A component deep inside a template thus answers the
// template's path; an object not from content answers an empty string.
std::string AssetDatabase::PathOf(const Object& object) const {
  const Object* key = &object;
  if (auto* component = dynamic_cast<const Component*>(&object)) {
    if (!component->gameObject()) return {};
    key = component->gameObject();
  }
  if (auto* go = dynamic_cast<const GameObject*>(key)) key = go->transform()->root()->gameObject();
  auto it = _paths.find(key);
  return it == _paths.end() ? std::string() : it->second;
}

std::vector<Object*> AssetDatabase::LoadFolder(std::string_view folder) {
  const std::string contentFolder = ContentPath::FromResourceFolder(folder);
  std::string why;
  if (!ContentPath::CheckFolder(contentFolder, why)) {
    Report({std::string(folder), "", why});
    return {};
  }
  Index();
  // The closing slash keeps "Items" from also matching "ItemsOld/Sword". An empty folder gives an
  // empty prefix, which matches the whole index.
  const std::string prefix = contentFolder.empty() ? std::string() : contentFolder + "/";
  std::vector<Object*> found;
  // The index is sorted, so paths with the prefix stand together: start at the first and stop at
  // the first that does not fit. Files in subfolders are included.
  for (auto it = _index.lower_bound(prefix); it != _index.end() && it->first.starts_with(prefix); ++it) {
    Entry* entry = FindEntry(it->first, why);
    if (!entry) {
      Report({it->first + ".json", "", why});
      continue;
    }
    if (!Ensure(*entry)) continue;
    // Scenes and build lists give null here and are passed over without a fault.
    if (Object* object = Handed(*entry)) found.push_back(object);
  }
  return found;
}

// For callers that found no asset or more than one; a list of exactly one would be reported as a
// fault too. With several, the message names the first as the one in use.
void AssetDatabase::ReportGlobalConfig(const std::string& typeName, const std::vector<std::string>& paths) {
  const std::string folder = ContentPath::FromResourceFolder(kGlobalConfigs);
  if (paths.empty()) {
    Report({folder, "", "no " + typeName + " asset in " + kGlobalConfigs + " (exactly one is needed)"});
    return;
  }
  std::string list;
  for (const std::string& p : paths) list += (list.empty() ? "" : ", ") + p;
  Report({folder, "",
          std::to_string(paths.size()) + " " + typeName + " assets in " + kGlobalConfigs +
              " (exactly one is needed): " + list + "; using " + paths.front()});
}

void AssetDatabase::ReportWrongType(std::string_view assetPath, const std::string& typeName) {
  std::string why;
  Entry* entry = FindEntry(assetPath, why);
  Report({entry ? entry->file : std::string(assetPath) + ".json", "", "is not a " + typeName});
}

Object* AssetDatabase::Handed(const Entry& entry) {
  switch (entry.kind) {
    case detail::ContentKind::DataAsset:
      return entry.asset.get();
    case detail::ContentKind::Template:
    case detail::ContentKind::Variant:
      return entry.root;
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------- entries

AssetDatabase::Entry* AssetDatabase::FindEntry(std::string_view assetPath, std::string& why, bool* missing) {
  // Set to true further down only when nothing at all has that name; a refused path, a broken link
  // or a bad root leaves it false, with the reason in `why`.
  if (missing) *missing = false;
  // Only paths that passed the check below have entries: a known one needs no check again.
  if (auto it = _entries.find(assetPath); it != _entries.end()) return it->second.get();
  if (!ContentPath::Check(assetPath, why)) return nullptr;
  if (!_rootOk) {
    why = "the content root is not a folder";
    return nullptr;
  }
  // A plain file the walk of the root found in plain folders (no links on the way) needs no
  // look at the disk again.
  if (auto it = _index.find(assetPath); it != _index.end() && it->second)
    return AddEntry(assetPath, _canonicalRoot / (std::string(assetPath) + ".json"));
  const fs::path full = _canonicalRoot / (std::string(assetPath) + ".json");
  std::error_code ec;
  // The common case in one call: a plain file in plain folders under the canonical root, with no
  // "." or ".." parts (Check refused them), is its own canonical path and inside the root.
  if (fs::symlink_status(full, ec).type() == fs::file_type::regular && InPlainFolders(assetPath))
    return AddEntry(assetPath, full);
  if (!fs::exists(full, ec)) {
    // exists follows links, so it answers false for a link whose target is gone; symlink_status
    // looks at the link itself and tells the two cases apart.
    if (fs::is_symlink(fs::symlink_status(full, ec))) {
      why = "\"" + std::string(assetPath) + "\" is a broken link";
    } else {
      why = "no asset \"" + std::string(assetPath) + "\"";
      if (missing) *missing = true;
    }
    return nullptr;
  }
  // Reached when the file or a folder on its way is a link, or the path is not a regular file. The
  // resolved path must still lie under the root, and the entry keeps the name that was asked for.
  const fs::path canonical = fs::canonical(full, ec);
  if (ec || !Inside(canonical)) {
    why = "\"" + std::string(assetPath) + "\" links outside the content root";
    return nullptr;
  }
  if (!fs::is_regular_file(canonical, ec)) {
    why = "\"" + std::string(assetPath) + "\" is not a file";
    return nullptr;
  }
  return AddEntry(assetPath, canonical);
}

AssetDatabase::Entry* AssetDatabase::AddEntry(std::string_view assetPath, const fs::path& fullPath) {
  auto entry = std::make_unique<Entry>();
  entry->assetPath = std::string(assetPath);
  entry->file = entry->assetPath + ".json";
  entry->fullPath = fullPath;
  // Taken before the move, which empties `entry`. Entries live on the heap, so pointers and
  // references to them hold while nested loads add more to the map.
  Entry* raw = entry.get();
  _entries.emplace(raw->assetPath, std::move(entry));
  return raw;
}

// Checks each folder on the way but not the file: "Items/Weapons/Sword" tests "Items" and
// "Items/Weapons". Only folders that pass are remembered, so a refused one is looked at again next
// time.
bool AssetDatabase::InPlainFolders(std::string_view assetPath) {
  for (std::size_t slash = assetPath.find('/'); slash != std::string_view::npos;
       slash = assetPath.find('/', slash + 1)) {
    const std::string_view folder = assetPath.substr(0, slash);
    if (_plainFolders.contains(folder)) continue;
    std::error_code ec;
    if (fs::symlink_status(_canonicalRoot / folder, ec).type() != fs::file_type::directory) return false;
    _plainFolders.emplace(folder);
  }
  return true;
}

bool AssetDatabase::Parse(Entry& entry) {
  if (entry.parsed) return !entry.parseFailed;
  entry.parsed = true;
  // Assumed failed until the last line, so every early return and the rethrow below count as a
  // failure, and a second call answers without reading the file again.
  entry.parseFailed = true;
  std::optional<detail::ParsedFile> parsed;
  if (_ahead) parsed = _ahead->Take(entry.assetPath, entry.fullPath, _readBuffer);
  // Without a result from the workers the file is parsed here, on the calling thread.
  if (!parsed) {
    parsed.emplace();
    detail::ParseContentFile(entry.fullPath, _readBuffer, *parsed);
  }
  if (!parsed->read) {
    Report({entry.file, "", "cannot be read"});
    return false;
  }
  // An exception caught while parsing is raised again on the thread that asked for the file.
  if (parsed->thrown) std::rethrow_exception(parsed->thrown);
  if (!parsed->parseError.empty()) {
    Report({entry.file, "", "invalid JSON: " + parsed->parseError});
    return false;
  }
  entry.doc = std::move(parsed->doc);
  if (!entry.doc.is_object()) {
    Report({entry.file, "", "expected a JSON object at the top, got " + detail::JsonKindName(entry.doc)});
    return false;
  }
  static const std::pair<const char*, detail::ContentKind> kMarkers[] = {
      {"$type", detail::ContentKind::DataAsset},          {"$template", detail::ContentKind::Template},
      {"$extends", detail::ContentKind::Variant},         {"$scene", detail::ContentKind::Scene},
      {"$buildScenes", detail::ContentKind::BuildScenes},
  };
  std::vector<std::string> found;
  for (const auto& [marker, kind] : kMarkers) {
    if (!entry.doc.contains(marker)) continue;
    found.emplace_back(marker);
    // With several markers this holds the last match, so both fault branches below set it back to
    // Unknown.
    entry.kind = kind;
  }
  if (found.empty()) {
    Report({entry.file, "",
            "not a content file: it needs \"$type\" (a data asset), \"$template\", \"$extends\", \"$scene\" or "
            "\"$buildScenes\""});
    entry.kind = detail::ContentKind::Unknown;
    return false;
  }
  // Names the first two markers in table order, even when the file has more.
  if (found.size() > 1) {
    Report({entry.file, "",
            "a file is one kind of content, this one has both \"" + found[0] + "\" and \"" + found[1] + "\""});
    entry.kind = detail::ContentKind::Unknown;
    return false;
  }
  entry.parseFailed = false;
  return true;
}

// Moves an entry from Unread through Loading to Loaded or Failed, and tries each file once.
// Loading also answers true: when A refers to B and B back to A, the inner request gets A as far
// as it is built, where loading it again would never end.
bool AssetDatabase::Ensure(Entry& entry) {
  switch (entry.state) {
    case detail::ContentState::Loading:
    case detail::ContentState::Loaded:
      return true;
    case detail::ContentState::Failed:
      return false;
    case detail::ContentState::Unread:
      break;
  }
  if (!Parse(entry)) {
    entry.state = detail::ContentState::Failed;
    return false;
  }
  // Must be set before the loader runs, since the loader can come back here for the same entry
  // through a reference.
  entry.state = detail::ContentState::Loading;
  bool ok = false;
  try {
    ContentLoader loader(*this, entry);
    ok = loader.Run();
  } catch (const std::exception& e) {
    // A codec or constructor that throws is a bug elsewhere; it must not take the game down.
    Report({entry.file, "", std::string("loading stopped: ") + e.what()});
    // An object that already exists is kept, though its loading was cut short, because others may
    // refer to it by now.
    ok = entry.asset || entry.root;
  }
  entry.state = ok ? detail::ContentState::Loaded : detail::ContentState::Failed;
  return ok;
}

// ---------------------------------------------------------------- the file index

void AssetDatabase::Index() {
  if (_indexed) return;
  // Set before the walk, and for a bad root too, so the folder is walked at most once; files added
  // later do not show up in the index.
  _indexed = true;
  if (!_rootOk) return;
  IndexFolder(_canonicalRoot, std::string());
  // Read only here, so SetParseThreads has an effect only before the first call that needs the
  // index. Zero turns parsing ahead off.
  const unsigned threads = _parseThreads.value_or(detail::ParseAhead::DefaultThreads());
  if (threads == 0) return;
  // The files the walk found plain, in the order a full load asks for them; those already parsed
  // (loaded before the walk) are left out.
  std::vector<std::pair<std::string, fs::path>> files;
  files.reserve(_index.size());
  for (const auto& [path, plain] : _index) {
    // Links are left to FindEntry, which must resolve them and check where they lead.
    if (!plain) continue;
    if (auto it = _entries.find(path); it != _entries.end() && it->second->parsed) continue;
    files.emplace_back(path, _canonicalRoot / (path + ".json"));
  }
  _ahead = std::make_unique<detail::ParseAhead>(std::move(files), threads);
}

void AssetDatabase::IndexFolder(const fs::path& folder, const std::string& prefix) {
  // Listed with the plain directory calls: the names come with their kinds, and no path object
  // is made for a file until it is needed.
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    Report({prefix, "", "cannot be listed: " + std::error_code(errno, std::generic_category()).message()});
    return;
  }
  struct ListedName {
    std::string name;
    unsigned char type;
  };
  std::vector<ListedName> items;
  while (const dirent* e = ::readdir(dir)) {
    // Skips "." and "..", which would make the recursion endless, along with hidden files and
    // folders.
    if (e->d_name[0] == '\0' || e->d_name[0] == '.') continue;
    items.push_back({e->d_name, e->d_type});
  }
  // Sorted, so that faults come in a stable order.
  std::sort(items.begin(), items.end(), [](const ListedName& a, const ListedName& b) { return a.name < b.name; });
  // Belongs to `dir` and is closed with it, so it is valid only until closedir at the end.
  const int dirFd = ::dirfd(dir);
  for (ListedName& item : items) {
    if (item.type == DT_UNKNOWN) {  // a file system that does not tell kinds in its listing
      struct stat info {};
      if (::fstatat(dirFd, item.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      // Other kinds, such as sockets and pipes, become 0 and match no branch below.
      item.type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : 0;
    }
    const std::string rel = prefix.empty() ? item.name : prefix + "/" + item.name;
    if (item.type == DT_LNK) {
      // Links are checked, never followed: a link inside the root would list its files twice.
      std::error_code ec;
      // A link to a file inside the root is indexed with false, so FindEntry resolves it later; a
      // link to a folder inside the root is passed over.
      const fs::path target = fs::canonical(folder / item.name, ec);
      if (ec)
        Report({rel, "", "is a broken link"});
      else if (!Inside(target))
        Report({rel, "", "links outside the content root"});
      else if (fs::is_regular_file(target, ec) && rel.ends_with(".json"))
        _index.emplace(rel.substr(0, rel.size() - 5), false);
    } else if (item.type == DT_DIR) {
      IndexFolder(folder / item.name, rel);
    } else if (item.type == DT_REG && rel.ends_with(".json")) {
      // Drops the five characters of ".json": "Items/Sword.json" is indexed as "Items/Sword". True
      // marks a plain file reached through plain folders.
      _index.emplace(rel.substr(0, rel.size() - 5), true);
    }
  }
  ::closedir(dir);
}

bool AssetDatabase::Inside(const fs::path& canonical) const {
  // Compares whole path parts, not characters, so "/data/content2" is not taken to be inside
  // "/data/content".
  auto [rootEnd, pathEnd] =
      std::mismatch(_canonicalRoot.begin(), _canonicalRoot.end(), canonical.begin(), canonical.end());
  (void)pathEnd;
  return rootEnd == _canonicalRoot.end();
}

// ---------------------------------------------------------------- scenes

std::optional<std::vector<std::string>> AssetDatabase::BuildScenePaths() {
  std::string why;
  Entry* entry = FindEntry(kBuildScenesPath, why);
  if (!entry) {
    Report({std::string(kBuildScenesPath) + ".json", "", "the build scene list is missing: " + why});
    return std::nullopt;
  }
  if (!Ensure(*entry)) return std::nullopt;
  // The path alone proves nothing: the file could hold another kind of content, and then
  // buildScenes would not be its list.
  if (entry->kind != detail::ContentKind::BuildScenes) {
    Report({entry->file, "", "is not a build scene list ({\"$buildScenes\": [...]})"});
    return std::nullopt;
  }
  return entry->buildScenes;
}

bool AssetDatabase::InstallScenes(World& world) {
  std::optional<std::vector<std::string>> paths = BuildScenePaths();
  if (!paths) return false;
  std::vector<std::string> names;
  for (const std::string& path : *paths) names.push_back(ContentPath::Stem(path));
  world.scenes().SetBuildScenes(std::move(names));
  // The builder keeps its own copy of the paths, in the same order as the names, so a scene's
  // build index picks its file. It also holds this database and the world by reference, so both
  // must outlive it.
  world.scenes().SetSceneBuilder([this, &world, paths = *paths](Scene& scene) {
    const int index = scene.buildIndex();
    if (index < 0 || index >= static_cast<int>(paths.size())) {
      Log::Error("Scene " + scene.name() + " has no content (build index " + std::to_string(index) + ")");
      return;
    }
    BuildScene(world, scene, paths[static_cast<std::size_t>(index)]);
  });
  const std::string file = std::string(kBuildScenesPath) + ".json";
  // The builder is installed by now even if this answers false, which means that the list file
  // itself has a fault. Faults in other files do not count.
  return std::none_of(_errors.begin(), _errors.end(), [&](const ContentError& e) { return e.file == file; });
}

void AssetDatabase::BuildScene(World& world, Scene& scene, const std::string& scenePath) {
  std::string why;
  Entry* entry = FindEntry(scenePath, why);
  // The order matters: Ensure needs an entry, and the kind and root mean something only after it
  // has run.
  if (!entry || !Ensure(*entry) || entry->kind != detail::ContentKind::Scene || !entry->root) {
    Log::Error("Scene \"" + scenePath + "\" cannot be built: see the content faults");
    return;
  }
  // One copy of the whole holder, so that references between the scene's objects are remapped
  // together; the objects then move out to the scene's root, waking as they go (the holder is
  // inactive).
  InstantiateParams params;
  params.scene = &scene;
  GameObject* copy = InstantiateObject(*entry->root, params);
  // A separate list, since each SetParent below takes a child away from the holder.
  const std::vector<Transform*> objects = copy->transform()->children();
  for (Transform* object : objects) object->SetParent(nullptr, false);
  // Only after the children have moved out, or they would be destroyed with the holder.
  world.DestroyImmediate(copy);
}

// ---------------------------------------------------------------- faults

void AssetDatabase::Report(ContentError error) {
  std::string key = error.file + '\n' + error.path + '\n' + error.message;
  // The same fault in the same place is kept and logged once, however often the asset is asked
  // for.
  if (!_errorKeys.insert(std::move(key)).second) return;
  if (_logFaults) Log::Error("Content fault: " + error.ToString());
  _errors.push_back(std::move(error));
}

void AssetDatabase::SetParseThreads(unsigned threads) {
  _parseThreads = threads;
}

void AssetDatabase::SetKnownTags(std::vector<std::string> tags) {
  _knownTags = std::move(tags);
}

// With no known tags set, every tag passes; "Untagged" passes in either case.
bool AssetDatabase::TagAllowed(std::string_view tag) const {
  return tag == "Untagged" || _knownTags.empty() ||
         std::find(_knownTags.begin(), _knownTags.end(), tag) != _knownTags.end();
}

}  // namespace Engine
