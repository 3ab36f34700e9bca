// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/AnsiPath.h"

#include "platform/AnsiPathParts.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Length in bytes of the character starting at `i`.
size_t CharLength(std::string_view text, size_t i) {
  // A lead byte with nothing after it counts as one byte, so a scan cannot step past the end:
  // "\x81\x5C" gives 2, a lone "\x81" gives 1.
  return platform::IsAnsiLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Compares `needle` with `text` at `at`, both starting on a character.
bool MatchesAt(std::string_view text, size_t at, std::string_view needle) {
  // The subtraction needs `at` to be no greater than text.size(), or it would wrap; both callers
  // here keep to that.
  if (text.size() - at < needle.size()) return false;
  for (size_t i = 0; i < needle.size();) {
    const size_t length = CharLength(needle, i);
    if (length == 1) {
      if (platform::UpperAscii(text[at + i]) != platform::UpperAscii(needle[i])) return false;
    } else if (text.substr(at + i, 2) != needle.substr(i, 2)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

std::string Gbk(std::string_view utf8) { return platform::Utf8ToAnsiLossy(utf8); }

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first, because MatchesAt also accepts a longer text that merely
  // begins with the needle.
  return a.size() == b.size() && MatchesAt(a, 0, b);
}

std::string FoldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (size_t i = 0; i < folded.size();) {
    const size_t length = CharLength(folded, i);
    if (length == 1) folded[i] = platform::UpperAscii(folded[i]);
    i += length;
  }
  return folded;
}

size_t FindIgnoreAsciiCase(std::string_view text, std::string_view needle) {
  // Adding on the left avoids a wrap when the needle is longer than the text, which ends the loop
  // at once. Stepping by characters means "\" is not found inside "\x81\x5C". An empty needle is
  // found at 0.
  for (size_t i = 0; i + needle.size() <= text.size(); i += CharLength(text, i)) {
    if (MatchesAt(text, i, needle)) return i;
  }
  return std::string_view::npos;
}

std::optional<AnsiPath> AnsiPath::FromNative(const std::filesystem::path& native) {
  if (auto onDrive = platform::DriveTable::Instance().ToAnsiPath(native)) return AnsiPath(std::move(*onDrive));
  // This conversion can fail, unlike the one in Gbk: a "?" put into a path would name another
  // file.
  if (auto bytes = platform::Utf8ToAnsi(native.string())) return AnsiPath(std::move(*bytes));
  return std::nullopt;
}

std::optional<std::filesystem::path> AnsiPath::ToNative() const { return platform::ResolveAnsiPath(bytes_); }

std::string_view AnsiPath::FileName() const { return platform::AnsiFileNamePart(bytes_); }

std::string_view AnsiPath::Extension() const { return platform::AnsiExtension(bytes_); }

AnsiPath AnsiPath::WithFileName(std::string_view name) const {
  // FileName is the tail of bytes_, so its size says how much to cut: "T:\Music\a.mp3" has 14
  // bytes, the name 5, and the first 9 stay.
  return AnsiPath(bytes_.substr(0, bytes_.size() - FileName().size()) + std::string(name));
}

bool AnsiPath::SameFileAs(const AnsiPath& other) const { return EqualsIgnoreAsciiCase(bytes_, other.bytes_); }

std::string AnsiPath::CaselessKey() const { return FoldAsciiCase(bytes_); }

std::optional<std::string> AnsiPath::ToNativeText() const { return platform::ResolveAnsiPathText(bytes_); }

bool LiesOnDrive(const std::filesystem::path& native, std::string_view drive) {
  const std::optional<char> letter = platform::DriveLetterOf(drive);
  const auto root = letter ? platform::DriveTable::Instance().RootOf(*letter) : std::nullopt;
  if (!root) return false;
  // The comparison works on the path text alone, so symbolic links are not followed. Normalising
  // first resolves "." and ".." steps. A root "/x/p" and a file "/x/p2/a" give "../p2/a", which is
  // outside although the texts share a beginning.
  const std::filesystem::path relative = native.lexically_normal().lexically_relative(root->lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace decklist::core
