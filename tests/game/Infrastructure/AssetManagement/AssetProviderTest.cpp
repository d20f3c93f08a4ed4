// Copies of content templates in each placement form, by path and by reference, on a running
// world over a small content folder; data assets and folders; what a bad path gives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Find.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "tests/support/TempContent.h"

namespace AssetProviderTesting {
// Runs the asset provider over a small content folder written to disk for each test, with two
// marker components that show which template a copy came from. PlacementCases builds a table of
// placement calls, and CheckPlacements makes each one and compares the copy's parent and pose with
// what that form promises. The other tests cover typed lookups, folder loading and failures, which
// return null and log the asset's path. The files must be written before the database opens the
// folder.
class ApMarker final : public Engine::Behaviour {
public:
  int value = 0;
  // The field name is the key used in the JSON, so it must match "value" in Crate.json for the 42
  // to arrive.
  static void Reflect(Engine::TypeBuilder<ApMarker>& t) {
    t.Base<Engine::Behaviour>().Field("value", &ApMarker::value);
  }
};
// Carried by the barrel alone, so asking the barrel for an ApMarker has to fail, and a search for
// this type would reveal a barrel copy left behind.
class ApOther final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<ApOther>& t) { t.Base<Engine::Behaviour>(); }
};
}  // namespace AssetProviderTesting

// This string is what "$type" names in the JSON below, and it also appears in the expected log
// texts; rename them together.
ENGINE_REGISTER_TYPE(AssetProviderTesting::ApMarker, "ApMarker")
ENGINE_REGISTER_TYPE(AssetProviderTesting::ApOther, "ApOther")

namespace {
namespace fs = std::filesystem;
using namespace AssetProviderTesting;
using Common::DataStructures::NumberVariables::IntVariable;
using Infrastructure::AssetManagement::AssetProvider;
using Infrastructure::AssetManagement::IAssetProvider;

// Must stay equal to the position in Crate.json.
constexpr glm::vec3 kTemplatePosition{1.0f, 2.0f, 3.0f};

// A small content folder of the test's own.
void WriteContent(const TestSupport::TempContent& content) {
  // The 90 degree turn matters: with an unrotated template, the check that a spawn point gives
  // identity rotation could not tell the two apart.
  content.Write("Prefabs/Crate.json",
                R"({ "$template": true, "name": "Crate", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [ { "$type": "ApMarker", "value": 42 } ], "children": [ { "name": "Lid" } ] })");
  content.Write("Prefabs/Barrel.json",
                R"({ "$template": true, "name": "Barrel", "components": [ { "$type": "ApOther" } ] })");
  content.Write("Data/Count.json", R"({ "$type": "IntVariable", "value": 7 })");
  // B is written before A, so the sorted result cannot simply come from the order of writing.
  content.Write("Data/Pickups/B.json", R"({ "$type": "IntVariable", "value": 2 })");
  content.Write("Data/Pickups/A.json", R"({ "$type": "IntVariable", "value": 1 })");
  content.Write("Data/Pickups/Deeper/C.json", R"({ "$type": "IntVariable", "value": 3 })");
  // Sits in the scanned folder but is not an IntVariable, so the folder load has to leave it out.
  content.Write("Data/Pickups/NotAVariable.json", R"({ "$template": true, "name": "Stray" })");
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
// A quaternion and its negative describe the same rotation, so the dot product may be near 1 or -1
// and only its size counts. The tolerance lets through rotations up to about 1.6 degrees apart.
void ExpectSameRotation(glm::quat actual, glm::quat expected, const std::string& what) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f) << what;
}

