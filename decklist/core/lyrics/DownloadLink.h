// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a hit's link is fetched from. The download always goes to the
// search server's host; of the link only the port (80 when it names none),
// the path and the query are used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

struct DownloadTarget {
  uint16_t port = 80;
  std::string pathAndQuery;  // "/" when the link has no path
};

// "http://host[:port][/path][?query][#fragment]" (scheme in any case), or a
// bare path beginning with "/". nullopt for another scheme, a bad port or
// anything else.
std::optional<DownloadTarget> ParseDownloadLink(std::string_view link);

}  // namespace decklist::core
