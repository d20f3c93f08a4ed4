/*
 * Serves the integer from a cache filled on first read, while each write goes through to the store
 * at once.
 */
#include "game/Infrastructure/PlayerProgress/CachedPrefsStoreInt.h"

#include <utility>

#include "engine/Store/Prefs.h"

namespace Infrastructure::PlayerProgress {

namespace {
constexpr int DefaultValue = 1;
}

CachedPrefsStoreInt::CachedPrefsStoreInt(std::string key) : _key(std::move(key)) {}

int CachedPrefsStoreInt::Value() {
  // A separate flag marks the load, so every integer, 0 included, remains a valid stored value.
  if (!_loaded) {
    _cachedValue = Engine::Prefs::Store().GetInt(_key, DefaultValue);
    _loaded = true;
  }
  return _cachedValue;
}

void CachedPrefsStoreInt::SetValue(int value) {
  _cachedValue = value;
  Engine::Prefs::Store().SetInt(_key, value);
}

bool CachedPrefsStoreInt::HasSaved() const {
  return Engine::Prefs::Store().HasKey(_key);
}

}  // namespace Infrastructure::PlayerProgress
