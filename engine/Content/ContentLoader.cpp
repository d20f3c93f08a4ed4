/*
 * Turns one parsed content file into live objects or, for the build settings, into a list of scene
 * paths. Run picks a builder by the entry's kind; the builders walk the JSON, create the objects
 * in the database's store and load component fields through reflection. References met on the way
 * are only queued, each with a copy of the current path, mute flag, self and scope, because those
 * have moved on by the time ResolvePending binds them. Templates and instances are built by laying
 * a chain of files over one root, base first. Faults are reported at the path held in _path, so
 * pushes and pops must stay balanced.
 */
#include "engine/Content/ContentLoader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/ContentPath.h"
#include "engine/Content/Layers.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace Engine {
namespace {

// FillObject accepts depth 64 and refuses 65. A template root counts as 0 and a scene object as 1.
// The count starts anew for an instance and for an "addChildren" list, so it limits the nesting
// written in one place, not the depth of the finished hierarchy.
constexpr int kMaxObjectDepth = 64;

// Sets a loader variable for the length of a block.
template <class T>
class Scoped {
public:
  // The old value is put back on every way out of the block, early returns included, and nested
  // scopes on one variable unwind in reverse order.
  Scoped(T& ref, T value) : _ref(ref), _saved(std::exchange(ref, std::move(value))) {}
  ~Scoped() { _ref = std::move(_saved); }
  // A copy would restore the variable a second time, possibly after newer values were set.
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

private:
  T& _ref;
  T _saved;
};

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// GameObject is tested first because it gets a fixed name here; a type the registry does not know
// falls back to a name made from its typeid.
std::string TypeNameOf(const Object& object) {
  if (dynamic_cast<const GameObject*>(&object)) return "GameObject";
  if (const TypeInfo* type = TypeRegistry::Instance().TypeOf(object)) return type->name();
  return detail::ReferenceTargetName(typeid(object));
}

bool IsTemplateKind(detail::ContentKind kind) {
  return kind == detail::ContentKind::Template || kind == detail::ContentKind::Variant;
}

// Keeps empty parts: "a..b" gives "a", "", "b", and an empty text gives one empty part. The result
// therefore has at least one element, which lets ApplyOverride use front() and catch a missing
// field name as an empty one.
std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// A path also starts with itself: {"drop", "prefab"} matches the prefixes {"drop"} and {"drop",
// "prefab"}, but not {"drop", "icon"}.
bool StartsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Both an empty path and "." mean the root itself. Null means that no such object exists, and the
// caller reports it.
GameObject* FindInside(GameObject& root, const std::string& path) {
  if (path.empty() || path == ".") return &root;
  Transform* t = root.transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

ContentLoader::ContentLoader(AssetDatabase& database, detail::ContentEntry& entry) : _db(database), _entry(entry) {}

bool ContentLoader::Run() {
  bool built = false;
  switch (_entry.kind) {
    case detail::ContentKind::DataAsset:
      built = LoadDataAsset();
      break;
    case detail::ContentKind::Template:
    case detail::ContentKind::Variant:
      built = LoadTemplate();
      break;
    case detail::ContentKind::Scene:
      built = LoadScene();
      break;
    case detail::ContentKind::BuildScenes:
      built = LoadBuildScenes();
      break;
    case detail::ContentKind::Unknown:
      break;
  }
  // Runs after the whole file is built, so that a reference may name an object written further
  // down.
  ResolvePending();
  // The bases were built here with their faults muted: load them on their own so that those
  // faults are listed once, under their own files.
  for (Entry* base : _bases) _db.Ensure(*base);
  return built;
}

// ---------------------------------------------------------------- LoadContext

void ContentLoader::Error(const std::string& message) {
  // The location is taken from _path at this moment, so callers must still be inside the PathScope
  // of the faulty value.
  if (_muted) return;
  _db.Report({_entry.file, ContentPath::JoinJson(_path), message});
}

// While _frozen is above zero, pushes are counted instead of stored, so faults stay on the path
// that was current at the freeze. The count lets the matching pops be swallowed too.
void ContentLoader::PushPath(std::string_view segment) {
  if (_frozen > 0) {
    ++_ignoredPushes;
    return;
  }
  _path.emplace_back(segment);
}

void ContentLoader::PopPath() {
  // Tests the count and not _frozen, so pushes made in a frozen block must be popped before it
  // ends; otherwise a later pop would be swallowed and _path would keep a stale segment.
  if (_ignoredPushes > 0) {
    --_ignoredPushes;
    return;
  }
  if (!_path.empty()) _path.pop_back();
}

// Nothing is looked up yet. The request copies the loader's context, since the scopes that set it
// will have unwound when Resolve runs. The assign callback is called later with a candidate object
// and says whether the field took it, so what it writes to must still exist then; ApplyOverride
// takes care of that for the fields it replaces.
void ContentLoader::RequestReference(const std::string& text, std::string expected,
                                     std::function<bool(Object*)> assign) {
  Pending p;
  p.text = text;
  p.expected = std::move(expected);
  p.assign = std::move(assign);
  p.path = _path;
  p.muted = _muted;
  p.self = _self;
  p.scope = _scope;
  p.scopeIsScene = _scopeIsScene;
  _pending.push_back(std::move(p));
}

// ---------------------------------------------------------------- kinds of file

bool ContentLoader::LoadDataAsset() {
  const Json& doc = _entry.doc;
  // The kind DataAsset must imply that this key exists, as the iterator is dereferenced without a
  // test. "$extends" and "$buildScenes" are read below on the same terms.
  const Json& typeValue = *doc.find("$type");
  const TypeInfo* type = nullptr;
  {
    // This scope closes before the fields are loaded, so that their faults are not placed under
    // "$type".
    PathScope at(*this, "$type");
    if (!typeValue.is_string()) {
      Error("expected a type name, got " + detail::JsonKindName(typeValue));
      return false;
    }
    const std::string typeName = typeValue.get<std::string>();
    type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
      Error("unknown type " + Quoted(typeName));
      return false;
    }
    if (type->IsComponent()) {
      Error(typeName + " is a component type: components go in a template's \"components\"");
      return false;
    }
    if (!type->IsObject() || !type->CanCreate()) {
      Error(typeName + " cannot be made as a data asset");
      return false;
    }
  }
  std::unique_ptr<Object> made = type->Create();
  if (!made) return false;
  // IsComponent went by the reflected bases. The cast goes by the object itself and catches a
  // component type whose reflection leaves out its base.
  if (dynamic_cast<Component*>(made.get())) {
    PathScope at(*this, "$type");
    Error(type->name() + " is a component type: components go in a template's \"components\"");
    return false;
  }
  made->SetName(ContentPath::Stem(_entry.assetPath));
  Object* asset = made.get();
  // The entry must own the asset before references are resolved: entry->asset is what Resolve
  // hands out, and a file loaded during resolving may refer back to this one.
  _entry.asset = std::move(made);
  _db.Remember(*asset, _entry.assetPath);
  type->LoadFields(static_cast<void*>(asset), doc, *this, {"$type"});
  return true;
}

// Builds the root from the whole chain of files. If C extends B and B extends A, the chain is A,
// B, C: A is built in full, B and C are laid over it, and A and B are noted in _bases. A plain
// template is a chain of one and adds nothing there.
bool ContentLoader::LoadTemplate() {
  std::vector<Entry*> chain;
  {
    // Only a variant has an "$extends" key to blame for a broken chain, so the path is pushed for
    // that kind alone.
    std::optional<PathScope> at;
    if (_entry.kind == detail::ContentKind::Variant) at.emplace(*this, "$extends");
    if (!Chain(_entry, chain)) return false;
  }
  GameObject* root = GameObject::Create(ContentPath::Stem(_entry.assetPath), &_db.store());
  _entry.root = root;
  _db.Remember(*root, _entry.assetPath);
  BuildLayers(*root, chain);
  // The last link is this file itself and is left out, so that Run does not ensure the entry it is
  // loading.
  _bases.insert(_bases.end(), chain.begin(), chain.end() - 1);
  return true;
}

bool ContentLoader::LoadScene() {
  const Json& doc = _entry.doc;
  // Checks the keys before anything is built. A fault here does not stop the load: the objects are
  // still made, so their faults are listed in the same run.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    PathScope at(*this, key);
    if (key == "$scene") {
      if (!it->is_boolean() || !it->get<bool>()) Error("\"$scene\" must be true");
    } else if (key != "objects") {
      Error("unknown key " + Quoted(key) + " of a scene (\"$scene\", \"objects\")");
    }
  }
  // The holder stays inactive so that a copy of it wakes nothing until its objects are moved
  // out into the scene being loaded.
  GameObject* holder = GameObject::Create(ContentPath::Stem(_entry.assetPath), &_db.store());
  holder->SetActive(false);
  _entry.root = holder;
  _db.Remember(*holder, _entry.assetPath);

