// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Explicit-endianness readers and writers over byte spans. Every read checks
// "remaining >= needed" first; a read past the end yields nullopt/false.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trackmeta::bytes {

using ByteSpan = std::span<const uint8_t>;

// Converts between integers and bytes in a stated order, one byte at a time, so neither the
// machine's own byte order nor the alignment of the pointer matters. The free functions take a
// bare pointer, so the bytes must be known to be there before the call. Reader makes that check
// itself: Fixed compares the bytes left with the width, runs one of these decoders at the cursor
// and only then moves on, so a failed read leaves the cursor where it was.
inline uint16_t U16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint16_t U16BE(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t U24BE(const uint8_t* p) { return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]; }
inline uint32_t U32LE(const uint8_t* p) {
  // Widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed
  // int. Example: 44 AC 00 00 gives 0xAC44, 44100.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
inline uint32_t U32BE(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
inline uint64_t U64LE(const uint8_t* p) { return uint64_t{U32LE(p)} | (uint64_t{U32LE(p + 4)} << 32); }

inline void PutU16LE(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32LE(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutU32BE(uint8_t* p, uint32_t v) {
  // i = 0 shifts by 24, so the highest byte goes first.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
inline void AppendU32LE(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void AppendU32BE(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (24 - 8 * i)));
}

// True when `span` starts with the ASCII bytes of `tag` at `offset`.
inline bool HasTagAt(ByteSpan span, size_t offset, std::string_view tag) {
  // The offset is tested first, so the subtraction cannot wrap around.
  return offset <= span.size() && span.size() - offset >= tag.size() &&
         std::memcmp(span.data() + offset, tag.data(), tag.size()) == 0;
}

// Sequential reader with a cursor; every read is bounds checked.
class Reader {
 public:
  // Keeps a view, not a copy: the bytes must outlive the reader and the spans Take gives out.
  explicit Reader(ByteSpan data) : data_(data) {}

  size_t Position() const { return pos_; }
  // Cannot wrap, because no method moves pos_ past the end.
  size_t Remaining() const { return data_.size() - pos_; }
  bool Skip(size_t n) {
    if (Remaining() < n) return false;
    pos_ += n;
    return true;
  }
  bool Seek(size_t pos) {
    // The end itself is allowed and leaves nothing remaining.
    if (pos > data_.size()) return false;
    pos_ = pos;
    return true;
  }

  std::optional<uint8_t> U8() {
    if (Remaining() < 1) return std::nullopt;
    return data_[pos_++];
  }
  // The bytes:: is needed, as the member of the same name hides the free function.
  std::optional<uint16_t> U16LE() { return Fixed<2>(bytes::U16LE); }
  std::optional<uint16_t> U16BE() { return Fixed<2>(bytes::U16BE); }
  std::optional<uint32_t> U32LE() { return Fixed<4>(bytes::U32LE); }
  std::optional<uint32_t> U32BE() { return Fixed<4>(bytes::U32BE); }
  std::optional<uint64_t> U64LE() { return Fixed<8>(bytes::U64LE); }

  // The next `n` bytes as a sub-span, or nullopt when fewer remain.
  std::optional<ByteSpan> Take(size_t n) {
    if (Remaining() < n) return std::nullopt;
    ByteSpan s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  // N must be the number of bytes `decode` reads, as it is both the check and the step. The
  // nullptr call only names the result type and is never run.
  template <size_t N, typename F>
  auto Fixed(F decode) -> std::optional<decltype(decode(nullptr))> {
    if (Remaining() < N) return std::nullopt;
    auto v = decode(data_.data() + pos_);
    pos_ += N;
    return v;
  }

  ByteSpan data_;
  size_t pos_ = 0;
};

}  // namespace trackmeta::bytes
