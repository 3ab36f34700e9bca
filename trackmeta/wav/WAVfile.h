// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the fixed 44-byte header a plain RIFF WAVE file starts with.
#include <cstdint>
#include <string_view>

#include "ByteSource.h"

namespace trackmeta {

class TWAVfile {
 public:
  // True when 44 bytes could be read, whether or not the header was
  // accepted; Valid() says whether it was.
  // With `identity`, stores there the identity of the file read; with
  // `buffers`, the caller's buffers serve the open and the read.
  bool ReadFromFile(std::string_view fileName, ReadIdentity* identity = nullptr, ReadBuffers* buffers = nullptr);
  // The same on any byte input (the header at its start).
  bool ReadFromSource(ByteSource& source);

  bool Valid() const { return valid_; }
  uint8_t Channels() const { return channels_; }
  uint16_t SampleRate() const { return sampleRate_; }
  uint8_t BitsPerSample() const { return bitsPerSample_; }
  uint32_t FileSize() const { return fileSize_; }
  // Seconds, taking everything behind a 44-byte header as sample data.
  double Duration() const;

 private:
  void Reset();

  bool valid_ = false;
  uint8_t channels_ = 0;
  uint16_t sampleRate_ = 0;
  uint8_t bitsPerSample_ = 0;
  uint32_t fileSize_ = 0;
};

}  // namespace trackmeta
