// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cookies that servers set, kept per server host and sent back on later
// requests to that host. Only name and value are kept; a cookie given
// Max-Age=0 (or less) is dropped. Bounded in count and size per host.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace decklist::infra::http {

class CookieJar {
 public:
  // Takes the value of one Set-Cookie field from `host`.
  void Store(std::string_view host, std::string_view setCookie);
  // "name=value; name2=value2" for `host`, or empty when it set none.
  std::string CookieLine(std::string_view host) const;

  static constexpr size_t kMaxCookiesPerHost = 50;
  static constexpr size_t kMaxCookieBytes = 4096;

 private:
  struct Cookie {
    std::string name;
    std::string value;
  };
  std::map<std::string, std::vector<Cookie>> byHost_;  // host in lower case
};

}  // namespace decklist::infra::http
