// libFuzzer target: arbitrary bytes as a file for TMPEGaudio::ReadFromFile
// (ID3v2, ID3v1, frame search, Xing/VBRI, vendor string), then every
// derived value.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "mpeg/MPEGaudio.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz_mpeg_audio_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  return path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(ScratchFile().c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteScratch(data, size)) return 0;
  trackmeta::TMPEGaudio audio;
  audio.ReadFromFile(ScratchFile());
  volatile double sink = audio.Duration() + audio.BitRate() + audio.SampleRate() +
                         audio.ChannelMode().size() + audio.Valid() + audio.VendorID().size();
  (void)sink;
  return 0;
}
