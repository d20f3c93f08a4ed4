// Pools on a running world: first inactive copy in creation order, a fixed size, copies returned
// by deactivation, a pool replaced under the same id.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Deactivations.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"

namespace {
using Infrastructure::Services::ObjectPool::IObjectPool;
using Infrastructure::Services::ObjectPool::ObjectPool;

// Runs an object pool against a live engine world and checks which copy it hands out, when a copy
// counts as free, and what happens at the edges. Each test registers the template under its
// instance id, notes the copies in creation order, then borrows through the interface. Borrowing
// takes two steps: the pool returns an inactive copy, and the caller activates it, which is what
// marks it as used. Deactivation gives it back, so the tests steer the pool through active state
// alone. The world is declared before the pool and the template is created in the constructor
// body, when both already exist.
class ObjectPoolTest : public ::testing::Test {
protected:
  ObjectPoolTest() {
    pickup = Engine::GameObject::Create("PickupWood");
    Engine::GameObject::Create("Visual")->transform()->SetParent(pickup->transform(), false);
    id = pickup->GetInstanceID();
  }

  // The pool's root object, found among the scene's roots by its name.
  std::vector<Engine::Transform*> PoolRoots(const std::string& name) const {
    std::vector<Engine::Transform*> roots;
    // The true argument includes inactive objects. All matching roots are returned rather than the
    // first, so tests can also detect a duplicate pool.
    for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true))
      if (!t->parent() && t->gameObject()->name() == name) roots.push_back(t);
    return roots;
  }
  // Copies in creation order, taken from the root's children.
  std::vector<Engine::GameObject*> Copies() const {
    std::vector<Engine::GameObject*> copies;
    auto roots = PoolRoots("Pool PickupWood");
    // With no root or several, the list stays empty, so a caller's size assertion stops the test
    // before it indexes a copy. A copy moved to another parent also drops out, so take the list
    // before reparenting.
    if (roots.size() != 1) return copies;
    for (Engine::Transform* child : roots.front()->children()) copies.push_back(child->gameObject());
    return copies;
  }

  Engine::World world;
  ObjectPool pool;
  IObjectPool& pools = pool;
  Engine::GameObject* pickup = nullptr;
  int id = 0;
};

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveCopiesUnderANamedRoot) {
  pools.CreatePool(*pickup, 3, id);
  ASSERT_EQ(PoolRoots("Pool PickupWood").size(), 1u);
  std::vector<Engine::GameObject*> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  for (Engine::GameObject* copy : copies) {
    EXPECT_NE(copy, pickup);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(copy->transform()->Find("Visual"), nullptr) << "the whole template is copied";
  }
  EXPECT_TRUE(pickup->activeSelf()) << "the template itself is left alone";
}

TEST_F(ObjectPoolTest, HandsOutTheFirstInactiveCopyAndNeverGrows) {
  pools.CreatePool(*pickup, 3, id);
  const std::vector<Engine::GameObject*> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);

  EXPECT_EQ(pools.GetPooledObject(id), copies[0]);
  // Asking twice without activating gives the same copy, so a caller must activate one before
  // requesting the next.
  EXPECT_EQ(pools.GetPooledObject(id), copies[0]) << "not borrowed until the borrower activates it";
  for (std::size_t i = 0; i < copies.size(); ++i) {
    Engine::GameObject* borrowed = pools.GetPooledObject(id);
    ASSERT_EQ(borrowed, copies[i]) << "borrow " << i;
    borrowed->SetActive(true);
  }
  EXPECT_EQ(pools.GetPooledObject(id), nullptr) << "every copy is in use";
  EXPECT_EQ(Copies().size(), 3u) << "the pool did not grow";
  EXPECT_EQ(PoolRoots("Pool PickupWood").size(), 1u);
}

TEST_F(ObjectPoolTest, DeactivatedCopyIsReturnedAndReusedInCreationOrder) {
  pools.CreatePool(*pickup, 3, id);
  const std::vector<Engine::GameObject*> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  for (Engine::GameObject* c : copies) c->SetActive(true);

  copies[2]->SetActive(false);
  EXPECT_EQ(pools.GetPooledObject(id), copies[2]);
  // copies[2] was handed out but never activated, so copies 0 and 2 are both free here. Index 0
  // wins although it was freed later.
  copies[0]->SetActive(false);
  EXPECT_EQ(pools.GetPooledObject(id), copies[0]) << "the earliest made of the returned copies comes first";
}

// A search that has walked past every copy in use must still see one freed afterwards, also when
// it goes inactive with the object it was lent to rather than by itself (a pickup's visual).
TEST_F(ObjectPoolTest, CopyFreedAfterASearchIsFoundAgainWhateverFreedIt) {
  pools.CreatePool(*pickup, 3, id);
  const std::vector<Engine::GameObject*> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  for (int i = 0; i < 3; ++i) pools.GetPooledObject(id)->SetActive(true);
  // This failed search is part of the setup: it takes the pool past all three active copies before
  // one is freed.
  ASSERT_EQ(pools.GetPooledObject(id), nullptr);

  Engine::GameObject* holder = Engine::GameObject::Create("Holder");
  copies[1]->transform()->SetParent(holder->transform(), true);
  holder->SetActive(false);
  // The copy's own flag is still true; it is inactive only through its parent. A pool that checked
  // activeSelf alone would miss it.
  EXPECT_TRUE(copies[1]->activeSelf());
  EXPECT_EQ(pools.GetPooledObject(id), copies[1]);
  EXPECT_EQ(pools.GetPooledObject(id), copies[1]) << "still free until activated";

  // Reactivating the holder puts copies[1] back in use without any call on the copy itself.
  holder->SetActive(true);
  ASSERT_EQ(pools.GetPooledObject(id), nullptr);
  // Freed in reverse, 2 then 0, so the expected order 0 then 2 can only come from creation order.
  copies[2]->SetActive(false);
  copies[0]->SetActive(false);
  EXPECT_EQ(pools.GetPooledObject(id), copies[0]);
  copies[0]->SetActive(true);
  EXPECT_EQ(pools.GetPooledObject(id), copies[2]);
}

