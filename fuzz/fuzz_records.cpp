// libFuzzer target for the stored-record readers: every progress record and the legacy resource
// migration, read by the save service from an in-memory store whose texts come from the input.
//
// Input: byte 0 says which of the five keys are present (bit i for key i of kKeys), byte 1 which
// of those hold an integer instead of text; the rest is split on NUL into the texts, in key order.
//
// Whatever the texts, loading must not throw or crash, and must settle: a second load gives the
// same record as the first, a saved record loads back as itself, the legacy text is never changed,
// and after a resources load with only the legacy record present the current record exists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/DataExtensions.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"

namespace {

using Infrastructure::PlayerProgress::SaveLoadService;

constexpr std::array<std::string_view, 5> kKeys = {
    SaveLoadService::PlayerResourcesKey, SaveLoadService::PlayerResourcesLegacyKey, SaveLoadService::WorldTriggers,
    SaveLoadService::UpgradeLevels, SaveLoadService::PermanentTimers};

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "record invariant broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// Loads twice and through a save: all three must agree.
template <class Load, class Save>
void CheckSettles(const char* name, SaveLoadService& service, Load load, Save save) {
  const std::string first = Common::DataExtensions::ToJson((service.*load)());
  const std::string second = Common::DataExtensions::ToJson((service.*load)());
  if (first != second) Fail(name, "first load:\n" + first + "\nsecond load:\n" + second);
  (service.*save)((service.*load)());
  const std::string saved = Common::DataExtensions::ToJson((service.*load)());
  if (saved != first) Fail(name, "loaded:\n" + first + "\nafter a save:\n" + saved);
}

}  // namespace

// The save service logs every unreadable record; thousands a second would only slow the search.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::Logger()->set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t present = data[0];
  const std::uint8_t asInteger = data[1];
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

  Engine::MemoryPrefsStore store;
  Engine::Prefs::SetStore(&store);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    const std::size_t end = rest.find('\0');
    const std::string_view text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!(present & (1u << i))) continue;
    if (asInteger & (1u << i))
      store.SetInt(kKeys[i], static_cast<int>(text.size()));
    else
      store.SetString(kKeys[i], text);
  }

  const bool legacyOnly = !store.HasKey(kKeys[0]) && store.HasKey(kKeys[1]);
  const bool legacyIsText = (present & 2u) && !(asInteger & 2u);
  const std::string legacyBefore = store.GetString(kKeys[1]);

  SaveLoadService service;
  (void)service.LoadResources();
  if (legacyOnly && !store.HasKey(kKeys[0])) Fail("migration", "the current resources record was not written");
  if (legacyIsText && store.GetString(kKeys[1]) != legacyBefore) Fail("migration", "the legacy text was changed");

  CheckSettles("resources", service, &SaveLoadService::LoadResources, &SaveLoadService::SaveResources);
  CheckSettles("world triggers", service, &SaveLoadService::LoadWorldTriggers, &SaveLoadService::SaveWorldTriggers);
  CheckSettles("upgrade levels", service, &SaveLoadService::LoadUpgradeLevels, &SaveLoadService::SaveUpgradeLevels);
  CheckSettles("permanent timers", service, &SaveLoadService::LoadPermanentTimers,
               &SaveLoadService::SavePermanentTimers);

  Engine::Prefs::SetStore(nullptr);
  return 0;
}
