// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TID3v1 reads, writes and removes the ID3v1 tag: the 128 bytes at the very
// end of a music file, as ID3v1.0 or ID3v1.1 (with a track number). Texts are
// byte strings in the system's ANSI code page. No operation throws: every
// input/output failure is a false result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace trackmeta {

class TID3v1 {
 public:
  TID3v1();

  // Exists false, VersionID 1, texts empty, Track 0, GenreID 255.
  void ResetData();

  // Resets, then reads the file's last 128 bytes. False only when reading
  // fails (missing file, shorter than 128 bytes); no tag gives true with
  // Exists false.
  bool ReadFromFile(std::string_view fileName);
  // The same on any byte input (the tag at its end); a read that fails
  // rather than ends counts as a failure.
  bool ReadFromSource(ByteSource& source);
  // Writes the fields as the file's tag: over an existing tag, otherwise
  // appended, through a temporary copy of the file. The object is not
  // changed.
  bool SaveToFile(std::string_view fileName) const;
  // The 128 bytes SaveToFile writes.
  std::string TagBytes() const;
  // Cuts an existing tag off the file; true when there was none.
  bool RemoveFromFile(std::string_view fileName) const;

  bool Exists() const { return exists_; }
  // 1 = ID3v1.0, 2 = ID3v1.1, as detected by the last read.
  uint8_t VersionID() const { return versionID_; }
  const std::string& Title() const { return title_; }
  const std::string& Artist() const { return artist_; }
  const std::string& Album() const { return album_; }
  const std::string& Year() const { return year_; }
  const std::string& Comment() const { return comment_; }
  uint8_t Track() const { return track_; }
  uint8_t GenreID() const { return genreID_; }
  // The genre table's name for GenreID; empty from 148 on.
  std::string_view Genre() const;
  // Bytes the tag has for the comment: 28 beside a track number (ID3v1.1),
  // 30 without.
  size_t CommentRoom() const;
  // The comment as SaveToFile stores it: cut to CommentRoom() bytes, so
  // shorter than Comment() when a track number takes the last two.
  std::string_view SavedComment() const;

  // Text setters drop trailing bytes <= 0x20, then keep at most 30 bytes
  // (4 for the year). A cut never ends inside a GBK double-byte character:
  // a lead byte whose trail byte would not fit goes too.
  void SetTitle(std::string_view value);
  void SetArtist(std::string_view value);
  void SetAlbum(std::string_view value);
  void SetYear(std::string_view value);
  void SetComment(std::string_view value);
  void SetTrack(uint8_t value) { track_ = value; }
  void SetGenreID(uint8_t value) { genreID_ = value; }

 private:
  bool exists_ = false;
  uint8_t versionID_ = 1;
  std::string title_;
  std::string artist_;
  std::string album_;
  std::string year_;
  std::string comment_;
  uint8_t track_ = 0;
  uint8_t genreID_ = 255;
};

}  // namespace trackmeta