// The search goes back to a freed copy however many other objects went inactive after it: a few
// (it is told which ones went) or more than the engine remembers (it starts over).
TEST_F(ObjectPoolTest, CopyFreedBeforeManyOtherDeactivationsIsFound) {
  for (const std::uint64_t others : {std::uint64_t{3}, Engine::kRememberedDeactivations + 5}) {
    SCOPED_TRACE(others);
    pools.CreatePool(*pickup, 3, id);
    const std::vector<Engine::GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    for (int i = 0; i < 3; ++i) pools.GetPooledObject(id)->SetActive(true);
    ASSERT_EQ(pools.GetPooledObject(id), nullptr);

    copies[1]->SetActive(false);
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    // Each pass adds one deactivation after that of copies[1]. The larger count exceeds the
    // remembered number by 5, so the record of copies[1] can no longer be among those kept.
    for (std::uint64_t n = 0; n < others; ++n) {
      other->SetActive(false);
      other->SetActive(true);
    }
    EXPECT_EQ(pools.GetPooledObject(id), copies[1]);
    copies[1]->SetActive(true);
    EXPECT_EQ(pools.GetPooledObject(id), nullptr);
    // The next round reuses the id and the name. A leftover root would make two, and Copies would
    // then return an empty list.
    world.DestroyImmediate(PoolRoots("Pool PickupWood").front()->gameObject());
    world.DestroyImmediate(other);
  }
}

TEST_F(ObjectPoolTest, UnknownIdGivesNull) {
  EXPECT_EQ(pools.GetPooledObject(id), nullptr);
  pools.CreatePool(*pickup, 2, id);
  EXPECT_EQ(pools.GetPooledObject(id + 1), nullptr);
}

TEST_F(ObjectPoolTest, ZeroSizedPoolHandsOutNothing) {
  pools.CreatePool(*pickup, 0, id);
  EXPECT_EQ(PoolRoots("Pool PickupWood").size(), 1u);
  EXPECT_EQ(pools.GetPooledObject(id), nullptr);
}

TEST_F(ObjectPoolTest, PoolsUnderDifferentIdsAreSeparate) {
  Engine::GameObject* rock = Engine::GameObject::Create("PickupRock");
  pools.CreatePool(*pickup, 1, id);
  pools.CreatePool(*rock, 1, rock->GetInstanceID());
  Engine::GameObject* wood = pools.GetPooledObject(id);
  Engine::GameObject* stone = pools.GetPooledObject(rock->GetInstanceID());
  ASSERT_NE(wood, nullptr);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(wood->transform()->parent()->gameObject()->name(), "Pool PickupWood");
  EXPECT_EQ(stone->transform()->parent()->gameObject()->name(), "Pool PickupRock");
  // Using up the wood pool's only copy must not affect what the rock pool offers.
  wood->SetActive(true);
  EXPECT_EQ(pools.GetPooledObject(rock->GetInstanceID()), stone);
}

TEST_F(ObjectPoolTest, CreatingAgainUnderTheSameIdReplacesTheSetAndLeavesTheOldObjects) {
  pools.CreatePool(*pickup, 2, id);
  pools.CreatePool(*pickup, 1, id);
  std::vector<Engine::Transform*> roots = PoolRoots("Pool PickupWood");
  ASSERT_EQ(roots.size(), 2u) << "the first pool's objects stay in the scene";
  // The sets differ in size, 2 and 1, so the child count tells old from new without relying on
  // search order.
  Engine::Transform* oldRoot = roots[0]->childCount() == 2 ? roots[0] : roots[1];
  Engine::Transform* newRoot = oldRoot == roots[0] ? roots[1] : roots[0];
  ASSERT_EQ(newRoot->childCount(), 1);

  Engine::GameObject* borrowed = pools.GetPooledObject(id);
  ASSERT_EQ(borrowed, newRoot->GetChild(0)->gameObject());
  borrowed->SetActive(true);
  EXPECT_EQ(pools.GetPooledObject(id), nullptr) << "the old copies are no longer handed out";
  // The old copies are still inactive, so the null above comes from the replacement and not from
  // their being in use.
  EXPECT_FALSE(oldRoot->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(ObjectPoolTest, DestroyedCopyIsSkipped) {
  pools.CreatePool(*pickup, 2, id);
  const std::vector<Engine::GameObject*> copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  // Keep the pointer before destroying its neighbour; the search must pass the dead first entry
  // and reach this one.
  Engine::GameObject* second = copies[1];
  world.DestroyImmediate(copies[0]);
  EXPECT_EQ(pools.GetPooledObject(id), second);
}

}  // namespace
