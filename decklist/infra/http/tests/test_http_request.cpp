// SPDX-License-Identifier: GPL-3.0-or-later
// The request bytes and the cookie jar.
#include <gtest/gtest.h>

#include <algorithm>

#include "infra/http/CookieJar.h"
#include "infra/http/HttpRequest.h"

namespace decklist::infra::http {
namespace {

TEST(FormatRequest, OrderEmptyFieldsAndCookie) {
  HttpRequest request{"POST", "lyrics.example", 1212, "/s.htm", {{"User-Agent", "UA"}, {"Referer", ""}}, "abc"};
  EXPECT_EQ(FormatRequest(request, ""),
            "POST /s.htm HTTP/1.1\r\nHost: lyrics.example\r\nContent-Length: 3\r\nUser-Agent: UA\r\n\r\nabc");
  HttpRequest get{"GET", "h", 80, "/a b/\xC4\xE3?q=1%20", {{"Accept", "*/*"}}, ""};
  EXPECT_EQ(FormatRequest(get, "s=1"),
            "GET /a%20b/%C4%E3?q=1%20 HTTP/1.1\r\nHost: h\r\nAccept: */*\r\nCookie: s=1\r\n\r\n");
}

TEST(FormatRequest, RefusesForgedLines) {
  HttpRequest request{"GET", "h", 80, "/", {{"Referer", "http://x/\r\nEvil: 1"}}, ""};
  EXPECT_FALSE(FormatRequest(request, ""));
  request.headers = {{"Bad Name", "v"}};
  EXPECT_FALSE(FormatRequest(request, ""));
  request.headers = {};
  request.host = "h\nX: 1";
  EXPECT_FALSE(FormatRequest(request, ""));
}

TEST(CookieJar, PerHostReplaceAndExpire) {
  CookieJar jar;
  jar.Store("Lyrics.Example", "sid=1; Path=/; HttpOnly");
  jar.Store("lyrics.example", "lang=zh");
  jar.Store("lyrics.example", "sid=2");
  jar.Store("other.example", "x=y");
  EXPECT_EQ(jar.CookieLine("LYRICS.example"), "sid=2; lang=zh");
  jar.Store("lyrics.example", "sid=gone; Max-Age=0");
  EXPECT_EQ(jar.CookieLine("lyrics.example"), "lang=zh");
  EXPECT_EQ(jar.CookieLine("other.example"), "x=y");
  EXPECT_EQ(jar.CookieLine("unknown"), "");
  // Nothing that could break the Cookie line is kept.
  jar.Store("h", "a=b\r\nX: 1");
  jar.Store("h", "=novalue");
  jar.Store("h", "noequals");
  EXPECT_EQ(jar.CookieLine("h"), "");
}

TEST(CookieJar, BoundedPerHost) {
  CookieJar jar;
  for (size_t i = 0; i < CookieJar::kMaxCookiesPerHost + 10; ++i)
    jar.Store("h", std::string("c").append(std::to_string(i)).append("=1"));
  const std::string line = jar.CookieLine("h");
  EXPECT_EQ(static_cast<size_t>(std::count(line.begin(), line.end(), '=')), CookieJar::kMaxCookiesPerHost);
}

}  // namespace
}  // namespace decklist::infra::http
