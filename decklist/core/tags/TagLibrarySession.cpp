#include "core/tags/TagLibrarySession.h"

#include <exception>

#include "platform/WriteTarget.h"
#include "trackmeta/TrackMeta.h"

namespace decklist {
namespace {

std::string Copied(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

TagLibrarySession::TagLibrarySession() { DllEnterPoint(kDllProcessAttach); }

TagLibrarySession::~TagLibrarySession() { DllEnterPoint(kDllProcessDetach); }

TagReadResult TagLibrarySession::Read(const std::string& path) const {
  TagReadResult result;
  try {
    result.status = OpenMusicFile(path.c_str()) ? TagReadStatus::kRead : TagReadStatus::kUnreadable;
  } catch (const std::exception& e) {
    result.status = TagReadStatus::kError;
    result.error = e.what();
    return result;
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

SaveResult TagLibrarySession::Write(const std::string& path, const TrackTags& tags) const {
  SaveResult result;
  if (platform::CheckWriteTarget(path).place == platform::WritePlace::OutsideDrive) {
    result.status = SaveStatus::kOutsidePlayer;
    return result;
  }
  try {
    if (!OpenMusicFile(path.c_str())) {
      result.status = SaveStatus::kUnreadable;
      return result;
    }
    SetMusic_Title(tags.title.c_str());
    SetMusic_Artist(tags.artist.c_str());
    SetMusic_Album(tags.album.c_str());
    SetMusic_Track(tags.track.c_str());
    result.status = SaveMusicFile(path.c_str()) ? SaveStatus::kSaved : SaveStatus::kNotSaved;
  } catch (const std::exception& e) {
    result.status = SaveStatus::kError;
    result.error = e.what();
  }
  return result;
}

}  // namespace decklist
