// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/LyricsSettings.h"

#include "core/settings/Settings.h"
#include "infra/http/HttpMessage.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Starts from the defaults of LyricsEndpoint and lays the stored host, referer and time-out over
// them, leaving the port as it is.
LyricsEndpoint LyricsEndpoint::FromSettings() {
  LyricsEndpoint endpoint;
  endpoint.host = settings::ReadOr(settings::kLyricsHost, endpoint.host,
                                   [](const std::string& text) -> std::optional<std::string> {
                                     // An empty text is answered with the default host here, as a
                                     // request cannot go to an empty one.
                                     if (text.empty()) return kDefaultLyricsHost;
                                     return text;
                                   });
  endpoint.referer = settings::Read(settings::kLyricsReferer).text;
  endpoint.timeoutMs = settings::ReadOr(settings::kLyricsTimeout, endpoint.timeoutMs,
                                        [](const std::string& text) -> std::optional<int> {
                                          const auto value = http::ParseDecimalCount(text, kMaxLyricsTimeoutMs);
                                          // Zero, like a text that is no count up to 86,400,000,
                                          // yields no value, so it never becomes the time-out.
                                          if (!value || *value == 0) return std::nullopt;
                                          return static_cast<int>(*value);
                                        });
  return endpoint;
}

}  // namespace decklist::core
