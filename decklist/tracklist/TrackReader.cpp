/*
 * Builds a row's texts from the tag library, which opens one file and then gives that file's
 * values through calls that take no path. OpenTrack must therefore come before the getters, with
 * no other open in between.
 */
#include "TrackReader.h"

#include <exception>

#include "platform/AnsiPathParts.h"
#include "trackmeta/TrackMeta.h"

namespace decklist {
namespace {

bool OpenTrack(const std::string& pathAnsi) {
  try {
    return OpenMusicFile(pathAnsi.c_str());
  } catch (const std::exception&) {
    return false;
  }
}

// The library's texts live only until its next call: copy them at once.
std::string Copied(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

TrackRowTexts ReadTrackRow(int number, const std::string& pathAnsi) {
  TrackRowTexts row;
  row.cells[kColNumber] = std::to_string(number);
  if (OpenTrack(pathAnsi)) {
    row.cells[kColTitle] = Copied(GetMusic_Title());
    row.cells[kColAlbum] = Copied(GetMusic_Album());
    row.cells[kColArtist] = Copied(GetMusic_Artist());
    row.cells[kColDuration] = std::to_string(GetMusic_Duration());
    row.cells[kColBitRate] = std::to_string(GetMusic_BitRate());
  } else {
    // The cells not set here stay empty rather than "0", so a failed read can be told from a value
    // of zero.
    row.cells[kColTitle] = platform::AnsiFileNamePart(pathAnsi);
  }
  row.cells[kColPath] = pathAnsi;
  return row;
}

}  // namespace decklist
