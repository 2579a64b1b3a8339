#include "engine/platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::platform {

bool MakePrivateDirectory(const std::filesystem::path& dir, std::string& error) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : dir) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0) {
      ::chmod(made.c_str(), 0700);  // the umask may have taken more away
      continue;
    }
    // A parent we may not write in can answer EACCES even though it exists.
    const int reason = errno;
    if (struct stat st{}; reason == EEXIST || ::stat(made.c_str(), &st) == 0) continue;
    error = "cannot make " + made.string() + ": " + std::strerror(reason);
    return false;
  }
  // Without its trailing slash, so that lstat looks at a link itself rather than where it leads.
  const std::filesystem::path leaf = dir.has_filename() ? dir : dir.parent_path();
  struct stat st {};
  if (::lstat(leaf.c_str(), &st) != 0) {
    error = "cannot read " + leaf.string() + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    error = leaf.string() + " is a symbolic link";
  } else if (!S_ISDIR(st.st_mode)) {
    error = leaf.string() + " is not a folder";
  } else if (st.st_uid != ::geteuid()) {
    error = leaf.string() + " belongs to another user";
  } else {
    return true;
  }
  return false;
}

int OpenPrivateFile(const std::filesystem::path& file, int flags) {
  return ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace engine::platform
