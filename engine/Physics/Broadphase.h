#pragma once
// The broadphase under the physics world: bounding-volume trees over the collision objects' boxes,
// feeding Bullet's hashed pair cache (whose filter callback still decides every pair).
//
// Why not Bullet's own btDbvtBroadphase: it walks each moved box against every proxy, so a crowd
// of objects on a layer that ignores itself (pickups around the player) met itself leaf by leaf
// only for the filter to refuse each pair, a walk that grows with the square of the crowd. Here
// each group that ignores itself has trees of its own, never walked against themselves; the rest
// share one pair of trees. Each set keeps its moving leaves apart from its resting ones, so a moved
// leaf is inserted among the few that move. Removing an object visits its own pairs only. And
// Bullet's tree upkeep reorders nodes by their memory addresses, so the order pairs were found in
// (hence contact and solver order) could depend on where the allocator put things; here trees
// change only by inserting, moving and removing leaves: the same calls give the same trees and
// the same pair order on every run.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/Physics/QueryGrid.h"

namespace Engine {

// Leaves of a tree whose boxes pass `overlaps`, depth first, child 0 before child 1.
template <class Test, class F>
void VisitTreeLeaves(const btDbvtNode* root, const Test& overlaps, F& visit) {
  if (!root) return;
  constexpr int kStack = 128;  // deeper than a tree of a few thousand leaves gets; recursion beyond
  const btDbvtNode* stack[kStack];
  int size = 0;
  stack[size++] = root;
  while (size > 0) {
    const btDbvtNode* node = stack[--size];
    if (!overlaps(node->volume)) continue;
    if (!node->isinternal()) {
      visit(node);
    } else if (size + 2 <= kStack) {
      // The tree's nodes lie scattered in memory: both children are fetched now, so the second
      // one's load overlaps the walk down the first.
      __builtin_prefetch(node->childs[0]);
      __builtin_prefetch(node->childs[1]);
      stack[size++] = node->childs[1];
      stack[size++] = node->childs[0];
    } else {
      VisitTreeLeaves(node->childs[0], overlaps, visit);
      VisitTreeLeaves(node->childs[1], overlaps, visit);
    }
  }
}

class Broadphase final : public btBroadphaseInterface {
public:
  Broadphase();
  ~Broadphase() override;
  Broadphase(const Broadphase&) = delete;
  Broadphase& operator=(const Broadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  // Re-balances the trees a little and drops the pairs whose boxes parted.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override;
  const btOverlappingPairCache* getOverlappingPairCache() const override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

  // f(entry) for every proxy of `groupMask`'s groups whose box, as it holds it now, overlaps
  // [lo, hi] (the trees' leaves may be wider), from each set's grid; for overlap queries.
  template <class F>
  void ForEachBoxOverlap(const btVector3& lo, const btVector3& hi, int groupMask, F&& f) const {
    for (const auto& set : _sets)
      if ((set->groups & groupMask) != 0) set->grid.ForEachOverlap(lo, hi, groupMask, f);
  }
  // Leaves met so far by the walks for new pairs (created and moved boxes against the trees),
  // before the pair filter is asked: for tests and benchmarks.
  [[nodiscard]] std::uint64_t CandidateCount() const noexcept { return _candidates; }

private:
  // A set holds its moving leaves apart from its resting ones (nothing moved for a few steps):
  // a moved leaf is inserted again among the few that move, not among thousands of static ones.
  struct Set {
    btDbvt moving;
    btDbvt resting;
    bool selfIgnoring = false;  // one group whose members all ignore that group
    int group = 0;              // that group
    int groups = 0;             // of every leaf ever in it
    int masks = 0;
    int restingToBalance = 0;  // passes owed to the resting tree for leaves that came to rest
    // Its proxies' boxes again, for queries: like the trees, one per set, so that a query for
    // one crowd's layer reads that crowd only.
    QueryGrid grid{&GridPlaceOf};
  };
  struct Proxy final : btBroadphaseProxy {
    Proxy(const btVector3& lo, const btVector3& hi, void* user, int group, int mask)
        : btBroadphaseProxy(lo, hi, user, group, mask) {}
    btDbvtNode* leaf = nullptr;
    int set = 0;
    int movingIndex = -1;  // in _moving; -1 while resting
    std::uint64_t movedAt = 0;
    std::vector<Proxy*> partners;  // the other side of each of its pairs
    QueryGrid::Place gridPlace;
  };
  // f(tree) for both trees of every set, for the box and ray walks (overlap queries read the grids).
  template <class F>
  void ForEachTree(F&& f) const {
    for (const auto& set : _sets) {
      f(set->moving);
      f(set->resting);
    }
  }
  static QueryGrid::Place& GridPlaceOf(btBroadphaseProxy& proxy) { return static_cast<Proxy&>(proxy).gridPlace; }
  class Pairs;

  [[nodiscard]] int SetFor(int group, int mask);
  // Pairs of the proxy with every leaf of the trees it can pair with that its box overlaps.
  void FindPairs(Proxy& proxy);
  void StartMoving(Proxy& proxy);
  void ComeToRest();
  static void Rebalance(btDbvt& tree, int passes);
  void DropPartedPairs(btDispatcher* dispatcher);

  std::unique_ptr<Pairs> _pairs;
  std::vector<std::unique_ptr<Set>> _sets;  // [0]: the shared tree; then one per self-ignoring group
  std::vector<Proxy*> _moving;              // the proxies in moving trees
  // Destroyed proxies kept for the next ones (pooled objects leave and rejoin the world all the
  // time): a new proxy then costs no allocation, and its pair list keeps its room.
  std::vector<std::unique_ptr<Proxy>> _spare;
  std::uint64_t _step = 1;
  int _nextUid = 0;
  bool _needCleanup = false;
  std::uint64_t _candidates = 0;
  btAlignedObjectArray<const btDbvtNode*> _rayStack;
};

}  // namespace Engine
