/*
 * Routes access through one process-wide pointer; the fallback, built on first use, keeps its
 * values across swaps.
 */
#include "engine/Store/Prefs.h"

#include "engine/Store/MemoryPrefsStore.h"

namespace Engine::Prefs {
namespace {
PrefsStore* g_store = nullptr;
}

PrefsStore& Store() {
  static MemoryPrefsStore fallback;
  return g_store ? *g_store : fallback;
}

void SetStore(PrefsStore* store) noexcept {
  g_store = store;
}

}  // namespace Engine::Prefs