class AssetProviderTest : public ::testing::Test {
protected:
  // The comma expression writes the files first and then hands the root to the database. It relies
  // on content being declared before db, since members are initialised in declaration order.
  AssetProviderTest() : db((WriteContent(content), content.root())) {
    db.MakeCurrent();
    spawn = Engine::GameObject::Create("Spawn")->transform();
    // The spawn is turned 45 degrees, the parent below 180 and the template 90, so a copy that
    // takes its pose from the wrong source fails the check.
    spawn->SetPositionAndRotation({10.0f, 0.0f, 5.0f}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    parent = Engine::GameObject::Create("Parent")->transform();
    parent->SetPositionAndRotation({100.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  }

  // Joins the database's errors into one text, used only to explain a failed check.
  std::string Faults() const {
    std::string text;
    for (const auto& e : db.Errors()) text += e.file + " " + e.path + ": " + e.message + "\n";
    return text;
  }

  Engine::World world;
  // Keep this above db: the constructor uses it while db is being initialised, and the folder must
  // outlive the database that reads it.
  TestSupport::TempContent content;
  Engine::AssetDatabase db;
  AssetProvider provider;
  // The tests call through the interface, so the overloads are resolved on the type that callers
  // of the interface see.
  IAssetProvider& assets = provider;
  Engine::Transform* spawn = nullptr;
  Engine::Transform* parent = nullptr;

  // Copies the crate in every form, by path or (with `prefab`) by reference, and checks each.
  void CheckPlacements(const Engine::GameObject* prefab);
};

struct PlacementCase {
  const char* form;
  // The spawn comes as a reference and the parent as a pointer, and every case receives both even
  // if its form ignores them.
  std::function<Engine::GameObject*(IAssetProvider&, Engine::Transform& spawn, Engine::Transform* parent)> make;
  bool underParent;
  // Where the copy's pose should come from: the template itself, a bare point with no rotation, or
  // both the position and rotation of the spawn transform.
  enum class Pose { Template, SpawnPoint, SpawnTransform } pose;
};

// Each form once by content path; `prefab` set switches to the referenced-template overloads.
std::vector<PlacementCase> PlacementCases(const Engine::GameObject* prefab) {
  using P = PlacementCase::Pose;
  // CheckPlacements compares against its own copy of this point, so change the two together.
  const glm::vec3 point{-4.0f, 1.0f, 8.0f};
  // Joins the path call and the reference call of one form into a single callable. The choice is
  // made when the case runs, through the captured prefab pointer, so the template must outlive the
  // returned cases.
  auto by = [prefab](auto byPath, auto byRef) {
    return [=](IAssetProvider& a, Engine::Transform& s, Engine::Transform* p) {
      return prefab ? byRef(a, *prefab, s, p) : byPath(a, s, p);
    };
  };
  using T = Engine::Transform;
  using G = Engine::GameObject;
  // In these calls s is a reference and p a pointer, and that difference alone picks the spawn
  // overload or the parent overload. Writing &s would quietly test the parent form instead.
  return {
      {"template only",
       by([](IAssetProvider& a, T&, T*) { return a.Instantiate("Prefabs/Crate"); },
          [](IAssetProvider& a, const G& g, T&, T*) { return a.Instantiate(g); }),
       false, P::Template},
      {"spawn point",
       by([=](IAssetProvider& a, T&, T*) { return a.Instantiate("Prefabs/Crate", point); },
          [=](IAssetProvider& a, const G& g, T&, T*) { return a.Instantiate(g, point); }),
       false, P::SpawnPoint},
      {"spawn transform",
       by([](IAssetProvider& a, T& s, T*) { return a.Instantiate("Prefabs/Crate", s); },
          [](IAssetProvider& a, const G& g, T& s, T*) { return a.Instantiate(g, s); }),
       false, P::SpawnTransform},
      {"parent",
       by([](IAssetProvider& a, T&, T* p) { return a.Instantiate("Prefabs/Crate", p); },
          [](IAssetProvider& a, const G& g, T&, T* p) { return a.Instantiate(g, p); }),
       true, P::Template},
      {"spawn transform and parent",
       by([](IAssetProvider& a, T& s, T* p) { return a.Instantiate("Prefabs/Crate", s, p); },
          [](IAssetProvider& a, const G& g, T& s, T* p) { return a.Instantiate(g, s, p); }),
       true, P::SpawnTransform},
      {"spawn point and parent",
       by([=](IAssetProvider& a, T&, T* p) { return a.Instantiate("Prefabs/Crate", point, p); },
          [=](IAssetProvider& a, const G& g, T&, T* p) { return a.Instantiate(g, point, p); }),
       true, P::SpawnPoint},
  };
}

void AssetProviderTest::CheckPlacements(const Engine::GameObject* prefab) {
  Engine::Transform& spawnAt = *spawn;
  const glm::vec3 point{-4.0f, 1.0f, 8.0f};
  // Loaded even when a prefab is passed, to prove that each copy is a new object and to supply the
  // expected rotation.
  Engine::GameObject* original = assets.Load<Engine::GameObject>("Prefabs/Crate");
  ASSERT_NE(original, nullptr);
  // Read from the loaded template, so the test need not repeat how the JSON angles become a
  // quaternion.
  const glm::quat templateRotation = original->transform()->rotation();
  for (const PlacementCase& c : PlacementCases(prefab)) {
    const std::string what = std::string(c.form) + (prefab ? " (template reference)" : " (path)");
    // Copies are not removed between cases, so those made under the parent pile up there; the
    // checks therefore look only at the returned copy.
    Engine::GameObject* copy = c.make(assets, spawnAt, parent);
    ASSERT_NE(copy, nullptr) << what;
    EXPECT_NE(copy, original) << what;
    EXPECT_TRUE(copy->activeInHierarchy()) << what << ": the copy lives in the running world";
    ASSERT_NE(copy->transform()->Find("Lid"), nullptr) << what << ": children are copied";
    EXPECT_EQ(copy->GetComponent<ApMarker>()->value, 42) << what;
    EXPECT_EQ(copy->transform()->parent(), c.underParent ? parent : nullptr) << what;
    const Engine::Transform& t = *copy->transform();
    switch (c.pose) {
      case PlacementCase::Pose::Template:
        // Under a parent the template's pose is kept relative to it, as the engine's Instantiate does.
        ExpectNear(t.localPosition(), kTemplatePosition, what);
        // Removes the parent's turn before comparing: a template at 90 degrees under a parent at
        // 180 stands at 270 in the world, and taking off the 180 gives 90 again.
        ExpectSameRotation(c.underParent ? glm::inverse(parent->rotation()) * t.rotation() : t.rotation(),
                           templateRotation, what);
        break;
      case PlacementCase::Pose::SpawnPoint:
        // The point is in world space even under a parent. With the parent at x = 100 and turned
        // 180 degrees, the copy needs the local position (104, 1, -8) to stand at (-4, 1, 8).
        ExpectNear(t.position(), point, what);
        ExpectSameRotation(t.rotation(), glm::quat(1, 0, 0, 0), what + ": identity rotation, not the template's");
        break;
      case PlacementCase::Pose::SpawnTransform:
        // Also world space: the copy stands on the spawn at (10, 0, 5) whether or not it has a
        // parent.
        ExpectNear(t.position(), spawn->position(), what);
        ExpectSameRotation(t.rotation(), spawn->rotation(), what);
        break;
    }
  }
  // Checked once after all forms, so a content error raised by any of them shows up here.
  EXPECT_EQ(db.Errors().size(), 0u) << Faults();
}

TEST_F(AssetProviderTest, EveryFormPlacesAndParentsTheCopyByPath) {
  Engine::LogCapture capture;
  CheckPlacements(nullptr);
  // Failure messages quote the path, so finding none means that no form complained.
  EXPECT_EQ(capture.CountContaining("Prefabs/Crate"), 0);
}

TEST_F(AssetProviderTest, EveryFormPlacesAndParentsTheCopyOfAReferencedTemplate) {
  Engine::GameObject* prefab = db.Load<Engine::GameObject>("Prefabs/Crate");
  ASSERT_NE(prefab, nullptr) << Faults();
  CheckPlacements(prefab);
}

TEST_F(AssetProviderTest, ComponentFormsReturnTheCopysComponent) {
  ApMarker* byPath = assets.Instantiate<ApMarker>("Prefabs/Crate", *spawn, parent);
  ASSERT_NE(byPath, nullptr);
  EXPECT_EQ(byPath->value, 42);
  EXPECT_EQ(byPath->gameObject()->transform()->parent(), parent);
  EXPECT_EQ(byPath->gameObject()->name(), "Crate(Clone)");

  // Asking for a component type gives the component on the template itself, not on a copy, which
  // is why byRef must differ from it.
  ApMarker* prefab = db.Load<ApMarker>("Prefabs/Crate");
  ASSERT_NE(prefab, nullptr);
  ApMarker* byRef = assets.Instantiate<ApMarker>(*prefab->gameObject(), glm::vec3(3, 0, 0));
  ASSERT_NE(byRef, nullptr);
  EXPECT_NE(byRef, prefab);
  ExpectNear(byRef->transform()->position(), {3, 0, 0}, "by reference");
}

TEST_F(AssetProviderTest, TemplateWithoutTheAskedComponentIsLoggedAndNotCopied) {
  Engine::LogCapture capture;
  EXPECT_EQ(assets.Instantiate<ApMarker>("Prefabs/Barrel", parent), nullptr);
  EXPECT_EQ(capture.Count("Asset \"Prefabs/Barrel\" is not a ApMarker"), 1)
      << ::testing::PrintToString(capture.Texts());
  // A copy made first and checked afterwards would leave an ApOther in the world, so the type has
  // to be checked before copying.
  EXPECT_TRUE(Engine::FindObjectsOfType<ApOther>(true).empty()) << "no stray copy is left in the scene";
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(AssetProviderTest, MissingPathIsLoggedByNameAndGivesNullInEveryForm) {
  Engine::LogCapture capture;
  const glm::vec3 point{1, 1, 1};
  EXPECT_EQ(assets.Instantiate("Prefabs/Nope"), nullptr);
  EXPECT_EQ(assets.Instantiate("Prefabs/Nope", point), nullptr);
  EXPECT_EQ(assets.Instantiate("Prefabs/Nope", *spawn), nullptr);
  EXPECT_EQ(assets.Instantiate("Prefabs/Nope", parent), nullptr);
  EXPECT_EQ(assets.Instantiate("Prefabs/Nope", *spawn, parent), nullptr);
  // The component form stops at the failed load, so it adds the same message as the others and no
  // complaint about a missing ApMarker.
  EXPECT_EQ(assets.Instantiate<ApMarker>("Prefabs/Nope", point, parent), nullptr);
  EXPECT_EQ(assets.Load<IntVariable>("Data/Nope"), nullptr);
  // Six failed calls give six messages: asking again for a path that already failed is reported
  // each time.
  EXPECT_EQ(capture.Count("Could not load asset \"Prefabs/Nope\""), 6) << ::testing::PrintToString(capture.Texts());
  EXPECT_EQ(capture.Count("Could not load asset \"Data/Nope\""), 1);
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(AssetProviderTest, DataAssetIsNotATemplate) {
  Engine::LogCapture capture;
  // The file exists and loads, so the message must differ from the one for a missing path.
  EXPECT_EQ(assets.Instantiate("Data/Count", parent), nullptr);
  EXPECT_EQ(capture.Count("Asset \"Data/Count\" is not a template"), 1) << ::testing::PrintToString(capture.Texts());
}

TEST_F(AssetProviderTest, LoadsDataAssetsAndChecksTheirType) {
  IntVariable* count = assets.Load<IntVariable>("Data/Count");
  ASSERT_NE(count, nullptr) << Faults();
  EXPECT_EQ(count->value, 7);
  // Comparing pointers shows that both calls give the same object, so a change made through one is
  // seen through the other.
  EXPECT_EQ(assets.Load<IntVariable>("Data/Count"), count) << "loaded once and shared";

  Engine::LogCapture capture;
  // The path is good and only the type is wrong, so this must give null instead of a pointer to
  // the wrong kind of object.
  EXPECT_EQ(assets.Load<IntVariable>("Prefabs/Crate"), nullptr);
  EXPECT_EQ(capture.Count("Asset \"Prefabs/Crate\" is not a IntVariable"), 1)
      << ::testing::PrintToString(capture.Texts());
}

TEST_F(AssetProviderTest, LoadAllFolderGivesEveryAssetOfTheTypeInTheResourceFolderSortedByPath) {
  // The folder is given with its "Assets/Resources/" prefix, while the files were written under
  // plain "Data/Pickups", so the provider has to drop the prefix.
  std::vector<IntVariable*> found = assets.LoadAllFolder<IntVariable>("Assets/Resources/Data/Pickups");
  std::vector<int> values;
  for (IntVariable* v : found) values.push_back(v->value);
  // The values stand for A, B and Deeper/C in path order, so subfolders are included. The 7 from
  // Data/Count lies outside the folder and must not appear.
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3})) << Faults();
  // No such folder was written; the result is an empty list.
  EXPECT_TRUE(assets.LoadAllFolder<IntVariable>("Assets/Resources/Data/Empty").empty());
}

}  // namespace
