// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WriteTarget.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/DriveTable.h"
#include "RealPath.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one lookup before ELOOP.
constexpr int kMostLinksFollowed = 40;

// Where `path` lands with every link followed, also when its last steps do
// not exist yet: the nearest existing folder, resolved, with the missing
// steps after it. A dangling link leads on to where it points. nullopt with
// `error` set when a lookup fails or the links go round.
std::optional<fs::path> LandingPlace(const fs::path& path, int& linksLeft, int& error) {
  if (auto real = detail::RealPath(path)) return real;
  if (errno != ENOENT) {
    error = errno;
    return std::nullopt;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode) || --linksLeft < 0) {
      // realpath found a missing step that lstat then found: a race, or links
      // that go round.
      error = S_ISLNK(st.st_mode) ? ELOOP : ENOENT;
      return std::nullopt;
    }
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      error = ec.value();
      return std::nullopt;
    }
    return LandingPlace(target.is_absolute() ? target : path.parent_path() / target, linksLeft, error);
  }
  if (errno != ENOENT) {
    error = errno;
    return std::nullopt;
  }
  // Missing: it would be made in its folder, wherever that leads.
  const fs::path name = path.filename();
  const auto folder = LandingPlace(path.has_parent_path() ? path.parent_path() : fs::path("."), linksLeft, error);
  if (!folder || name.empty() || name == ".") return folder;
  return name == ".." ? folder->parent_path() : *folder / name;
}

bool LiesWithin(const fs::path& path, const fs::path& folder) {
  const auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return inFolder == folder.end();
}

WriteTarget Failure(int error) { return {WritePlace::Error, {}, error}; }

}  // namespace

WriteTarget CheckWriteTarget(std::string_view ansiPath) {
  const auto letter = DriveLetterOf(ansiPath);
  if (!letter) return {WritePlace::NotOnDrive, {}, 0};
  const auto root = DriveTable::Instance().RootOf(*letter);
  if (!root) return {WritePlace::UnknownDrive, {}, 0};
  const auto native = ResolveAnsiPath(ansiPath);
  if (!native) return Failure(EILSEQ);
  const auto realRoot = detail::RealPath(*root);
  if (!realRoot) return Failure(errno);

  int linksLeft = kMostLinksFollowed;
  int error = 0;
  auto landing = LandingPlace(*native, linksLeft, error);
  if (!landing) return Failure(error);
  const WritePlace place = LiesWithin(*landing, *realRoot) ? WritePlace::InsideDrive : WritePlace::OutsideDrive;
  return {place, std::move(*landing), 0};
}

}  // namespace platform
