// SPDX-License-Identifier: GPL-3.0-or-later
#include "WAVfile.h"

#include <array>

#include "Bytes.h"

namespace trackmeta {
namespace {

// Takes a WAVE file's properties from fixed offsets in its header. ReadFromSource resets the
// object first, so a short or rejected read leaves zeros, not the previous file's values.
constexpr size_t kHeaderSize = 44;

}  // namespace

void TWAVfile::Reset() { *this = TWAVfile{}; }

bool TWAVfile::ReadFromFile(std::string_view fileName, ReadIdentity* identity, ReadBuffers* buffers) {
  return ReadFileThroughSource(*this, fileName, kHeaderSize, identity, buffers);
}

bool TWAVfile::ReadFromSource(ByteSource& source) {
  Reset();
  std::array<uint8_t, kHeaderSize> header{};
  if (!source.ReadExactAt(0, header)) return false;

  const bytes::ByteSpan h(header);
  const uint16_t channels = bytes::U16LE(&header[22]);
  // Accepting only one or two channels also keeps Duration from dividing by a zero channels_.
  if (!bytes::HasTagAt(h, 0, "RIFF") || !bytes::HasTagAt(h, 8, "WAVE") || !bytes::HasTagAt(h, 12, "fmt ") ||
      (channels != 1 && channels != 2))
    return true;

  valid_ = true;
  channels_ = static_cast<uint8_t>(channels);
  sampleRate_ = static_cast<uint16_t>(bytes::U32LE(&header[24]));
  bitsPerSample_ = static_cast<uint8_t>(bytes::U16LE(&header[34]));
  fileSize_ = bytes::U32LE(&header[4]) + 8;  // wraps like the 32-bit original
  return true;
}

double TWAVfile::Duration() const {
  // Without the size check the unsigned subtraction would wrap: a size of 28 would count as almost
  // 4 GiB of samples.
  if (!valid_ || fileSize_ < kHeaderSize || sampleRate_ == 0 || bitsPerSample_ == 0) return 0.0;
  return static_cast<double>(fileSize_ - kHeaderSize) * 8.0 / sampleRate_ / bitsPerSample_ / channels_;
}

}  // namespace trackmeta
