/*
 * Loads JSON content from a temporary folder through AssetDatabase and checks the objects that
 * come out, along with the faults recorded for broken content. The fixtures write their files in
 * SetUp, and each test then opens a database on that root and loads by path without the extension.
 * Data assets, templates, variants, scenes and nested templates are covered in turn, with most of
 * the checks on where a reference ends up pointing. Faults do not stop a test: a failed load gives
 * null or false, and the details are looked up in Errors() by file, field and message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {
using namespace Engine;
using namespace ContentTest;

// Compares each component on its own with a tolerance of 1e-4, which absorbs rounding, for example
// when a rotation is read back as Euler angles.
bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// The path is relative to go, with child names joined by slashes, as in "Trunk/Leaf". A path that
// leads nowhere gives null, so callers can assert on the result before using it.
GameObject* Child(GameObject* go, const std::string& path) {
  Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// A data asset of every field kind, a loop of asset references and a template of every kind of
// reference a component can hold.
class AssetDatabaseLoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Speed and Other refer to each other, and Tree refers to Speed while Speed refers to Tree.
    // Loading any of these files therefore runs into a loop, which the loader has to close with
    // the same objects instead of loading without end.
    content.Write({
        {"Data/Speed.json", R"(// comments are allowed
{
  "$type": "CtAsset",
  "count": 3, "speed": 2.5, "label": "fast", "color": "Blue", "list": [1, 2, 3], "offset": [1, 2, 3],
  /* a record, with a reference inside */
  "stat": { "constant": 4.5, "useConstant": false, "variable": { "$ref": "Data/Other" } },
  "other": { "$ref": "Data/Other" },
  "prefab": { "$ref": "Prefabs/Tree" },
  "prefabTarget": { "$ref": "Prefabs/Tree" }
})"},
        {"Data/Other.json", R"({ "$type": "CtAsset", "count": 7, "other": { "$ref": "Data/Speed" } })"},
        {"Prefabs/Tree.json", R"({
  "$template": true, "name": "Tree", "tag": "Resource", "layer": "Water",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    { "$type": "CtTarget", "hits": 2 },
    { "$type": "CtHolder",
      "target": { "$ref": "#CtTarget" },
      "object": { "$ref": "Trunk" },
      "anchor": { "$ref": "Trunk/Leaf" },
      "asset": { "$ref": "Data/Speed" },
      "targets": [ { "$ref": "Trunk#CtTarget" }, { "$ref": ".#CtTarget" } ] }
  ],
  "children": [
    { "name": "Trunk", "active": false, "layer": 1,
      "components": [ { "$type": "CtTargetDerived", "hits": 5 } ],
      "children": [ { "name": "Leaf", "position": [0, 1, 0] } ] }
  ]
})"},
    });
  }
  TempContent content;
};

TEST_F(AssetDatabaseLoadTest, DataAssetLoadsEveryFieldKind) {
  AssetDatabase db(content.root());
  auto* speed = db.Load<CtAsset>("Data/Speed");
  ASSERT_NE(speed, nullptr) << Dump(db.Errors());
  // The file has no "name" field, so the asset is named after the last part of its path.
  EXPECT_EQ(speed->name(), "Speed");
  EXPECT_EQ(speed->count, 3);
  EXPECT_FLOAT_EQ(speed->speed, 2.5f);
  EXPECT_EQ(speed->label, "fast");
  EXPECT_EQ(speed->color, CtColor::Blue);
  EXPECT_EQ(speed->list, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Near(speed->offset, {1, 2, 3}));
  EXPECT_FLOAT_EQ(speed->stat.constant, 4.5f);
  EXPECT_FALSE(speed->stat.useConstant);

  auto* other = db.Load<CtAsset>("Data/Other");
  ASSERT_NE(other, nullptr);
  // The reference sits inside the nested record "stat", so references have to be resolved below
  // the top level of an asset too.
  EXPECT_EQ(speed->stat.variable.Get(), other);
  // References may loop: each side sees the other.
  EXPECT_EQ(speed->other.Get(), other);
  EXPECT_EQ(other->other.Get(), speed);
  // Cached: the same object every time.
  EXPECT_EQ(db.Load("Data/Speed"), speed);
  // The path of a loaded object has the same form that Load takes: relative to the content root
  // and without ".json".
  EXPECT_EQ(db.PathOf(*speed), "Data/Speed");
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());
}

