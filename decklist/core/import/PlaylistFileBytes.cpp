// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/PlaylistFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/AnsiFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

ReadFailure SystemFailure(ReadError error) { return ReadFailure{error, 0, errno}; }

}  // namespace

std::variant<std::string, ReadFailure> ReadPlaylistFileBytes(const std::filesystem::path& file) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO with no writer.
  platform::AnsiFile input =
      platform::AnsiFile::FromDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!input.IsOpen()) return SystemFailure(ReadError::Unreadable);
  struct stat info {};
  if (::fstat(input.Descriptor(), &info) != 0) return SystemFailure(ReadError::Unreadable);
  if (!S_ISREG(info.st_mode)) return ReadFailure{ReadError::NotAFile, 0, 0};
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > kMaxPlaylistBytes) {
    return ReadFailure{ReadError::TooLarge, 0, 0};
  }

  // One byte more than the size, so that a file that grew meanwhile is seen
  // and read on, up to one byte past the bound.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    const std::size_t wanted = bytes.size() - filled;
    const int64_t got = input.Read(bytes.data() + filled, wanted);
    if (got < 0) return SystemFailure(ReadError::Unreadable);
    filled += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < wanted || bytes.size() > kMaxPlaylistBytes) break;
    bytes.resize(std::min(bytes.size() * 2, kMaxPlaylistBytes + 1));
  }
  if (filled > kMaxPlaylistBytes) return ReadFailure{ReadError::TooLarge, 0, 0};
  bytes.resize(filled);
  return bytes;
}

}  // namespace decklist::core::desktop
