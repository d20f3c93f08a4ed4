/*
 * Keeps the process-wide list of typed buses as base pointers, so one call can clear them all
 * without knowing their payload types.
 */
#include "game/Common/GameEvents/GlobalEvents.h"

#include <algorithm>

namespace Common::GameEvents {

namespace {
std::vector<GlobalEventsBase*>& List() {
  static std::vector<GlobalEventsBase*> list;
  return list;
}
}  // namespace

void GlobalEventsMaitenance::RegisterNewEventSystem(GlobalEventsBase* eventSystem) {
  if (!eventSystem) return;
  auto& list = List();
  // The search is needed because a bus whose handlers have all gone registers again at its next
  // subscription.
  if (std::find(list.begin(), list.end(), eventSystem) == list.end()) list.push_back(eventSystem);
}

const std::vector<GlobalEventsBase*>& GlobalEventsMaitenance::globalEvents() noexcept {
  return List();
}

void GlobalEventsMaitenance::ClearAll() {
  for (GlobalEventsBase* bus : List()) bus->Clear();
}

}  // namespace Common::GameEvents
