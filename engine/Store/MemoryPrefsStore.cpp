/*
 * Keeps preferences in one ordered map from key to variant, so a key holds a single kind at a
 * time. Setters replace value and kind together; typed getters go through a lookup that gives null
 * for a missing key or another kind, and then return the default. A transaction snapshots the
 * whole map and puts it back if an exception escapes.
 */
#include "engine/Store/MemoryPrefsStore.h"

namespace Engine {

template <class T>
const T* MemoryPrefsStore::Find(std::string_view key) const {
  // No conversion between kinds: after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5.
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPrefsStore::Put(std::string_view key, Value value) {
  auto it = _values.find(key);
  if (it == _values.end())
    _values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* found = Find<int>(key);
  return found ? *found : defaultValue;
}

void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* found = Find<float>(key);
  return found ? *found : defaultValue;
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
  // Written over a string already there, the text reuses its storage.
  auto it = _values.find(key);
  if (it != _values.end())
    if (auto* text = std::get_if<std::string>(&it->second)) {
      text->assign(value);
      return;
    }
  // The variant has no string_view alternative, so the text becomes an owned string here.
  Put(key, std::string(value));
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string defaultValue) const {
  const std::string* found = Find<std::string>(key);
  return found ? *found : defaultValue;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
  return _values.find(key) != _values.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

void MemoryPrefsStore::CopyKey(std::string_view from, std::string_view to) {
  auto it = _values.find(from);
  if (it == _values.end()) return;
  Value copy = it->second;  // copied first: inserting `to` may not keep `it` valid in other maps
  Put(to, std::move(copy));
}

bool MemoryPrefsStore::Transaction(const std::function<void()>& writes) {
  // A nested call takes no snapshot; its exception undoes writes only if it also leaves the
  // outermost call.
  if (_inTransaction) {
    writes();
    return true;
  }
  // Writes in memory cannot fail; only an exception undoes them.
  auto before = _values;
  _inTransaction = true;
  try {
    writes();
  } catch (...) {
    _values = std::move(before);
    // Cleared before rethrowing, or the next transaction would count as nested and lose its
    // rollback.
    _inTransaction = false;
    throw;
  }
  _inTransaction = false;
  return true;
}

void MemoryPrefsStore::DeleteAll() {
  _values.clear();
}

std::vector<PrefsRecord> MemoryPrefsStore::Records() const {
  std::vector<PrefsRecord> records;
  records.reserve(_values.size());
  // The map iterates in byte order of the keys, which gives the sorting Records() promises.
  for (const auto& [key, value] : _values) records.push_back({key, value});
  return records;
}

}  // namespace Engine
