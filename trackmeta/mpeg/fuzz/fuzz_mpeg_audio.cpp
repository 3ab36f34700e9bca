// libFuzzer target: arbitrary bytes as a file for TMPEGaudio::ReadFromFile
// (ID3v2, ID3v1, frame search, Xing/VBRI, vendor string), then every
// derived value.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "MPEGaudio.h"

namespace {

// One scratch file per process, removed at exit.
class Scratch {
 public:
  Scratch() {
    char name[] = "/tmp/fuzz_mpeg_audio_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
      close(fd);
      path_ = name;
    }
  }
  ~Scratch() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string& ScratchFile() {
  static const Scratch scratch;
  return scratch.Path();
}

bool WriteScratch(const uint8_t* data, size_t size) {
  if (ScratchFile().empty()) return false;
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
  volatile double sink = audio.Duration() + audio.BitRate() + audio.SampleRate() + audio.Valid() +
                         static_cast<double>(audio.ChannelMode().size() + audio.VendorID().size());
  (void)sink;
  return 0;
}