  auto objects = doc.find("objects");
  // A scene without "objects" is valid and leaves an empty holder.
  if (objects == doc.end()) return true;
  PathScope at(*this, "objects");
  if (!objects->is_array()) {
    Error("expected an array of objects, got " + detail::JsonKindName(*objects));
    return true;
  }
  // Reference paths in a scene are searched from the holder. The scene flag makes Resolve refuse
  // ".", as a scene has no template root.
  Scoped<GameObject*> scope(_scope, holder);
  Scoped<bool> sceneScope(_scopeIsScene, true);
  for (std::size_t i = 0; i < objects->size(); ++i) {
    PathScope item(*this, ContentPath::Index(i));
    const Json& object = (*objects)[i];
    if (object.is_object() && object.contains("$instance")) {
      BuildInstance(*holder, object);
    } else {
      GameObject* child = GameObject::Create("GameObject", &_db.store());
      child->transform()->SetParent(holder->transform(), false);
      // With templateRoot false, a "$template" key inside a scene object is reported as unknown.
      FillObject(*child, object, false, "GameObject", 1);
    }
  }
  return true;
}

bool ContentLoader::LoadBuildScenes() {
  const Json& doc = _entry.doc;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "$buildScenes") continue;
    PathScope at(*this, it.key());
    Error("unknown key " + Quoted(it.key()) + " of the build scene list (\"$buildScenes\")");
  }
  const Json& list = *doc.find("$buildScenes");
  PathScope at(*this, "$buildScenes");
  if (!list.is_array()) {
    Error("expected an array of scene paths, got " + detail::JsonKindName(list));
    return true;
  }
  std::set<std::string> stems;
  for (std::size_t i = 0; i < list.size(); ++i) {
    PathScope item(*this, ContentPath::Index(i));
    if (!list[i].is_string()) {
      Error("expected a scene path, got " + detail::JsonKindName(list[i]));
      // The empty entry holds the place: in ["A", 5, "B"], "B" stays at index 2.
      _entry.buildScenes.emplace_back();
      continue;
    }
    const std::string path = list[i].get<std::string>();
    std::string why;
    Entry* scene = _db.FindEntry(path, why);
    // Each scene is parsed only to learn its kind; it is not loaded here. None of these faults
    // makes the function return false.
    if (!scene)
      Error(why);
    else if (!_db.Parse(*scene))
      Error(Quoted(path) + " cannot be read (see its own faults)");
    else if (scene->kind != detail::ContentKind::Scene)
      Error(Quoted(path) + " is not a scene");
    // The comparison is by stem, so two different paths clash when their stems match, and so does
    // one path listed twice. Paths that failed the checks above are compared too.
    if (!stems.insert(ContentPath::Stem(path)).second)
      Error("two build scenes are named " + Quoted(ContentPath::Stem(path)));
    _entry.buildScenes.push_back(path);  // kept when broken, so that build indices stay as written
  }
  return true;
}

