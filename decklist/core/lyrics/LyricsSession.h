// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lyrics protocol of the lyrics dialog without its window: the search
// template, the one HTTP client, the hits of the last search, the search and
// the download. Every outcome comes back as a result for the dialog to show.
#include <string>
#include <string_view>

#include "core/lyrics/LyricInfo.h"
#include "core/lyrics/LyricsSettings.h"
#include "core/lyrics/SearchReply.h"
#include "core/lyrics/SearchRequest.h"
#include "core/text/AnsiPath.h"
#include "infra/http/HttpClient.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

enum class LyricsSearchStatus {
  kRead,            // the reply was read: Hits() holds what it lists, maybe none
  kNotFound,        // the service found nothing
  kUnreadableReply, // the reply could not be read (the "XML" notice)
  kNetworkFailed,   // no reply came; the previous hits stay
};

struct LyricsSearchResult {
  LyricsSearchStatus status = LyricsSearchStatus::kNetworkFailed;
  int hits = 0;  // the number of hits listed now
};

enum class LyricsDownloadStatus {
  kSaved,           // the lyrics file holds the download
  kRefused,         // no such hit, or the target may not be replaced: nothing happened
  kDownloadFailed,  // the transfer failed; the target is as it was
  kFileError,       // the file could not be written; the target is as it was
  kOutsidePlayer,   // the target is a link that leads off the player: nothing was fetched
};

struct LyricsDownloadResult {
  LyricsDownloadStatus status = LyricsDownloadStatus::kRefused;
  std::string fileError;  // for kFileError: what failed, on which file and why (GBK)
  bool Saved() const { return status == LyricsDownloadStatus::kSaved; }
};

class LyricsSession {
 public:
  explicit LyricsSession(LyricsEndpoint endpoint = LyricsEndpoint::FromSettings());

  // Where the next requests go and how long they may wait (the settings
  // were changed).
  void SetEndpoint(LyricsEndpoint endpoint);
  const LyricsEndpoint& Endpoint() const { return endpoint_; }

  // Searches for `title` by `artist` (GBK, as typed).
  LyricsSearchResult SearchLyrics(std::string_view title, std::string_view artist);
  // Fills the hits from a reply.
  SearchReplyVerdict ParseSearchReply(std::string_view reply);
  // Fetches hit `n` (1-based) into the file at `target`. The file
  // is written completely or not at all; a partial download never stays
  // beside the track.
  LyricsDownloadResult DownloadLyrics(int n, const AnsiPath& target);
  void ClearHits() { hits_.clear(); }

  const LyricHits& Hits() const { return hits_; }
  // True while a request waits; the dialog holds back what would start another.
  bool Busy() const { return http_.Busy(); }
  http::HttpClient& Http() { return http_; }

 private:
  http::HttpClient http_;
  LyricsEndpoint endpoint_;
  LyricHits hits_;
};

}  // namespace decklist::core
