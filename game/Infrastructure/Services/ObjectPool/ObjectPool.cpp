#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"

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
  _pools.insert_or_assign(prefabID, std::move(copies));
}

Engine::GameObject* ObjectPool::GetPooledObject(int prefabID) {
  auto pool = _pools.find(prefabID);
  if (pool == _pools.end()) return nullptr;
  for (const auto& copy : pool->second)
    if (Engine::GameObject* object = copy.Get(); object && !object->activeInHierarchy()) return object;
  return nullptr;
}

}  // namespace Infrastructure::Services::ObjectPool
