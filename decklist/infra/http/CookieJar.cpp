// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/http/CookieJar.h"

#include <algorithm>
#include <optional>

#include "infra/http/HttpMessage.h"
#include "platform/AsciiText.h"

namespace decklist::infra::http {
namespace {

// Host names are kept under one letter case: "Example.com" is "example.com".
std::string HostKey(std::string_view host) { return platform::UpperCaseAscii(host); }

// A cookie's text must not carry anything that would break the Cookie line.
bool IsCookieText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters;
    // the cast lets UTF-8 text pass.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == ';';
  });
}

// True when the attributes after the first ";" end the cookie at once.
bool ExpiresNow(std::string_view attributes) {
  while (!attributes.empty()) {
    const size_t semicolon = attributes.find(';');
    const std::string_view attribute = TrimOptionalWhiteSpace(attributes.substr(0, semicolon));
    attributes = semicolon == std::string_view::npos ? std::string_view{} : attributes.substr(semicolon + 1);
    const size_t equals = attribute.find('=');
    if (equals == std::string_view::npos || !EqualsIgnoringCase(TrimOptionalWhiteSpace(attribute.substr(0, equals)), "Max-Age"))
      continue;
    const std::string_view age = TrimOptionalWhiteSpace(attribute.substr(equals + 1));
    // In "Path=/; Max-Age=0" the first attribute is skipped and the second ends the cookie. Only a
    // minus sign or exactly "0" counts; an Expires date is not looked at.
    if (!age.empty() && (age.front() == '-' || age == "0")) return true;
  }
  return false;
}

}  // namespace

void CookieJar::Store(std::string_view host, std::string_view setCookie) {
  // The limit covers the whole field, attributes included; a longer one is ignored and an earlier
  // cookie of that name stays.
  if (setCookie.size() > kMaxCookieBytes) return;
  const size_t semicolon = setCookie.find(';');
  const std::string_view pair = setCookie.substr(0, semicolon);
  const std::string_view attributes =
      semicolon == std::string_view::npos ? std::string_view{} : setCookie.substr(semicolon + 1);
  // The first "=" divides the pair, so "a=b=c" has the name "a" and the value "b=c".
  const size_t equals = pair.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view name = TrimOptionalWhiteSpace(pair.substr(0, equals));
  const std::string_view value = TrimOptionalWhiteSpace(pair.substr(equals + 1));
  if (name.empty() || !IsCookieText(name) || name.find_first_of(" \t=") != std::string_view::npos ||
      !IsCookieText(value))
    return;

  // This creates the host's entry even when nothing is stored in it; CookieLine then returns an
  // empty line.
  auto& cookies = byHost_[HostKey(host)];
  const auto same = std::find_if(cookies.begin(), cookies.end(), [&](const Cookie& c) { return c.name == name; });
  if (ExpiresNow(attributes)) {
    if (same != cookies.end()) cookies.erase(same);
    return;
  }
  // A known name is updated in place before the count is checked, so a full host can still renew
  // its cookies; only new names are dropped.
  if (same != cookies.end()) {
    same->value = std::string(value);
  } else if (cookies.size() < kMaxCookiesPerHost) {
    cookies.push_back({std::string(name), std::string(value)});
  }
}

std::string CookieJar::CookieLine(std::string_view host) const {
  const auto found = byHost_.find(HostKey(host));
  if (found == byHost_.end()) return {};
  std::string line;
  for (const auto& cookie : found->second) {
    if (!line.empty()) line += "; ";
    line += cookie.name + "=" + cookie.value;
  }
  return line;
}

}  // namespace decklist::infra::http
