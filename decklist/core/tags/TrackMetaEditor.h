// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The track information dialog's work without its window: the track it
// shows, read through the tag-library session, and its four editable tags
// written back into the same file.
#include <string>

#include "core/tags/TagLibrarySession.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class TrackMetaEditor {
 public:
  explicit TrackMetaEditor(const TagLibrarySession& tags) : tags_(tags) {}

  // Reads the file. After an error no track is held, so a following Save
  // writes nothing.
  TagReadResult Load(const AnsiPath& path);

  // True while a track loaded without error is held.
  bool HasTrack() const { return hasTrack_; }
  const AnsiPath& TrackPath() const { return path_; }
  void Forget();

  // Writes the four tags into the held track.
  SaveResult Save(const TrackTags& tags) const;

 private:
  const TagLibrarySession& tags_;
  bool hasTrack_ = false;
  AnsiPath path_;
};

}  // namespace decklist::core
