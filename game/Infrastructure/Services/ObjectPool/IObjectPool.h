#pragma once
// Fixed sets of pre-made copies (pickups, hit particles) so that gathering and combat create no
// objects. A pool never grows: the borrower activates the copy it gets and deactivates it to give
// it back; callers must cope with null when every copy is in use.
#include "engine/Core/GameObject.h"
#include "game/Infrastructure/Services/IService.h"

namespace Infrastructure::Services::ObjectPool {

class IObjectPool : public virtual IService {
public:
  // Replaces any pool under `prefabID` with `poolSize` inactive copies of `objectToPool`, the
  // children of a new root object "Pool <template name>". A replaced pool's objects stay in the
  // scene; they are only forgotten.
  virtual void CreatePool(const Engine::GameObject& objectToPool, int poolSize, int prefabID) = 0;
  // The first copy, in creation order, that is not active; null when there is no pool under the
  // id or every copy is in use.
  [[nodiscard]] virtual Engine::GameObject* GetPooledObject(int prefabID) = 0;
};

}  // namespace Infrastructure::Services::ObjectPool
