#include "engine/Physics/Broadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>  // gDbvtMargin, the boxes' slack

namespace Engine {

Broadphase::Broadphase() : _pairs(std::make_unique<btHashedOverlappingPairCache>()) {
  _sets.push_back(std::make_unique<Set>());
}

Broadphase::~Broadphase() = default;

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
  auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->m_uniqueId = ++_nextUid;
  proxy->set = SetFor(collisionFilterGroup, collisionFilterMask);
  Set& set = *_sets[static_cast<std::size_t>(proxy->set)];
  proxy->leaf = set.tree.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  set.groups |= collisionFilterGroup;
  set.masks |= collisionFilterMask;
  FindPairs(*proxy);
  return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(absProxy);
  _sets[static_cast<std::size_t>(proxy->set)]->tree.remove(proxy->leaf);
  _pairs->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  delete proxy;
  _needCleanup = true;
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* /*dispatcher*/) {
  auto& proxy = static_cast<Proxy&>(*absProxy);
  btDbvt& tree = _sets[static_cast<std::size_t>(proxy.set)]->tree;
  btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = true;
  if (Intersect(proxy.leaf->volume, volume)) {
    // A short move: the leaf keeps some slack, so most steps leave the tree (and the pairs) alone.
    moved = tree.update(proxy.leaf, volume, btVector3(0, 0, 0), gDbvtMargin);
  } else {
    tree.update(proxy.leaf, volume);  // a jump: placed again without slack
  }
  proxy.m_aabbMin = aabbMin;
  proxy.m_aabbMax = aabbMax;
  if (!moved) return;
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
    VisitTreeLeaves(set.tree.m_root, overlaps, pair);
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
  for (const auto& set : _sets)
    set->tree.rayTestInternal(set->tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                              rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, _rayStack, visitor);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
  auto overlaps = [&bounds](const btDbvtVolume& v) { return Intersect(v, bounds); };
  auto visit = [&callback](const btDbvtNode* leaf) { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); };
  for (const auto& set : _sets) VisitTreeLeaves(set->tree.m_root, overlaps, visit);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  for (const auto& set : _sets) Rebalance(*set);
  if (_needCleanup) DropPartedPairs(dispatcher);
  _needCleanup = false;
}

// A few leaves per step are taken out and inserted again from the root, along the path the
// tree's counter spells, so a tree built in attachment order improves over time.
void Broadphase::Rebalance(Set& set) {
  btDbvt& tree = set.tree;
  if (!tree.m_root) return;
  for (int passes = 1 + tree.m_leaves / 100; passes > 0; --passes) {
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
  for (const auto& set : _sets) {
    if (!set->tree.m_root) continue;
    if (any)
      Merge(bounds, set->tree.m_root->volume, bounds);
    else
      bounds = set->tree.m_root->volume;
    any = true;
  }
  if (!any) {
    aabbMin.setValue(0, 0, 0);
    aabbMax.setValue(0, 0, 0);
    return;
  }
  aabbMin = bounds.Mins();
  aabbMax = bounds.Maxs();
}

}  // namespace Engine
