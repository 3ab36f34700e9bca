// SPDX-License-Identifier: GPL-3.0-or-later
#include "ID3v1.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "Bytes.h"
#include "ID3v1Genres.h"
#include "platform/AnsiFile.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileReplacement.h"

namespace trackmeta {
namespace {

constexpr size_t kTagSize = 128;
using TagBlock = std::array<uint8_t, kTagSize>;
// The tag's bytes where they lie.
using TagView = std::span<const uint8_t, kTagSize>;

struct TextField {
  size_t offset;
  size_t length;
};
// The fields lie back to back: 3 + 30 = 33, and so on up to 97 + 30 = 127, the genre byte.
constexpr TextField kTitleField{3, 30};
constexpr TextField kArtistField{33, 30};
constexpr TextField kAlbumField{63, 30};
constexpr TextField kYearField{93, 4};
constexpr TextField kCommentField{97, 30};
// Ends at 97 + 28 = 125, which frees two bytes for the marker and the track.
constexpr TextField kShortCommentField{97, 28};  // ID3v1.1
constexpr size_t kTrackMarkerOffset = 125;
constexpr size_t kTrackOffset = 126;
constexpr size_t kGenreOffset = 127;

// The size travels with the block because saving and removing work out their file position from
// it.
struct TagLocation {
  TagBlock block;
  int64_t fileSize;
};

// The last 128 bytes; nullopt when they cannot be read or the input is
// shorter than a tag.
std::optional<TagLocation> ReadLastBlock(ByteSource& source) {
  TagLocation found{};
  found.fileSize = source.Size();
  if (found.fileSize < static_cast<int64_t>(kTagSize) ||
      !source.ReadExactAt(found.fileSize - static_cast<int64_t>(kTagSize), found.block)) {
    return std::nullopt;
  }
  return found;
}

std::optional<TagLocation> ReadLastBlock(std::string_view fileName) {
  // A cache of one tag is enough, as a single block is read.
  auto source = FileByteSource::Open(fileName, kTagSize);
  if (!source) return std::nullopt;
  return ReadLastBlock(*source);
}

bool IsTag(TagView block) { return bytes::HasTagAt(block, 0, "TAG"); }

// A field's text into `out`, which keeps its buffer from one read to the
// next. Zero padding, the usual kind, is stepped over eight bytes at a
// time before the trailing bytes <= 0x20 are trimmed one by one.
void AssignFieldText(TagView block, TextField field, std::string& out) {
  const char* text = reinterpret_cast<const char*>(block.data()) + field.offset;
  size_t length = field.length;
  for (uint64_t word = 0; length >= sizeof word; length -= sizeof word) {
    std::memcpy(&word, text + length - sizeof word, sizeof word);
    if (word != 0) break;
  }
  out.assign(platform::TrimTrailingControlAndSpace({text, length}));
}

void PutField(TagBlock& block, TextField field, std::string_view text) {
  std::copy_n(text.begin(), std::min(text.size(), field.length), block.begin() + field.offset);
}

// The longest start of GBK text `text` of at most `maxLength` bytes that
// does not end between a lead byte and its trail byte.
std::string_view WholeCharactersPrefix(std::string_view text, size_t maxLength) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t width = platform::IsAnsiLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + width > maxLength) break;
    end += width;
  }
  return text.substr(0, std::min(end, text.size()));
}

std::string FittedText(std::string_view value, size_t maxLength) {
  return std::string(WholeCharactersPrefix(platform::TrimTrailingControlAndSpace(value), maxLength));
}

// Makes `block` the file's bytes from `offset` on, after dropping the
// read-only, hidden and system attributes that would stop the write. The
// file is rewritten through a temporary copy: a write cut short leaves the
// old file, never half a tag.
bool WriteBlockAt(std::string_view fileName, int64_t offset, std::string_view block) {
  platform::SetFileAttributes(fileName, platform::kFileAttributeNormal);
  auto source = platform::AnsiFile::Open(fileName, platform::OpenMode::Read);
  const auto identity = source ? platform::IdentifyFile(*source) : std::nullopt;
  if (!identity) return false;
  auto replacement = platform::FileReplacement::Begin(*source, *identity);
  return replacement && platform::CopyFileBytes(*source, 0, offset, replacement->Temporary()) &&
         replacement->Temporary().Write(block) && replacement->Commit();
}

}  // namespace

