#pragma once
// Small reflected types and a throw-away content folder for the content tests. Type names carry
// a "Ct" prefix: the registry is shared by every test in the program.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/CallbackList.h"
#include "engine/Content/DataAsset.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/Reflection/Reflection.h"

namespace ContentTest {

enum class CtColor { Red, Green, Blue };

class CtAsset;
class CtTarget;

// A value record with a nested reference, as balance numbers are.
struct CtStat {
  float constant = 1.0f;
  bool useConstant = true;
  Engine::Ref<CtAsset> variable;
  static void Reflect(Engine::TypeBuilder<CtStat>& t);
};

class CtAsset : public Engine::DataAsset {
public:
  int count = 0;
  float speed = 0.0f;
  double precise = 0.0;
  float radius = 0.0f;        // cannot be negative
  std::vector<float> delays;  // none can be negative
  std::string label;
  CtColor color = CtColor::Red;
  std::vector<int> list;
  glm::vec3 offset{0.0f};
  CtStat stat;
  Engine::Ref<CtAsset> other;
  Engine::Ref<Engine::GameObject> prefab;
  Engine::Ref<CtTarget> prefabTarget;  // a template's root component
  Engine::CallbackList changed;
  int bumps = 0;

  void Bump() { ++bumps; }
  void AddCount(int n) { count += n; }
  static void Reflect(Engine::TypeBuilder<CtAsset>& t);
};

// The receiving end of calls: remembers the last argument of each kind.
class CtTarget : public Engine::Behaviour {
public:
  int hits = 0;
  int total = 0;
  float lastFloat = 0.0f;
  bool lastBool = false;
  std::string lastString;
  Engine::Object* lastObject = nullptr;
  std::vector<std::string>* journal = nullptr;  // set by tests that check call order

  void Hit() {
    ++hits;
    if (journal) journal->push_back(gameObject()->name() + ".Hit");
  }
  void Add(int n) { total += n; }
  void Scale(float f) { lastFloat = f; }
  void Flag(bool b) { lastBool = b; }
  void Say(std::string s) { lastString = std::move(s); }
  void Take(Engine::Object* o) { lastObject = o; }
  static void Reflect(Engine::TypeBuilder<CtTarget>& t);
};

// Found by the base type's name ("CtTarget") in calls and references.
class CtTargetDerived final : public CtTarget {
public:
  static void Reflect(Engine::TypeBuilder<CtTargetDerived>& t);
};

class CtOther final : public Engine::Behaviour {
public:
  int value = 0;
  static void Reflect(Engine::TypeBuilder<CtOther>& t);
};

// Holds every kind of reference a component can; remembers what it saw when it woke.
class CtHolder : public Engine::Behaviour {
public:
  Engine::Ref<CtTarget> target;
  Engine::Ref<Engine::GameObject> object;
  Engine::Ref<Engine::Transform> anchor;
  Engine::Ref<CtAsset> asset;
  std::vector<Engine::Ref<CtTarget>> targets;
  std::map<std::string, Engine::Ref<CtTarget>> byName;
  CtStat stat;
  int hits = 0;
  float reach = 0.0f;  // cannot be negative
  Engine::CallbackList onUse;

  bool awoke = false;
  CtTarget* targetInAwake = nullptr;
  CtAsset* assetInAwake = nullptr;
  void Awake() override {
    awoke = true;
    targetInAwake = target.Get();
    assetInAwake = asset.Get();
  }
  static void Reflect(Engine::TypeBuilder<CtHolder>& t);
};

// A content folder in the temp directory, removed with the object.
class TempContent {
public:
  TempContent();
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes `text` to `file` (relative to the root, folders made as needed).
  void Write(const std::string& file, const std::string& text) const;
  void Write(const std::map<std::string, std::string>& files) const;
  [[nodiscard]] const std::filesystem::path& root() const noexcept { return _root; }
  // A folder next to the root (outside it), for links that escape.
  [[nodiscard]] const std::filesystem::path& outside() const noexcept { return _outside; }

private:
  std::filesystem::path _base;
  std::filesystem::path _root;
  std::filesystem::path _outside;
};

// Every fault, one per line, for failure messages.
std::string Dump(const std::vector<Engine::ContentError>& errors);
// The fault at exactly that file and JSON path whose message contains `part`, if any.
const Engine::ContentError* FindError(const std::vector<Engine::ContentError>& errors, const std::string& file,
                                      const std::string& path, const std::string& part);

}  // namespace ContentTest

ENGINE_ENUM_NAMES(ContentTest::CtColor, {ContentTest::CtColor::Red, "Red"}, {ContentTest::CtColor::Green, "Green"},
                  {ContentTest::CtColor::Blue, "Blue"})
