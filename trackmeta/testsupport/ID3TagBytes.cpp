// SPDX-License-Identifier: GPL-3.0-or-later
#include "trackmeta/testsupport/ID3TagBytes.h"

#include "testsupport/FileBytes.h"

namespace trackmeta::id3::testing {

// Builds ID3 tags as byte strings from the inside out: a frame builder puts identifier, size and
// any flags before the data, and Tag sets a ten-byte header before the joined frames. The frame
// builders differ in how they write the size, so the caller must match them to the version given
// to Tag. TagFile stores the finished bytes in its own temporary folder and rereads them from disk
// on each call of Bytes.
std::string BigEndian32(uint32_t value) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(value >> (24 - 8 * i));
  return out;
}

// Seven bits go in each byte, so 300 becomes 00 00 02 2C (2 * 128 + 44). Bits above the low 28 are
// lost.
std::string Syncsafe32(uint32_t value) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (21 - 7 * i)) & 0x7F);
  return out;
}

std::string Frame22(std::string_view id, std::string_view data) {
  // The size field here has three bytes: the top byte is dropped, so data must stay below 16 MiB.
  const std::string size = BigEndian32(static_cast<uint32_t>(data.size()));
  return std::string(id) + size.substr(1) + std::string(data);
}

std::string Frame23(std::string_view id, std::string_view data, uint8_t status, uint8_t format) {
  return std::string(id) + BigEndian32(static_cast<uint32_t>(data.size())) +
         static_cast<char>(status) + static_cast<char>(format) + std::string(data);
}

std::string Frame24(std::string_view id, std::string_view data, uint8_t status, uint8_t format) {
  return std::string(id) + Syncsafe32(static_cast<uint32_t>(data.size())) +
         static_cast<char>(status) + static_cast<char>(format) + std::string(data);
}

std::string Tag(uint8_t version, std::string_view body, size_t padding, uint8_t flags) {
  std::string tag = "ID3";
  tag += static_cast<char>(version);
  tag += '\0';
  tag += static_cast<char>(flags);
  // The size counts padding but not the header: a 20-byte body with 10 bytes of padding gives 30.
  tag += Syncsafe32(static_cast<uint32_t>(body.size() + padding));
  tag += body;
  tag.append(padding, '\0');
  return tag;
}

std::string AnsiText(std::string_view text) {
  std::string field(1, '\0');
  field.append(text);
  field.push_back('\0');
  return field;
}

std::string Audio(size_t size) {
  std::string audio(size, '\0');
  // The set top bit rules out the letters of "ID3" and "TAG"; the low bits vary so that shifted
  // audio shows up in a comparison.
  for (size_t i = 0; i < size; ++i) audio[i] = static_cast<char>(0x80 | ((i * 7) & 0x7F));
  return audio;
}

TagFile::TagFile(const std::string& bytes, const std::string& name) : path_(dir_.File(name)) {
  testsupport::WriteFileBytes(path_, bytes);
}

std::string TagFile::Bytes() const { return testsupport::ReadFileBytes(path_); }

}  // namespace trackmeta::id3::testing
