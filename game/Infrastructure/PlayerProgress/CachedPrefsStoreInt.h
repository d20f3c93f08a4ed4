#pragma once
// One integer under a fixed key, read from the store once and then served from memory. Only this
// object may write the key while it is alive, or its cache goes stale.
#include <string>

namespace Infrastructure::PlayerProgress {

class CachedPrefsStoreInt {
public:
  explicit CachedPrefsStoreInt(std::string key);

  // The first read loads the stored integer (1 when the key is absent) and caches it.
  [[nodiscard]] int Value();
  // Caches and stores the value. It does not mark the cache loaded: a first read after a write
  // goes to the store, which already holds the written value.
  void SetValue(int value);
  // Whether the key exists in the store.
  [[nodiscard]] bool HasSaved() const;

  [[nodiscard]] const std::string& Key() const noexcept { return _key; }

private:
  std::string _key;
  int _cachedValue = 0;
  bool _loaded = false;
};

}  // namespace Infrastructure::PlayerProgress
