// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the lyrics service's reply to a search.
#include <string>
#include <string_view>

#include "core/lyrics/LyricInfo.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

enum class SearchReplyVerdict {
  Read,        // the reply was read; `hits` holds what it listed
  NotFound,    // the service said NOT_FOUND, or another result than OK
  Unreadable,  // the XML reader gave up; `hits` holds what came before
};

// Appends the reply's hits to `hits`. The first "utf-8" (any case) is
// rewritten to "gb2312" first, and every attribute value is taken as GBK
// bytes. Only tags with attributes count: "return" with result OK goes on,
// any other result stops; each "fileinfo" is one hit. Reading ends at the
// first end tag, so hits must come as empty-element tags, or after kMaxHits.
// More hits than this in one list help nobody; the rest are not read.
inline constexpr size_t kMaxHits = 1000;

SearchReplyVerdict ReadSearchReply(std::string_view reply, LyricHits& hits);

}  // namespace decklist::core