// ---------------------------------------------------------------- templates and layers

bool ContentLoader::Chain(Entry& start, std::vector<Entry*>& out) {
  out.clear();
  // Walks from start along "$extends" until a plain template ends the chain, then reverses it, so
  // that out runs from the base to start. When false is returned, out holds only the links found
  // so far, still unreversed, and must not be used.
  Entry* current = &start;
  while (true) {
    out.push_back(current);
    if (current->kind == detail::ContentKind::Template) break;
    // Can only be true of start: every later link has passed the IsTemplateKind test below before
    // it becomes current.
    if (current->kind != detail::ContentKind::Variant) {
      Error(Quoted(current->assetPath) + " is not a template");
      return false;
    }
    // Links further down are named, so that the fault reads from this file.
    const std::string who = current == &_entry ? std::string() : Quoted(current->assetPath) + " ";
    const Json& link = *current->doc.find("$extends");
    if (!link.is_string()) {
      Error(who + "\"$extends\" needs the asset path of a template, got " + detail::JsonKindName(link));
      return false;
    }
    const std::string basePath = link.get<std::string>();
    std::string why;
    Entry* base = _db.FindEntry(basePath, why);
    if (!base) {
      Error(who + "extends " + Quoted(basePath) + ": " + why);
      return false;
    }
    // start is already in out, so a file that extends itself is caught too. If A extends B and B
    // extends A, the message reads "A -> B -> A". Without this test the walk would not end.
    if (std::find(out.begin(), out.end(), base) != out.end()) {
      std::string cycle;
      for (Entry* e : out) cycle += e->assetPath + " -> ";
      Error("extends cycle: " + cycle + base->assetPath);
      return false;
    }
    // Must come before the kind is tested, since the kind is known only once the file has been
    // parsed.
    if (!_db.Parse(*base)) {
      Error(who + "extends " + Quoted(basePath) + ", which cannot be read (see its own faults)");
      return false;
    }
    if (!IsTemplateKind(base->kind)) {
      Error(who + "extends " + Quoted(basePath) + ", which is not a template");
      return false;
    }
    current = base;
  }
  std::reverse(out.begin(), out.end());
  return true;
}

// Builds a chain on an existing root: the first link, a plain template, is filled in as a full
// object, and each later one is applied as changes. While this runs, root is the reference scope,
// so "." and child paths in a template's own files stay inside this copy, even when it stands in a
// scene.
void ContentLoader::BuildLayers(GameObject& root, const std::vector<Entry*>& chain) {
  Scoped<GameObject*> scope(_scope, &root);
  Scoped<bool> sceneScope(_scopeIsScene, false);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    Entry& layer = *chain[i];
    // Mutes each layer that is another file. Or-ing with the old value keeps everything below a
    // muted layer muted too. For an instance the whole chain is normally foreign, so all of it is
    // built silently.
    Scoped<bool> mute(_muted, _muted || &layer != &_entry);
    const std::string stem = ContentPath::Stem(layer.assetPath);
    if (i == 0)
      FillObject(root, layer.doc, true, stem, 0);
    else
      ApplyLayer(root, layer.doc, "$extends", stem);
  }
}

