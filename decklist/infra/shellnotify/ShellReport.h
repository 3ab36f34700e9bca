// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the change watch reports: one of the shell's event codes and the
// item's path as ANSI text with its drive ("T:\Music\a.mp3"), plus the new
// path for a rename.
#include <string>
#include <utility>

namespace decklist::infra::shellnotify {

inline constexpr long kShcneRenameItem = 0x00000001;
inline constexpr long kShcneCreate = 0x00000002;
inline constexpr long kShcneDelete = 0x00000004;
inline constexpr long kShcneMkdir = 0x00000008;
inline constexpr long kShcneRmdir = 0x00000010;
inline constexpr long kShcneRenameFolder = 0x00020000;
// Not a shell event: the kernel dropped reports (its queue overflowed), so
// some changes on the watched drives went unseen. Carries no path.
inline constexpr long kShcneEventsLost = 0x10000000;

struct ShellReport {
  ShellReport() = default;
  ShellReport(long eventCode, std::string itemPath, std::string renamedPath = {}, std::string renamedNativePath = {})
      : event(eventCode),
        path(std::move(itemPath)),
        newPath(std::move(renamedPath)),
        newNativePath(std::move(renamedNativePath)) {}

  long event = 0;
  std::string path;     // GBK
  std::string newPath;  // GBK; renames only
  // A rename on one drive whose new name has no GBK form: newPath is empty
  // and this holds the new path as the file system names it (UTF-8).
  std::string newNativePath;

  bool operator==(const ShellReport&) const = default;
};

}  // namespace decklist::infra::shellnotify
