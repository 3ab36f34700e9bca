// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tags/TrackMetaEditor.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Remembers the path of the last load that raised no error, an unreadable file included, and Save
// writes to that path or returns the default kNoTrack result when none is held.
TagReadResult TrackMetaEditor::Load(const AnsiPath& path) {
  TagReadResult result = tags_.Read(path);
  if (result.status == TagReadStatus::kError) {
    Forget();
  } else {
    hasTrack_ = true;
    path_ = path;
  }
  return result;
}

void TrackMetaEditor::Forget() {
  hasTrack_ = false;
  path_ = AnsiPath();
}

SaveResult TrackMetaEditor::Save(const TrackTags& tags) const {
  if (!hasTrack_) return {};
  return tags_.Write(path_, tags);
}

}  // namespace decklist::core
