// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One HTTP/1.1 request as this client sends it, and its exact bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "infra/http/HttpMessage.h"

namespace decklist::infra::http {

struct HttpRequest {
  std::string method;  // "GET", "POST"
  std::string host;    // connected to, and sent (without the port) as Host
  uint16_t port = 80;
  std::string target;  // path and query
  HttpHeaders headers; // sent in this order after Host (and Content-Length)
  std::string body;
};

// The request line, "Host", "Content-Length" when there is a body or the
// method is POST, the given fields in order (those with an empty value are
// not sent), "Cookie" when `cookieLine` is not empty, a blank line, the body.
// Bytes that cannot stand in a request line (controls, space, bytes above
// 0x7E) are percent-encoded in the target. nullopt when the host or a field
// holds a line break or another control character, which would let it
// forge further lines.
std::optional<std::string> FormatRequest(const HttpRequest& request, std::string_view cookieLine);

}  // namespace decklist::infra::http
