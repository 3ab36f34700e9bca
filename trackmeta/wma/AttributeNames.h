// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two scans a WMA read makes of every attribute: where a UTF-16 text
// ends (its first null), and whether a name is one the read knows, ASCII
// letters compared without regard to case. Both look at four code units at
// a time, since they run for every attribute of every file opened.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace trackmeta::wma {

// An ASCII name lower-cased, as UTF-16 code units, with the bit between
// the cases (0x20) marked on its letters, so that a unit with that bit set
// is compared with the lower-cased one in one step.
struct FoldedName {
  static constexpr size_t kCapacity = 16;
  std::array<char16_t, kCapacity> lowered{};
  std::array<char16_t, kCapacity> caseBits{};
  size_t size = 0;

  constexpr FoldedName() = default;
  // `ascii` is at most kCapacity characters (a longer one fails to compile
  // where the name is a constant).
  constexpr explicit FoldedName(std::string_view ascii) : size(ascii.size()) {
    if (ascii.size() > kCapacity) throw "name too long";
    for (size_t i = 0; i < ascii.size(); ++i) {
      const char c = ascii[i];
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      lowered[i] = static_cast<char16_t>(letter ? (c | 0x20) : c);
      caseBits[i] = letter ? 0x20 : 0;
    }
  }
};

namespace detail {

constexpr uint64_t kLanes(uint16_t value) { return 0x0001000100010001ULL * value; }

inline uint64_t LoadUnits(const char16_t* units) {
  uint64_t word;
  std::memcpy(&word, units, sizeof word);
  return word;
}

}  // namespace detail

// Code unit i of UTF-16LE bytes.
inline char16_t UnitLE(const uint8_t* utf16le, size_t i) {
  return static_cast<char16_t>(utf16le[2 * i] | utf16le[2 * i + 1] << 8);
}

// True when the `units` code units of UTF-16LE bytes `utf16le` (aligned or
// not) are `known` with ASCII letters compared without regard to case; a
// unit outside ASCII never matches. A unit with the case bit set equals the
// lower-cased letter only when it is that letter in either case, and keeps
// any bit above ASCII, so no unit outside ASCII passes.
inline bool IsNameLE(const uint8_t* utf16le, size_t units, const FoldedName& known) {
  if (units != known.size) return false;
  if constexpr (std::endian::native == std::endian::little) {
    if (units >= 4) {
      auto sameFour = [&](size_t at) {
        uint64_t word;
        std::memcpy(&word, utf16le + 2 * at, sizeof word);
        return (word | detail::LoadUnits(known.caseBits.data() + at)) == detail::LoadUnits(known.lowered.data() + at);
      };
      // Four units at a time; the last four end where the name ends, and
      // may overlap those before.
      for (size_t i = 0; i + 4 < units; i += 4)
        if (!sameFour(i)) return false;
      return sameFour(units - 4);
    }
  }
  for (size_t i = 0; i < units; ++i)
    if ((UnitLE(utf16le, i) | known.caseBits[i]) != known.lowered[i]) return false;
  return true;
}

// The same for code units in the machine's order.
inline bool IsName(std::u16string_view name, const FoldedName& known) {
  if constexpr (std::endian::native == std::endian::little) {
    return IsNameLE(reinterpret_cast<const uint8_t*>(name.data()), name.size(), known);
  } else {
    if (name.size() != known.size) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if ((name[i] | known.caseBits[i]) != known.lowered[i]) return false;
    return true;
  }
}

// The number of code units before the first null of the `count` units of
// UTF-16LE bytes `utf16le` (aligned or not), or `count` when there is none.
inline size_t UnitsBeforeNullLE(const uint8_t* utf16le, size_t count) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; count - i >= 4; i += 4) {
      uint64_t word;
      std::memcpy(&word, utf16le + 2 * i, sizeof word);
      const uint64_t zeroLanes = (word - detail::kLanes(1)) & ~word & detail::kLanes(0x8000);
      if (zeroLanes != 0) return i + static_cast<size_t>(std::countr_zero(zeroLanes)) / 16;
    }
  }
  while (i < count && UnitLE(utf16le, i) != 0) ++i;
  return i;
}

// The same for code units in the machine's order.
inline size_t UnitsBeforeNull(const char16_t* units, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    return UnitsBeforeNullLE(reinterpret_cast<const uint8_t*>(units), count);
  } else {
    size_t i = 0;
    while (i < count && units[i] != 0) ++i;
    return i;
  }
}

}  // namespace trackmeta::wma
