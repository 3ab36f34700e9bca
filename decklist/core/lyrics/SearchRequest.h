// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search document sent to the lyrics service.
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

// The request document with its two placeholders, GBK bytes.
extern const std::string_view SearchTemplate;
inline constexpr std::string_view kArtistPlaceholder = "Zorvani";
// "你的甜蜜" in GBK.
inline constexpr std::string_view kTitlePlaceholder = "\xC4\xE3\xB5\xC4\xCC\xF0\xC3\xDB";

// The body of a search for `title` by `artist` (GBK): both placeholders of
// the template replaced in one pass by the XML-escaped texts, so neither
// text can turn into markup or into the other placeholder; every line break
// made CR LF; white space and control characters trimmed from both ends;
// one CR LF at the end.
std::string BuildSearchBody(std::string_view title, std::string_view artist);

// & < > " ' as XML references; every other byte as it is. The five are
// ASCII and never the second byte of a GBK character, so GBK text stays
// whole.
std::string EscapeXmlText(std::string_view text);

}  // namespace decklist::core
