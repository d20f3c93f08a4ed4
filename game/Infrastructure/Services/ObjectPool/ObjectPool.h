#pragma once
#include <cstdint>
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
  struct Pool {
    // The copies in creation order. Weak handles: a copy destroyed with its scene is skipped,
    // never handed out.
    std::vector<Engine::Ref<Engine::GameObject>> copies;
    // Every copy before `firstCandidate` was active when the engine's deactivation count was
    // `checkedAt`: while nothing has gone inactive since, the search starts there, so a burst of
    // takes walks the pool once instead of once per take.
    std::size_t firstCandidate = 0;
    std::uint64_t checkedAt = 0;
  };
  // Template id -> its pool.
  std::map<int, Pool> _pools;
};

}  // namespace Infrastructure::Services::ObjectPool
