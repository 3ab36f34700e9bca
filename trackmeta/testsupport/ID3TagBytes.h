// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte-level builders for ID3 tags in tests, and a temporary folder with a
// music-like file (tag + recognisable audio bytes).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "testsupport/TempDir.h"

namespace trackmeta::id3::testing {

// GBK bytes of the Chinese texts the tests use.
inline const std::string kGbkZhongWen = "\xD6\xD0\xCE\xC4";  // 中文
inline const std::string kGbkFang = "\xB7\xC2";              // 仿 (U+4EFF)

// The bytes of a string as the readers take them.
inline std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string BigEndian32(uint32_t value);
std::string Syncsafe32(uint32_t value);

// One frame: identifier, size and (2.3/2.4) two flag bytes, then `data`.
std::string Frame22(std::string_view id, std::string_view data);
std::string Frame23(std::string_view id, std::string_view data, uint8_t status = 0,
                    uint8_t format = 0);
std::string Frame24(std::string_view id, std::string_view data, uint8_t status = 0,
                    uint8_t format = 0);

// A tag header of `version` whose size field covers `body` plus `padding`
// zero bytes, followed by them.
std::string Tag(uint8_t version, std::string_view body, size_t padding = 0, uint8_t flags = 0);

// Encoding byte 0 followed by the text and a terminating zero.
std::string AnsiText(std::string_view text);

// Stand-in audio: `size` bytes no tag reader mistakes for a tag.
std::string Audio(size_t size);

// A temporary folder holding one file to read and write.
class TagFile {
 public:
  explicit TagFile(const std::string& bytes, const std::string& name = "track.mp3");
  const std::string& Path() const { return path_; }
  std::string Bytes() const;
  std::string Folder() const { return dir_.Path().string(); }

 private:
  testsupport::TempDir dir_;
  std::string path_;
};

}  // namespace trackmeta::id3::testing
