// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files the player plays, by extension, and how it compares names.
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

// .mp3 .mp2 .mp1 .wma .ogg .wav, in any case; not the program's temporaries.
bool IsMusicFileName(std::string_view name);

// The form in which two paths compare equal when FAT takes them for the
// same file: ASCII letters upper-cased, every other byte kept (UTF-8's
// multi-byte sequences hold no ASCII bytes, so none is changed).
std::string FatComparisonKey(std::string_view path);
// The same in place, for a buffer reused between look-ups.
void MakeFatComparisonKey(std::string& path);

}  // namespace decklist::core::check
