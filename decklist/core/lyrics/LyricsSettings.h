#pragma once
// Where the lyrics service is: the search server's host and port and the
// vendor page sent as Referer with every download.
#include <cstdint>
#include <string>

namespace decklist {

inline constexpr uint16_t kLyricsSearchPort = 1212;
inline constexpr const char* kLyricsHostVariable = "DECKLIST_LYRICS_HOST";
inline constexpr const char* kLyricsRefererVariable = "DECKLIST_LYRICS_REFERER";
// The local lyrics server of tools/ is the service when nothing else is named.
inline constexpr const char* kDefaultLyricsHost = "127.0.0.1";

struct LyricsEndpoint {
  std::string host = kDefaultLyricsHost;
  uint16_t port = kLyricsSearchPort;
  std::string referer;  // empty: no Referer is sent

  // Host and referer from DECKLIST_LYRICS_HOST and DECKLIST_LYRICS_REFERER
  // where they are set and not empty; the port is always the service's.
  static LyricsEndpoint FromEnvironment();
};

}  // namespace decklist
