// Copies of loaded templates: references into the copied tree follow the copy, references to
// assets and other templates stay shared, and the copy wakes with its references already set.
#include <gtest/gtest.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {
using namespace Engine;
using namespace ContentTest;

// Gives null for a path that isn't found, so a test can assert on it; go itself must not be null.
GameObject* Child(GameObject* go, const std::string& path) {
  Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Each test gets a new folder and a new database, so counters such as bumps on the shared asset
// start from zero every time.
class InstantiateTemplateTest : public ::testing::Test {
protected:
  void SetUp() override {
    // In these files "Trunk#CtTarget" means a component on the child, "#CtTarget" one on the
    // template's own root, and a bare path such as "Prefabs/Other" another file. Tree mixes all
    // three, so one copy shows which references move and which stay.
    content.Write({
        {"Data/A.json", R"({ "$type": "CtAsset" })"},
        {"Prefabs/Other.json", R"({ "$template": true, "components": [ { "$type": "CtTarget" } ] })"},
        {"Prefabs/Tree.json", R"({
  "$template": true, "name": "Tree",
  "components": [
    { "$type": "CtTarget" },
    { "$type": "CtHolder",
      "target": { "$ref": "Trunk#CtTarget" }, "object": { "$ref": "Trunk" }, "anchor": { "$ref": "Trunk" },
      "asset": { "$ref": "Data/A" },
      "targets": [ { "$ref": "#CtTarget" }, { "$ref": "Prefabs/Other" } ],
      "onUse": [ { "target": { "$ref": "Trunk" }, "component": "CtTarget", "method": "Hit" },
                 { "target": { "$ref": "Data/A" }, "method": "Bump" } ] }
  ],
  "children": [ { "name": "Trunk", "components": [ { "$type": "CtTarget" } ] } ]
})"},
        {"Prefabs/BigTree.json",
         R"({ "$extends": "Prefabs/Tree", "overrides": { "#CtHolder.target": { "$ref": "#CtTarget" } } })"},
        {"Prefabs/Sleeping.json", R"({
  "$template": true, "active": false,
  "components": [ { "$type": "CtHolder", "target": { "$ref": "#CtTarget" } }, { "$type": "CtTarget" } ]
})"},
    });
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on every
    // file having loaded.
    ASSERT_TRUE(db.LoadAll()) << Dump(db.Errors());
  }
  TempContent content;
  World world;
  // Must stay below content: members are built in order of declaration, and this one needs the
  // finished root path.
  AssetDatabase db{content.root()};
};

TEST_F(InstantiateTemplateTest, CopyReferencesFollowTheCopyAndAssetsStayShared) {
  auto* tree = db.Load<GameObject>("Prefabs/Tree");
  ASSERT_NE(tree, nullptr);
  GameObject* copy = Instantiate(*tree);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Tree(Clone)");
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_TRUE(copy->activeInHierarchy());

  GameObject* trunk = Child(copy, "Trunk");
  ASSERT_NE(trunk, nullptr);
  auto* holder = copy->GetComponent<CtHolder>();
  auto* original = tree->GetComponent<CtHolder>();
  ASSERT_NE(holder, nullptr);
  // The template's holder points at the template's Trunk; the copy's must point at the Trunk made
  // with it.
  EXPECT_EQ(holder->target.Get(), trunk->GetComponent<CtTarget>());
  EXPECT_EQ(holder->object.Get(), trunk);
  EXPECT_EQ(holder->anchor.Get(), trunk->transform());
  ASSERT_EQ(holder->targets.size(), 2u);
  EXPECT_EQ(holder->targets[0].Get(), copy->GetComponent<CtTarget>());
  // Outside the copied tree: the same objects as the template's.
  EXPECT_EQ(holder->asset.Get(), db.Load("Data/A"));
  // Prefabs/Other is a template too, but it lies outside the copied tree, so the reference is kept
  // and no second copy is made.
  EXPECT_EQ(holder->targets[1].Get(), db.Load<CtTarget>("Prefabs/Other"));
  // Awake already saw them.
  EXPECT_TRUE(holder->awoke);
  // Awake stored what it saw, so this fails if references are redirected only after the copy
  // wakes.
  EXPECT_EQ(holder->targetInAwake, trunk->GetComponent<CtTarget>());
  EXPECT_EQ(holder->assetInAwake, db.Load("Data/A"));

  // The template is untouched and still asleep.
  EXPECT_EQ(original->target.Get(), Child(tree, "Trunk")->GetComponent<CtTarget>());
  EXPECT_FALSE(original->awoke);

  // Calls wired in the template reach the copy's objects.
  holder->onUse.Invoke();
  // Invoke runs both onUse entries: Hit raises the copied Trunk from 0 to 1 while the template's
  // Trunk stays at 0, and Bump reaches the one shared asset.
  EXPECT_EQ(trunk->GetComponent<CtTarget>()->hits, 1);
  EXPECT_EQ(Child(tree, "Trunk")->GetComponent<CtTarget>()->hits, 0);
  EXPECT_EQ(db.Load<CtAsset>("Data/A")->bumps, 1);

  // Destroying a copy leaves the template, and later copies, whole.
  world.DestroyImmediate(copy);
  EXPECT_NE(tree->GetComponent<CtHolder>(), nullptr);
  // A second copy made after the first is destroyed shows that the template kept no links into the
  // dead tree.
  GameObject* second = Instantiate(*tree);
  EXPECT_EQ(second->GetComponent<CtHolder>()->target.Get(), Child(second, "Trunk")->GetComponent<CtTarget>());
}

TEST_F(InstantiateTemplateTest, CopyOfAComponentReturnsTheCopysComponent) {
  auto* holder = db.Load<CtHolder>("Prefabs/Tree");
  ASSERT_NE(holder, nullptr);
  // Copying a component copies its whole object with the children, which is why the copy can find
  // a Trunk of its own below.
  CtHolder* copy = Instantiate(*holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, holder);
  EXPECT_FALSE(copy->gameObject()->IsTemplate());
  EXPECT_EQ(copy->object.Get(), Child(copy->gameObject(), "Trunk"));
}

TEST_F(InstantiateTemplateTest, VariantCopiesFollowTheirOwnTree) {
  auto* big = db.Load<GameObject>("Prefabs/BigTree");
  ASSERT_NE(big, nullptr);
  GameObject* copy = Instantiate(*big);
  auto* holder = copy->GetComponent<CtHolder>();
  // The override moved target from Trunk to the root, while object is inherited from Tree
  // unchanged. Both must land in the variant's copy.
  EXPECT_EQ(holder->target.Get(), copy->GetComponent<CtTarget>());
  EXPECT_EQ(holder->object.Get(), Child(copy, "Trunk"));
}

TEST_F(InstantiateTemplateTest, InactiveTemplateGivesAnInactiveCopy) {
  auto* sleeping = db.Load<GameObject>("Prefabs/Sleeping");
  ASSERT_NE(sleeping, nullptr);
  GameObject* copy = Instantiate(*sleeping);
  EXPECT_FALSE(copy->activeSelf());
  auto* holder = copy->GetComponent<CtHolder>();
  EXPECT_FALSE(holder->awoke);
  // Awake waits for the first activation. The holder is listed before the CtTarget it refers to,
  // yet its reference is already set when it wakes.
  copy->SetActive(true);
  EXPECT_TRUE(holder->awoke);
  EXPECT_EQ(holder->targetInAwake, copy->GetComponent<CtTarget>());
}

}  // namespace
