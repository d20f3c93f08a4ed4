#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Store/Prefs.h"
#include "game/Common/DataExtensions.h"
#include "game/Infrastructure/PlayerProgress/PlayerResources.h"

namespace Infrastructure::PlayerProgress {

namespace {

template <class T>
void SaveRecord(std::string_view key, const T& record) {
  Engine::Prefs::Store().SetString(key, Common::DataExtensions::ToJson(record));
}

// Keeps the stored value aside exactly as it is (whatever its kind: text, number, bytes or null)
// and says so once.
void KeepAside(std::string_view key) {
  const std::string asideKey = std::string(key) + std::string(SaveLoadService::CorruptSuffix);
  Engine::Prefs::Store().CopyKey(key, asideKey);
  Engine::Log::Error("Stored record " + std::string(key) + " could not be read; kept aside as " + asideKey +
                     " and replaced by defaults");
}

// Whether a parsed record holds amounts the game can have saved. Every purchase is checked against
// the stock before it is paid, so a negative amount means the record was damaged or edited.
bool InRange(const Gameplay::Gathering::Resources& resources) {
  return std::ranges::all_of(resources.values, [](std::int32_t amount) { return amount >= 0; });
}
bool InRange(const PlayerResources& legacy) {
  return std::ranges::all_of(legacy.values, [](std::int32_t amount) { return amount >= 0; });
}
template <class T>
bool InRange(const T&) {
  return true;
}

// The record stored under `key` when it reads as a T with every value in range.
template <class T>
[[nodiscard]] std::optional<T> Parse(std::string_view key) {
  auto record = Common::DataExtensions::ToDeserialized<T>(Engine::Prefs::Store().GetString(key));
  if (record && !InRange(*record)) record.reset();
  return record;
}

// The stored record, or empty when the key is absent. An unreadable one is kept aside and
// answered with a default record that is also stored under the key.
template <class T>
[[nodiscard]] std::optional<T> ReadRecord(std::string_view key, const T& defaults) {
  if (!Engine::Prefs::Store().HasKey(key)) return std::nullopt;
  if (auto record = Parse<T>(key)) return record;
  KeepAside(key);
  SaveRecord(key, defaults);
  return defaults;
}

template <class T>
[[nodiscard]] T LoadRecord(std::string_view key) {
  return ReadRecord<T>(key, T{}).value_or(T{});
}

[[nodiscard]] Gameplay::Gathering::Resources NewGameResources() {
  Gameplay::Gathering::Resources resources;
  resources.values.fill(SaveLoadService::DefaultResourceAmount);
  return resources;
}

}  // namespace

// The resources record is saved on every pickup, so it is written into one reused buffer, text for
// text what the general record encoder writes (the tests hold the two to the same output).
std::string_view SaveLoadService::ResourcesJson(const Gameplay::Gathering::Resources& resources) {
  static thread_local std::string buffer;
  buffer.clear();
  auto out = std::back_inserter(buffer);
  fmt::format_to(out, "{{\n    \"values\": [");
  for (std::size_t i = 0; i < resources.values.size(); ++i)
    fmt::format_to(out, "{}\n        {}", i ? "," : "", resources.values[i]);
  fmt::format_to(out, "\n    ]\n}}");
  return buffer;
}

void SaveLoadService::SaveResources(const Gameplay::Gathering::Resources& resources) {
  Engine::Prefs::Store().SetString(PlayerResourcesKey, ResourcesJson(resources));
}

void SaveLoadService::SaveWorldTriggers(const Gameplay::Tutorial::WorldTriggers& worldTriggers) {
  SaveRecord(WorldTriggers, worldTriggers);
}

void SaveLoadService::SaveUpgradeLevels(const Gameplay::Shop::UpgradeLevels& upgradeLevels) {
  SaveRecord(UpgradeLevels, upgradeLevels);
}

void SaveLoadService::SavePermanentTimers(const PlayerProgress::PermanentTimers& permanentTimers) {
  SaveRecord(PermanentTimers, permanentTimers);
}

Gameplay::Gathering::Resources SaveLoadService::LoadResources() {
  if (auto current = ReadRecord(PlayerResourcesKey, NewGameResources())) return *current;

  if (!Engine::Prefs::Store().HasKey(PlayerResourcesLegacyKey)) return NewGameResources();

  // An unreadable legacy record is kept aside like any other; the defaults then go under the
  // current key (never over the legacy one), so the legacy text is not read again.
  Gameplay::Gathering::Resources migrated = NewGameResources();
  if (auto legacy = Parse<PlayerResources>(PlayerResourcesLegacyKey))
    migrated = legacy->ToResources();
  else
    KeepAside(PlayerResourcesLegacyKey);
  SaveResources(migrated);
  return migrated;
}

Gameplay::Tutorial::WorldTriggers SaveLoadService::LoadWorldTriggers() {
  return LoadRecord<Gameplay::Tutorial::WorldTriggers>(WorldTriggers);
}

Gameplay::Shop::UpgradeLevels SaveLoadService::LoadUpgradeLevels() {
  return LoadRecord<Gameplay::Shop::UpgradeLevels>(UpgradeLevels);
}

PlayerProgress::PermanentTimers SaveLoadService::LoadPermanentTimers() {
  return LoadRecord<PlayerProgress::PermanentTimers>(PermanentTimers);
}

}  // namespace Infrastructure::PlayerProgress
