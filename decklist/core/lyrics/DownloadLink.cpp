// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/DownloadLink.h"

#include "infra/http/HttpMessage.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Splits a link into the port and the request target of a download. The host is stepped over to
// find the port and is not handed back; the caller supplies its own.
constexpr std::string_view kHttpScheme = "http://";

std::string_view WithoutFragment(std::string_view text) { return text.substr(0, text.find('#')); }

}  // namespace

std::optional<DownloadTarget> ParseDownloadLink(std::string_view link) {
  DownloadTarget target;
  // A bare path names no port, so the default 80 stays.
  if (link.starts_with('/')) {
    target.pathAndQuery = WithoutFragment(link);
    return target;
  }
  if (link.size() < kHttpScheme.size() || !http::EqualsIgnoringCase(link.substr(0, kHttpScheme.size()), kHttpScheme))
    return std::nullopt;
  const std::string_view rest = link.substr(kHttpScheme.size());
  const size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  // User information goes first: in "user:pw@host" the last colon would otherwise make "pw@host"
  // the port.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty()) return std::nullopt;
  // The port follows the last colon, unless that colon is inside an IPv6 literal.
  const size_t colon = authority.rfind(':');
  // In "[::1]" the last colon comes before the bracket, so no port is read; in "[::1]:8080" it
  // comes after.
  const size_t bracket = authority.rfind(']');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    const std::string_view portText = authority.substr(colon + 1);
    // "host:" with nothing after the colon keeps port 80.
    if (!portText.empty()) {
      const auto port = http::ParseDecimalCount(portText, 65535);
      if (!port || *port == 0) return std::nullopt;
      target.port = static_cast<uint16_t>(*port);
    }
  }
  std::string_view pathAndQuery =
      authorityEnd == std::string_view::npos ? std::string_view{} : WithoutFragment(rest.substr(authorityEnd));
  if (pathAndQuery.empty() || pathAndQuery.front() != '/') target.pathAndQuery = std::string("/").append(pathAndQuery);
  else target.pathAndQuery = pathAndQuery;
  return target;
}

}  // namespace decklist::core
