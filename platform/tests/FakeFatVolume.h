// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A FAT volume for tests on machines where none can be mounted.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "FatAttributeCalls.h"

namespace platformtest {

// Stands in for a FAT volume while it lives: every file counts as on FAT, the
// attribute bytes live in a table by inode (as the kernel keeps them in the
// directory entry), and each value the kernel would be asked to set is kept.
class FakeFatVolume {
 public:
  FakeFatVolume() : saved_(platform::detail::CurrentFatAttributeCalls()) {
    active_ = this;
    platform::detail::CurrentFatAttributeCalls() = {
        [](int) { return true; },
        [](int fd, uint32_t* attributes) {
          if (active_->refuse_) return -1;
          *attributes = active_->bits_[InodeOf(fd)];
          return 0;
        },
        [](int fd, uint32_t* attributes) {
          active_->asked_.push_back(*attributes);
          if (active_->refuse_) return -1;
          active_->bits_[InodeOf(fd)] = *attributes;
          return 0;
        }};
  }
  ~FakeFatVolume() {
    platform::detail::CurrentFatAttributeCalls() = saved_;
    active_ = nullptr;
  }
  FakeFatVolume(const FakeFatVolume&) = delete;
  FakeFatVolume& operator=(const FakeFatVolume&) = delete;

  void Put(const std::filesystem::path& file, uint32_t bits) { bits_[InodeOf(file)] = bits; }
  uint32_t BitsOf(const std::filesystem::path& file) { return bits_[InodeOf(file)]; }
  // What the kernel was asked to set, in order.
  const std::vector<uint32_t>& Asked() const { return asked_; }
  // The ioctls fail from now on, as on a volume that refuses them.
  void Refuse() { refuse_ = true; }

 private:
  static ino_t InodeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
  }
  static ino_t InodeOf(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  static inline FakeFatVolume* active_ = nullptr;
  platform::detail::FatAttributeCalls saved_;
  std::map<ino_t, uint32_t> bits_;
  std::vector<uint32_t> asked_;
  bool refuse_ = false;
};

}  // namespace platformtest
