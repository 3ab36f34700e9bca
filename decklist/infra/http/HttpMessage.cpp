// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/http/HttpMessage.h"

#include <cstdint>

#include "platform/AsciiText.h"

namespace decklist::infra::http {
namespace {

// The token characters of a header name.
bool IsTokenChar(char c) {
  if (c >= '0' && c <= '9') return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

std::string_view TrimOptionalWhiteSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (platform::UpperAscii(a[i]) != platform::UpperAscii(b[i])) return false;
  return true;
}

std::optional<HttpHeader> ParseHeaderLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = line.substr(0, colon);
  for (const char c : name)
    if (!IsTokenChar(c)) return std::nullopt;
  return HttpHeader{std::string(name), std::string(TrimOptionalWhiteSpace(line.substr(colon + 1)))};
}

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& header : headers)
    if (EqualsIgnoringCase(header.name, name)) return header.value;
  return std::nullopt;
}

std::optional<uint64_t> ParseDecimalCount(std::string_view text, uint64_t limit) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > limit) return std::nullopt;
  return value;
}

}  // namespace decklist::infra::http
