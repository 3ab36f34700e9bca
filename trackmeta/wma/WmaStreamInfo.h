// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sample rate and channel count of a WMA file, read from the audio format
// block of the Stream Properties Object in its ASF header. The metadata
// runtime gives everything else but not these two.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ByteSource.h"

namespace trackmeta {

struct WmaStreamProperties {
  int32_t sampleRate = 0;
  uint16_t channels = 0;
};

// Walks the header objects the Header Object counts and keeps the numbers
// of the last Stream Properties Object met (0 and 0 for a file that is not
// ASF or has none). The walk stops at an object whose size is below an
// object header's 24 bytes or reaches past the end of the data, so a
// crafted count cannot make it spin. nullopt when a read comes up short.
std::optional<WmaStreamProperties> WalkAsfHeader(ByteSource& source);
std::optional<WmaStreamProperties> WalkAsfHeader(std::span<const uint8_t> bytes);

// The walk over the file at an ANSI path, delivered into the two fields only
// on success. Throws EFOpenError when the file cannot be opened and
// EReadError when a read comes up short. With `identity`, stores there the
// identity of the file opened.
void ReadWmaStreamInfo(std::string_view ansiPath, int32_t& sampleRate, uint16_t& channels,
                       ReadIdentity* identity = nullptr);
// The same walk over a file whose first bytes (at least its header, as a
// rule) were read already and whose size is known: only what lies beyond
// them is read from the file at the path, which is then opened. Throws
// EReadError when a read comes up short or the file cannot be opened then.
void ReadWmaStreamInfo(std::span<const uint8_t> firstBytes, int64_t fileSize, std::string_view ansiPath,
                       int32_t& sampleRate, uint16_t& channels);

}  // namespace trackmeta