TEST_F(AssetDatabaseLoadTest, TemplateBuildsItsTreeAndResolvesEveryReferenceForm) {
  AssetDatabase db(content.root());
  auto* root = db.Load<GameObject>("Prefabs/Tree");
  ASSERT_NE(root, nullptr) << Dump(db.Errors());
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());

  EXPECT_EQ(root->name(), "Tree");
  EXPECT_EQ(root->tag(), "Resource");
  // The root gives its layer by name, "Water", which becomes index 4. The trunk below gives the
  // number 1 directly, so both forms are accepted.
  EXPECT_EQ(root->layer(), 4);
  EXPECT_TRUE(Near(root->transform()->localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(root->transform()->localEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(root->transform()->localScale(), {2, 2, 2}));
  GameObject* trunk = Child(root, "Trunk");
  GameObject* leaf = Child(root, "Trunk/Leaf");
  ASSERT_NE(trunk, nullptr);
  ASSERT_NE(leaf, nullptr);
  // "active": false on the trunk is kept as its own flag. The leaf below it is still found by
  // path, so inactive objects take part in lookups.
  EXPECT_FALSE(trunk->activeSelf());
  EXPECT_EQ(trunk->layer(), 1);
  EXPECT_TRUE(Near(leaf->transform()->localPosition(), {0, 1, 0}));

  auto* rootTarget = root->GetComponent<CtTarget>();
  auto* trunkTarget = trunk->GetComponent<CtTargetDerived>();
  auto* holder = root->GetComponent<CtHolder>();
  ASSERT_NE(rootTarget, nullptr);
  ASSERT_NE(trunkTarget, nullptr);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(rootTarget->hits, 2);
  // The trunk holds a CtTargetDerived, and its value from the file arrives in the field read
  // through the derived type.
  EXPECT_EQ(trunkTarget->hits, 5);
  EXPECT_EQ(holder->target.Get(), rootTarget);         // "#CtTarget"
  EXPECT_EQ(holder->object.Get(), trunk);              // "Trunk" into a GameObject field
  EXPECT_EQ(holder->anchor.Get(), leaf->transform());  // "Trunk/Leaf" into a Transform field
  // A template's reference to a data asset yields the database's cached object, not a copy of it.
  EXPECT_EQ(holder->asset.Get(), db.Load("Data/Speed"));
  ASSERT_EQ(holder->targets.size(), 2u);
  EXPECT_EQ(holder->targets[0].Get(), trunkTarget);  // by its base type's name
  EXPECT_EQ(holder->targets[1].Get(), rootTarget);   // ".#CtTarget": the root's

  // Templates never wake.
  EXPECT_TRUE(root->IsTemplate());
  EXPECT_FALSE(holder->awoke);
  EXPECT_FALSE(holder->HasAwoken());

  // A data asset's reference to a template: the root, or the root's component for a component field.
  auto* speed = db.Load<CtAsset>("Data/Speed");
  EXPECT_EQ(speed->prefab.Get(), root);
  EXPECT_EQ(speed->prefabTarget.Get(), rootTarget);

  // Asking for a component type gives the component on the template's root, the same instance that
  // GetComponent found above.
  EXPECT_EQ(db.Load<CtHolder>("Prefabs/Tree"), holder);
  // A component deep in the tree maps back to the template file that holds it, here from the trunk
  // to "Prefabs/Tree".
  EXPECT_EQ(db.PathOf(*trunkTarget), "Prefabs/Tree");
}

TEST_F(AssetDatabaseLoadTest, TypedLoadOfTheWrongTypeIsAFault) {
  AssetDatabase db(content.root());
  // The file itself is sound, but its root has no CtOther. The typed load answers with null and
  // records a fault, so a wrong type is not mistaken for a missing file.
  EXPECT_EQ(db.Load<CtOther>("Prefabs/Tree"), nullptr);
  EXPECT_EQ(db.Load<GameObject>("Data/Speed"), nullptr);
  // The fault names the file with its extension, and its field is empty because it concerns the
  // whole asset and no single field.
  EXPECT_NE(FindError(db.Errors(), "Prefabs/Tree.json", "", "is not a CtOther"), nullptr) << Dump(db.Errors());
  EXPECT_NE(FindError(db.Errors(), "Data/Speed.json", "", "is not a GameObject"), nullptr) << Dump(db.Errors());
}

TEST(AssetDatabase, FirstDatabaseBecomesCurrent) {
  TempContent content;
  // Current() is shared by the whole process, so the test needs it to be null at the start; a
  // database left alive elsewhere would make the checks below meaningless.
  ASSERT_EQ(AssetDatabase::Current(), nullptr);
  {
    AssetDatabase first(content.root());
    // A later database does not displace the current one; that takes an explicit MakeCurrent().
    AssetDatabase second(content.root());
    EXPECT_EQ(AssetDatabase::Current(), &first);
    second.MakeCurrent();
    EXPECT_EQ(AssetDatabase::Current(), &second);
  }
  // Locals are destroyed in reverse order, so second, which is current, goes before first. After
  // both are gone no stale pointer may remain.
  EXPECT_EQ(AssetDatabase::Current(), nullptr);
}

// ---------------------------------------------------------------- variants

class AssetDatabaseVariantTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The three prefabs form a chain: Huge extends Big and Big extends Base. Each one changes
    // values that the one before it set, so the tests can tell which level a result came from.
    content.Write({
        {"Data/A.json", R"({ "$type": "CtAsset" })"},
        {"Prefabs/Base.json", R"({
  "$template": true, "name": "Base",
  "components": [
    { "$type": "CtTarget" },
    { "$type": "CtHolder", "hits": 1,
      "target": { "$ref": "#CtTarget" }, "object": { "$ref": "Trunk" },
      "stat": { "constant": 3, "useConstant": false, "variable": { "$ref": "Data/A" } },
      "targets": [ { "$ref": "Trunk#CtTarget" } ],
      "byName": { "a": { "$ref": "#CtTarget" }, "b": { "$ref": "Trunk#CtTarget" } } }
  ],
  "children": [ { "name": "Trunk", "components": [ { "$type": "CtTarget", "hits": 1 } ] } ]
})"},
        {"Prefabs/Big.json", R"({
  "$extends": "Prefabs/Base",
  "overrides": {
    "#CtHolder.stat.constant": 12,
    "#CtHolder.byName.b": { "$ref": "#CtTarget" },
    "#CtHolder.hits": 5,
    "Trunk#CtTarget.hits": 9,
    "Trunk.active": false,
    "position": [0, 5, 0]
  },
  "addComponents": [ { "$type": "CtOther", "value": 4 } ],
  "addChildren": [ { "name": "Crown", "components": [ { "$type": "CtTarget" } ] } ]
})"},
        {"Prefabs/Huge.json", R"({
  "$extends": "Prefabs/Big", "name": "HugeTree",
  "overrides": {
    "#CtHolder.stat": { "constant": 20 },
    "#CtHolder.target": { "$ref": "Crown#CtTarget" },
    "#CtHolder.targets": []
  }
})"},
    });
  }
  TempContent content;
};

