#include "media/media_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "media/media_paths.h"

namespace kd::media {

namespace {

using Status = FileBytes::Status;

// An open descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens `path` for reading without waiting: a named pipe without a writer
// would otherwise hold the program. The caller checks the opened file itself
// (fstat), so nothing can be swapped in between the check and the read.
int openWithoutWaiting(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

Status openFailure() { return errno == EACCES || errno == EPERM ? Status::Unreadable : Status::Missing; }

}  // namespace

FileBytes readFileFromDisk(const std::string& path, std::size_t maxBytes) {
  return readFileStartFromDisk(path, maxBytes, maxBytes);
}

FileBytes readFileStartFromDisk(const std::string& path, std::size_t maxBytes, std::size_t count) {
  const Descriptor file(openWithoutWaiting(path));
  if (file.get() < 0) return {openFailure(), {}};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {Status::Unreadable, {}};
  // Only a regular file counts as there: a folder or a device is not a media file.
  if (!S_ISREG(info.st_mode)) return {Status::Missing, {}};
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {Status::Unreadable, {}};
  try {
    std::vector<std::uint8_t> bytes(std::min(static_cast<std::size_t>(info.st_size), count));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return {Status::Unreadable, {}};  // an error, or the file shrank
      done += static_cast<std::size_t>(got);
    }
    return {Status::Ok, std::move(bytes)};
  } catch (const std::bad_alloc&) {
    return {Status::Unreadable, {}};
  }
}

bool isRegularFileWithin(const std::string& path, std::size_t maxBytes) {
  const Descriptor file(openWithoutWaiting(path));
  struct stat info {};
  return file.get() >= 0 && ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
         static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
}

std::vector<std::uint8_t> laadGeluid(Platform& platform, std::string_view naam) {
  FileBytes file = platform.readFile(soundPath(platform, naam), file_cap::kSound);
  return file.ok() ? std::move(file.bytes) : std::vector<std::uint8_t>{};
}

}  // namespace kd::media
