// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comparing ASCII keywords of playlist formats without regard to case.
#include <cstddef>
#include <string_view>

#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

constexpr bool EqualsCaseless(std::string_view text, std::string_view keyword) {
  if (text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (platform::UpperAscii(text[i]) != platform::UpperAscii(keyword[i])) return false;
  return true;
}

constexpr bool StartsWithCaseless(std::string_view text, std::string_view keyword) {
  return text.size() >= keyword.size() && EqualsCaseless(text.substr(0, keyword.size()), keyword);
}

}  // namespace decklist::core::desktop
