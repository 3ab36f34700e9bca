// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileAttributes.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <filesystem>

#include "platform/AnsiFile.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "FatAttributeCalls.h"
#include "ScopedDescriptor.h"

namespace platform {

namespace detail {

FatAttributeCalls& CurrentFatAttributeCalls() {
  // Built on first use and handed out by reference, so an assignment through the result changes
  // the calls for later callers too.
  static FatAttributeCalls calls{
      [](int fd) {
        struct statfs fs {};
        return fstatfs(fd, &fs) == 0 && fs.f_type == MSDOS_SUPER_MAGIC;
      },
      [](int fd, uint32_t* attributes) { return ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, attributes); },
      [](int fd, uint32_t* attributes) { return ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, attributes); }};
  return calls;
}

}  // namespace detail

namespace {

// What a path names, with a descriptor on it when it is a regular file or a
// folder, the only kinds the FAT ioctls are asked about. Nothing else is
// opened, and those are opened without blocking, so that asking for the
// attributes of a FIFO or a device never waits on it. The descriptor is
// closed on scope exit.
class AttributeSource {
 public:
  explicit AttributeSource(const std::filesystem::path& path) {
    if (::stat(path.c_str(), &status_) != 0) return;
    exists_ = true;
    if (!S_ISREG(status_.st_mode) && !S_ISDIR(status_.st_mode)) return;
    detail::ScopedDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Replaced since the stat: answer from the stat alone.
    struct stat opened {};
    if (fd.IsOpen() && ::fstat(fd.Get(), &opened) == 0 && opened.st_dev == status_.st_dev &&
        opened.st_ino == status_.st_ino)
      fd_ = std::move(fd);
  }

  bool Exists() const { return exists_; }
  const struct stat& Status() const { return status_; }
  // -1 when the entry is not opened.
  int Descriptor() const { return fd_.Get(); }

 private:
  struct stat status_ {};
  bool exists_ = false;
  detail::ScopedDescriptor fd_;
};

bool OnFatVolume(int fd) { return detail::CurrentFatAttributeCalls().onFatVolume(fd); }

uint32_t AttributesOf(const AttributeSource& source) {
  if (!source.Exists()) return kInvalidFileAttributes;
  const int fd = source.Descriptor();
  if (fd >= 0 && OnFatVolume(fd)) {
    uint32_t attributes = 0;
    if (detail::CurrentFatAttributeCalls().getAttributes(fd, &attributes) == 0) return attributes;
  }
  const struct stat& st = source.Status();
  uint32_t attributes = S_ISDIR(st.st_mode) ? kFileAttributeDirectory : kFileAttributeArchive;
  if ((st.st_mode & S_IWUSR) == 0) attributes |= kFileAttributeReadOnly;
  return attributes;
}

// Off FAT only read-only has a counterpart: the write permission bits.
mode_t ModeWithAttributes(mode_t mode, uint32_t attributes) {
  // Drops the file type but keeps setuid, setgid and sticky. Setting read-only turns 0666 into
  // 0444; clearing it again gives 0644, because only the owner's write bit comes back.
  mode &= 07777;
  if (attributes & kFileAttributeReadOnly) return mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  return mode | S_IWUSR;
}

// Sets the attributes through a descriptor of the file whose status is `st`.
bool SetAttributesOn(int fd, const struct stat& st, uint32_t attributes) {
  if (OnFatVolume(fd)) {
    // The kernel keeps the directory bit itself; pass only the settable ones.
    uint32_t fat = attributes & (kFileAttributeReadOnly | kFileAttributeHidden | kFileAttributeSystem |
                                 kFileAttributeArchive);
    // Taken from the file status, not from the caller's bits.
    if (S_ISDIR(st.st_mode)) fat |= kFileAttributeDirectory;
    return detail::CurrentFatAttributeCalls().setAttributes(fd, &fat) == 0;
  }
  return ::fchmod(fd, ModeWithAttributes(st.st_mode, attributes)) == 0;
}

bool SetAttributesOf(const std::filesystem::path& native, uint32_t attributes) {
  const AttributeSource source(native);
  if (!source.Exists()) return false;
  if (source.Descriptor() >= 0) return SetAttributesOn(source.Descriptor(), source.Status(), attributes);
  // A file that cannot be opened to be read, or one that is not opened at
  // all, still has permission bits.
  return ::chmod(native.c_str(), ModeWithAttributes(source.Status().st_mode, attributes)) == 0;
}

}  // namespace

uint32_t GetFileAttributes(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  return native && !native->empty() ? AttributesOf(AttributeSource(*native)) : kInvalidFileAttributes;
}

bool SetFileAttributes(std::string_view ansiPath, uint32_t attributes) {
  const auto native = ResolveAnsiPath(ansiPath);
  return native && !native->empty() && SetAttributesOf(*native, attributes);
}

bool SetFileAttributes(const AnsiFile& file, uint32_t attributes) {
  struct stat st {};
  // Works on the descriptor, so a rename since the file was opened does not matter.
  return file.IsOpen() && ::fstat(file.Descriptor(), &st) == 0 && SetAttributesOn(file.Descriptor(), st, attributes);
}

// Compares byte by byte, ignoring case for ASCII letters only. A "?" takes exactly one byte, so a
// two-byte ANSI character needs two of them.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Iterative glob with backtracking to the last "*".
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star matches nothing at first; its place and the name position are kept for a retry.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Let the last star swallow one more byte and try again. With "*ab" against "aab", the
      // second "a" fails against "b", so the star takes the first "a" and "ab" then matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so any pattern text left after trailing stars means no match.
  return p == pattern.size();
}

struct FileFinder::State {
  DIR* dir = nullptr;
  std::filesystem::path folder;
  std::string pattern;
};

FileFinder::FileFinder(std::string_view ansiPattern) : state_(new State) {
  // The folder part keeps its separator: "P:\a\*.txt" splits into "P:\a\" and "*.txt", and "\x"
  // searches "\" instead of the current folder.
  const size_t slash = ansiPattern.find_last_of("\\/");
  const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : ansiPattern.substr(0, slash + 1);
  state_->pattern = std::string(slash == std::string_view::npos ? ansiPattern : ansiPattern.substr(slash + 1));
  const auto native = ResolveAnsiPath(folder.empty() ? std::string_view{"."} : folder);
  // The directory stays null here, as after a failed opendir, and Next then reports the end at
  // once.
  if (!native) return;
  state_->folder = *native;
  state_->dir = ::opendir(native->c_str());
}

FileFinder::~FileFinder() {
  if (state_->dir != nullptr) ::closedir(state_->dir);
  delete state_;
}

std::optional<FoundFile> FileFinder::Next() {
  if (state_->dir == nullptr) return std::nullopt;
  while (const dirent* entry = ::readdir(state_->dir)) {
    const std::string_view utf8 = entry->d_name;
    if (utf8 == "." || utf8 == "..") continue;
    auto ansi = Utf8ToAnsi(utf8);
    if (!ansi || !MatchesWildcard(*ansi, state_->pattern)) continue;
    const AttributeSource source(state_->folder / std::string(utf8));
    const uint32_t attributes = AttributesOf(source);
    if (attributes == kInvalidFileAttributes) continue;
    const int64_t size = S_ISREG(source.Status().st_mode) ? source.Status().st_size : 0;
    return FoundFile{std::move(*ansi), attributes, size};
  }
  return std::nullopt;
}

}  // namespace platform
