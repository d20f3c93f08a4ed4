#pragma once
// The process's persistent store, as game code reaches it. The program sets it at start-up
// (the SQLite save); tests set a memory store.
#include "engine/Store/PrefsStore.h"

namespace Engine::Prefs {

// The current store; a memory store when none was set, so nothing crashes before start-up.
[[nodiscard]] PrefsStore& Store();
// Not owned; the caller keeps it alive while it is set. Null restores the fallback.
void SetStore(PrefsStore* store) noexcept;

}  // namespace Engine::Prefs
