/*
 * Checks nearest-position searches at two levels: a generic search over a collection, which takes
 * a function from element to position, and a two-way choice between transforms or target ids. The
 * early tests use plain indices and points; the fixture tests place transforms in a live world and
 * measure from one at the origin. The two levels break ties differently: a plain list keeps its
 * earliest element, while the two-way choice gives its second argument. Candidates that are
 * infinitely far or whose owner is gone lose to finite ones. The last test drains a runtime set by
 * repeated search and removal.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/Common/DataStructures/RuntimeSets/CollectionExtensions.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"
#include "game/Common/DataStructures/RuntimeSets/TransformExtensions.h"

namespace {

using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::RuntimeSets::CollectionExtensions;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;
using Common::DataStructures::RuntimeSets::TransformExtensions;

// A target id whose owner was destroyed reports an infinite position, so these cases cover the
// same path with plain points.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Elements are indices into `positions`, so the result names which element won.
struct ClosestCase {
  const char* name;
  std::vector<glm::vec3> positions;
  glm::vec3 from;
  // Empty when nothing can win: no elements at all, or none at a finite distance.
  std::optional<int> closest;
};

TEST(CollectionClosestTest, FirstOfTheNearestWins) {
  // In the tie case the squared distances are 16, 4, 243 and 4, so index 1 wins over index 3. In
  // the 3D case they are 1 and 90 from (0, 9, 0); measured from the world origin they would be 100
  // and 9 and the other point would win.
  const std::vector<ClosestCase> cases = {
      {"empty", {}, {0, 0, 0}, std::nullopt},
      {"single", {{5, 0, 0}}, {0, 0, 0}, 0},
      {"nearest in the middle", {{5, 0, 0}, {1, 1, 0}, {-3, 0, 0}}, {0, 0, 0}, 1},
      {"tie keeps the first", {{4, 0, 0}, {0, 2, 0}, {9, 9, 9}, {0, 0, -2}}, {0, 0, 0}, 1},
      {"all at one point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {3, 3, 3}, 0},
      {"measured in 3D from the given point", {{0, 10, 0}, {3, 0, 0}}, {0, 9, 0}, 0},
      {"on the point itself", {{2, 0, 0}, {0, 0, 0}}, {0, 0, 0}, 1},
      {"far away never wins", {{kInf, kInf, kInf}}, {0, 0, 0}, std::nullopt},
      {"far away loses to any finite one", {{kInf, 0, 0}, {1e6f, 0, 0}}, {0, 0, 0}, 1},
  };
  for (const ClosestCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> elements;
    for (int i = 0; i < static_cast<int>(c.positions.size()); ++i) elements.push_back(i);
    const auto result = CollectionExtensions::GetClosest(
        elements, c.from, [&](int i) { return c.positions[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(result, c.closest);
  }
}

TEST(CollectionClosestTest, TransformFormMeasuresFromItsWorldPosition) {
  Engine::World world;
  auto* parent = Engine::GameObject::Create("Parent");
  auto* child = Engine::GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  parent->transform()->SetPosition({10, 0, 0});
  child->transform()->SetLocalPosition({0, 0, 1});  // world (10, 0, 1)

  // From world (10, 0, 1) the squared distances are 100, 1 and 1.25, so the second point wins.
  // Measuring from the local position (0, 0, 1) by mistake would give the first point at distance
  // 0.
  const std::vector<glm::vec3> points{{0, 0, 1}, {10, 0, 0}, {9, 0, 1.5f}};
  const auto closest = CollectionExtensions::GetClosest(points, *child->transform(), [](glm::vec3 p) { return p; });
  ASSERT_TRUE(closest.has_value());
  EXPECT_EQ(*closest, glm::vec3(10, 0, 0));
}

class TransformClosestTest : public ::testing::Test {
protected:
  Engine::Transform* Make(const std::string& name, glm::vec3 position) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->transform();
  }
  // Must stay above `origin`: members are initialized in declaration order, and Make creates a
  // game object, which needs the world to exist.
  Engine::World world;
  Engine::Transform* origin = Make("Origin", {0, 0, 0});
};

TEST_F(TransformClosestTest, FirstOnlyWhenStrictlyCloser) {
  struct Case {
    const char* name;
    glm::vec3 a, b;
    bool aWins;
  };
  // Squared distances in the third case are 4 and 4; a is not strictly closer, so b is returned.
  const std::vector<Case> cases = {
      {"a closer", {1, 0, 0}, {0, 2, 0}, true},
      {"b closer", {0, 0, 3}, {2, 0, 0}, false},
      {"tie gives b", {0, 0, 2}, {-2, 0, 0}, false},
      {"same point gives b", {1, 2, 3}, {1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Transform* a = Make("A", c.a);
    Engine::Transform* b = Make("B", c.b);
    EXPECT_EQ(TransformExtensions::GetClosest(*origin, a, b), c.aWins ? a : b);

    // Target ids compare by identity and a copy equals its source, so the result can be matched to
    // idA or idB even though both share a type.
    const TargetID idA(TargetType::Rock, 1, a);
    const TargetID idB(TargetType::Rock, 2, b);
    EXPECT_EQ(TargetID::GetClosest(*origin, idA, idB), c.aWins ? idA : idB);
  }
}

TEST_F(TransformClosestTest, AMissingCandidateLoses) {
  // Placed 100 units out so that it can win only because the other candidate is missing.
  Engine::Transform* a = Make("A", {100, 0, 0});
  EXPECT_EQ(TransformExtensions::GetClosest(*origin, a, nullptr), a);
  EXPECT_EQ(TransformExtensions::GetClosest(*origin, nullptr, a), a);
  EXPECT_EQ(TransformExtensions::GetClosest(*origin, nullptr, nullptr), nullptr);

  Engine::Transform* near = Make("Near", {1, 0, 0});
  const TargetID far(TargetType::Rock, 1, a);
  const TargetID gone(TargetType::Rock, 2, near);
  // `near` would win at distance 1 if its old position were still used. Both argument orders
  // follow, since the two-way choice is not symmetric on ties.
  Engine::DestroyImmediate(near->gameObject());
  EXPECT_EQ(TargetID::GetClosest(*origin, gone, far), far);
  EXPECT_EQ(TargetID::GetClosest(*origin, far, gone), far);
}

TEST_F(TransformClosestTest, ClosestMemberOfARuntimeSet) {
  RuntimeListTargetIDs set;
  const TargetID far(TargetType::Rock, 1, Make("Far", {0, 0, 9}));
  const TargetID near(TargetType::Rock, 2, Make("Near", {0, 3, 0}));
  Engine::Transform* nearest = Make("Nearest", {1, 0, 0});
  const TargetID gone(TargetType::Rock, 3, nearest);
  // Squared distances from the origin are 81, 9 and 1 in the order added, so the best member comes
  // last and the runner-up is known once it goes.
  for (const TargetID& id : {far, near, gone}) set.Add(id);

  EXPECT_EQ(CollectionExtensions::GetClosest(set.Items(), *origin, TargetID::GetPosition), gone);
  // A member whose owner went without leaving is passed over, not chosen at a stale position.
  Engine::DestroyImmediate(nearest->gameObject());
  EXPECT_EQ(CollectionExtensions::GetClosest(set.Items(), *origin, TargetID::GetPosition), near);

  const RuntimeListTargetIDs empty;
  EXPECT_EQ(CollectionExtensions::GetClosest(empty.Items(), *origin, TargetID::GetPosition), std::nullopt);
}

// A forest on a grid leaves many sources at exactly one distance from the player, so which of them
// a search picks must not depend on where the allocator put their ids: the same adds and removes
// under another heap layout give the same winners, and the first member added wins the first tie.
TEST_F(TransformClosestTest, TiesInARuntimeSetDoNotDependOnTheHeap) {
  // Twelve points at squared distance 25 exactly.
  std::vector<Engine::Transform*> tied;
  // The sums are 25 + 0, 9 + 16 and 16 + 9, all exact in float, so the ties are true ones.
  // Flipping the sign of a zero leaves the point in place, so some of the transforms share a
  // position.
  for (const glm::vec2 p : {glm::vec2(5, 0), glm::vec2(3, 4), glm::vec2(4, 3)})
    for (const glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)})
      tied.push_back(Make("Tied", {p.x * sign.x, 0, p.y * sign.y}));

  // Winner after winner, each removed in turn; the ids are made among blocks of their own size,
  // some kept, in a pattern set by `churn`.
  auto winners = [&](unsigned churn) {
    std::vector<void*> kept;
    std::vector<TargetID> ids;
    for (std::size_t i = 0; i < tied.size(); ++i) {
      // Advances a small generator whose unsigned overflow wraps by definition, then takes 0 to 6
      // blocks from its upper bits. With churn 1 the first step gives 1103527590, whose upper part
      // is 16838, and 16838 % 7 puts three blocks before the first id.
      churn = churn * 1103515245u + 12345u;
      for (unsigned b = 0; b < (churn >> 16) % 7; ++b) kept.push_back(std::malloc(48));
      ids.emplace_back(TargetType::Rock, static_cast<int>(i) + 1, tied[i]);
    }
    RuntimeListTargetIDs set;
    for (const TargetID& id : ids) set.Add(id);
    std::vector<int> order;
    // Ends when the set is empty and the search returns no value. Each pass depends on Remove
    // taking out the winner; otherwise the loop would not finish.
    while (const auto best = CollectionExtensions::GetClosest(set.Items(), *origin, TargetID::GetPosition)) {
      order.push_back(best->UniqueId());
      set.Remove(*best);
    }
    // Held until the search is over, so that the layout does not shift during the run.
    for (void* block : kept) std::free(block);
    return order;
  };
  const std::vector<int> plain = winners(0);
  ASSERT_EQ(plain.size(), tied.size());
  // Only the first winner has a fixed value; the later ones just have to agree between layouts.
  EXPECT_EQ(plain.front(), 1);
  for (unsigned churn : {1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(winners(churn), plain) << "heap pattern " << churn;
}

}  // namespace
