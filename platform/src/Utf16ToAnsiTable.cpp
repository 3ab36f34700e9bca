// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf16ToAnsiTable.h"

#include <array>
#include <bit>
#include <cstring>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/AnsiText.h"

namespace platform::detail {
namespace {

constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;
constexpr size_t kBlockSize = 256;
constexpr size_t kBlockCount = 0x10000 / kBlockSize;

// The GBK form of 256 units, each as one byte (below 0x100) or as a lead
// and a trail byte (lead * 256 + trail; every lead is 0x81 or above).
using Block = std::array<uint16_t, kBlockSize>;

// A block learnt, or nullopt when a unit of it is not one or two bytes.
std::optional<Block> LearnBlock(size_t first) {
  Block block{};
  for (size_t i = 0; i < kBlockSize; ++i) {
    const auto unit = static_cast<char16_t>(first + i);
    const std::optional<std::string> bytes = Utf16ToAnsi(std::u16string_view(&unit, 1));
    if (!bytes) {
      block[i] = '?';
    } else if (bytes->size() == 1) {
      block[i] = static_cast<unsigned char>((*bytes)[0]);
    } else if (bytes->size() == 2 && IsAnsiLeadByte(static_cast<unsigned char>((*bytes)[0]))) {
      block[i] = static_cast<uint16_t>(static_cast<unsigned char>((*bytes)[0]) << 8 |
                                       static_cast<unsigned char>((*bytes)[1]));
    } else {
      return std::nullopt;
    }
  }
  return block;
}

class Table {
 public:
  // The block of `unit`, learnt on first use; null when it cannot be.
  const Block* BlockOf(char16_t unit) {
    std::atomic<const Block*>& slot = blocks_[unit / kBlockSize];
    if (const Block* block = slot.load(std::memory_order_acquire)) return block;
    if (unusable_.load(std::memory_order_relaxed)) return nullptr;
    // A conversion that never works (no GBK converter) would learn every
    // unit as "?": a unit every GBK has must convert.
    static const bool kConverterWorks = Utf16ToAnsi(u"\u4E2D").has_value();
    std::optional<Block> learnt = kConverterWorks ? LearnBlock(unit / kBlockSize * kBlockSize) : std::nullopt;
    if (!learnt) {
      unusable_.store(true, std::memory_order_relaxed);
      return nullptr;
    }
    auto owned = std::make_unique<const Block>(*learnt);
    const Block* expected = nullptr;
    // Another thread may have learnt the same block meanwhile: one stays.
    if (slot.compare_exchange_strong(expected, owned.get(), std::memory_order_acq_rel)) return owned.release();
    return expected;
  }

 private:
  // Blocks live as long as the process; they are reached from here.
  std::array<std::atomic<const Block*>, kBlockCount> blocks_{};
  std::atomic<bool> unusable_{false};
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

size_t NarrowLeadingAscii(std::u16string_view utf16, char* out) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; utf16.size() - i >= 4; i += 4) {
      uint64_t units;
      std::memcpy(&units, utf16.data() + i, sizeof units);
      if ((units & 0xFF80FF80FF80FF80ULL) != 0) break;
      // Each unit's low byte, in order.
      const auto bytes = static_cast<uint32_t>((units & 0xFF) | ((units >> 8) & 0xFF00) |
                                               ((units >> 16) & 0xFF0000) | ((units >> 24) & 0xFF000000));
      std::memcpy(out + i, &bytes, sizeof bytes);
    }
  }
  for (; i < utf16.size() && utf16[i] < 0x80; ++i) out[i] = static_cast<char>(utf16[i]);
  return i;
}

bool AppendUtf16ToAnsiLossy(std::string& out, std::u16string_view utf16) {
  const size_t start = out.size();
  // The ASCII units at the start, most texts whole, in one piece.
  out.resize(start + utf16.size());
  const size_t ascii = NarrowLeadingAscii(utf16, out.data() + start);
  out.resize(start + ascii);
  for (size_t i = ascii; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    if (unit >= kFirstHighSurrogate && unit <= kLastLowSurrogate) {
      // A high surrogate and the unit behind it, or a low one alone.
      if (unit < kFirstLowSurrogate && i + 1 < utf16.size()) ++i;
      out.push_back('?');
      continue;
    }
    const Block* block = TheTable().BlockOf(unit);
    if (block == nullptr) {
      out.resize(start);
      return false;
    }
    const uint16_t bytes = (*block)[unit % kBlockSize];
    if (bytes >= 0x100) out.push_back(static_cast<char>(bytes >> 8));
    out.push_back(static_cast<char>(bytes & 0xFF));
  }
  return true;
}

}  // namespace platform::detail
