#pragma once
// One running game per save: an advisory lock (flock) on `<save>.lock`, held for as long as the
// store is open. The kernel drops the lock when the process ends, however it ends, so a game that
// was killed never blocks the next start; its lock file merely stays behind, unlocked.
#include <filesystem>

namespace Engine {

class SaveLock {
public:
  SaveLock() = default;
  ~SaveLock() { Release(false); }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  [[nodiscard]] static std::filesystem::path PathFor(const std::filesystem::path& save);

  // Locks the lock file of `save`. With `create` false a missing lock file is not made and the
  // lock stays unheld (nobody is running on that save). Throws StoreError with exactly
  // "save in use by another running game (SAVE)" when another process holds it, or naming the
  // reason when the lock file cannot be opened.
  void Acquire(const std::filesystem::path& save, bool create);
  [[nodiscard]] bool Held() const noexcept { return _fd >= 0; }
  // Whether this lock made the lock file (it did not exist before Acquire).
  [[nodiscard]] bool Created() const noexcept { return _created; }
  // Unlocks; with `removeFile` the lock file is deleted first, while still locked, so that no
  // other process can be holding it (a waiter that then locks the deleted file sees that the name
  // no longer leads to it and tries again).
  void Release(bool removeFile) noexcept;

private:
  std::filesystem::path _path;
  int _fd = -1;
  bool _created = false;
};

}  // namespace Engine
