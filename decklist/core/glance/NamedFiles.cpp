// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/NamedFiles.h"

#include "core/check/MusicFileName.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Keeps a set of FAT comparison keys for the files that lists name. Add resolves a list's path to
// a native one first, Names starts from a native path, and both end in the same kind of key.
void NamedFiles::Add(const AnsiPath& path) {
  if (!resolver_.Resolve(path, resolved_)) return;
  check::MakeFatComparisonKey(resolved_);
  keys_.insert(resolved_);
}

void NamedFiles::AddList(const check::ListRows& list) {
  for (const AnsiPath& path : list.paths) Add(path);
  for (const AnsiPath& path : list.alsoNamed) Add(path);
}

bool NamedFiles::Names(const std::filesystem::path& native) const {
  // lexically_normal works on the text alone, so "." and doubled slashes do not matter and the
  // file need not exist.
  return keys_.contains(check::FatComparisonKey(native.lexically_normal().native()));
}

NamedFiles NamedBySession(const PlayerSession& session) {
  NamedFiles named;
  for (int index = 0; index < session.ListCount(); ++index) {
    const ListId id = session.IdAt(index);
    for (const TrackRow& row : session.Model(id)->Rows()) named.Add(row.path);
    for (const AnsiPath& path : session.NamedWithoutRow(id)) named.Add(path);
  }
  return named;
}

}  // namespace decklist::core
