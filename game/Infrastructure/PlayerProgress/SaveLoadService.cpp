#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"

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

// Keeps the unreadable text aside and says so once.
void KeepAside(std::string_view key, const std::string& text) {
  const std::string asideKey = std::string(key) + std::string(SaveLoadService::CorruptSuffix);
  Engine::Prefs::Store().SetString(asideKey, text);
  Engine::Log::Error("Stored record " + std::string(key) + " could not be read; kept aside as " + asideKey +
                     " and replaced by defaults");
}

// The stored record, or empty when the key is absent. An unreadable text is kept aside and
// answered with a default record that is also stored under the key.
template <class T>
[[nodiscard]] std::optional<T> ReadRecord(std::string_view key, const T& defaults) {
  auto& store = Engine::Prefs::Store();
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key);
  if (auto record = Common::DataExtensions::ToDeserialized<T>(text)) return record;
  KeepAside(key, text);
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

  auto& store = Engine::Prefs::Store();
  if (!store.HasKey(PlayerResourcesLegacyKey)) return NewGameResources();

  // An unreadable legacy record is kept aside like any other; the defaults then go under the
  // current key (never over the legacy one), so the legacy text is not read again.
  const std::string text = store.GetString(PlayerResourcesLegacyKey);
  Gameplay::Gathering::Resources migrated = NewGameResources();
  if (auto legacy = Common::DataExtensions::ToDeserialized<PlayerResources>(text))
    migrated = legacy->ToResources();
  else
    KeepAside(PlayerResourcesLegacyKey, text);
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
