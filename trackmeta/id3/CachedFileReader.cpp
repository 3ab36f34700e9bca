/*
 * Answers reads at any offset from one cached block, which a miss refills starting at the
 * requested offset.
 */
#include "id3/CachedFileReader.h"

#include <algorithm>

namespace trackmeta::id3 {

bool CachedFileReader::Read(int64_t offset, size_t count, std::string& out) {
  out.clear();
  if (offset < 0) return false;
  if (offset >= limit_) return true;
  count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), limit_ - offset));
  const bool cached = offset >= cacheOffset_ &&
                      offset + static_cast<int64_t>(count) <=
                          cacheOffset_ + static_cast<int64_t>(cache_.size());
  if (!cached) {
    // Too big for the block: read straight into `out`, leaving the cache as it was.
    if (count > kBlockSize) return ReadFromFile(offset, count, out);
    if (!ReadFromFile(offset, kBlockSize, cache_)) {
      // The failed read may have left a resized buffer, which later calls would take for file
      // data.
      cache_.clear();
      return false;
    }
    cacheOffset_ = offset;
    count = std::min(count, cache_.size());
  }
  out.assign(cache_, static_cast<size_t>(offset - cacheOffset_), count);
  return true;
}

bool CachedFileReader::ReadFromFile(int64_t offset, size_t count, std::string& out) {
  // Keeps a refill inside the limit: with limit 10000 and offset 9000 it reads 1000 bytes, not
  // 8192.
  count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), limit_ - offset));
  out.resize(count);
  if (!file_.Seek(offset)) return false;
  const int64_t got = file_.Read(out.data(), count);
  if (got < 0) return false;
  out.resize(static_cast<size_t>(got));
  return true;
}

}  // namespace trackmeta::id3
