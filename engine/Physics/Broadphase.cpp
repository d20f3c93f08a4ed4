#include "engine/Physics/Broadphase.h"

#include <algorithm>
#include <cassert>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>  // gDbvtMargin, the boxes' slack

namespace Engine {

namespace {

// A moving leaf's box reaches this many steps of its last motion ahead.
constexpr btScalar kLeadSteps = 2;
// Steps without a move before a leaf joins the resting tree.
constexpr std::uint64_t kRestSteps = 2;

}  // namespace

// Bullet's hashed pair cache, with each proxy's pairs listed on the proxy: removing a proxy's
// pairs (each time an object leaves the world, which pooled pickups do many times a frame) then
// visits those pairs, not every pair of the world.
class Broadphase::Pairs final : public btHashedOverlappingPairCache {
public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (pair && getNumOverlappingPairs() != before) {
      static_cast<Proxy*>(a)->partners.push_back(static_cast<Proxy*>(b));
      static_cast<Proxy*>(b)->partners.push_back(static_cast<Proxy*>(a));
    }
    return pair;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override {
    if (!findPair(a, b)) return nullptr;
    Unlink(*static_cast<Proxy*>(a), static_cast<Proxy*>(b));
    Unlink(*static_cast<Proxy*>(b), static_cast<Proxy*>(a));
    return btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  }
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    for (Proxy* other : static_cast<Proxy*>(proxy)->partners)
      if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    auto& partners = static_cast<Proxy*>(proxy)->partners;
    while (!partners.empty()) removeOverlappingPair(proxy, partners.back(), dispatcher);
  }

private:
  static void Unlink(Proxy& proxy, const Proxy* other) {
    auto& partners = proxy.partners;
    auto it = std::find(partners.begin(), partners.end(), other);
    assert(it != partners.end() && "a pair missing from its proxy's list");
    *it = partners.back();
    partners.pop_back();
  }
};

Broadphase::Broadphase() : _pairs(std::make_unique<Pairs>()) {
  _sets.push_back(std::make_unique<Set>());
}

Broadphase::~Broadphase() = default;

btOverlappingPairCache* Broadphase::getOverlappingPairCache() {
  return _pairs.get();
}
const btOverlappingPairCache* Broadphase::getOverlappingPairCache() const {
  return _pairs.get();
}

int Broadphase::SetFor(int group, int mask) {
  if (group == 0 || (group & mask) != 0) return 0;
  for (std::size_t s = 1; s < _sets.size(); ++s)
    if (_sets[s]->group == group) return static_cast<int>(s);
  auto set = std::make_unique<Set>();
  set->selfIgnoring = true;
  set->group = group;
  _sets.push_back(std::move(set));
  return static_cast<int>(_sets.size() - 1);
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* /*dispatcher*/) {
  Proxy* proxy = nullptr;
  if (_spare.empty()) {
    proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  } else {
    proxy = _spare.back().release();
    _spare.pop_back();
    std::vector<Proxy*> partners = std::move(proxy->partners);  // empty, with its room
    proxy->~Proxy();
    new (proxy) Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->partners = std::move(partners);
  }
  proxy->m_uniqueId = ++_nextUid;
  proxy->set = SetFor(collisionFilterGroup, collisionFilterMask);
  Set& set = *_sets[static_cast<std::size_t>(proxy->set)];
  proxy->leaf = set.moving.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  StartMoving(*proxy);
  set.groups |= collisionFilterGroup;
  set.masks |= collisionFilterMask;
  set.grid.Insert(*proxy);
  FindPairs(*proxy);
  return proxy;
}

void Broadphase::StartMoving(Proxy& proxy) {
  proxy.movedAt = _step;
  if (proxy.movingIndex >= 0) return;
  proxy.movingIndex = static_cast<int>(_moving.size());
  _moving.push_back(&proxy);
}

void Broadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(absProxy);
  Set& set = *_sets[static_cast<std::size_t>(proxy->set)];
  if (proxy->movingIndex >= 0) {
    set.moving.remove(proxy->leaf);
    Proxy* last = _moving.back();
    _moving[static_cast<std::size_t>(proxy->movingIndex)] = last;
    last->movingIndex = proxy->movingIndex;
    _moving.pop_back();
    proxy->movingIndex = -1;
  } else {
    set.resting.remove(proxy->leaf);
  }
  _pairs->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  set.grid.Remove(*proxy);
  _spare.emplace_back(proxy);
  _needCleanup = true;
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* /*dispatcher*/) {
  auto& proxy = static_cast<Proxy&>(*absProxy);
  Set& set = *_sets[static_cast<std::size_t>(proxy.set)];
  btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = true;
  if (proxy.movingIndex < 0) {
    // Resting: a box that still fits (a body settling, the same box again) leaves it there.
    moved = !proxy.leaf->volume.Contain(volume);
    if (moved) {
      set.resting.remove(proxy.leaf);
      proxy.leaf = set.moving.insert(volume, &proxy);
    }
  } else if (Intersect(proxy.leaf->volume, volume)) {
    // A short move: the leaf gets some slack, and room ahead for the next steps of the same
    // motion, so a fast body is placed again every few steps rather than every step.
    // Per axis the side that moved more: the world boxes bodies at their pose and, inside the
    // step, at their pose and the next together, so one side of the box may stand still.
    const btVector3 low = aabbMin - proxy.m_aabbMin, high = aabbMax - proxy.m_aabbMax;
    btVector3 lead;
    for (int axis = 0; axis < 3; ++axis)
      lead[axis] = (btFabs(high[axis]) > btFabs(low[axis]) ? high[axis] : low[axis]) * kLeadSteps;
    moved = set.moving.update(proxy.leaf, volume, lead, gDbvtMargin);
  } else {
    set.moving.update(proxy.leaf, volume);  // a jump: placed again without slack
  }
  proxy.m_aabbMin = aabbMin;
  proxy.m_aabbMax = aabbMax;
  set.grid.Move(proxy);
  if (!moved) return;
  StartMoving(proxy);
  _needCleanup = true;
  FindPairs(proxy);
}

