/*
 * Files each proxy's box under the cell of its centre, or in the large list, and keeps the proxy's
 * Place in step with where the entry sits. Insert and Move pick the list through CellFor, which
 * also allocates the cells and widens the reach, so it has to run before ListOf. An entry's index
 * holds only until a removal from the same list.
 */
#include "engine/Physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int QueryGrid::CellCoordinate(float v) noexcept {
  const float cell = std::floor(v / kCellSize) + static_cast<float>(kCells / 2);
  if (!(cell > 0.0f)) return 0;  // NaN too
  // Clamped while still a float, since casting an out-of-range float to int is undefined. v = -3
  // gives floor(-0.75) + 64 = 63; v = 300 gives 75 + 64 = 139, held to 127.
  if (cell >= static_cast<float>(kCells - 1)) return kCells - 1;
  return static_cast<int>(cell);
}

QueryGrid::Entry QueryGrid::EntryOf(btBroadphaseProxy& proxy) {
  Entry e{};
  for (int axis = 0; axis < 3; ++axis) {
    e.lo[axis] = proxy.m_aabbMin[axis];
    e.hi[axis] = proxy.m_aabbMax[axis];
  }
  e.group = proxy.m_collisionFilterGroup;
  e.proxy = &proxy;
  e.client = proxy.m_clientObject;
  return e;
}

int QueryGrid::CellFor(const btBroadphaseProxy& proxy) {
  const btVector3 half = (proxy.m_aabbMax - proxy.m_aabbMin) * btScalar(0.5);
  const float reach = std::max(half.x(), half.z());
  // Not `<=`: a NaN extent goes to the large list, which every query reads.
  if (!(reach <= kLargeHalfExtent)) return kLarge;
  if (_cells.empty()) _cells.resize(static_cast<std::size_t>(kCells) * kCells);
  _reach = std::max(_reach, reach);
  const btVector3 centre = (proxy.m_aabbMax + proxy.m_aabbMin) * btScalar(0.5);
  return CellCoordinate(centre.z()) * kCells + CellCoordinate(centre.x());
}

void QueryGrid::Insert(btBroadphaseProxy& proxy) {
  Place& place = _placeOf(proxy);
  place.cell = CellFor(proxy);
  std::vector<Entry>& list = ListOf(place.cell);
  place.index = static_cast<int>(list.size());
  list.push_back(EntryOf(proxy));
}

void QueryGrid::Move(btBroadphaseProxy& proxy) {
  Place& place = _placeOf(proxy);
  if (place.cell == kNone) {
    Insert(proxy);
    return;
  }
  if (CellFor(proxy) == place.cell) {
    ListOf(place.cell)[static_cast<std::size_t>(place.index)] = EntryOf(proxy);
    return;
  }
  Remove(proxy);
  Insert(proxy);
}

void QueryGrid::Remove(btBroadphaseProxy& proxy) {
  Place& place = _placeOf(proxy);
  if (place.cell == kNone) return;
  std::vector<Entry>& list = ListOf(place.cell);
  const auto i = static_cast<std::size_t>(place.index);
  if (i + 1 != list.size()) {
    // The last entry fills the gap, so its proxy's Place must take over this index or its next
    // Move would overwrite another entry.
    list[i] = list.back();
    _placeOf(*list[i].proxy).index = place.index;
  }
  list.pop_back();
  place = {};
}

}  // namespace Engine