TEST_F(AssetDatabaseVariantTest, OverridesApplyToACopyOfTheBase) {
  AssetDatabase db(content.root());
  auto* big = db.Load<GameObject>("Prefabs/Big");
  ASSERT_NE(big, nullptr) << Dump(db.Errors());
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());
  // A variant without a "name" does not inherit the base's: the result is "Big", not "Base".
  EXPECT_EQ(big->name(), "Big");  // no "name": the file's stem

  auto* holder = big->GetComponent<CtHolder>();
  GameObject* trunk = Child(big, "Trunk");
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(trunk, nullptr);
  // The key "#CtHolder.hits" reads as component, then field, on the root. The base has 1 here and
  // the override 5.
  EXPECT_EQ(holder->hits, 5);
  // A nested record field: the rest of the record keeps the base's values.
  EXPECT_FLOAT_EQ(holder->stat.constant, 12.0f);
  EXPECT_FALSE(holder->stat.useConstant);
  EXPECT_EQ(holder->stat.variable.Get(), db.Load("Data/A"));
  // Into a map: the map loads anew from the override (the base's entries were resolved first,
  // so nothing still points into the storage it replaced).
  EXPECT_EQ(holder->byName["b"].Get(), big->GetComponent<CtTarget>());
  // An override key may begin with a child's path: "Trunk#CtTarget.hits" changes the trunk's
  // component from 1 to 9, while "Trunk.active" reaches a property of the object itself.
  EXPECT_EQ(trunk->GetComponent<CtTarget>()->hits, 9);
  EXPECT_FALSE(trunk->activeSelf());
  EXPECT_TRUE(Near(big->transform()->localPosition(), {0, 5, 0}));
  ASSERT_NE(big->GetComponent<CtOther>(), nullptr);
  EXPECT_EQ(big->GetComponent<CtOther>()->value, 4);
  ASSERT_NE(Child(big, "Crown"), nullptr);

  // The base's references land in the variant's own objects.
  EXPECT_EQ(holder->target.Get(), big->GetComponent<CtTarget>());
  // Big gives no override for this reference, so it comes from Base's file. It must follow the
  // copy to the copy's trunk; pointing at Base's trunk would let the variant change its base.
  EXPECT_EQ(holder->object.Get(), trunk);
  ASSERT_EQ(holder->targets.size(), 1u);
  EXPECT_EQ(holder->targets[0].Get(), trunk->GetComponent<CtTarget>());

  // The base itself is untouched.
  auto* base = db.Load<GameObject>("Prefabs/Base");
  // Base is loaded after Big has applied its overrides, so a change written through to shared
  // objects would show up in the values below.
  ASSERT_NE(base, nullptr);
  auto* baseHolder = base->GetComponent<CtHolder>();
  EXPECT_EQ(baseHolder->hits, 1);
  EXPECT_FLOAT_EQ(baseHolder->stat.constant, 3.0f);
  EXPECT_TRUE(Child(base, "Trunk")->activeSelf());
  EXPECT_EQ(base->GetComponent<CtOther>(), nullptr);
  EXPECT_EQ(Child(base, "Crown"), nullptr);
  EXPECT_EQ(baseHolder->target.Get(), base->GetComponent<CtTarget>());
  EXPECT_EQ(baseHolder->byName["a"].Get(), base->GetComponent<CtTarget>());
  // Big redirects entry "b" to its root's target, but in Base the entry still leads to the trunk,
  // so the two maps do not share storage.
  EXPECT_EQ(baseHolder->byName["b"].Get(), Child(base, "Trunk")->GetComponent<CtTarget>());
}

