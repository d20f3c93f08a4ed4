#pragma once
// The boxes of a broadphase set's proxies in a flat grid over x and z, for overlap queries: a
// query from a random point walked the bounding-volume trees node by node, each node a cache miss
// somewhere in memory, while here it reads the few cells around it, each a short packed array of
// boxes.
//
// An entry lives in the cell of its box's centre; a query widens its box by the largest half
// extent of any entry ever stored (so no neighbour's box is missed) and tests each entry's box.
// Boxes too large for that (floors, walls) are kept in one list every query reads. The grid covers
// a fixed window around the origin; centres outside it fall into its border cells, which keeps
// every answer right (cell coordinates are clamped the same way for entries and queries) and only
// costs speed far away. Cells are allocated with the first entry.
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace Engine {

class QueryGrid {
public:
  struct Entry {
    float lo[3];
    float hi[3];
    int group;
    btBroadphaseProxy* proxy;
    void* client;
  };

  // Where a proxy's entry is: kept on the proxy so moving and removing it cost no search.
  struct Place {
    int cell = kNone;  // kLarge: the list of large boxes
    int index = -1;
  };

  // `placeOf` finds a proxy's Place (an entry moved into a removed one's gap is re-indexed).
  using PlaceOf = Place& (*)(btBroadphaseProxy&);
  explicit QueryGrid(PlaceOf placeOf) : _placeOf(placeOf) {}

  // The proxy's box as it holds it now (m_aabbMin, m_aabbMax) and its filter group.
  void Insert(btBroadphaseProxy& proxy);
  void Move(btBroadphaseProxy& proxy);
  void Remove(btBroadphaseProxy& proxy);

  // f(entry) for every entry of `groupMask`'s groups whose box overlaps [lo, hi] (touching counts),
  // in no particular order.
  template <class F>
  void ForEachOverlap(const btVector3& lo, const btVector3& hi, int groupMask, F&& f) const {
    auto test = [&](const Entry& e) {
      if ((e.group & groupMask) == 0) return;
      if (e.lo[0] > hi.x() || e.hi[0] < lo.x() || e.lo[1] > hi.y() || e.hi[1] < lo.y() || e.lo[2] > hi.z() ||
          e.hi[2] < lo.z())
        return;
      f(e);
    };
    for (const Entry& e : _large) test(e);
    if (_cells.empty()) return;
    const int x0 = CellCoordinate(lo.x() - _reach), x1 = CellCoordinate(hi.x() + _reach);
    const int z0 = CellCoordinate(lo.z() - _reach), z1 = CellCoordinate(hi.z() + _reach);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        for (const Entry& e : _cells[static_cast<std::size_t>(z * kCells + x)]) test(e);
  }

  static constexpr int kNone = -2;
  static constexpr int kLarge = -1;

private:
  static constexpr int kCells = 128;        // per axis
  static constexpr float kCellSize = 4.0f;  // metres: the window is 512 m on a side
  static constexpr float kLargeHalfExtent = 2.0f * kCellSize;

  static int CellCoordinate(float v) noexcept;
  [[nodiscard]] std::vector<Entry>& ListOf(int cell) {
    return cell == kLarge ? _large : _cells[static_cast<std::size_t>(cell)];
  }
  // The cell for a box, widening the reach when it joins a cell.
  [[nodiscard]] int CellFor(const btBroadphaseProxy& proxy);
  static Entry EntryOf(btBroadphaseProxy& proxy);

  PlaceOf _placeOf;
  std::vector<std::vector<Entry>> _cells;
  std::vector<Entry> _large;
  float _reach = 0.0f;  // the largest half extent of any box ever put in a cell
};

}  // namespace Engine
