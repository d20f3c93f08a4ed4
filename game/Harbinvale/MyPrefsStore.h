#pragma once
// Indexed access to the process's PrefsStore by key, one indexer per kind:
//   MyPrefsStore::Int["Coins"] = 5;      int coins = MyPrefsStore::Int["Coins"];
//   MyPrefsStore::Bool["Muted"] = true;  if (MyPrefsStore::Bool["Muted"]) ...
// A missing key reads 0, 0.0, false or "". Bool is stored as the integer 1 or 0 and reads true
// only for 1. Each access goes to the store; nothing is cached.
#include <string>
#include <string_view>

namespace Harbinvale {

class MyPrefsStore {
public:
  // One stored value; converts to its kind on read and writes through on assignment.
  template <class T>
  class Entry {
  public:
    explicit Entry(std::string_view key) : _key(key) {}

    [[nodiscard]] T Get() const {
      T value{};
      Read(_key, value);
      return value;
    }
    void Set(const T& value) const { Write(_key, value); }

    operator T() const { return Get(); }  // NOLINT(google-explicit-constructor): reads like a value
    const Entry& operator=(const T& value) const {
      Set(value);
      return *this;
    }
    // Int["a"] = Int["b"] copies the stored value, not the key.
    const Entry& operator=(const Entry& other) const {
      Set(other.Get());
      return *this;
    }
    Entry(const Entry&) = default;

  private:
    std::string _key;  // owned, so an entry made from a temporary key stays valid
  };

  template <class T>
  struct Indexer {
    [[nodiscard]] Entry<T> operator[](std::string_view key) const { return Entry<T>(key); }
  };

  static constexpr Indexer<int> Int{};
  static constexpr Indexer<float> Float{};
  static constexpr Indexer<bool> Bool{};
  static constexpr Indexer<std::string> String{};

  MyPrefsStore() = delete;

private:
  static void Read(std::string_view key, int& value);
  static void Read(std::string_view key, float& value);
  static void Read(std::string_view key, bool& value);
  static void Read(std::string_view key, std::string& value);
  static void Write(std::string_view key, int value);
  static void Write(std::string_view key, float value);
  static void Write(std::string_view key, bool value);
  static void Write(std::string_view key, const std::string& value);
};

}  // namespace Harbinvale
