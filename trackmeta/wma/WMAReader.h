// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WMA tags through the media-format runtime, loaded at the first read or
// write and kept until the tag editor goes away.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiFile.h"

#include "WmaRuntime.h"
#include "wmvcore/WmvCore.h"

namespace trackmeta {

// The WMA attribute values the tag library knows.
struct TTagsData {
  std::u16string EncodedBy;
  std::u16string WMFSDKVersion;
  std::u16string Genre;
  std::u16string Author;
  std::u16string Title;
  std::u16string AlbumTitle;
  std::u16string Composer;
  std::u16string URL;
  std::u16string TrackNumber;
  std::u16string Year;
  std::u16string Copyright;
  std::u16string Description;
  std::u16string Lyrics;
  uint32_t BitRate = 0;   // bits per second
  uint32_t FileSize = 0;  // bytes, low 32 bits
  int32_t Duration = 0;   // milliseconds
  bool IsVBR = false;
};

namespace wma {

// Empties the texts and zeroes BitRate, FileSize and Duration.
void ClearTags(TTagsData& tags);

}  // namespace wma

// What the runtime read of a file besides its attributes, when it tells:
// the file as it was when opened, and its bytes up to the end of the ASF
// header, which hold its stream properties.
struct WmaFileAsRead {
  platform::FileIdentity identity;
  std::vector<uint8_t> header;
};

class TWMATagEditor {
 public:
  // Fills Tags() from the file's attributes. False, with Tags() cleared,
  // when the runtime cannot be loaded (after the error box) or the file
  // cannot be opened or listed. Raises EMediaRuntimeError when the runtime
  // fails to create an editor or to give its header interface.
  bool ReadTags(const std::u16string& fileName);

  // Writes those of the twelve writable texts of Tags() that differ from
  // what ReadTags gave, as string attributes: a non-empty value replaces
  // the attribute ReadTags takes the field from (the last of its name) or
  // adds one, leaving other values of the name as they are; an empty one
  // removes every value ReadTags would take. An attribute not changed is
  // not set again, so it keeps its type, its other values and every
  // character. False when the runtime cannot be loaded, the last ReadTags
  // did not succeed (what changed cannot be told then), the file cannot be
  // opened, or an attribute change or the flush fails; nothing is flushed
  // after a failed change. Raises like ReadTags.
  bool WriteTags(const std::u16string& fileName);
  // The runtime's code for the call that ended the last WriteTags: S_OK
  // after a write, E_INVALIDARG when a text did not fit its field, E_FAIL
  // when the runtime was not reached.
  wmvcore::HRESULT LastWriteResult() const { return lastWriteResult_; }

  // The values the last ReadTags read, with the texts set since.
  const TTagsData& Tags() const { return tags_; }
  // What the runtime read of that file besides; nullptr when the last
  // ReadTags failed or the runtime does not tell.
  const WmaFileAsRead* FileAsRead() const { return fileAsReadKnown_ ? &fileAsRead_ : nullptr; }

  // The texts the tag library changes; the other writable ones (EncodedBy,
  // Composer, URL, Copyright, Lyrics) go back as ReadTags read them.
  void SetTitle(std::u16string_view value) { Set(&TTagsData::Title, value); }
  void SetAuthor(std::u16string_view value) { Set(&TTagsData::Author, value); }
  void SetAlbumTitle(std::u16string_view value) { Set(&TTagsData::AlbumTitle, value); }
  void SetYear(std::u16string_view value) { Set(&TTagsData::Year, value); }
  void SetGenre(std::u16string_view value) { Set(&TTagsData::Genre, value); }
  void SetTrackNumber(std::u16string_view value) { Set(&TTagsData::TrackNumber, value); }
  void SetDescription(std::u16string_view value) { Set(&TTagsData::Description, value); }

 private:
  // Keeps the field's text as the last ReadTags (or WriteTags) left it,
  // the first time it is set, and sets it.
  void Set(std::u16string TTagsData::*field, std::u16string_view value);

  TTagsData tags_;
  // For the fields set since the last ReadTags (or WriteTags), their texts
  // as it left them, so that an open copies none: WriteTags touches only
  // the attributes whose text differs from those. A bit per text field, in
  // the order WriteTags writes them, says which are kept.
  TTagsData readTags_;
  uint32_t setFields_ = 0;
  // The runtime, loaded at the first read or write and kept while the
  // editor lives.
  wma::WmaModule runtime_;
  bool lastReadSucceeded_ = false;
  wmvcore::HRESULT lastWriteResult_ = wmvcore::S_OK;
  // Kept between reads, so that its buffer is reused.
  WmaFileAsRead fileAsRead_;
  bool fileAsReadKnown_ = false;
  std::vector<uint8_t> valueBuffer_;
};

}  // namespace trackmeta
