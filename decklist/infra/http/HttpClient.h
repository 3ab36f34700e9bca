// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTTP client of the lyrics dialog: one request at a time over a fresh
// QTcpSocket connection, closed when the reply is in. While it waits it runs
// a local event loop, so the windows keep painting and answering input on
// the one user-interface thread. Redirections are not followed; cookies are
// kept per host and sent back. Every request has a time-out.
#include <cstdint>
#include <string>

#include "infra/http/CookieJar.h"
#include "infra/http/HttpReplyParser.h"
#include "infra/http/HttpRequest.h"

namespace decklist::infra::http {

inline constexpr int kDefaultTimeoutMs = 30000;

struct HttpResult {
  bool ok = false;
  int status = 0;     // the final status, 0 when none arrived
  std::string error;  // why it failed, for diagnostics
};

class HttpClient {
 public:
  // Every request may wait 30 s unless SetTimeoutMs says otherwise.
  HttpClient() = default;

  void SetTimeoutMs(int timeoutMs) { timeoutMs_ = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs; }
  int TimeoutMs() const { return timeoutMs_; }
  void SetReplyLimits(const ReplyLimits& limits) { limits_ = limits; }

  // True while a request waits; a second request meanwhile is refused.
  bool Busy() const { return busy_; }

  // Sends `request` and waits for the whole reply, handing body bytes to
  // `sink` as they arrive. ok only for a complete reply of status 200-299
  // within the time-out.
  HttpResult Send(const HttpRequest& request, const BodySink& sink);
  // As Send, with the body gathered into `body`.
  HttpResult Fetch(const HttpRequest& request, std::string& body);

  const CookieJar& Cookies() const { return cookies_; }

 private:
  HttpResult Exchange(const HttpRequest& request, const std::string& requestBytes, const BodySink& sink);

  int timeoutMs_ = kDefaultTimeoutMs;
  ReplyLimits limits_;
  CookieJar cookies_;
  bool busy_ = false;
};

}  // namespace decklist::infra::http
