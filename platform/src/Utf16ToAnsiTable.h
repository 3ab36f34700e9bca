// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-16 to GBK without iconv for each text: the GBK bytes of every code
// unit, learnt from iconv once, 256 units at a time as texts first need
// them, and shared by every thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

// Appends the lossy GBK form of `utf16` to `out`: each unit its bytes, "?"
// for one GBK lacks, and "?" for a surrogate, which takes the unit behind
// it along when it is a high one (the way iconv's lossy loop skips them).
// False, with `out` as it was, when the table cannot be learnt (iconv has
// no such conversion here, or gives a unit more than two bytes).
bool AppendUtf16ToAnsiLossy(std::string& out, std::u16string_view utf16);

// Narrows the ASCII units at the start of `utf16` into `out`, which has
// room for all of them, four at a time; how many there were.
size_t NarrowLeadingAscii(std::u16string_view utf16, char* out);

}  // namespace platform::detail
