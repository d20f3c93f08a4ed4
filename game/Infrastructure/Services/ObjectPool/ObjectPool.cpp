#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"

#include <algorithm>

#include "engine/Core/Deactivations.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Instantiate.h"

namespace Infrastructure::Services::ObjectPool {

void ObjectPool::CreatePool(const Engine::GameObject& objectToPool, int poolSize, int prefabID) {
  Engine::GameObject* root = Engine::GameObject::Create("Pool " + objectToPool.name());
  std::vector<Engine::Ref<Engine::GameObject>> copies;
  copies.reserve(poolSize > 0 ? static_cast<std::size_t>(poolSize) : 0);
  // Made under an inactive root, the copies never come alive here: no Awake, no physics bodies
  // attached and detached again, for every copy of every template. Each wakes when first taken.
  root->SetActive(false);
  for (int i = 0; i < poolSize; ++i) {
    Engine::GameObject* copy = Engine::Instantiate(objectToPool, root->transform());
    copy->SetActive(false);
    copies.emplace_back(copy);
  }
  root->SetActive(true);
  Pool pool{std::move(copies), 0, Engine::DeactivationCount(), {}};
  pool.slots.reserve(pool.copies.size());
  for (std::size_t i = 0; i < pool.copies.size(); ++i) pool.slots.emplace(pool.copies[i].Get(), i);
  _pools.insert_or_assign(prefabID, std::move(pool));
}

void ObjectPool::RewindToDeactivated(Pool& pool, std::uint64_t now) {
  if (now - pool.checkedAt >= Engine::kRememberedDeactivations) {
    pool.firstCandidate = 0;
    return;
  }
  for (std::uint64_t n = pool.checkedAt + 1; n <= now && pool.firstCandidate > 0; ++n) {
    const auto slot = pool.slots.find(Engine::DeactivatedObject(n));
    if (slot != pool.slots.end()) pool.firstCandidate = std::min(pool.firstCandidate, slot->second);
  }
}

Engine::GameObject* ObjectPool::GetPooledObject(int prefabID) {
  auto found = _pools.find(prefabID);
  if (found == _pools.end()) return nullptr;
  Pool& pool = found->second;
  const std::uint64_t now = Engine::DeactivationCount();
  if (pool.checkedAt != now) RewindToDeactivated(pool, now);  // a copy before it may be free again
  pool.checkedAt = now;
  for (std::size_t i = pool.firstCandidate; i < pool.copies.size(); ++i) {
    Engine::GameObject* object = pool.copies[i].Get();
    if (!object || object->activeInHierarchy()) continue;
    // Not taken until its borrower activates it: the next search looks at it again.
    pool.firstCandidate = i;
    return object;
  }
  pool.firstCandidate = pool.copies.size();
  return nullptr;
}

}  // namespace Infrastructure::Services::ObjectPool