// Places a copy of a template under holder, then applies the entry's own keys to that copy. Every
// check comes before the object is created, so a bad link leaves no empty child behind.
void ContentLoader::BuildInstance(GameObject& holder, const Json& object) {
  std::vector<Entry*> chain;
  std::string instancePath;
  {
    PathScope at(*this, "$instance");
    const Json& link = *object.find("$instance");
    if (!link.is_string()) {
      Error("expected the asset path of a template, got " + detail::JsonKindName(link));
      return;
    }
    const std::string path = link.get<std::string>();
    std::string why;
    Entry* base = _db.FindEntry(path, why);
    if (!base) {
      Error(why);
      return;
    }
    if (!_db.Parse(*base)) {
      Error(Quoted(path) + " cannot be read (see its own faults)");
      return;
    }
    if (!IsTemplateKind(base->kind)) {
      Error(Quoted(path) + " is not a template");
      return;
    }
    if (!Chain(*base, chain)) return;
    // A template may hold copies of other templates, but never of itself, however indirectly.
    for (const Entry* layer : chain) {
      // _instancing lists the chains now being built. If A holds an instance of B and B one of A,
      // the list is A, B when the inner A is reached, and the build stops there. Comparing with
      // _entry catches a file that leads back to itself, whose own layers are not in the list.
      if (layer == &_entry || std::find(_instancing.begin(), _instancing.end(), layer) != _instancing.end()) {
        // Found inside a muted base layer, the fault belongs to this file's own $instance entry.
        if (_muted)
          _containsItself = true;
        else
          Error(Quoted(path) + " would contain itself");
        return;
      }
    }
    instancePath = path;
  }
  GameObject* root = GameObject::Create("GameObject", &_db.store());
  root->transform()->SetParent(holder.transform(), false);
  // The chain is listed only while its layers are built. Two sibling instances of one template are
  // therefore allowed; only nesting counts.
  _instancing.insert(_instancing.end(), chain.begin(), chain.end());
  BuildLayers(*root, chain);
  _instancing.resize(_instancing.size() - chain.size());
  // A cycle met in a muted layer could not be reported there, so the flag carries it up to the
  // first unmuted caller, whose "$instance" key gets the fault.
  if (_containsItself && !_muted) {
    _containsItself = false;
    PathScope at(*this, "$instance");
    Error(Quoted(instancePath) + " would contain itself");
  }
  // Reached with the flag still set when the outermost instance is itself in a muted base layer.
  // The flag is dropped so that it is not blamed on a later, unrelated instance.
  if (_instancing.empty()) _containsItself = false;
  // The entry's own keys: its references are written relative to the scene.
  ApplyLayer(*root, object, "$instance", std::string());
  // The whole chain is added, unlike in LoadTemplate, because none of its links is this file.
  _bases.insert(_bases.end(), chain.begin(), chain.end());
}

// Fills a new object from its JSON. A bad value is reported and the remaining keys are still
// handled, so one run lists as many faults as it can; only a non-object or too great a depth
// leaves the object as created. The callers attach the object to its parent first.
void ContentLoader::FillObject(GameObject& go, const Json& object, bool templateRoot, const std::string& defaultName,
                               int depth) {
  if (!object.is_object()) {
    Error("expected an object {\"name\": ..., \"components\": [...]}, got " + detail::JsonKindName(object));
    return;
  }
  if (depth > kMaxObjectDepth) {
    Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return;
  }
  Scoped<GameObject*> self(_self, &go);
  std::string name = defaultName;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    if (key == "components") {
      PathScope at(*this, key);
      if (!value.is_array()) {
        Error("expected an array of components, got " + detail::JsonKindName(value));
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        PathScope item(*this, ContentPath::Index(i));
        AddComponentFrom(go, value[i]);
      }
    } else if (key == "children") {
      PathScope at(*this, key);
      AddChildren(go, value, depth);
    } else if (key == "name") {
      PathScope at(*this, key);
      if (value.is_string())
        name = value.get<std::string>();
      else
        Error("expected a string, got " + detail::JsonKindName(value));
    } else if (key == "$template" && templateRoot) {
      // Accepted only on a template's root; anywhere else the key falls through to the unknown-key
      // fault.
      PathScope at(*this, key);
      if (!value.is_boolean() || !value.get<bool>()) Error("\"$template\" must be true");
    } else if (!SetObjectProperty(go, key, value)) {
      PathScope at(*this, key);
      Error("unknown key " + Quoted(key) +
            " of an object (name, active, tag, layer, position, rotation, scale, components, children)");
    }
  }
  // A missing or non-string name leaves the default: the file's stem for a template's root layer,
  // "GameObject" for other objects.
  go.SetName(name);
}

