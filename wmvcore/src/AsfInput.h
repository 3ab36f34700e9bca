// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the ASF header readers read from: an open file, or bytes in memory
// (the fuzz target), each read at an offset and only in full.
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/AnsiFile.h"

namespace wmvcore {

class AsfInput {
 public:
  virtual ~AsfInput() = default;
  // Bytes in the input; negative when that cannot be told.
  virtual int64_t Size() const = 0;
  // True only when all of `out` was filled from `offset`.
  virtual bool ReadAt(int64_t offset, std::span<uint8_t> out) = 0;
};

class FileAsfInput final : public AsfInput {
 public:
  explicit FileAsfInput(platform::AnsiFile& file) : file_(file) {}
  int64_t Size() const override { return file_.Size(); }
  bool ReadAt(int64_t offset, std::span<uint8_t> out) override {
    return file_.Seek(offset) && file_.ReadExact(out.data(), out.size());
  }

 private:
  platform::AnsiFile& file_;
};

class MemoryAsfInput final : public AsfInput {
 public:
  explicit MemoryAsfInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  bool ReadAt(int64_t offset, std::span<uint8_t> out) override {
    if (offset < 0 || static_cast<uint64_t>(offset) > bytes_.size() ||
        bytes_.size() - static_cast<size_t>(offset) < out.size())
      return false;
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace wmvcore
