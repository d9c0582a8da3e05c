/*
 * Checks and reads regular files, reporting failure as text. Both entry points judge a path from
 * its stat data through problemOf; readRegularFile then applies the size limit twice, to the
 * stated size and to the bytes as they arrive, so growth in between is caught.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ws {

namespace {

std::string problemOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
  if (!S_ISREG(info.st_mode)) return "is not a regular file (a device or a pipe)";
  return "";
}

}  // namespace

std::string regularFileProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return std::string("cannot be read: ") + std::strerror(errno);
  return problemOf(info);
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  if (const std::string problem = problemOf(info); !problem.empty()) {
    error = path + ": " + problem;
    return false;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = path + ": is " + std::to_string(info.st_size) + " bytes, more than the " +
            std::to_string(maxBytes) + " allowed";
    return false;
  }
  // O_NONBLOCK keeps open from waiting, should the path have become a pipe since the stat;
  // O_CLOEXEC closes the descriptor in a program started by exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  // Cleared only once the file is open: an earlier failure leaves the caller's text alone, a later
  // one leaves the part read so far.
  bytes.clear();
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path + ": cannot be read: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    // The file may grow between the check and the read.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      error = path + ": is more than the " + std::to_string(maxBytes) + " bytes allowed";
      ::close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

}  // namespace ws
