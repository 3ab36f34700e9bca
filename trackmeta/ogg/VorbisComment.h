// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Vorbis comment fields: the known names, and the text conversions the
// reader and the writer apply to them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trackmeta::ogg {

struct TOggFileInfo;
struct StoredBytes;

// Index into the known-field table (and TOggFileInfo::FieldValues).
enum KnownField : size_t {
  kTitleField,
  kArtistField,
  kAlbumField,
  kTrackNumberField,
  kDateField,
  kGenreField,
  kCommentField,
  kPerformerField,
  kDescriptionField,
  kKnownFieldCount
};

// Names of the known fields; their order also governs writing.
static constexpr std::array<std::string_view, kKnownFieldCount> kKnownFieldNames = {
    "TITLE", "ARTIST", "ALBUM", "TRACKNUMBER", "DATE", "GENRE", "COMMENT", "PERFORMER", "DESCRIPTION"};

std::optional<KnownField> FindKnownField(std::string_view upperName);

// Lenient UTF-8 to UTF-16: a missing or malformed continuation byte ends the
// conversion, keeping what came before the broken sequence.
std::u16string DecodeUtf8(std::string_view utf8);
// UTF-16 to UTF-8, one code unit at a time (a surrogate becomes three bytes).
std::string EncodeUtf8(std::u16string_view utf16);

// Track number from a TRACKNUMBER value: the text before "/" as a whole
// number (0 when it is not one), low 8 bits.
uint8_t ParseTrackNumber(std::string_view value);

// Files one comment item (trimmed, at most 250 bytes) into `info`: a known
// field, an extra field, or the vendor string. `stored` is where the item's
// bytes begin in the file and how long the whole field is there.
void ParseCommentField(std::string_view item, StoredBytes stored, TOggFileInfo& info);

}  // namespace trackmeta::ogg