void Broadphase::FindPairs(Proxy& proxy) {
  const btDbvtVolume volume = proxy.leaf->volume;
  auto overlaps = [&volume](const btDbvtVolume& v) { return Intersect(v, volume); };
  auto pair = [&](const btDbvtNode* leaf) {
    if (leaf == proxy.leaf) return;
    ++_candidates;
    _pairs->addOverlappingPair(&proxy, static_cast<btBroadphaseProxy*>(leaf->data));
  };
  for (std::size_t s = 0; s < _sets.size(); ++s) {
    const Set& set = *_sets[s];
    // Its own crowd ignores it; a tree none of whose leaves can pair with it is passed over.
    if (set.selfIgnoring && static_cast<int>(s) == proxy.set) continue;
    if ((set.groups & proxy.m_collisionFilterMask) == 0 || (proxy.m_collisionFilterGroup & set.masks) == 0) continue;
    VisitTreeLeaves(set.moving.m_root, overlaps, pair);
    VisitTreeLeaves(set.resting.m_root, overlaps, pair);
  }
}

void Broadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

namespace {

struct BroadphaseRayVisitor final : btDbvt::ICollide {
  explicit BroadphaseRayVisitor(btBroadphaseRayCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  btBroadphaseRayCallback& callback;
};

}  // namespace

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                         const btVector3& aabbMin, const btVector3& aabbMax) {
  BroadphaseRayVisitor visitor(rayCallback);
  ForEachTree([&](const btDbvt& tree) {
    tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                         rayCallback.m_lambda_max, aabbMin, aabbMax, _rayStack, visitor);
  });
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
  auto overlaps = [&bounds](const btDbvtVolume& v) { return Intersect(v, bounds); };
  auto visit = [&callback](const btDbvtNode* leaf) { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); };
  ForEachTree([&](const btDbvt& tree) { VisitTreeLeaves(tree.m_root, overlaps, visit); });
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  ComeToRest();
  for (const auto& set : _sets) {
    Rebalance(set->moving, 1 + set->moving.m_leaves / 100);
    const int passes = std::min(set->restingToBalance, 1 + set->resting.m_leaves / 100);
    Rebalance(set->resting, passes);
    set->restingToBalance -= passes;
  }
  if (_needCleanup) DropPartedPairs(dispatcher);
  _needCleanup = false;
  ++_step;
}

// Leaves that did not move for a few steps join their set's resting tree, slack and all.
void Broadphase::ComeToRest() {
  for (std::size_t i = 0; i < _moving.size();) {
    Proxy& proxy = *_moving[i];
    if (proxy.movedAt + kRestSteps > _step) {
      ++i;
      continue;
    }
    Set& set = *_sets[static_cast<std::size_t>(proxy.set)];
    const btDbvtVolume volume = proxy.leaf->volume;
    set.moving.remove(proxy.leaf);
    proxy.leaf = set.resting.insert(volume, &proxy);
    // Each arrival pays for a couple of re-insertions in the resting tree.
    set.restingToBalance = std::min(set.restingToBalance + 2, set.resting.m_leaves);
    _moving[i] = _moving.back();
    _moving[i]->movingIndex = static_cast<int>(i);
    _moving.pop_back();
    proxy.movingIndex = -1;
  }
}

// Leaves taken out and inserted again from the root, along the path the tree's counter spells,
// so that a tree built in arrival order improves over time.
void Broadphase::Rebalance(btDbvt& tree, int passes) {
  if (!tree.m_root) return;
  for (; passes > 0; --passes) {
    btDbvtNode* node = tree.m_root;
    unsigned bit = 0;
    while (node->isinternal()) {
      node = node->childs[(tree.m_opath >> bit) & 1u];
      bit = (bit + 1) & 31u;
    }
    tree.update(node);
    ++tree.m_opath;
  }
}

void Broadphase::DropPartedPairs(btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = _pairs->getOverlappingPairArray();
  for (int i = 0; i < pairs.size();) {
    const auto* a = static_cast<const Proxy*>(pairs[i].m_pProxy0);
    const auto* b = static_cast<const Proxy*>(pairs[i].m_pProxy1);
    if (Intersect(a->leaf->volume, b->leaf->volume)) {
      ++i;
      continue;
    }
    // The last pair moves into this place: look at the same index again.
    _pairs->removeOverlappingPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1, dispatcher);
  }
}

void Broadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  bool any = false;
  btDbvtVolume bounds;
  ForEachTree([&](const btDbvt& tree) {
    if (!tree.m_root) return;
    if (any)
      Merge(bounds, tree.m_root->volume, bounds);
    else
      bounds = tree.m_root->volume;
    any = true;
  });
  if (!any) {
    aabbMin.setValue(0, 0, 0);
    aabbMax.setValue(0, 0, 0);
    return;
  }
  aabbMin = bounds.Mins();
  aabbMax = bounds.Maxs();
}

}  // namespace Engine
