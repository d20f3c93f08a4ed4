#pragma once
#include <map>
#include <vector>

#include "engine/Core/Object.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"

namespace Infrastructure::Services::ObjectPool {

class ObjectPool final : public IObjectPool {
public:
  void CreatePool(const Engine::GameObject& objectToPool, int poolSize, int prefabID) override;
  [[nodiscard]] Engine::GameObject* GetPooledObject(int prefabID) override;

private:
  // Template id -> its copies in creation order. Weak handles: a copy destroyed with its scene is
  // skipped, never handed out.
  std::map<int, std::vector<Engine::Ref<Engine::GameObject>>> _pools;
};

}  // namespace Infrastructure::Services::ObjectPool