TID3v1::TID3v1() { ResetData(); }

void TID3v1::ResetData() {
  exists_ = false;
  versionID_ = 1;
  title_.clear();
  artist_.clear();
  album_.clear();
  year_.clear();
  comment_.clear();
  track_ = 0;
  genreID_ = kID3v1NoGenre;
}

bool TID3v1::ReadFromFile(std::string_view fileName) {
  return ReadFileThroughSource(*this, fileName, kTagSize);
}

bool TID3v1::ReadFromSource(ByteSource& source) {
  ResetData();
  // Looked at where the source holds the bytes, without a copy.
  const int64_t size = source.Size();
  if (size < static_cast<int64_t>(kTagSize)) return false;
  std::vector<uint8_t> scratch;
  const std::span<const uint8_t> last = source.Peek(size - static_cast<int64_t>(kTagSize), kTagSize, scratch);
  if (source.LastReadFailed() || last.size() != kTagSize) return false;
  const TagView block(last.data(), kTagSize);
  if (!IsTag(block)) return true;

  exists_ = true;
  const uint8_t marker = block[kTrackMarkerOffset];
  const uint8_t track = block[kTrackOffset];
  const bool isVersion11 = (marker == 0 && track != 0) || (marker == 0x20 && track != 0x20);
  versionID_ = isVersion11 ? 2 : 1;
  AssignFieldText(block, kTitleField, title_);
  AssignFieldText(block, kArtistField, artist_);
  AssignFieldText(block, kAlbumField, album_);
  AssignFieldText(block, kYearField, year_);
  AssignFieldText(block, isVersion11 ? kShortCommentField : kCommentField, comment_);
  if (isVersion11) track_ = track;
  genreID_ = block[kGenreOffset];
  return true;
}

std::string TID3v1::TagBytes() const {
  TagBlock block{};
  std::copy_n("TAG", 3, block.begin());
  PutField(block, kTitleField, title_);
  PutField(block, kArtistField, artist_);
  PutField(block, kAlbumField, album_);
  PutField(block, kYearField, year_);
  PutField(block, kCommentField, SavedComment());
  if (track_ != 0) {
    block[kTrackMarkerOffset] = 0;
    block[kTrackOffset] = track_;
  }
  block[kGenreOffset] = genreID_;
  return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

bool TID3v1::SaveToFile(std::string_view fileName) const {
  const std::string block = TagBytes();
  const auto last = ReadLastBlock(fileName);
  if (!last) return false;
  // An existing tag is replaced where it stands.
  const int64_t offset = IsTag(last->block) ? last->fileSize - static_cast<int64_t>(kTagSize)
                                            : last->fileSize;
  return WriteBlockAt(fileName, offset, block);
}

bool TID3v1::RemoveFromFile(std::string_view fileName) const {
  const auto last = ReadLastBlock(fileName);
  if (!last) return false;
  // Nothing to cut, so the file and its attributes stay untouched.
  if (!IsTag(last->block)) return true;
  platform::SetFileAttributes(fileName, platform::kFileAttributeNormal);
  auto file = platform::AnsiFile::Open(fileName, platform::OpenMode::ReadWrite);
  // The seek sets the new end: 1000 bytes become 872.
  return file && file->Seek(last->fileSize - static_cast<int64_t>(kTagSize)) &&
         file->TruncateHere();
}

std::string_view TID3v1::Genre() const { return ID3v1GenreName(genreID_); }

size_t TID3v1::CommentRoom() const { return track_ != 0 ? kShortCommentField.length : kCommentField.length; }

std::string_view TID3v1::SavedComment() const { return WholeCharactersPrefix(comment_, CommentRoom()); }

void TID3v1::SetTitle(std::string_view value) { title_ = FittedText(value, kTitleField.length); }
void TID3v1::SetArtist(std::string_view value) { artist_ = FittedText(value, kArtistField.length); }
void TID3v1::SetAlbum(std::string_view value) { album_ = FittedText(value, kAlbumField.length); }
void TID3v1::SetYear(std::string_view value) { year_ = FittedText(value, kYearField.length); }
// Keeps 30 bytes even when a track is set; the cut to 28 happens only in SaveToFile.
void TID3v1::SetComment(std::string_view value) {
  comment_ = FittedText(value, kCommentField.length);
}

}  // namespace trackmeta
