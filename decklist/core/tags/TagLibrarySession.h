// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one way into the tag library. The library is initialised
// for as long as a session object lives (DllEnterPoint 1 and 0), and the
// errors it reports after a false open or save are read here and nowhere
// else: callers get results.
#include <cstdint>
#include <string>

#include "platform/WriteFailure.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Every field the program shows of a track, as the library reported it (GBK).
struct TrackInfo {
  AnsiPath path;
  std::string title;
  std::string artist;
  std::string album;
  std::string track;  // the track number as text
  int32_t duration = 0;    // milliseconds
  int32_t bitRate = 0;     // kbit/s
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

enum class TagReadStatus {
  kRead,        // the library read the file
  kUnreadable,  // the library's open said no; the fields are as it left them
  kError,       // the library raised an error; the fields are empty
};

struct TagReadResult {
  TagReadStatus status = TagReadStatus::kError;
  TrackInfo info;
  std::string error;  // the library's error text for kError
};

enum class SaveStatus {
  kSaved,
  kNoTrack,     // nothing to save to
  kUnreadable,  // the library no longer reads the file; nothing written
  kNotSaved,    // the library's save returned false
  kError,       // the library raised an error while reopening or saving
  kOutsidePlayer,  // the track is a link that leads off the player: nothing written
};

// Why a kNotSaved save wrote nothing, as the library reported it.
enum class SaveCause {
  kUnknown,
  kWriteFailed,  // writing the file failed; writeFailure says why
  kChanged,      // the file changed or was replaced since it was read
  kTooLong,      // a text does not fit the field the file keeps it in
};

struct SaveResult {
  SaveStatus status = SaveStatus::kNoTrack;
  std::string error;  // the library's text for kError and kNotSaved
  SaveCause cause = SaveCause::kUnknown;
  platform::WriteFailure writeFailure = platform::WriteFailure::Other;  // for kWriteFailed
  bool Saved() const { return status == SaveStatus::kSaved; }
};

class TagLibrarySession {
 public:
  TagLibrarySession();
  ~TagLibrarySession();
  TagLibrarySession(const TagLibrarySession&) = delete;
  TagLibrarySession& operator=(const TagLibrarySession&) = delete;

  // Opens the file and copies every field at once (the library's texts
  // live only until its next call).
  TagReadResult Read(const AnsiPath& path) const;
  // Opens the file again, so that the library's record holds this file's
  // fields, applies the four tags and saves. A file the open does not read
  // is not written.
  SaveResult Write(const AnsiPath& path, const TrackTags& tags) const;
};

}  // namespace decklist::core
