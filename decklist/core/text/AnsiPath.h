// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte-level helpers for GBK paths and texts. A GBK character is one byte
// below 0x81 or a lead byte (0x81..0xFE) with the byte after it; the second
// byte may look like '\\' or an ASCII letter, so every scan here steps over
// whole characters.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include "core/CoreNamespace.h"

namespace decklist::core {

// A path as the model keeps it: GBK bytes, with a drive letter for a file
// on a mapped drive ("T:\Music\a.mp3"). Conversions to the file system's
// path are explicit and say when they fail; those to and from a window's
// text are in core/text/QtAnsi.h, so this type needs no Qt.
class AnsiPath {
 public:
  AnsiPath() = default;
  explicit AnsiPath(std::string gbk) : bytes_(std::move(gbk)) {}

  // A local file by its native path: on a mapped drive as "X:\...",
  // elsewhere the path as it is, in GBK; nullopt when the name has no GBK
  // form.
  static std::optional<AnsiPath> FromNative(const std::filesystem::path& native);

  // The file it names on this machine; nullopt when its drive is not
  // mapped or the bytes are not valid GBK.
  std::optional<std::filesystem::path> ToNative() const;
  // The same as the native path's text, for the many look-ups of opening
  // and looking at files.
  std::optional<std::string> ToNativeText() const;

  const std::string& Bytes() const { return bytes_; }
  bool Empty() const { return bytes_.empty(); }
  // The last part, after the last "\", "/" or ":" ("a.mp3").
  std::string_view FileName() const;
  // The file name's extension with its dot (".mp3"); empty for none.
  std::string_view Extension() const;
  // The file `name` (GBK) in this path's folder.
  AnsiPath WithFileName(std::string_view name) const;
  // On the drive "X:" (letters as given); never on no drive.
  bool OnDrive(std::string_view drive) const { return !drive.empty() && bytes_.starts_with(drive); }
  // Byte for byte: the path as a list holds it.
  friend bool operator==(const AnsiPath&, const AnsiPath&) = default;
  // The same file on the player, whose FAT names ignore the case of ASCII
  // letters: "T:\Music\A.mp3" is "t:\music\a.MP3".
  bool SameFileAs(const AnsiPath& other) const;
  // A key that is equal for two paths exactly when they are SameFileAs.
  std::string CaselessKey() const;

 private:
  std::string bytes_;
};

// The text, given as UTF-8 source text, in GBK (the program's own captions
// and file names). Characters without a GBK form become "?".
std::string Gbk(std::string_view utf8);

// Equality with ASCII letters a-z and A-Z taken as the same; every other
// byte, both bytes of a double-byte character included, must match.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// The text with its single-byte ASCII letters in capitals: two texts are
// EqualsIgnoreAsciiCase exactly when their folded forms are equal, so the
// folded form serves as a key.
std::string FoldAsciiCase(std::string_view text);

// Position of the first occurrence of `needle` in `text` that starts on a
// character boundary, by the comparison above; npos when there is none.
size_t FindIgnoreAsciiCase(std::string_view text, std::string_view needle);

// `native` lies in the folder of the present drive `drive` ("X:"), whether
// or not its path there has a GBK form.
bool LiesOnDrive(const std::filesystem::path& native, std::string_view drive);

}  // namespace decklist::core
