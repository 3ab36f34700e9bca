// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/http/HttpRequest.h"

#include <algorithm>

namespace decklist::infra::http {
namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
  });
}

std::string EncodeTarget(std::string_view target) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(target.size());
  for (const char c : target) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) {
      encoded += '%';
      encoded += kHex[u >> 4];
      encoded += kHex[u & 0x0F];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

}  // namespace

std::optional<std::string> FormatRequest(const HttpRequest& request, std::string_view cookieLine) {
  if (request.method.empty() || request.host.empty() || HasControlCharacter(request.method) ||
      request.method.find(' ') != std::string::npos || HasControlCharacter(request.host) ||
      HasControlCharacter(cookieLine))
    return std::nullopt;
  std::string bytes;
  bytes += request.method + " " + EncodeTarget(request.target.empty() ? "/" : request.target) + " HTTP/1.1\r\n";
  bytes += "Host: " + request.host + "\r\n";
  if (!request.body.empty() || request.method == "POST")
    bytes += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
  for (const auto& header : request.headers) {
    if (header.value.empty()) continue;
    if (!ParseHeaderLine(header.name + ":") || HasControlCharacter(header.value)) return std::nullopt;
    bytes += header.name + ": " + header.value + "\r\n";
  }
  if (!cookieLine.empty()) bytes += "Cookie: " + std::string(cookieLine) + "\r\n";
  bytes += "\r\n";
  bytes += request.body;
  return bytes;
}

}  // namespace decklist::infra::http
