#pragma once
// The track information dialog's work without its window: one track read
// through the tag library's current-track record, and its four editable
// tags written back into the same file. All texts are GBK.
#include <cstdint>
#include <string>

namespace decklist {

// Every field the dialog shows, as the tag library reported it.
struct TrackInfo {
  std::string path;
  std::string title;
  std::string artist;
  std::string album;
  std::string track;  // the track number as text
  int32_t duration = 0;  // milliseconds
  int32_t bitRate = 0;   // kbit/s
  int32_t sampleRate = 0;  // Hz
  int32_t channels = 0;
};

// The four tags the user may change.
struct TrackTags {
  std::string title;
  std::string artist;
  std::string album;
  std::string track;
};

struct LoadResult {
  // False when the library raised an error: info is then empty and no
  // track is held.
  bool loaded = false;
  // What the library's open returned; a file it cannot read still shows the
  // record as that open left it.
  bool readable = false;
  TrackInfo info;
  std::string error;  // the library's error text
};

enum class SaveStatus {
  kSaved,
  kNoTrack,     // nothing loaded since the last load error or Forget
  kUnreadable,  // the library no longer reads the file; nothing written
  kNotSaved,    // the library's save returned false
  kError,       // the library raised an error while reopening or saving
};

struct SaveResult {
  SaveStatus status = SaveStatus::kNoTrack;
  std::string error;  // the library's error text for kError
  bool Saved() const { return status == SaveStatus::kSaved; }
};

class TrackMetaEditor {
 public:
  // Opens the file through the library and reads every field. After an
  // error no track is held, so a following Save writes nothing.
  LoadResult Load(const std::string& path);

  // True while a track loaded without error is held.
  bool HasTrack() const { return hasTrack_; }
  const std::string& TrackPath() const { return path_; }
  void Forget();

  // Opens the held track again, so that the record holds this file's fields
  // whatever else was opened through the library meanwhile, applies the four
  // tags and saves. A file the reopen does not read is not written.
  SaveResult Save(const TrackTags& tags);

 private:
  bool hasTrack_ = false;
  std::string path_;
};

}  // namespace decklist