TEST_F(AssetDatabaseVariantTest, ChainsOfVariantsStackTheirOverrides) {
  AssetDatabase db(content.root());
  auto* huge = db.Load<GameObject>("Prefabs/Huge");
  ASSERT_NE(huge, nullptr) << Dump(db.Errors());
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());
  EXPECT_EQ(huge->name(), "HugeTree");
  auto* holder = huge->GetComponent<CtHolder>();
  // From Big.
  EXPECT_EQ(holder->hits, 5);
  // Huge does not mention this value. Base has 1 and Big sets 9, so the result shows that Big's
  // overrides were applied before Huge was built on it.
  EXPECT_EQ(Child(huge, "Trunk")->GetComponent<CtTarget>()->hits, 9);
  ASSERT_NE(huge->GetComponent<CtOther>(), nullptr);
  // A whole record is replaced: what it leaves out goes back to the defaults.
  EXPECT_FLOAT_EQ(holder->stat.constant, 20.0f);
  // Base sets useConstant to false, and Huge's record gives just a constant. The value true is
  // therefore the type's default and not something inherited, unlike an override of
  // "stat.constant", which keeps the other fields.
  EXPECT_TRUE(holder->stat.useConstant);
  EXPECT_EQ(holder->stat.variable.Get(), nullptr);
  // A reference overridden over the base's, into an object a variant added.
  ASSERT_NE(Child(huge, "Crown"), nullptr);
  // The crown is added by Big and is absent from Base. The path "Crown#CtTarget" can be resolved
  // only once the objects added by the earlier variant exist.
  EXPECT_EQ(holder->target.Get(), Child(huge, "Crown")->GetComponent<CtTarget>());
  // An empty list in an override replaces the base's one entry instead of being added to it.
  EXPECT_TRUE(holder->targets.empty());
}