// Makes one component, attaches it and loads its fields. The references those fields asked for are
// then marked with the component and the field they belong to, which is how ApplyOverride finds
// them again.
void ContentLoader::AddComponentFrom(GameObject& go, const Json& component) {
  if (!component.is_object()) {
    Error("expected a component {\"$type\": ...}, got " + detail::JsonKindName(component));
    return;
  }
  auto typeValue = component.find("$type");
  if (typeValue == component.end()) {
    Error("a component needs a \"$type\"");
    return;
  }
  const TypeInfo* type = nullptr;
  {
    PathScope at(*this, "$type");
    if (!typeValue->is_string()) {
      Error("expected a type name, got " + detail::JsonKindName(*typeValue));
      return;
    }
    const std::string typeName = typeValue->get<std::string>();
    type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
      Error("unknown type " + Quoted(typeName));
      return;
    }
    // Transform is refused by exact type, since each object already has one and a second would
    // compete with it.
    if (type->cppType() == std::type_index(typeid(Transform))) {
      Error("every object has its Transform: set \"position\", \"rotation\" and \"scale\" on the object");
      return;
    }
    if (!type->IsObject()) {
      Error(typeName + " is not a component type");
      return;
    }
    if (!type->CanCreate()) {
      Error(typeName + " cannot be made (it is abstract)");
      return;
    }
  }
  // Judged by the object itself, so that a type whose reflection misses its base still loads.
  std::unique_ptr<Object> made = type->Create();
  auto* raw = dynamic_cast<Component*>(made.get());
  if (!raw) {
    PathScope at(*this, "$type");
    Error(type->name() + " is not a component type: data assets are files of their own");
    return;
  }
  // Ownership must be given up before the new unique_ptr takes the same pointer, or both would
  // delete it.
  made.release();
  go.AddComponent(std::unique_ptr<Component>(raw), type);

  // Makes "#Type" in a field's value mean a component on this same object.
  Scoped<GameObject*> self(_self, &go);
  // Requests from this index on come from this component's fields, and path segments from this
  // depth on lie inside the component.
  const std::size_t firstRequest = _pending.size();
  const std::size_t depth = _path.size();
  // A void pointer keeps no type, so the address is always that of the Object base, here as in
  // ApplyOverride; the Component address could differ from it.
  type->LoadFields(static_cast<void*>(static_cast<Object*>(raw)), component, *this, {"$type"});
  for (std::size_t i = firstRequest; i < _pending.size(); ++i) {
    Pending& p = _pending[i];
    p.owner = raw;
    // Cuts off the path of the component itself. With depth 2, a request four segments deep keeps
    // its last two, the field and the place within it. The min keeps the iterator in range if a
    // path is shorter than depth.
    p.fieldPath.assign(p.path.begin() + static_cast<std::ptrdiff_t>(std::min(depth, p.path.size())), p.path.end());
  }
}

