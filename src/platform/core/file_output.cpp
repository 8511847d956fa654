/*
 * Checks whether an output path is usable, and replaces a file by way of a temporary one. The
 * temporary file is filled, synced and closed before the rename, so the target name is not
 * switched to data still being written. Failures go through one helper that builds its message
 * from errno.
 */
#include "platform/core/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cf {

std::string unwritableFileReason(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "\"" + path.string() + "\" is a folder";
  // A bare file name has no parent path, so the current folder is checked.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::exists(folder, ec)) return "the folder \"" + folder.string() + "\" does not exist";
  if (!std::filesystem::is_directory(folder, ec)) return "\"" + folder.string() + "\" is not a folder";
  if (::access(folder.c_str(), W_OK) != 0)
    return "the folder \"" + folder.string() + "\" cannot be written (" + std::strerror(errno) + ")";
  return {};
}

bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  // Being in the target's folder keeps the rename within one directory, and the process id keeps
  // two running processes apart.
  const std::string temp = path.string() + ".tmp-" + std::to_string(::getpid());
  auto fail = [&](const char* what) {
    // The message is built before unlink, which may change errno.
    error = std::string(what) + " \"" + path.string() + "\": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write");
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted before a byte was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return fail("cannot write");
    }
    // A write may be partial: 4096 of 10000 bytes leaves 5904 for the next round.
    done += static_cast<std::size_t>(n);
  }
  // A full disk can also show only here, when the data is flushed.
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("cannot write");
  }
  if (::close(fd) != 0) return fail("cannot write");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  return true;
}

}  // namespace cf
