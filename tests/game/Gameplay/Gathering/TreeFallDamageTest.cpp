// A falling tree hurts each enemy it lands on once, and only while its damage window is open.
#include <gtest/gtest.h>

#include "tests/game/Gameplay/Gathering/SourcesTestSupport.h"

namespace SourcesTesting {
namespace {

class TreeFallDamageTest : public SourcesFixture {
protected:
  // Walks bodies into `where` and out again, `times` times (0.08 s a pass).
  void WalkThrough(std::vector<Health*> enemies, int times, glm::vec3 where) {
    for (int i = 0; i < times; ++i) {
      for (Health* enemy : enemies) enemy->transform()->SetPosition(where);
      Step(2);
      for (Health* enemy : enemies) enemy->transform()->SetPosition(where + glm::vec3(0.0f, 0.0f, 8.0f));
      Step(2);
    }
  }
  // Breaks the tree and waits for the fall to end: with no player near, the trunk lies along +z,
  // centred on (0, 0, 2), and stays solid for the rest of kColliderDelay.
  void Fell(Tree& tree) {
    Hit(*tree.health, kMaxHp);
    StepSeconds(kFallDuration + 0.1f);
  }
  static constexpr glm::vec3 OnTheTrunk{0.0f, 0.2f, 2.0f};
  [[nodiscard]] static int Lost(const Health& health) { return kMaxHp - health.GetCurrentHp(); }
};

TEST_F(TreeFallDamageTest, TheWindowIsClosedUntilTheTreeBreaks) {
  Tree tree = MakeTree({0, 0, 0});
  Health* raptor = MakeEnemy({6, 1, 0});
  Step();
  EXPECT_FALSE(tree.fallDamage->enabled());
  tree.trunk->SetIsTrigger(true);  // even a trigger trunk hurts nobody before the break
  WalkThrough({raptor}, 1, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(Lost(*raptor), 0);
}

TEST_F(TreeFallDamageTest, EachEnemyIsHurtOncePerTreeWithTheTreeAsAuthor) {
  Tree tree = MakeTree({0, 0, 0});
  Health* first = MakeEnemy({6, 1, 0}, "RaptorA");
  Health* second = MakeEnemy({6, 1, 3}, "RaptorB");
  std::vector<Engine::Transform*> authors;
  auto subscription = first->OnSufferDamage.Subscribe([&](Engine::Transform* author) { authors.push_back(author); });
  Step();
  Fell(tree);
  ASSERT_TRUE(tree.fallDamage->enabled());
  WalkThrough({first, second}, 3, OnTheTrunk);
  EXPECT_EQ(Lost(*first), 30);  // 30 % of 100
  EXPECT_EQ(Lost(*second), 30);
  ASSERT_EQ(authors.size(), 1u);
  EXPECT_EQ(authors[0], tree.object->transform());
}

TEST_F(TreeFallDamageTest, OnlyBodiesWithBothAnEnemyAndAHealthAreHurt) {
  Tree tree = MakeTree({0, 0, 0});
  Health* villager = MakeEnemy({6, 1, 0}, "Villager", /*withEnemy=*/false);
  Step();
  Fell(tree);
  WalkThrough({villager}, 2, OnTheTrunk);
  EXPECT_EQ(Lost(*villager), 0);
}

TEST_F(TreeFallDamageTest, DisableDamageClosesTheWindow) {
  Tree tree = MakeTree({0, 0, 0});
  Health* raptor = MakeEnemy({6, 1, 0});
  Step();
  Fell(tree);
  tree.fallDamage->DisableDamage();
  WalkThrough({raptor}, 2, OnTheTrunk);
  EXPECT_EQ(Lost(*raptor), 0);
}

TEST_F(TreeFallDamageTest, TwoTreesHurtTheSameEnemyOnceEach) {
  Tree a = MakeTree({0, 0, 0}, PickupType::Wood, "TreeA");
  Tree b = MakeTree({0, 0, 0}, PickupType::Wood, "TreeB");
  Health* raptor = MakeEnemy({6, 1, 0});
  Step();
  Hit(*a.health, kMaxHp);
  Fell(b);
  WalkThrough({raptor}, 2, OnTheTrunk);
  EXPECT_EQ(Lost(*raptor), 60);
}

TEST_F(TreeFallDamageTest, AnEnemyLyingWhereTheTreeFallsIsHurtByTheFall) {
  Tree tree = MakeTree({0, 0, 0});
  Health* underneath = MakeEnemy(OnTheTrunk, "Underneath");
  Health* aside = MakeEnemy({0.0f, 0.2f, -2.0f}, "Aside");  // the other side: the tree falls away from it
  Step();
  Hit(*tree.health, kMaxHp);
  EXPECT_EQ(Lost(*underneath), 0) << "not hurt before the trunk gets there";
  StepSeconds(kFallDuration + 0.1f);
  EXPECT_EQ(Lost(*underneath), 30);
  EXPECT_EQ(Lost(*aside), 0);
}

}  // namespace
}  // namespace SourcesTesting
