#pragma once
// The fuzz input written to one temporary file per process, rewritten for
// every input, because the tag readers take a file name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace id3fuzz {

class FuzzFile {
 public:
  FuzzFile(const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen(Path().c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
  }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  static const std::string& Path() {
    static const std::string path = [] {
      const char* dir = std::getenv("TMPDIR");
      std::atexit([] { std::remove(Path().c_str()); });
      return std::string(dir ? dir : "/tmp") + "/id3fuzz-" + std::to_string(getpid()) + ".mp3";
    }();
    return path;
  }
};

}  // namespace id3fuzz