TEST(AssetDatabaseVariant, ExtendsCycleIsAFaultOfEveryFileInIt) {
  TempContent content;
  content.Write({
      {"Prefabs/A.json", R"({ "$extends": "Prefabs/B" })"},
      {"Prefabs/B.json", R"({ "$extends": "Prefabs/A" })"},
  });
  AssetDatabase db(content.root());
  EXPECT_EQ(db.Load("Prefabs/A"), nullptr);
  // Loading A alone already fails. LoadAll then goes through every file, so that B gets a fault of
  // its own as well.
  EXPECT_FALSE(db.LoadAll());
  EXPECT_NE(FindError(db.Errors(), "Prefabs/A.json", "$extends", "extends cycle: Prefabs/A -> Prefabs/B -> Prefabs/A"),
            nullptr)
      << Dump(db.Errors());
  // The chain in the message starts and ends with the file it is reported for, so B reads B, A, B
  // where A read A, B, A.
  EXPECT_NE(FindError(db.Errors(), "Prefabs/B.json", "$extends", "extends cycle: Prefabs/B -> Prefabs/A -> Prefabs/B"),
            nullptr)
      << Dump(db.Errors());
}

// ---------------------------------------------------------------- folders and global configs

TEST(AssetDatabaseFolders, LoadAllFolderTakesResourcePathsAndSortsByPath) {
  TempContent content;
  const std::string asset = R"({ "$type": "CtAsset" })";
  // The files probe the edges of the folder match: Runtime2 shares a prefix with Runtime but is a
  // different folder, Sub lies below it, Tpl is content of another type, and notes.txt is not
  // content at all. B is written before A so that the order found cannot come from the order of
  // writing.
  content.Write({
      {"Data/Runtime/B.json", asset},
      {"Data/Runtime/A.json", asset},
      {"Data/Runtime/Sub/C.json", asset},
      {"Data/Runtime/Tpl.json", R"({ "$template": true, "components": [ { "$type": "CtHolder" } ] })"},
      {"Data/Runtime/notes.txt", "not content"},
      {"Data/Runtime2/D.json", asset},
      {"Data/E.json", asset},
  });
  AssetDatabase db(content.root());
  auto names = [&](const std::vector<CtAsset*>& list) {
    std::vector<std::string> out;
    for (auto* a : list) out.push_back(db.PathOf(*a));
    return out;
  };
  // Subfolders are included, and Tpl is left out without a fault because its root is no CtAsset.
  const std::vector<std::string> expected{"Data/Runtime/A", "Data/Runtime/B", "Data/Runtime/Sub/C"};
  // The three calls name the same folder: with the "Assets/Resources/" prefix, without it, and
  // with a trailing slash.
  EXPECT_EQ(names(db.LoadAllFolder<CtAsset>("Assets/Resources/Data/Runtime")), expected);
  EXPECT_EQ(names(db.LoadAllFolder<CtAsset>("Data/Runtime")), expected);
  EXPECT_EQ(names(db.LoadAllFolder<CtAsset>("Assets/Resources/Data/Runtime/")), expected);

  // A component type selects the templates whose root carries it and gives those components, the
  // same objects that a typed Load returns.
  auto holders = db.LoadAllFolder<CtHolder>("Assets/Resources/Data/Runtime");
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0], db.Load<CtHolder>("Data/Runtime/Tpl"));
  auto roots = db.LoadAllFolder<GameObject>("Assets/Resources/Data/Runtime");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "Tpl");
  // The whole root holds five: A, B and Sub/C under Runtime, D under Runtime2, and E directly in
  // Data.
  EXPECT_EQ(db.LoadAllFolder<CtAsset>("Assets/Resources").size(), 5u);
  // A folder that does not exist gives an empty list and, as the check below confirms, no fault.
  EXPECT_TRUE(db.LoadAllFolder<CtAsset>("Data/Nowhere").empty());
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());
}

