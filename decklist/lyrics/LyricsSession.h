#pragma once
// The lyrics protocol of the lyrics dialog without its window: the search
// template, the one HTTP client, the hits of the last search, the search and
// the download. The dialog owns one for the whole run.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "HttpClient.h"
#include "LyricInfo.h"
#include "LyricsSettings.h"
#include "SearchReply.h"
#include "SearchRequest.h"

namespace decklist {

// The target file could not be written; what() is the platform's message
// (GBK), for the application's error box.
class LyricsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LyricsSession {
 public:
  explicit LyricsSession(LyricsEndpoint endpoint = LyricsEndpoint::FromEnvironment());

  // Called when a search fails before a reply is in hand.
  void SetNetworkFailureHandler(std::function<void()> handler) { onNetworkFailure_ = std::move(handler); }

  // Searches for `title` by `artist` (GBK, as typed); the number of hits.
  // A network failure keeps the previous hits.
  int SearchLyrics(std::string_view title, std::string_view artist);
  // Fills the hits from a reply; false when it says nothing was found or
  // cannot be read (then the "XML" box is shown).
  bool ParseSearchReply(std::string_view reply);
  // Fetches hit `n` (1-based) into the file at ANSI path `target`. False
  // when n is out of range or an existing target may not be replaced; true
  // when a transfer was attempted, a failed one having shown its box and
  // left the target as it was. Throws LyricsFileError when the file cannot
  // be written.
  bool DownloadLyrics(int n, std::string_view target);
  void ClearHits() { hits_.clear(); }

  const LyricHits& Hits() const { return hits_; }
  // True while a request waits; the dialog holds back what would start another.
  bool Busy() const { return http_.Busy(); }
  http::HttpClient& Http() { return http_; }

 private:
  SearchReplyVerdict ReadReply(std::string_view reply);

  http::HttpClient http_;
  LyricsEndpoint endpoint_;
  LyricHits hits_;
  std::function<void()> onNetworkFailure_;
};

}  // namespace decklist
