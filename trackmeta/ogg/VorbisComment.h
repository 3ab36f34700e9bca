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

#include "platform/AsciiText.h"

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
// The same for a name as stored, compared upper-cased (ASCII letters only)
// without making an upper-cased copy.
std::optional<KnownField> FindKnownFieldIgnoringCase(std::string_view storedName);

// A comment item split at its first "=": the name as stored and the value
// trimmed of blanks and control bytes. An item without "=" is no field.
struct CommentFieldParts {
  bool IsField = false;
  std::string_view Name;
  std::string_view Value;
  size_t Equals = 0;  // where the "=" lies in the item
};
inline CommentFieldParts SplitCommentField(std::string_view item) {
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos) return {};
  return {true, item.substr(0, equals), platform::TrimControlAndSpace(item.substr(equals + 1)), equals};
}

// A stored UTF-8 value as ANSI text (DecodeUtf8, then the code page; a
// character GBK lacks becomes "?"), into `out`, whose buffer is reused.
void AssignAnsiFromStoredValue(std::string& out, std::string_view utf8);

// Appends one ExtraFields item, NAME=VALUE with the stored name upper-cased,
// with one NUL in front when `extras` is not empty.
void AppendExtraItem(std::string& extras, std::string_view storedName, std::string_view ansiValue);

// Lenient UTF-8 to UTF-16: a missing or malformed continuation byte ends the
// conversion, keeping what came before the broken sequence.
std::u16string DecodeUtf8(std::string_view utf8);
// The same into `out`, whose buffer is reused.
void DecodeUtf8Into(std::u16string& out, std::string_view utf8);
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
