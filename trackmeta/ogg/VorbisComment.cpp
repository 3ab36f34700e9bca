// SPDX-License-Identifier: GPL-3.0-or-later
#include "VorbisComment.h"

#include <algorithm>
#include <cstring>

#include "OggFileInfo.h"
#include "Conversions.h"
#include "Errors.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"

namespace trackmeta::ogg {
namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Every known name has a length of its own but for three of five letters
// and two of eleven, so the length picks at most three to compare.
constexpr size_t kShortestName = 4;
constexpr size_t kLongestName = 11;
constexpr auto kNamesByLength = [] {
  std::array<std::array<uint8_t, 3>, kLongestName + 1> table{};
  for (auto& names : table) names.fill(kKnownFieldCount);
  for (size_t index = 0; index < kKnownFieldNames.size(); ++index) {
    auto& names = table[kKnownFieldNames[index].size()];
    *std::find(names.begin(), names.end(), kKnownFieldCount) = static_cast<uint8_t>(index);
  }
  return table;
}();

// A word of bytes with the case bit of each set.
template <typename Word>
Word Folded(const char* bytes) {
  Word value;
  std::memcpy(&value, bytes, sizeof value);
  return value | static_cast<Word>(0x2020202020202020ULL);
}

// The names are all capital letters: a byte matches one when it is that
// letter in either case, which setting the case bit of both tells. Two
// words from the front and the back cover a name of one to two words.
template <typename Word>
std::optional<KnownField> FindFolded(std::string_view name) {
  const size_t back = name.size() - sizeof(Word);
  const Word front = Folded<Word>(name.data());
  const Word tail = Folded<Word>(name.data() + back);
  for (const uint8_t index : kNamesByLength[name.size()]) {
    if (index == kKnownFieldCount) break;
    const char* known = kKnownFieldNames[index].data();
    if (Folded<Word>(known) == front && Folded<Word>(known + back) == tail) return static_cast<KnownField>(index);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KnownField> FindKnownField(std::string_view upperName) {
  const auto it = std::find(kKnownFieldNames.begin(), kKnownFieldNames.end(), upperName);
  if (it == kKnownFieldNames.end()) return std::nullopt;
  // The position equals the enum value only because kKnownFieldNames lists its names in KnownField
  // order.
  return static_cast<KnownField>(it - kKnownFieldNames.begin());
}

std::optional<KnownField> FindKnownFieldIgnoringCase(std::string_view storedName) {
  const size_t size = storedName.size();
  if (size < kShortestName || size > kLongestName) return std::nullopt;
  return size >= sizeof(uint64_t) ? FindFolded<uint64_t>(storedName) : FindFolded<uint32_t>(storedName);
}

void AssignAnsiFromStoredValue(std::string& out, std::string_view utf8) {
  // ASCII reads the same in both, which spares the code-page conversion for
  // most values.
  if (platform::IsAsciiText(utf8)) {
    out.assign(utf8);
    return;
  }
  // The UTF-16 form in between keeps its buffer from one value to the next.
  thread_local std::u16string utf16;
  DecodeUtf8Into(utf16, utf8);
  platform::AssignUtf16ToAnsiLossy(out, utf16);
}

void AppendExtraItem(std::string& extras, std::string_view storedName, std::string_view ansiValue) {
  if (!extras.empty()) extras.push_back('\0');
  const size_t nameAt = extras.size();
  extras.append(storedName);
  for (size_t i = nameAt; i < extras.size(); ++i) extras[i] = platform::UpperAscii(extras[i]);
  extras.append("=").append(ansiValue);
}

std::u16string DecodeUtf8(std::string_view utf8) {
  std::u16string out;
  DecodeUtf8Into(out, utf8);
  return out;
}

void DecodeUtf8Into(std::u16string& out, std::string_view utf8) {
  out.clear();
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    const bool threeBytes = (lead & 0x20) != 0;
    const size_t length = threeBytes ? 3 : 2;
    uint32_t c = threeBytes ? (lead & 0x1F) : (lead & 0x3F);
    for (size_t k = 1; k < length; ++k) {
      if (i + k >= utf8.size()) return;
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if (!IsContinuationByte(next)) return;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(static_cast<char16_t>(c));
    i += length;
  }
}

std::string EncodeUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (char16_t u : utf16) {
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 + (u >> 6)));
      out.push_back(static_cast<char>(0x80 + (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 + (u >> 12)));
      out.push_back(static_cast<char>(0x80 + ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 + (u & 0x3F)));
    }
  }
  return out;
}

uint8_t ParseTrackNumber(std::string_view value) {
  // A read of a file that has no track number must not cost an exception.
  return static_cast<uint8_t>(TrackNumberIfAny(value.substr(0, value.find('/'))).value_or(0));
}

void ParseCommentField(std::string_view item, StoredBytes stored, TOggFileInfo& info) {
  const CommentFieldParts parts = SplitCommentField(item);
  if (!parts.IsField) {
    if (info.Vendor.empty()) info.Vendor = item;
    return;
  }
  const StoredBytes storedValue{stored.Offset + static_cast<int64_t>(parts.Equals) + 1,
                                stored.Length - static_cast<int64_t>(parts.Equals) - 1};
  if (const auto known = FindKnownFieldIgnoringCase(parts.Name)) {
    AssignAnsiFromStoredValue(info.FieldValues[*known], parts.Value);
    info.FieldStored[*known] = storedValue;
    return;
  }
  std::string value;
  AssignAnsiFromStoredValue(value, parts.Value);
  const size_t itemOffset = info.ExtraFields.empty() ? 0 : info.ExtraFields.size() + 1;
  AppendExtraItem(info.ExtraFields, parts.Name, value);
  info.ExtraStored.push_back({itemOffset, info.ExtraFields.size() - itemOffset, storedValue});
}

}  // namespace trackmeta::ogg
