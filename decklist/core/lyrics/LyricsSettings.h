// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the lyrics service is: the search server's host and port, the
// vendor page sent as Referer with every download, and how long a request
// may wait.
#include <cstdint>
#include <string>

#include "infra/http/HttpClient.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

inline constexpr uint16_t kLyricsSearchPort = 1212;
// The local lyrics server of tools/ is the service when nothing else is named.
inline constexpr const char* kDefaultLyricsHost = "127.0.0.1";
// The longest time-out the setting accepts: a day.
inline constexpr int kMaxLyricsTimeoutMs = 24 * 3600 * 1000;

struct LyricsEndpoint {
  std::string host = kDefaultLyricsHost;
  uint16_t port = kLyricsSearchPort;
  std::string referer;  // empty: no Referer is sent
  int timeoutMs = http::kDefaultTimeoutMs;

  // Host, referer and time-out from the settings (DECKLIST_LYRICS_HOST,
  // DECKLIST_LYRICS_REFERER and DECKLIST_HTTP_TIMEOUT_MS override them); an
  // empty host counts as unset. The port is always the service's.
  static LyricsEndpoint FromSettings();
};

}  // namespace decklist::core