void ContentLoader::AddChildren(GameObject& parent, const Json& list, int depth) {
  if (!list.is_array()) {
    Error("expected an array of objects, got " + detail::JsonKindName(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    PathScope item(*this, ContentPath::Index(i));
    if (list[i].is_object() && list[i].contains("$instance")) {
      // No depth is passed on: nesting through instances is ended by the contains-itself test in
      // BuildInstance instead.
      BuildInstance(parent, list[i]);
      continue;
    }
    GameObject* child = GameObject::Create("GameObject", &_db.store());
    child->transform()->SetParent(parent.transform(), false);
    FillObject(*child, list[i], false, "GameObject", depth + 1);
  }
}

// False means only that the key is not an object property, which callers turn into an unknown-key
// fault. A bad value for a known key is reported here and still gives true, so it is not reported
// twice.
bool ContentLoader::SetObjectProperty(GameObject& go, const std::string& key, const Json& value) {
  if (key != "active" && key != "tag" && key != "layer" && key != "position" && key != "rotation" && key != "scale")
    return false;
  PathScope at(*this, key);
  if (key == "active") {
    if (value.is_boolean())
      go.SetActive(value.get<bool>());
    else
      Error("expected true or false, got " + detail::JsonKindName(value));
  } else if (key == "tag") {
    if (!value.is_string()) {
      Error("expected a tag name, got " + detail::JsonKindName(value));
    } else if (const std::string tag = value.get<std::string>(); !_db.TagAllowed(tag)) {
      Error("unknown tag " + Quoted(tag));
    } else {
      go.SetTag(tag);
    }
  } else if (key == "layer") {
    if (value.is_string()) {
      const int layer = LayerFromName(value.get<std::string>());
      if (layer < 0)
        Error("unknown layer " + Quoted(value.get<std::string>()));
      else
        go.SetLayer(layer);
    } else if (value.is_number_integer()) {
      // Non-negative numbers parse as unsigned, negative ones as signed.
      const bool inRange = value.is_number_unsigned()
                               ? value.get<unsigned long long>() < kLayerCount
                               : value.get<long long>() >= 0 && value.get<long long>() < kLayerCount;
      // The range was tested at full width, before narrowing: 4294967296 turned into an int first
      // could come out as 0 and pass.
      if (!inRange)
        Error("layer index must be 0..31, got " + value.dump());
      else
        go.SetLayer(value.get<int>());
    } else {
      Error("expected a layer name or an index 0..31, got " + detail::JsonKindName(value));
    }
  } else {
    Transform& t = *go.transform();
    if (key == "position") {
      // Starts from the current value, as do rotation and scale below, so any part the codec does
      // not write stays as it was.
      glm::vec3 p = t.localPosition();
      GetCodec<glm::vec3>()->Load(&p, value, *this);
      t.SetLocalPosition(p);
    } else if (key == "rotation") {
      glm::vec3 euler = t.localEulerAngles();
      GetCodec<glm::vec3>()->Load(&euler, value, *this);
      t.SetLocalEulerAngles(euler);
    } else {
      glm::vec3 s = t.localScale();
      GetCodec<glm::vec3>()->Load(&s, value, *this);
      t.SetLocalScale(s);
    }
  }
  return true;
}

// Applies a variant's or an instance's changes to a root that is already built. marker names the
// key that made the link and is skipped, as the caller has dealt with it.
void ContentLoader::ApplyLayer(GameObject& root, const Json& layer, const char* marker,
                               const std::string& defaultName) {
  Scoped<GameObject*> self(_self, &root);
  bool named = false;
  // nlohmann::json iterates an object's keys in sorted order, not as written. So "addChildren"
  // runs before "addComponents", and both before "overrides": components can be added to new
  // children, and overrides can reach whatever this layer added. A root "position" key comes after
  // "overrides" and wins over an override of the same property.
  for (auto it = layer.begin(); it != layer.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    if (key == marker) continue;
    if (key == "name") {
      PathScope at(*this, key);
      if (value.is_string()) {
        root.SetName(value.get<std::string>());
        named = true;
      } else {
        Error("expected a string, got " + detail::JsonKindName(value));
      }
    } else if (key == "overrides") {
      PathScope at(*this, key);
      if (!value.is_object()) {
        Error("expected an object of \"key\": value overrides, got " + detail::JsonKindName(value));
        continue;
      }
      // Sorted order matters here too: "#Health.maxHealth" comes before
      // "#Health.maxHealth.constant", so the whole record is replaced first and the nested value
      // then lands in the new one.
      for (auto o = value.begin(); o != value.end(); ++o) ApplyOverride(root, o.key(), o.value());
    } else if (key == "addComponents") {
      PathScope at(*this, key);
      ForEachTargetList(root, value, [&](GameObject& target, const Json& list) {
        if (!list.is_array()) {
          Error("expected an array of components, got " + detail::JsonKindName(list));
          return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
          PathScope item(*this, ContentPath::Index(i));
          AddComponentFrom(target, list[i]);
        }
      });
    } else if (key == "addChildren") {
      PathScope at(*this, key);
      ForEachTargetList(root, value, [&](GameObject& target, const Json& list) { AddChildren(target, list, 1); });
    } else if (!SetObjectProperty(root, key, value)) {
      PathScope at(*this, key);
      Error("unknown key " + Quoted(key) + " of " +
            (std::string_view(marker) == "$instance" ? "an instance" : "a variant") +
            " (name, overrides, addComponents, addChildren, active, tag, layer, position, rotation, scale)");
    }
  }
  // An unnamed variant takes its own file's stem, even when its base sets a name. An instance
  // passes an empty default and so keeps the name its template gave it.
  if (!named && !defaultName.empty()) root.SetName(defaultName);
}

// A plain array is meant for the root; an object maps child paths to arrays, and "." or an empty
// key names the root there. The lists are not checked here in the object form, so add must accept
// any JSON value. A path that is not found is reported and the others still run.
void ContentLoader::ForEachTargetList(GameObject& root, const Json& value,
                                      const std::function<void(GameObject&, const Json&)>& add) {
  if (value.is_array()) {
    add(root, value);
    return;
  }
  if (!value.is_object()) {
    Error("expected an array, or an object of \"child/path\": [...], got " + detail::JsonKindName(value));
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    PathScope at(*this, it.key());
    GameObject* target = FindInside(root, it.key());
    if (!target) {
      Error("no object " + Quoted(it.key()) + " in the template");
      continue;
    }
    add(*target, it.value());
  }
}

// Keys: "[child/path].property" for active, tag, layer, position, rotation and scale, or
// "[child/path]#Component.field[.field...]" for a component's field, nested records included.
void ContentLoader::ApplyOverride(GameObject& root, const std::string& key, const Json& value) {
  PathScope at(*this, key);
  const std::size_t hash = key.find('#');
  if (hash == std::string::npos) {
    // The last dot splits the key, so object names may hold dots: "Lamp.001.active" gives
    // "Lamp.001" and "active". Without a dot the whole key is a property of the root.
    const std::size_t dot = key.rfind('.');
    const std::string objectPath = dot == std::string::npos ? std::string() : key.substr(0, dot);
    const std::string property = dot == std::string::npos ? key : key.substr(dot + 1);
    GameObject* target = FindInside(root, objectPath);
    if (!target) {
      Error("no object " + Quoted(objectPath) + " in the template");
      return;
    }
    if (property != "active" && property != "tag" && property != "layer" && property != "position" &&
        property != "rotation" && property != "scale") {
      Error("unknown override " + Quoted(key) +
            ": write \"[child/path].active\" (or tag, layer, position, rotation, scale) or "
            "\"[child/path]#Component.field\"");
      return;
    }
    ++_frozen;  // faults land on the override's key
    SetObjectProperty(*target, property, value);
    --_frozen;
    return;
  }

  const std::string objectPath = key.substr(0, hash);
  const std::string rest = key.substr(hash + 1);
  // Here the first dot splits: "Body#Health.maxHealth.constant" gives the object "Body", the type
  // "Health" and the fields {"maxHealth", "constant"}.
  const std::size_t dot = rest.find('.');
  if (dot == std::string::npos || dot == 0) {
    Error("an override of a component needs a type and a field: \"[child/path]#Component.field\"");
    return;
  }
  const std::string typeName = rest.substr(0, dot);
  const std::vector<std::string> fields = SplitDots(rest.substr(dot + 1));
  if (std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) {
    Error("empty field name in the override key");
    return;
  }
  GameObject* target = FindInside(root, objectPath);
  if (!target) {
    Error("no object " + Quoted(objectPath) + " in the template");
    return;
  }
  std::string why;
  Component* component = FindComponent(*target, typeName, why);
  if (!component) {
    Error(why);
    return;
  }
  // The component's real type is used, not the one in the key: the key may name a base type, and
  // fields of the derived type can still be overridden through it.
  const TypeInfo* type = TypeRegistry::Instance().TypeOf(*component);
  const FieldInfo* field = type ? type->FindField(fields.front()) : nullptr;
  if (!field) {
    Error("unknown field " + Quoted(fields.front()) + " of " + (type ? type->name() : typeName));
    return;
  }

  // Requests made earlier for this field point into its storage, which loading the override may
  // replace. Those inside the overridden value no longer apply; the rest (the record's other
  // fields, for a nested key) are resolved now, before that storage can go.
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    Pending& p = _pending[i];
    if (p.cancelled || p.owner != component || p.fieldPath.empty() || p.fieldPath.front() != fields.front()) continue;
    // Set before the move below, so the entry left in the queue is skipped by ResolvePending and
    // by later overrides.
    p.cancelled = true;
    // An override of "drop" cancels every request under that field. One of "drop.prefab" cancels
    // those under {"drop", "prefab"}, while a request at {"drop", "icon"} goes on to be resolved
    // at once.
    if (fields.size() == 1 || StartsWith(p.fieldPath, fields)) continue;
    // Moved out because Resolve may queue more requests, which can reallocate _pending and leave p
    // dangling.
    Pending early = std::move(p);
    Resolve(early);
  }

  void* address = field->address(static_cast<void*>(static_cast<Object*>(component)));
  // In an override's value, "#Type" refers to the object being overridden, not to the root.
  Scoped<GameObject*> self(_self, target);
  const std::size_t firstRequest = _pending.size();
  if (fields.size() == 1) {
    // A whole record is replaced, not merged: start it from the type's defaults.
    if (field->codec->Kind() == "record") {
      // If no fresh object can be made, the record keeps its values and the load below works like
      // a merge.
      if (std::unique_ptr<Object> fresh = type->Create())
        field->codec->Clone(address, field->address(static_cast<void*>(fresh.get())), CloneContext{});
    }
    LoadField(*field, address, value, *this);
  } else {
    // "#Health.maxHealth.constant": 12 loads {"constant": 12} into maxHealth; records load only
    // the keys they are given, so the rest of the record keeps its value.
    Json nested = value;
    // Wraps from the innermost name outwards and stops at 1, since fields[0] is the field itself.
    // For {"maxHealth", "a", "b"} and 12, the steps give {"b": 12}, then {"a": {"b": 12}}.
    for (std::size_t i = fields.size() - 1; i >= 1; --i) {
      Json wrapper = Json::object();
      wrapper[fields[i]] = std::move(nested);
      nested = std::move(wrapper);
    }
    // The names in nested are already part of the override's key; without the freeze they would
    // appear twice in a fault's path.
    ++_frozen;
    LoadField(*field, address, nested, *this);
    --_frozen;
  }
  // Marks the new requests as AddComponentFrom does, so that a later layer overriding this field
  // can find them. The key's fields are used because _path here describes the override, not the
  // component.
  for (std::size_t i = firstRequest; i < _pending.size(); ++i) {
    _pending[i].owner = component;
    _pending[i].fieldPath = fields;
  }
}

// ---------------------------------------------------------------- references

Component* ContentLoader::FindComponent(GameObject& go, const std::string& typeName, std::string& why) const {
  TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* type = registry.Find(typeName);
  if (!type) {
    why = "unknown component type " + Quoted(typeName);
    return nullptr;
  }
  // The first live match in component order wins, and a component of a derived type counts.
  // Components whose type is not registered cannot be matched by name.
  for (const auto& c : go.components()) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* t = registry.TypeOf(*c);
    if (t && t->IsA(*type)) return c.get();
  }
  why = Describe(go) + " has no " + typeName + " component";
  return nullptr;
}

