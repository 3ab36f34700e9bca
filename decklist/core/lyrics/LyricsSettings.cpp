#include "core/lyrics/LyricsSettings.h"

#include <cstdlib>

namespace decklist {

LyricsEndpoint LyricsEndpoint::FromEnvironment() {
  LyricsEndpoint endpoint;
  if (const char* host = std::getenv(kLyricsHostVariable); host != nullptr && *host != '\0') endpoint.host = host;
  if (const char* referer = std::getenv(kLyricsRefererVariable); referer != nullptr) endpoint.referer = referer;
  return endpoint;
}

}  // namespace decklist
