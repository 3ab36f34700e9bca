#pragma once
// A mutex named for the user's session, like CreateMutex with a name: the
// first holder creates it, later ones learn that it already exists.
#include <string_view>

namespace platform {

class NamedMutex {
 public:
  explicit NamedMutex(std::string_view name);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // True when another holder (this or another process) owns the name.
  bool AlreadyExists() const { return alreadyExists_; }

 private:
  int fd_ = -1;
  bool alreadyExists_ = false;
};

}  // namespace platform