TEST(AssetDatabaseFolders, GlobalConfigWantsExactlyOne) {
  const std::string asset = R"({ "$type": "CtAsset" })";
  const std::string holderTemplate = R"({ "$template": true, "components": [ { "$type": "CtHolder" } ] })";
  {
    SCOPED_TRACE("none: only assets of other types");
    TempContent content;
    // The folder is not empty, but its one file is of another type. A search has to count matches
    // by type, not files.
    content.Write("GlobalConfigs/Tpl.json", holderTemplate);
    AssetDatabase db(content.root());
    EXPECT_EQ(db.GlobalConfig<CtAsset>(), nullptr);
    EXPECT_NE(FindError(db.Errors(), "GlobalConfigs", "", "no CtAsset asset in Assets/Resources/GlobalConfigs"),
              nullptr)
        << Dump(db.Errors());
  }
  {
    SCOPED_TRACE("one");
    TempContent content;
    // The template beside the config does not count as a second match, and the config may lie in a
    // subfolder.
    content.Write({{"GlobalConfigs/Tpl.json", holderTemplate}, {"GlobalConfigs/Sub/Config.json", asset}});
    AssetDatabase db(content.root());
    auto* config = db.GlobalConfig<CtAsset>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(db.PathOf(*config), "GlobalConfigs/Sub/Config");
    EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());
  }
  {
    SCOPED_TRACE("two");
    TempContent content;
    // With two candidates the result is still usable: the first by path is taken, though B was
    // written first, and the fault lists both so that one can be removed.
    content.Write({{"GlobalConfigs/B.json", asset}, {"GlobalConfigs/A.json", asset}});
    AssetDatabase db(content.root());
    auto* config = db.GlobalConfig<CtAsset>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(db.PathOf(*config), "GlobalConfigs/A");
    EXPECT_NE(FindError(db.Errors(), "GlobalConfigs", "",
                        "2 CtAsset assets in Assets/Resources/GlobalConfigs (exactly one is needed): GlobalConfigs/A, "
                        "GlobalConfigs/B; using GlobalConfigs/A"),
              nullptr)
        << Dump(db.Errors());
  }
}

// ---------------------------------------------------------------- scenes

class AssetDatabaseSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Spawner refers to Player and Tree1, which come after it in the list, so a loader that
    // resolved references object by object would not find them yet. The last instance gives no
    // name and no position.
    content.Write({
        {"Settings/BuildScenes.json", R"({ "$buildScenes": ["Scenes/Boot", "Scenes/Level"] })"},
        {"Scenes/Boot.json", R"({ "$scene": true, "objects": [] })"},
        {"Data/A.json", R"({ "$type": "CtAsset" })"},
        {"Prefabs/Base.json", R"({
  "$template": true, "name": "Base",
  "components": [ { "$type": "CtTarget" }, { "$type": "CtHolder", "target": { "$ref": "#CtTarget" } } ]
})"},
        {"Scenes/Level.json", R"({
  "$scene": true,
  "objects": [
    { "name": "Spawner",
      "components": [ { "$type": "CtHolder", "target": { "$ref": "Player#CtTarget" },
                        "object": { "$ref": "Tree1" }, "asset": { "$ref": "Data/A" } } ] },
    { "name": "Player", "position": [1, 0, 0], "components": [ { "$type": "CtTarget" } ] },
    { "$instance": "Prefabs/Base", "name": "Tree1", "position": [5, 0, 0],
      "overrides": { "#CtHolder.object": { "$ref": "Player" }, "#CtHolder.asset": { "$ref": "Data/A" } } },
    { "$instance": "Prefabs/Base" }
  ]
})"},
    });
  }
  TempContent content;
};

