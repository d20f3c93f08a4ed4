#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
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
    // Each copy's place in `copies`, so the copies that went inactive since `checkedAt` (the
    // engine remembers the latest ones) move the search back only as far as the first of them.
    std::unordered_map<const Engine::GameObject*, std::size_t> slots;
  };
  // Moves the pool's first candidate back to the earliest copy that went inactive since it was
  // last checked (to the start when more went than the engine remembers).
  static void RewindToDeactivated(Pool& pool, std::uint64_t now);
  // Template id -> its pool.
  std::map<int, Pool> _pools;
};

}  // namespace Infrastructure::Services::ObjectPool
