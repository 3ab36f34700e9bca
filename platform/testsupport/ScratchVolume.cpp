// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testsupport/ScratchVolume.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>


namespace platformtest {
namespace {

// Provides folders in which writes fail on purpose and undoes them afterwards. ScratchVolume
// mounts a small tmpfs on a new folder, and its fill methods use up the space with a file named
// "filler"; LockedFolder sets the immutable flag on an existing folder. Both come from factories
// that return null with a reason on failure, and both clean up in their destructors.
std::filesystem::path FreshFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "scratch-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) return {};
  return name;
}

bool SetImmutable(const std::filesystem::path& folder, bool on, std::string* whyNot) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  // The flags are read first and written back with one bit changed, so the folder's others
  // survive.
  bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  // Built before the close below, which could overwrite errno.
  if (!done && whyNot) *whyNot = std::string("cannot set the immutable attribute: ") + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return done;
}

}  // namespace

std::unique_ptr<ScratchVolume> ScratchVolume::Mount(size_t bytes, std::string& whyNot) {
  const std::filesystem::path folder = FreshFolder();
  if (folder.empty()) {
    whyNot = "no temporary folder";
    return nullptr;
  }
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    whyNot = std::string("mounting a tmpfs needs root: ") + std::strerror(errno);
    ::rmdir(folder.c_str());
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<ScratchVolume>(new ScratchVolume(folder));
}

ScratchVolume::~ScratchVolume() {
  // Done while the volume is mounted, since path_ then names its root. Clearing a flag that is not
  // set changes nothing.
  SetImmutable(path_, false, nullptr);
  ::umount2(path_.c_str(), MNT_DETACH);
  ::rmdir(path_.c_str());
}

void ScratchVolume::Fill() const {
  std::ofstream filler(path_ / "filler", std::ios::binary);
  const std::vector<char> block(4096, 'f');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
  // The last partial block, byte by byte.
  filler.clear();
  // Without the flush a byte would only reach the stream's buffer, and the full volume would go
  // unnoticed.
  while (filler.put('f') && filler.flush()) {
  }
}

void ScratchVolume::FillLeaving(size_t bytes) const {
  struct statvfs fs {};
  if (::statvfs(path_.c_str(), &fs) != 0) return;
  const size_t page = fs.f_bsize;
  const size_t free = static_cast<size_t>(fs.f_bavail) * page;
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes (5000 + 4095) / 4096 = 2 pages,
  // or 8192.
  const size_t keep = (bytes + page - 1) / page * page;
  if (free <= keep) return;
  std::ofstream filler(path_ / "filler", std::ios::binary);
  const std::vector<char> block(free - keep, 'f');
  filler.write(block.data(), static_cast<std::streamsize>(block.size()));
}

std::unique_ptr<LockedFolder> LockedFolder::Lock(const std::filesystem::path& folder, std::string& whyNot) {
  if (!SetImmutable(folder, true, &whyNot)) return nullptr;
  return std::unique_ptr<LockedFolder>(new LockedFolder(folder));
}

LockedFolder::~LockedFolder() { SetImmutable(folder_, false, nullptr); }

std::string FolderListing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so sorting makes listings comparable.
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += name + "\n";
  return listing;
}

}  // namespace platformtest