TEST_F(AssetDatabaseSceneTest, InstalledScenesBuildTheirObjectsByBuildIndex) {
  AssetDatabase db(content.root());
  World world;
  // Installing registers the scenes under their place in the build list; the objects are built
  // later, when a scene is loaded.
  ASSERT_TRUE(db.InstallScenes(world)) << Dump(db.Errors());
  ASSERT_EQ(world.scenes().sceneCountInBuildSettings(), 2);
  // A scene is known by the last part of its path, so "Scenes/Boot" becomes "Boot".
  EXPECT_EQ(world.scenes().SceneNameByBuildIndex(0), "Boot");
  EXPECT_EQ(world.scenes().SceneNameByBuildIndex(1), "Level");

  Scene* scene = world.scenes().LoadSceneImmediate(1);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());
  std::vector<std::string> names;
  for (GameObject* go : scene->GetRootGameObjects()) names.push_back(go->name());
  // Roots keep the order of the file. The fourth object has no name of its own and takes the
  // template's, "Base".
  EXPECT_EQ(names, (std::vector<std::string>{"Spawner", "Player", "Tree1", "Base"}));

  GameObject* spawner = scene->Find("Spawner");
  GameObject* player = scene->Find("Player");
  GameObject* tree = scene->Find("Tree1");
  ASSERT_TRUE(spawner && player && tree);
  EXPECT_TRUE(Near(player->transform()->position(), {1, 0, 0}));
  EXPECT_TRUE(Near(tree->transform()->position(), {5, 0, 0}));

  // References between scene objects point at this scene's objects, and were set before Awake.
  auto* holder = spawner->GetComponent<CtHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->awoke);
  EXPECT_EQ(holder->target.Get(), player->GetComponent<CtTarget>());
  // The component noted its target during Awake. Finding the player there shows that all objects
  // were created and linked before the first of them woke, although Player stands after Spawner in
  // the file.
  EXPECT_EQ(holder->targetInAwake, player->GetComponent<CtTarget>());
  EXPECT_EQ(holder->object.Get(), tree);
  EXPECT_EQ(holder->asset.Get(), db.Load("Data/A"));
  // Objects built for a scene are live ones, while the template that Tree1 was made from stays a
  // template.
  EXPECT_FALSE(spawner->IsTemplate());
  EXPECT_TRUE(spawner->activeInHierarchy());

  // An instance: the template's own references stay inside the instance, the scene's overrides
  // are relative to the scene.
  auto* treeHolder = tree->GetComponent<CtHolder>();
  ASSERT_NE(treeHolder, nullptr);
  EXPECT_EQ(treeHolder->target.Get(), tree->GetComponent<CtTarget>());
  // "Player" is looked up among the scene's objects, not below Tree1. The template's own
  // "#CtTarget" above was looked up inside the instance, so the two kinds of reference start from
  // different places.
  EXPECT_EQ(treeHolder->object.Get(), player);
  EXPECT_EQ(treeHolder->asset.Get(), db.Load("Data/A"));

  // Loading again builds fresh copies.
  Scene* again = world.scenes().LoadSceneImmediate(1);
  GameObject* player2 = again->Find("Player");
  ASSERT_NE(player2, nullptr);
  EXPECT_NE(player2, player);
  // The reference leads to the second player. Were the first load's objects reused as a source,
  // the new spawner could still point at the old scene.
  EXPECT_EQ(again->Find("Spawner")->GetComponent<CtHolder>()->target.Get(), player2->GetComponent<CtTarget>());
}

