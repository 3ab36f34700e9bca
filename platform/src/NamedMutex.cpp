#include "platform/NamedMutex.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cerrno>
#include <string>

namespace platform {

// An abstract-namespace Unix socket bound to the name and the user id: the
// kernel lets only one socket hold a name and frees it when the process ends,
// so a crashed holder never leaves a stale lock behind.
NamedMutex::NamedMutex(std::string_view name) {
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  const std::string key = std::string(name) + "-" + std::to_string(::getuid());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t length = std::min(key.size(), sizeof address.sun_path - 1);
  std::copy_n(key.data(), length, address.sun_path + 1);  // sun_path[0] = 0: abstract
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0) {
    alreadyExists_ = errno == EADDRINUSE;
    ::close(fd_);
    fd_ = -1;
  }
}

NamedMutex::~NamedMutex() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
