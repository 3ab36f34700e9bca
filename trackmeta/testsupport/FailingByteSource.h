// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A byte input over a buffer whose reads fail (nothing delivered,
// LastReadFailed) when they touch the bytes [failBegin, failEnd): a medium
// that cannot be read there. Reads elsewhere behave as from memory.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "ByteSource.h"

namespace trackmeta::testing {

class FailingByteSource final : public trackmeta::ByteSource {
 public:
  FailingByteSource(std::string bytes, int64_t failBegin,
                    int64_t failEnd = std::numeric_limits<int64_t>::max())
      : bytes_(std::move(bytes)),
        memory_({reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()}),
        failBegin_(failBegin),
        failEnd_(failEnd) {}
  // The memory view points into this object's own buffer.
  FailingByteSource(const FailingByteSource&) = delete;
  FailingByteSource& operator=(const FailingByteSource&) = delete;

  int64_t Size() const override { return memory_.Size(); }
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count) override {
    const int64_t end = std::min(Size(), offset + static_cast<int64_t>(count));
    failed_ = count > 0 && offset < failEnd_ && end > failBegin_;
    return failed_ ? 0 : memory_.ReadAt(offset, out, count);
  }
  bool LastReadFailed() const override { return failed_; }

 private:
  std::string bytes_;
  trackmeta::MemoryByteSource memory_;
  int64_t failBegin_;
  int64_t failEnd_;
  bool failed_ = false;
};

}  // namespace trackmeta::testing
