// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AnsiText.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <array>

#include "Utf16ToAnsiTable.h"
#include "platform/AsciiText.h"

namespace platform {
namespace {

// Windows' code page 936 is GBK with its few vendor additions (0x80 = euro).
constexpr const char* kAnsi = "CP936";
constexpr const char* kUtf16 = "UTF-16LE";
constexpr const char* kUtf8 = "UTF-8";

enum class Direction { AnsiToUtf16, Utf16ToAnsi, AnsiToUtf8, Utf8ToAnsi, Utf8ToUtf16, Utf16ToUtf8, Count };

struct Converter {
  const char* from;
  const char* to;
  size_t inputUnit;  // bytes per code unit of the source, for skipping
};

constexpr std::array<Converter, static_cast<size_t>(Direction::Count)> kConverters{{
    {kAnsi, kUtf16, 1},
    {kUtf16, kAnsi, 2},
    {kAnsi, kUtf8, 1},
    {kUtf8, kAnsi, 1},
    {kUtf8, kUtf16, 1},
    {kUtf16, kUtf8, 2},
}};

// iconv descriptors are costly to open; keep one per direction and thread.
class DescriptorCache {
 public:
  ~DescriptorCache() {
    for (iconv_t cd : descriptors_)
      if (cd != kNone) iconv_close(cd);
  }
  iconv_t Get(Direction d) {
    iconv_t& cd = descriptors_[static_cast<size_t>(d)];
    if (cd == kNone) {
      const Converter& c = kConverters[static_cast<size_t>(d)];
      cd = iconv_open(c.to, c.from);
    } else {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    }
    return cd;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  std::array<iconv_t, static_cast<size_t>(Direction::Count)> descriptors_{kNone, kNone, kNone, kNone, kNone, kNone};
};

thread_local DescriptorCache tDescriptors;

// Runs one conversion. In lossy mode an unconvertible or invalid source unit
// is replaced by `replacement` (already in the target encoding) and skipped.
std::optional<std::string> Convert(Direction d, std::string_view input, bool lossy, std::string_view replacement) {
  iconv_t cd = tDescriptors.Get(d);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  const size_t unit = kConverters[static_cast<size_t>(d)].inputUnit;

  std::string out;
  out.resize(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();

  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      const size_t used = static_cast<size_t>(outPtr - out.data());
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: a unit that is invalid or has no counterpart.
    if (!lossy) return std::nullopt;
    size_t skip = std::min(inLeft, unit);
    // A UTF-16 surrogate pair stands for one character: skip both halves.
    if (unit == 2 && inLeft >= 4) {
      const unsigned hi = static_cast<unsigned char>(in[1]);
      if (hi >= 0xD8 && hi <= 0xDB) skip = 4;
    }
    in += skip;
    inLeft -= skip;
    if (outLeft < replacement.size() + 8) {
      const size_t used = static_cast<size_t>(outPtr - out.data());
      out.resize(out.size() * 2 + replacement.size());
      outPtr = out.data() + used;
      outLeft = out.size() - used;
    }
    std::copy(replacement.begin(), replacement.end(), outPtr);
    outPtr += replacement.size();
    outLeft -= replacement.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(static_cast<size_t>(outPtr - out.data()));
  return out;
}

bool IsAscii(std::string_view s) { return IsAsciiText(s); }

// Text of code units below 0x80 reads the same in every encoding here; it
// is narrowed without iconv, which costs far more per call.
bool IsAscii(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
}

std::string_view AsBytes(std::u16string_view s) {
  return {reinterpret_cast<const char*>(s.data()), s.size() * sizeof(char16_t)};
}

std::u16string FromBytes(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(out.size() * 2),
            reinterpret_cast<char*>(out.data()));
  return out;
}

std::optional<std::u16string> ToUtf16(Direction d, std::string_view input) {
  auto bytes = Convert(d, input, false, {});
  if (!bytes) return std::nullopt;
  return FromBytes(*bytes);
}

constexpr std::string_view kQuestionMarkUtf16{"?\0", 2};

}  // namespace

bool AssignAnsiToUtf16(std::u16string& out, std::string_view ansi) {
  if (IsAscii(ansi)) {
    // Unit by unit: assign() from iterators of another type builds a
    // temporary string first.
    out.resize(ansi.size());
    for (size_t i = 0; i < ansi.size(); ++i) out[i] = static_cast<char16_t>(ansi[i]);
    return true;
  }
  std::optional<std::u16string> converted = ToUtf16(Direction::AnsiToUtf16, ansi);
  if (!converted) return false;
  out = std::move(*converted);
  return true;
}

bool AssignUtf16ToAnsi(std::string& out, std::u16string_view utf16) {
  // ASCII text, most paths, is narrowed as it is checked.
  out.resize(utf16.size());
  if (detail::NarrowLeadingAscii(utf16, out.data()) == utf16.size()) return true;
  std::optional<std::string> converted = Convert(Direction::Utf16ToAnsi, AsBytes(utf16), false, {});
  if (!converted) return false;
  out = std::move(*converted);
  return true;
}

std::optional<std::u16string> AnsiToUtf16(std::string_view ansi) {
  std::u16string out;
  if (!AssignAnsiToUtf16(out, ansi)) return std::nullopt;
  return out;
}

std::optional<std::string> Utf16ToAnsi(std::u16string_view utf16) {
  std::string out;
  if (!AssignUtf16ToAnsi(out, utf16)) return std::nullopt;
  return out;
}

std::optional<std::string> AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  return Convert(Direction::AnsiToUtf8, ansi, false, {});
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Convert(Direction::Utf8ToAnsi, utf8, false, {});
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  if (IsAscii(utf8)) return std::u16string(utf8.begin(), utf8.end());
  return ToUtf16(Direction::Utf8ToUtf16, utf8);
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16) {
  if (IsAscii(utf16)) return std::string(utf16.begin(), utf16.end());
  return Convert(Direction::Utf16ToUtf8, AsBytes(utf16), false, {});
}

std::string Utf16ToAnsiLossy(std::u16string_view utf16) {
  std::string out;
  AssignUtf16ToAnsiLossy(out, utf16);
  return out;
}

void AssignUtf16ToAnsiLossy(std::string& out, std::u16string_view utf16) {
  out.clear();
  // Through the table of each unit's bytes: iconv costs far more per call.
  if (detail::AppendUtf16ToAnsiLossy(out, utf16)) return;
  out = Convert(Direction::Utf16ToAnsi, AsBytes(utf16), true, "?").value_or(std::string{});
}

std::string Utf8ToAnsiLossy(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  // Through UTF-16, so that a character GBK lacks becomes one "?" however
  // many bytes it takes in UTF-8; an invalid byte becomes one "?" too.
  const auto utf16 = Convert(Direction::Utf8ToUtf16, utf8, true, kQuestionMarkUtf16);
  return utf16 ? Utf16ToAnsiLossy(FromBytes(*utf16)) : std::string{};
}

std::u16string AnsiToUtf16Lossy(std::string_view ansi) {
  std::u16string out;
  AssignAnsiToUtf16Lossy(out, ansi);
  return out;
}

void AssignAnsiToUtf16Lossy(std::u16string& out, std::string_view ansi) {
  if (IsAscii(ansi)) {
    // Widened in place: assigning from the bytes' iterators would build
    // the text a second time first.
    out.resize(ansi.size());
    std::copy(ansi.begin(), ansi.end(), out.begin());
    return;
  }
  auto bytes = Convert(Direction::AnsiToUtf16, ansi, true, kQuestionMarkUtf16);
  out = bytes ? FromBytes(*bytes) : std::u16string{};
}

}  // namespace platform
