#pragma once
// The persistent key-value store the game keeps its progress in. A key holds one int, float or
// string; reading it as another kind yields the caller's default, as does a missing key.
// Setters never throw: a failed write is logged and the previous value stays.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// One stored key and its value, of the kind it was written as.
struct PrefsRecord {
  std::string key;
  std::variant<int, float, std::string> value;
};

class PrefsStore {
public:
  virtual ~PrefsStore() = default;

  virtual void SetInt(std::string_view key, int value) = 0;
  [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  [[nodiscard]] virtual std::string GetString(std::string_view key, std::string defaultValue = "") const = 0;

  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Stores under `to` exactly what `from` holds, whatever its kind (replacing what `to` held);
  // nothing when `from` is absent. Keeps a damaged value aside without reading it as one kind.
  virtual void CopyKey(std::string_view from, std::string_view to) = 0;
  // Every record, sorted by key (byte order). For the state hash and diagnostics, not for play.
  [[nodiscard]] virtual std::vector<PrefsRecord> Records() const = 0;

  // Runs `writes` (calls of this store's setters and deletes) as one transaction: after a crash,
  // a failed write or an exception out of `writes`, either all of them are stored or none. A
  // call inside another joins the outer one. False, with the reason logged, when nothing was
  // stored; an exception out of `writes` undoes its writes and is rethrown. Reads inside see the
  // writes made so far.
  virtual bool Transaction(const std::function<void()>& writes) = 0;

  // Makes everything written so far durable (survives power loss, not only a crash).
  virtual void Save() = 0;

protected:
  PrefsStore() = default;
  PrefsStore(const PrefsStore&) = default;
  PrefsStore& operator=(const PrefsStore&) = default;
};

}  // namespace Engine