std::string ContentLoader::Describe(const GameObject& go) const {
  return Quoted(go.name());
}

void ContentLoader::ResolvePending() {
  // Index loop and a moved-out request: resolving may load other files, and an assign may ask
  // for more references.
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    // ApplyOverride has already dropped or resolved these, and their assign may point into storage
    // that has been replaced since.
    if (_pending[i].cancelled) continue;
    Pending p = std::move(_pending[i]);
    Resolve(p);
  }
  _pending.clear();
}

// Binds one request under the path and mute flag it was made with. The text is "path",
// "path#Type", "#Type" or ".". An object inside the file is tried first and hides an asset of the
// same path. Each failure is reported and leaves the field without an assignment.
void ContentLoader::Resolve(Pending& p) {
  Scoped<std::vector<std::string>> path(_path, p.path);
  Scoped<bool> mute(_muted, p.muted);
  const std::string& text = p.text;
  auto fail = [&](const std::string& why) { Error("reference " + Quoted(text) + ": " + why); };
  if (text.empty()) {
    Error("empty reference");
    return;
  }
  const std::size_t hash = text.find('#');
  // Without a '#', hash is npos and substr returns the whole text.
  const std::string objectPath = text.substr(0, hash);
  const std::string typeName = hash == std::string::npos ? std::string() : text.substr(hash + 1);
  if (hash != std::string::npos && typeName.empty()) {
    fail("a component type goes after '#'");
    return;
  }

  // Inside the file first.
  GameObject* object = nullptr;
  if (objectPath.empty()) {
    if (!p.self) {
      fail("\"#Type\" needs an object: only templates and scenes have components");
      return;
    }
    object = p.self;
  } else if (objectPath == ".") {
    if (!p.scope || p.scopeIsScene) {
      fail("\".\" is a template's root, and there is none here");
      return;
    }
    object = p.scope;
  } else if (p.scope) {
    // Not finding the object is no fault yet, as the text may still be the path of an asset.
    if (Transform* t = p.scope->transform()->Find(objectPath)) object = t->gameObject();
  }
  if (object) {
    // Without a type, only the object and its Transform are offered. A field for another component
    // needs "#Type" here, unlike a reference to a template asset, where the root's components are
    // tried as well.
    if (!typeName.empty()) {
      std::string why;
      Component* component = FindComponent(*object, typeName, why);
      if (!component)
        fail(why);
      else if (!p.assign(component))
        WrongType(p, "a " + TypeNameOf(*component));
    } else if (!p.assign(object) && !p.assign(object->transform())) {
      WrongType(p, "an object");
    }
    return;
  }

  // Then an asset.
  std::string why;
  bool missing = false;
  Entry* entry = _db.FindEntry(objectPath, why, &missing);
  if (!entry) {
    // The longer message is only for a path that exists nowhere; other lookup faults keep the
    // database's own reason.
    if (missing && p.scope)
      fail("no object " + Quoted(objectPath) + " in this " + (p.scopeIsScene ? "scene" : "template") +
           " and no asset of that path");
    else
      fail(why);
    return;
  }
  // May load the other file now, and that file may refer back to this one. This is why builders
  // fill in the entry before references are resolved.
  if (!_db.Ensure(*entry)) {
    fail(Quoted(objectPath) + " failed to load (see its own faults)");
    return;
  }
  switch (entry->kind) {
    case detail::ContentKind::DataAsset: {
      if (!typeName.empty()) {
        fail(Quoted(objectPath) + " is a data asset; \"#Type\" picks a component of a template");
        return;
      }
      Object* asset = entry->asset.get();
      if (asset && !p.assign(asset)) WrongType(p, "a " + TypeNameOf(*asset));
      return;
    }
    case detail::ContentKind::Template:
    case detail::ContentKind::Variant: {
      GameObject* root = entry->root;
      if (!root) {
        fail(Quoted(objectPath) + " failed to load (see its own faults)");
        return;
      }
      if (!typeName.empty()) {
        Component* component = FindComponent(*root, typeName, why);
        if (!component)
          fail(why);
        else if (!p.assign(component))
          WrongType(p, "a " + TypeNameOf(*component));
        return;
      }
      // The field decides by what its assign accepts: the root object, then its Transform, then
      // the root's live components in order. With two fitting components the first is taken;
      // "#Type" narrows the choice by type.
      if (p.assign(root) || p.assign(root->transform())) return;
      for (const auto& c : root->components())
        if (!c->IsDestroyed() && p.assign(c.get())) return;
      WrongType(p, "a template with no fitting component on its root");
      return;
    }
    default:
      fail(Quoted(objectPath) + " is a scene, not an asset");
      return;
  }
}

// Must be called within Resolve's scopes, so that the fault gets the path and mute flag of the
// request.
void ContentLoader::WrongType(const Pending& p, const std::string& actual) {
  Error("reference " + Quoted(p.text) + " is " + actual + "; this field takes a " + p.expected);
}

}  // namespace Engine
