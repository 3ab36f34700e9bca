// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the player's lists name, as the file system names them, for
// asking whether a file is listed: each path is resolved as a row's path is
// (drive table, "/" between names) and compared as FAT compares names.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/check/PlayerCheck.h"
#include "core/check/RowPathResolver.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class NamedFiles {
 public:
  // A path as a list holds it ("T:\Music\a.mp3"); one that resolves to
  // nothing names no file.
  void Add(const AnsiPath& path);
  // A list's rows and the other entries its file names.
  void AddList(const check::ListRows& list);
  bool Names(const std::filesystem::path& native) const;

 private:
  check::RowPathResolver resolver_;
  std::string resolved_;  // reused between paths
  std::unordered_set<std::string> keys_;
};

// What the session's lists name now: every row, and the entries their
// files name without a row. Lists whose file could not be read are not
// skimmed here.
NamedFiles NamedBySession(const PlayerSession& session);

}  // namespace decklist::core
