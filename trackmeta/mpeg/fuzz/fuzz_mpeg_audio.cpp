// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the input of
// TMPEGaudio::ReadFromSource (ID3v2, ID3v1, frame search, Xing/VBRI, vendor
// string), then every derived value.
#include <cstddef>
#include <cstdint>

#include "ByteSource.h"
#include "MPEGaudio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trackmeta::MemoryByteSource source({data, size});
  trackmeta::TMPEGaudio audio;
  audio.ReadFromSource(source);
  volatile double sink = audio.Duration() + audio.BitRate() + audio.SampleRate() + audio.Valid() +
                         static_cast<double>(audio.ChannelMode().size() + audio.VendorID().size());
  (void)sink;
  return 0;
}
