// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TID3v2 reads the ID3v2 tag at the start of a music file (versions 2.2, 2.3
// and 2.4) into a fixed set of text fields, and writes them back as an
// ID3v2.3 tag: in place when the old tag has room and is at most 4096 bytes
// long, otherwise by rebuilding the file through a temporary copy beside it,
// which then replaces the file. A save writes anew only the fields set to a
// value other than the one read; every other frame of the file's tag, known
// or not, is carried as stored (converted to its 2.3 form). Texts are ANSI
// (GBK) byte strings. No operation throws.
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "ByteSource.h"
#include "ID3v2FrameScan.h"
#include "ID3v2Frames.h"

namespace trackmeta {

class TID3v2 {
 public:
  TID3v2();

  // Exists false, VersionID 0, Size 0, Track 0, all texts empty.
  void ResetData();

  // Resets, then reads the tag. False only when the first 10 bytes of the
  // file cannot be read; a file without a tag gives true with Exists false.
  bool ReadFromFile(std::string_view fileName);
  // The same on any byte input (the tag at its start).
  bool ReadFromSource(ByteSource& source);
  // Writes the file's tag anew as an ID3v2.3 tag: the fields changed since
  // the last read as new frames (ANSI text, encoding 0), every other frame
  // as the file holds it. The object is not changed (Exists and Size keep
  // the values of the last read). A non-empty `newEndTag` replaces the
  // file's ID3v1 tag in the same rewrite (see id3::WriteID3v2Tag).
  bool SaveToFile(std::string_view fileName, std::string_view newEndTag = {}) const;

  // The file begins with "ID3".
  bool Exists() const { return exists_; }
  // Major version from the tag header (2, 3, 4, ...).
  uint8_t VersionID() const { return versionID_; }
  // Total bytes of the tag (header, body, footer); 0 when there is no tag or
  // the tag claims more bytes than the file has.
  int32_t Size() const { return size_; }
  const std::string& Title() const { return title_; }
  const std::string& Artist() const { return artist_; }
  const std::string& Album() const { return album_; }
  // Track number, 0 = none.
  uint16_t Track() const { return track_; }
  // The track text as read ("5/12").
  const std::string& TrackString() const { return trackString_; }
  const std::string& Year() const { return year_; }
  const std::string& Genre() const { return genre_; }
  const std::string& Comment() const { return comment_; }
  const std::string& Composer() const { return composer_; }
  const std::string& Encoder() const { return encoder_; }
  const std::string& Copyright() const { return copyright_; }
  const std::string& Language() const { return language_; }
  // A URL.
  const std::string& Link() const { return link_; }
  const std::string& OriginalArtist() const { return originalArtist_; }

  // A field differs from what the last read (or reset) gave.
  bool Modified() const { return readKept_ && Editable() != read_; }
  // After a SaveToFile that succeeded: the file has the tag, and the values
  // saved count as read, so that a later save writes what differs from
  // them. Size keeps the value of the last read, which the audio analysis
  // counted from.
  void TakeSavedAsRead() {
    exists_ = true;
    RememberAsRead();
  }

  // Text setters store the value without its leading and trailing bytes
  // <= 0x20.
  void SetTitle(std::string_view value);
  void SetArtist(std::string_view value);
  void SetAlbum(std::string_view value);
  void SetYear(std::string_view value);
  void SetGenre(std::string_view value);
  void SetComment(std::string_view value);
  void SetTrack(uint16_t value) {
    KeepRead();
    track_ = value;
  }

 private:
  // The fields a caller can set, to tell what changed since the read.
  struct EditableFields {
    std::string title, artist, album, year, genre, comment;
    uint16_t track = 0;
    bool operator==(const EditableFields&) const = default;
  };
  EditableFields Editable() const { return {title_, artist_, album_, year_, genre_, comment_, track_}; }
  // The fields now count as read: read_ is taken from them (field by field,
  // keeping its buffers) only once a setter is about to change one.
  void RememberAsRead() { readKept_ = false; }
  void KeepRead();
  // A text setter's work on one field.
  void SetText(std::string& field, std::string_view value);
  // The fields as the last read gave them.
  EditableFields Read() const { return readKept_ ? read_ : Editable(); }

  void TakeFields(const id3::KnownFrameData& frames);
  // The frames a save writes over a tag holding `stored`.
  std::vector<id3::Frame23> FramesToWrite(const std::vector<id3::CarriedFrame>& stored) const;

  bool exists_ = false;
  uint8_t versionID_ = 0;
  int32_t size_ = 0;
  std::string title_;
  std::string artist_;
  std::string album_;
  uint16_t track_ = 0;
  std::string trackString_;
  std::string year_;
  std::string genre_;
  std::string comment_;
  std::string composer_;
  std::string encoder_;
  std::string copyright_;
  std::string language_;
  std::string link_;
  std::string originalArtist_;
  EditableFields read_;
  bool readKept_ = false;  // read_ holds the fields as read; otherwise they do
};

}  // namespace trackmeta