// A level template holds copies of prop templates: each copy keeps its own references, the
// holder's overrides and references are relative to the holder, and copying the holder copies all.
TEST(AssetDatabaseNestedTemplates, ATemplateHoldsCopiesOfOtherTemplates) {
  TempContent content;
  // Prop refers to its own component and to its child "Part". Level places it twice under "Props",
  // so both names occur twice and have to be resolved within each copy.
  content.Write({
      {"Data/A.json", R"({ "$type": "CtAsset" })"},
      {"Prefabs/Prop.json", R"({
  "$template": true, "name": "Prop",
  "components": [ { "$type": "CtTarget" }, { "$type": "CtHolder", "target": { "$ref": "#CtTarget" }, "object": { "$ref": "Part" } } ],
  "children": [ { "name": "Part" } ]
})"},
      {"Prefabs/Level.json", R"({
  "$template": true, "name": "Level",
  "components": [ { "$type": "CtHolder", "object": { "$ref": "Props/Second" } } ],
  "children": [ { "name": "Props", "children": [
    { "$instance": "Prefabs/Prop", "name": "First", "position": [2, 0, 0] },
    { "$instance": "Prefabs/Prop", "name": "Second", "position": [4, 0, 0],
      "overrides": { "#CtHolder.asset": { "$ref": "Data/A" }, "#CtHolder.hits": 3 } } ] } ]
})"},
  });
  World world;
  AssetDatabase db(content.root());
  auto* level = db.Load<GameObject>("Prefabs/Level");
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(db.Errors().empty()) << Dump(db.Errors());

  // The copy is made from a template that already contains copies, so references are carried over
  // a second time: from Prop to Level, and from Level to this object.
  GameObject* copy = Instantiate(*level);
  Transform* first = copy->transform()->Find("Props/First");
  Transform* second = copy->transform()->Find("Props/Second");
  ASSERT_TRUE(first && second);
  // Level and Props give no position, so the world position equals the one written for the
  // instance.
  EXPECT_TRUE(Near(second->position(), {4, 0, 0}));
  auto* firstHolder = first->gameObject()->GetComponent<CtHolder>();
  auto* secondHolder = second->gameObject()->GetComponent<CtHolder>();
  ASSERT_TRUE(firstHolder && secondHolder);
  EXPECT_EQ(firstHolder->target.Get(), first->gameObject()->GetComponent<CtTarget>());
  // Both copies have a child named "Part"; each holder must find the one below its own object and
  // not the first in the tree.
  EXPECT_EQ(firstHolder->object.Get(), first->Find("Part")->gameObject());
  EXPECT_EQ(secondHolder->object.Get(), second->Find("Part")->gameObject());
  EXPECT_EQ(secondHolder->asset.Get(), db.Load("Data/A"));
  EXPECT_EQ(secondHolder->hits, 3);
  EXPECT_EQ(firstHolder->hits, 0) << "an override of one copy leaves the other alone";
  // "Props/Second" is relative to Level's root. After copying it must name the second prop of this
  // copy, not the one inside the template.
  EXPECT_EQ(copy->GetComponent<CtHolder>()->object.Get(), second->gameObject());
}

TEST_F(AssetDatabaseSceneTest, BrokenBuildListIsAFault) {
  // Replaces the sound list that SetUp wrote, before the database is opened. Entry 0 is good,
  // entry 1 names a file that does not exist, and entry 2 names an asset that is no scene.
  content.Write("Settings/BuildScenes.json", R"({ "$buildScenes": ["Scenes/Boot", "Scenes/Gone", "Data/A"] })");
  AssetDatabase db(content.root());
  World world;
  EXPECT_FALSE(db.InstallScenes(world));
  // The field carries the index of the bad entry, counted from 0. Both faults are found after one
  // call, so checking goes on past the first bad entry.
  EXPECT_NE(FindError(db.Errors(), "Settings/BuildScenes.json", "$buildScenes[1]", "no asset \"Scenes/Gone\""), nullptr)
      << Dump(db.Errors());
  EXPECT_NE(FindError(db.Errors(), "Settings/BuildScenes.json", "$buildScenes[2]", "\"Data/A\" is not a scene"),
            nullptr)
      << Dump(db.Errors());
}

}  // namespace
