/*
 * Reads and writes tags through a library that keeps one current track for all callers. Load
 * copies that record out and remembers the path; Save reopens the path, sets the tags and writes.
 */
#include "TrackMetaEditor.h"

#include <exception>

#include "trackmeta/TrackMeta.h"

namespace decklist {

// An unreadable file still counts as loaded and is held; only an exception drops the track.
LoadResult TrackMetaEditor::Load(const std::string& path) {
  LoadResult result;
  try {
    result.readable = OpenMusicFile(path.c_str());
  } catch (const std::exception& e) {
    Forget();
    result.error = e.what();
    return result;
  }
  // Returned texts belong to the library: copied at once, in the order the
  // dialog fills its boxes.
  TrackInfo& info = result.info;
  info.path = path;
  info.title = GetMusic_Title();
  info.duration = GetMusic_Duration();
  info.artist = GetMusic_Artist();
  info.album = GetMusic_Album();
  info.track = GetMusic_Track();
  info.bitRate = GetMusic_BitRate();
  info.sampleRate = GetMusic_SampleRate();
  info.channels = GetMusic_Channels();
  result.loaded = true;
  hasTrack_ = true;
  path_ = path;
  return result;
}

void TrackMetaEditor::Forget() {
  hasTrack_ = false;
  path_.clear();
}

// Without a held track the result keeps its default status, kNoTrack.
SaveResult TrackMetaEditor::Save(const TrackTags& tags) {
  SaveResult result;
  if (!hasTrack_) return result;
  try {
    // Reopening also refreshes the fields not set below, which would otherwise come from whichever
    // file was opened last.
    if (!OpenMusicFile(path_.c_str())) {
      result.status = SaveStatus::kUnreadable;
      return result;
    }
    SetMusic_Title(tags.title.c_str());
    SetMusic_Artist(tags.artist.c_str());
    SetMusic_Album(tags.album.c_str());
    SetMusic_Track(tags.track.c_str());
    result.status = SaveMusicFile(path_.c_str()) ? SaveStatus::kSaved : SaveStatus::kNotSaved;
  } catch (const std::exception& e) {
    result.status = SaveStatus::kError;
    result.error = e.what();
  }
  return result;
}

}  // namespace decklist
