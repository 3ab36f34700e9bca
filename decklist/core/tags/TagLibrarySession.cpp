// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tags/TagLibrarySession.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/WriteTarget.h"
#include "trackmeta/TrackMeta.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Turns the tag library's C calls into results that own their data; a null text becomes an empty
// string, as a std::string cannot be built from null. Read and Write both open the file first,
// because the getters, the setters and the save work on the record that open fills. When a call
// answers false, the library's last error separates a plain refusal from a raised error. For a
// failed save, the start of that text is also looked up in a table to find the cause.
std::string Copied(const char* text) { return text ? std::string(text) : std::string(); }

// The library answers false both for a file it does not accept and for an
// error it raised; only the latter leaves a text behind.
std::string RaisedError() { return Copied(GetMusic_LastError()); }

struct CauseText {
  std::string_view phrase;
  SaveCause cause;
  platform::WriteFailure writeFailure;
};
// The size must equal the number of rows: a spare one would have an empty phrase, which matches
// the start of any error text.
static constexpr std::array<CauseText, 7> kCauseTexts{{
    {TRACKMETA_SAVE_NO_SPACE, SaveCause::kWriteFailed, platform::WriteFailure::NoSpace},
    {TRACKMETA_SAVE_IO_ERROR, SaveCause::kWriteFailed, platform::WriteFailure::DeviceError},
    {TRACKMETA_SAVE_READ_ONLY, SaveCause::kWriteFailed, platform::WriteFailure::ReadOnly},
    {TRACKMETA_SAVE_GONE, SaveCause::kWriteFailed, platform::WriteFailure::Gone},
    {TRACKMETA_SAVE_CHANGED, SaveCause::kChanged, platform::WriteFailure::Other},
    {TRACKMETA_SAVE_TOO_LONG, SaveCause::kTooLong, platform::WriteFailure::Other},
    {TRACKMETA_SAVE_NOT_WRITTEN, SaveCause::kWriteFailed, platform::WriteFailure::Other},
}};

// A failed save's text names its cause first; a raised error's does not.
const CauseText* CauseOf(std::string_view error) {
  // Compares beginnings only, so details after the phrase do not matter. An error shorter than a
  // phrase is simply no match.
  for (const CauseText& known : kCauseTexts)
    if (error.substr(0, known.phrase.size()) == known.phrase) return &known;
  return nullptr;
}

}  // namespace

TagLibrarySession::TagLibrarySession() { DllEnterPoint(kDllProcessAttach); }

TagLibrarySession::~TagLibrarySession() { DllEnterPoint(kDllProcessDetach); }

// A refused file still has its fields copied, whatever the open left in them. A raised error
// returns before that, so info stays at its defaults, path included.
TagReadResult TagLibrarySession::Read(const AnsiPath& path) const {
  TagReadResult result;
  if (OpenMusicFile(path.Bytes().c_str())) {
    result.status = TagReadStatus::kRead;
  } else if (std::string error = RaisedError(); !error.empty()) {
    result.status = TagReadStatus::kError;
    result.error = std::move(error);
    return result;
  } else {
    result.status = TagReadStatus::kUnreadable;
  }
  TrackInfo& info = result.info;
  info.path = path;
  info.title = Copied(GetMusic_Title());
  info.duration = GetMusic_Duration();
  info.artist = Copied(GetMusic_Artist());
  info.album = Copied(GetMusic_Album());
  info.track = Copied(GetMusic_Track());
  info.bitRate = GetMusic_BitRate();
  info.sampleRate = GetMusic_SampleRate();
  info.channels = GetMusic_Channels();
  return result;
}

// The link check comes before the open, so a track that leads off the drive is neither read nor
// written.
SaveResult TagLibrarySession::Write(const AnsiPath& path, const TrackTags& tags) const {
  SaveResult result;
  if (platform::CheckWriteTarget(path.Bytes()).place == platform::WritePlace::OutsideDrive) {
    result.status = SaveStatus::kOutsidePlayer;
    return result;
  }
  // The status passed in applies when the library left no error text; with a text the result is
  // kError.
  const auto failed = [&result](SaveStatus quiet) {
    result.error = RaisedError();
    result.status = result.error.empty() ? quiet : SaveStatus::kError;
    return result;
  };
  if (!OpenMusicFile(path.Bytes().c_str())) return failed(SaveStatus::kUnreadable);
  SetMusic_Title(tags.title.c_str());
  SetMusic_Artist(tags.artist.c_str());
  SetMusic_Album(tags.album.c_str());
  SetMusic_Track(tags.track.c_str());
  if (!SaveMusicFile(path.Bytes().c_str())) {
    result.error = RaisedError();
    // A text that starts with a known phrase means kNotSaved with its cause. Other text means
    // kError, and no text means kNotSaved with the cause left at kUnknown.
    if (const CauseText* known = CauseOf(result.error)) {
      result.status = SaveStatus::kNotSaved;
      result.cause = known->cause;
      result.writeFailure = known->writeFailure;
    } else {
      result.status = result.error.empty() ? SaveStatus::kNotSaved : SaveStatus::kError;
    }
    return result;
  }
  result.status = SaveStatus::kSaved;
  return result;
}

}  // namespace decklist::core
