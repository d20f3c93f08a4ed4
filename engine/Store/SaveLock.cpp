/*
 * Guards a save through a sibling lock file. Acquire opens or makes that file, tries flock without
 * waiting, and stores the descriptor only once the path is seen to lead to the locked file. `_fd`
 * is the held state, so a throw leaves the lock unheld and a second Release does nothing.
 */
#include "engine/Store/SaveLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Store/StoreError.h"

namespace Engine {

std::filesystem::path SaveLock::PathFor(const std::filesystem::path& save) {
  std::filesystem::path lock = save;
  // `+=` adds text without a separator: `save.sqlite3` becomes `save.sqlite3.lock`.
  lock += ".lock";
  return lock;
}

void SaveLock::Acquire(const std::filesystem::path& save, bool create) {
  Release(false);
  const std::filesystem::path path = PathFor(save);
  // A holder that finishes deletes the file it locked; whoever locked that deleted file goes round
  // again and finds (or makes) the current one.
  for (;;) {
    bool created = false;
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && create) {
      // O_EXCL makes success prove that this process made the file, which Created() reports.
      fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
      created = fd >= 0;
      if (fd < 0 && errno == EEXIST) continue;  // another game made it first
    }
    if (fd < 0) {
      if (errno == ENOENT && !create) return;
      throw StoreError(fmt::format("Cannot open the save '{}': cannot open its lock file '{}' ({})", save.string(),
                                   path.string(), std::strerror(errno)));
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Kept at once, since close() may overwrite errno.
      const int error = errno;
      close(fd);
      if (error == EWOULDBLOCK)
        throw StoreError(fmt::format("save in use by another running game ({})", save.string()));
      throw StoreError(fmt::format("Cannot open the save '{}': cannot lock its lock file '{}' ({})", save.string(),
                                   path.string(), std::strerror(error)));
    }
    // Device and inode identify the file: if the locked one was deleted and the name now leads to
    // a new one, two games could each hold "the" lock.
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      _path = path;
      _fd = fd;
      _created = created;
      return;
    }
    close(fd);
  }
}

void SaveLock::Release(bool removeFile) noexcept {
  if (_fd < 0) return;
  if (removeFile) unlink(_path.c_str());
  close(_fd);
  _fd = -1;
  _created = false;
}

}  // namespace Engine
