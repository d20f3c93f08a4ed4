// Cost of copying a loaded template: 50 objects carrying 150 reflected components with value
// fields and references inside the tree and out to a data asset. Each iteration copies it,
// destroys the copy at once and runs one empty frame, which frees the copy's memory. The
// baseline builds the same tree by hand (Create, AddComponent, fields set in code) in the same
// run; the ratio line reports copy / by-hand.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Content/DataAsset.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"

namespace {
namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::Ref;

// Both benchmarks and the JSON writer take their size from this constant, so the copied tree and
// the hand-built one stay the same size when it changes.
constexpr int kObjects = 50;

// The data asset outside the tree: every BenchHealth refers to the one object loaded from
// Data/BenchConfig, which the file sets to 2 rather than the default 1.
class BenchConfig final : public Engine::DataAsset {
public:
  float scale = 1.0f;
  static void Reflect(Engine::TypeBuilder<BenchConfig>& t) {
    t.Base<Engine::DataAsset>().Field("scale", &BenchConfig::scale);
  }
};

// Like the other two components it overrides no callbacks, so the runs measure building and
// tearing down rather than gameplay work. It carries one reference to a component and one to an
// object.
class BenchMover final : public Engine::Behaviour {
public:
  float speed = 0.0f;
  glm::vec3 direction{0.0f};
  Ref<BenchMover> next;
  Ref<GameObject> target;
  static void Reflect(Engine::TypeBuilder<BenchMover>& t) {
    // The names given here are the keys ObjectJson writes; rename a field in both places or the
    // template no longer matches the type.
    t.Base<Engine::Behaviour>()
        .Field("speed", &BenchMover::speed)
        .Field("direction", &BenchMover::direction)
        .Field("next", &BenchMover::next)
        .Field("target", &BenchMover::target);
  }
};

class BenchHealth final : public Engine::Behaviour {
public:
  int maxHealth = 0;
  float regen = 0.0f;
  // Stays empty on the root, which has no parent; both ways of building the tree skip it there.
  Ref<BenchHealth> parentHealth;
  Ref<BenchConfig> config;
  static void Reflect(Engine::TypeBuilder<BenchHealth>& t) {
    t.Base<Engine::Behaviour>()
        .Field("maxHealth", &BenchHealth::maxHealth)
        .Field("regen", &BenchHealth::regen)
        .Field("parentHealth", &BenchHealth::parentHealth)
        .Field("config", &BenchHealth::config);
  }
};

class BenchLabel final : public Engine::Behaviour {
public:
  std::string label;
  int id = 0;
  Ref<Engine::Transform> anchor;
  static void Reflect(Engine::TypeBuilder<BenchLabel>& t) {
    t.Base<Engine::Behaviour>()
        .Field("label", &BenchLabel::label)
        .Field("id", &BenchLabel::id)
        .Field("anchor", &BenchLabel::anchor);
  }
};

// Object i hangs under object (i - 1) / 3: a tree four levels deep.
int ParentOf(int i) {
  // A parent's index is always lower than its child's, which lets BM_BuildByHand attach each
  // object as it is made and makes the recursion in ObjectJson end. For example 49 hangs under 16,
  // 16 under 5, 5 under 1 and 1 under 0.
  return i == 0 ? -1 : (i - 1) / 3;
}

// Builds the path from the root down by walking up the parents and prepending each name. The
// root's own name is left out, since paths are relative to it: 49 gives "N1/N5/N16/N49", and 0
// gives ".".
std::string PathOf(int i) {
  if (i == 0) return ".";
  std::string path = "N" + std::to_string(i);
  for (int p = ParentOf(i); p > 0; p = ParentOf(p)) path = "N" + std::to_string(p) + "/" + path;
  return path;
}

// Writes object i with its whole subtree, calling itself for each child, so ObjectJson(0) yields
// the complete tree. The values must match those set in BM_BuildByHand, or the two timings no
// longer compare equal work.
nlohmann::json ObjectJson(int i) {
  auto ref = [](const std::string& text) { return nlohmann::json{{"$ref", text}}; };
  // Wraps around, so references point both forwards and backwards in the tree: object 0 refers to
  // 7, object 45 to 2.
  const int next = (i + 7) % kObjects;
  nlohmann::json components = nlohmann::json::array();
  components.push_back({{"$type", "BenchMover"},
                        {"speed", 1.5 + i},
                        {"direction", {0, 0, 1}},
                        {"next", ref(PathOf(next) + "#BenchMover")},
                        {"target", ref(PathOf((i + 3) % kObjects))}});
  nlohmann::json health = {
      {"$type", "BenchHealth"}, {"maxHealth", 10 + i}, {"regen", 0.5}, {"config", ref("Data/BenchConfig")}};
  // ParentOf(0) is -1, which names no object, so the root gets no such key.
  if (i > 0) health["parentHealth"] = ref(PathOf(ParentOf(i)) + "#BenchHealth");
  components.push_back(health);
  components.push_back(
      {{"$type", "BenchLabel"}, {"label", "object " + std::to_string(i)}, {"id", i}, {"anchor", ref(".")}});
  nlohmann::json object = {{"name", "N" + std::to_string(i)}, {"position", {i, 0, 0}}, {"components", components}};
  nlohmann::json children = nlohmann::json::array();
  for (int c = 1; c < kObjects; ++c)
    if (ParentOf(c) == i) children.push_back(ObjectJson(c));
  if (!children.empty()) object["children"] = children;
  return object;
}

// Creates the content directory on the first call and returns the same path afterwards, so both
// benchmarks read the same files. It aborts if the directory can't be made.
const fs::path& BenchContent() {
  static const fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "chopsaurus-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the path may only be taken from it after
    // this call.
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path made(pattern);
    fs::create_directories(made / "Data");
    fs::create_directories(made / "Prefabs");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // a database opens it.
    std::ofstream(made / "Data/BenchConfig.json") << R"({ "$type": "BenchConfig", "scale": 2 })";
    nlohmann::json tree = ObjectJson(0);
    tree["$template"] = true;
    std::ofstream(made / "Prefabs/Big.json") << tree.dump(2);
    return made;
  }();
  return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
  Engine::World world;
  Engine::AssetDatabase db(BenchContent());
  GameObject* original = db.Load<GameObject>("Prefabs/Big");
  // A template with unresolved parts would make the copy look cheaper, so any load error skips the
  // benchmark instead of timing it.
  if (!original || !db.Errors().empty()) {
    for (const auto& e : db.Errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    state.SkipWithError("the bench template did not load");
    return;
  }
  for (auto _ : state) {
    GameObject* copy = Engine::Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    world.DestroyImmediate(copy);
    world.Step(0.0f);
  }
  // One item is a whole tree of 50 objects, here and in the baseline.
  state.SetItemsProcessed(state.iterations());
  state.counters["objects"] = kObjects;
  state.counters["components"] = 3 * kObjects;
}
BENCHMARK(BM_InstantiateTemplate);

// The same tree and the same field values, written out in code.
void BM_BuildByHand(benchmark::State& state) {
  Engine::World world;
  Engine::AssetDatabase db(BenchContent());
  auto* config = db.Load<BenchConfig>("Data/BenchConfig");
  // Sized once outside the timed loop and reused. After the tree is destroyed the pointers are
  // stale, but the first pass overwrites each slot before it is read again.
  std::vector<GameObject*> objects(kObjects);
  std::vector<BenchMover*> movers(kObjects);
  std::vector<BenchHealth*> healths(kObjects);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) {
      GameObject* go = GameObject::Create("N" + std::to_string(i));
      if (i > 0) go->transform()->SetParent(objects[static_cast<std::size_t>(ParentOf(i))]->transform(), false);
      go->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
      objects[static_cast<std::size_t>(i)] = go;
      movers[static_cast<std::size_t>(i)] = go->AddComponent<BenchMover>();
      healths[static_cast<std::size_t>(i)] = go->AddComponent<BenchHealth>();
      auto* label = go->AddComponent<BenchLabel>();
      label->label = "object " + std::to_string(i);
      label->id = i;
    }
    // References need a second pass because they can point at objects made later: the mover of
    // object 0 refers to that of object 7.
    for (std::size_t i = 0; i < kObjects; ++i) {
      movers[i]->speed = 1.5f + static_cast<float>(i);
      movers[i]->direction = {0, 0, 1};
      movers[i]->next = movers[(i + 7) % kObjects];
      movers[i]->target = objects[(i + 3) % kObjects];
      healths[i]->maxHealth = 10 + static_cast<int>(i);
      healths[i]->regen = 0.5f;
      healths[i]->config = config;
      if (i > 0) healths[i]->parentHealth = healths[static_cast<std::size_t>(ParentOf(static_cast<int>(i)))];
      objects[i]->GetComponent<BenchLabel>()->anchor = objects[0]->transform();
    }
    world.DestroyImmediate(objects[0]);
    world.Step(0.0f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildByHand);

}  // namespace

// These strings must equal the "$type" values in the generated JSON.
ENGINE_REGISTER_TYPE(BenchConfig, "BenchConfig")
ENGINE_REGISTER_TYPE(BenchMover, "BenchMover")
ENGINE_REGISTER_TYPE(BenchHealth, "BenchHealth")
ENGINE_REGISTER_TYPE(BenchLabel, "BenchLabel")

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .after =
                                    [&] {
                                      // The names must match the benchmark functions; the copy
                                      // comes first, the baseline second.
                                      reporter.PrintRatio("BM_InstantiateTemplate", "BM_BuildByHand");
                                      std::error_code ec;
                                      // The error code overload keeps a failed clean-up from
                                      // throwing. If a filter ran neither benchmark,
                                      // BenchContent() makes the directory here and it is removed
                                      // at once.
                                      fs::remove_all(BenchContent(), ec);
                                    },
                            });
}
