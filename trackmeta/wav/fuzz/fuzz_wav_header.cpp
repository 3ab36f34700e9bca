// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the input of TWAVfile::ReadFromSource,
// then every property and the duration.
#include <cstddef>
#include <cstdint>

#include "ByteSource.h"
#include "WAVfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trackmeta::MemoryByteSource source({data, size});
  trackmeta::TWAVfile wav;
  wav.ReadFromSource(source);
  volatile double sink = wav.Duration() + wav.Valid() + wav.Channels() + wav.SampleRate() +
                         wav.BitsPerSample() + wav.FileSize();
  (void)sink;
  return 0;
}
