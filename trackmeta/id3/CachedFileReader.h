#pragma once
// Random reads within the first `limit` bytes of an open file through one
// cached block, so that a scan over many small ID3v2 frames costs few system
// calls and reads nothing outside the tag.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/AnsiFile.h"

namespace trackmeta::id3 {

class CachedFileReader {
 public:
  CachedFileReader(platform::AnsiFile& file, int64_t limit) : file_(file), limit_(limit) {}

  // The bytes [offset, offset + count), fewer where the limit or the file
  // ends first.
  // False on an input/output failure.
  bool Read(int64_t offset, size_t count, std::string& out);

 private:
  static constexpr size_t kBlockSize = 8192;
  bool ReadFromFile(int64_t offset, size_t count, std::string& out);

  platform::AnsiFile& file_;
  int64_t limit_;
  int64_t cacheOffset_ = 0;
  std::string cache_;
};

}  // namespace trackmeta::id3
