// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The library's single current-track record.
#include <cstdint>
#include <string>
#include <string_view>

namespace trackmeta {

struct TStreamInfo {
  std::string FileName;
  int32_t FileSize = 0;
  int32_t SampleRate = 0;
  int32_t BitRate = 0;        // kbit/s
  int16_t BitsPerSample = 0;  // WAV only
  int32_t Duration = 0;       // milliseconds
  uint16_t Channels = 0;
  std::string Title;
  std::string Artist;
  std::string Album;
  std::string Year;
  std::string Genre;
  uint8_t GenreIndex = 0;
  std::string Track;
  std::u16string Comment;

  // The state every OpenMusicFile starts from.
  void ResetForOpen(std::string_view fileName);

  bool operator==(const TStreamInfo&) const = default;
};

// The record's tag fields as an open (or the last save) left them. A save
// writes a field only when the record's value differs from this one byte
// for byte: the program sets every field before each save, and a value read
// through the ANSI code page may not be the stored one.
struct OpenedTagFields {
  std::string Title;
  std::string Artist;
  std::string Album;
  std::string Year;
  std::string Genre;
  std::string Track;
  std::u16string Comment;
  uint8_t GenreIndex = 0;

  // Copied field by field, so that the texts keep their buffers from one
  // open to the next.
  void Take(const TStreamInfo& info) {
    Title = info.Title;
    Artist = info.Artist;
    Album = info.Album;
    Year = info.Year;
    Genre = info.Genre;
    Track = info.Track;
    Comment = info.Comment;
    GenreIndex = info.GenreIndex;
  }
};

}  // namespace trackmeta
