#pragma once
// A PrefsStore held in memory, for tests and headless runs that must not touch the disk.
// It counts Save() calls so tests can check when the game asks for durability.
#include <map>
#include <string>
#include <variant>

#include "engine/Store/PrefsStore.h"

namespace Engine {

class MemoryPrefsStore final : public PrefsStore {
public:
  void SetInt(std::string_view key, int value) override;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  [[nodiscard]] std::string GetString(std::string_view key, std::string defaultValue = "") const override;

  [[nodiscard]] bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void CopyKey(std::string_view from, std::string_view to) override;
  [[nodiscard]] std::vector<PrefsRecord> Records() const override;

  bool Transaction(const std::function<void()>& writes) override;

  void Save() override { ++_saveCount; }
  [[nodiscard]] int SaveCount() const noexcept { return _saveCount; }

private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  [[nodiscard]] const T* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> _values;
  int _saveCount = 0;
  bool _inTransaction = false;
};

}  // namespace Engine
