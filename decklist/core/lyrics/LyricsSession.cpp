// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/LyricsSession.h"

#include <cerrno>
#include <cstring>

#include "core/lyrics/DownloadLink.h"
#include "core/lyrics/SearchReply.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacement.h"
#include "platform/WriteTarget.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Searches the lyrics service and downloads a chosen hit into a file. SearchLyrics posts the
// request and has ParseSearchReply refill hits_; DownloadLyrics then takes a number within that
// list, so a search must come first and the next readable or unreadable reply makes old numbers
// stale. Both go through the one HTTP client and to the endpoint's host. A download is written to
// a temporary file that takes the target's place only on Commit.
constexpr std::string_view kSearchPath = "/searchlyrics.htm";
constexpr std::string_view kSearchUserAgent = "MiniLyrics 3.0";
// "迷你歌词 3.7.1815 for Winamp5" in GBK.
constexpr std::string_view kDownloadUserAgent = "\xC3\xD4\xC4\xE3\xB8\xE8\xB4\xCA 3.7.1815 for Winamp5";
constexpr uint64_t kMaxReplyBytes = 4u << 20;

// Delete-then-create would fail on these, so they are not replaced.
bool MayReplace(std::string_view target) {
  const uint32_t attributes = platform::GetFileAttributes(target);
  // The invalid value is tested before the bits, so a target without attributes to read is not
  // refused.
  return attributes == platform::kInvalidFileAttributes ||
         (attributes & (platform::kFileAttributeReadOnly | platform::kFileAttributeDirectory)) == 0;
}

LyricsDownloadResult Outcome(LyricsDownloadStatus status) {
  LyricsDownloadResult result;
  result.status = status;
  return result;
}

// The platform's message for a file that could not be created or written.
LyricsDownloadResult FileError(std::string_view what, std::string_view target, int error) {
  LyricsDownloadResult result = Outcome(LyricsDownloadStatus::kFileError);
  // Where errno was left at 0, EIO stands in, since the text for 0 would speak of success.
  result.fileError = std::string(what) + " \"" + std::string(target) + "\". " + std::strerror(error != 0 ? error : EIO);
  return result;
}

}  // namespace

LyricsSession::LyricsSession(LyricsEndpoint endpoint) : endpoint_(std::move(endpoint)) {
  http_.SetReplyLimits({.maxBodyBytes = kMaxReplyBytes});
  http_.SetTimeoutMs(endpoint_.timeoutMs);
}

// The client keeps its own copy of the time-out, so it is set again here; host, port and referer
// are read at each request. The hits stay, and are then downloaded from the new host.
void LyricsSession::SetEndpoint(LyricsEndpoint endpoint) {
  endpoint_ = std::move(endpoint);
  http_.SetTimeoutMs(endpoint_.timeoutMs);
}

LyricsSearchResult LyricsSession::SearchLyrics(std::string_view title, std::string_view artist) {
  http::HttpRequest request;
  request.method = "POST";
  request.host = endpoint_.host;
  request.port = endpoint_.port;
  request.target = kSearchPath;
  request.headers = {{"User-Agent", std::string(kSearchUserAgent)}};
  request.body = BuildSearchBody(title, artist);

  std::string reply;
  // Returns before the list is cleared, so the previous hits can still be downloaded.
  if (!http_.Fetch(request, reply).ok) return {LyricsSearchStatus::kNetworkFailed, static_cast<int>(hits_.size())};
  const int hits = [&] {
    const SearchReplyVerdict verdict = ParseSearchReply(reply);
    return verdict == SearchReplyVerdict::Unreadable ? -1 : static_cast<int>(hits_.size());
  }();
  // An unreadable reply counts no hits, though those read before the fault stay listed.
  if (hits < 0) return {LyricsSearchStatus::kUnreadableReply, 0};
  // The count decides, not the verdict: a reply with result OK but no hits is also kNotFound, so
  // kRead means at least one hit.
  return {hits == 0 ? LyricsSearchStatus::kNotFound : LyricsSearchStatus::kRead, hits};
}

SearchReplyVerdict LyricsSession::ParseSearchReply(std::string_view reply) {
  // ReadSearchReply appends, so hits of an earlier search would stay in front and shift the
  // numbering.
  ClearHits();
  return ReadSearchReply(reply, hits_);
}

LyricsDownloadResult LyricsSession::DownloadLyrics(int n, const AnsiPath& targetPath) {
  const std::string& target = targetPath.Bytes();
  // The range is checked before the file is touched; the hits are numbered from 1, so n - 1 is the
  // index below.
  if (n < 1 || static_cast<size_t>(n) > hits_.size()) return Outcome(LyricsDownloadStatus::kRefused);
  if (!MayReplace(target)) return Outcome(LyricsDownloadStatus::kRefused);
  if (platform::CheckWriteTarget(target).place == platform::WritePlace::OutsideDrive)
    return Outcome(LyricsDownloadStatus::kOutsidePlayer);

  // Cleared so that an error left by an earlier call is not reported as this one's.
  errno = 0;
  auto file = platform::FileReplacement::BeginWriting(target);
  if (!file) return FileError("Cannot create file", target, errno);

  const auto link = ParseDownloadLink(hits_[static_cast<size_t>(n) - 1].Link);
  if (!link) return Outcome(LyricsDownloadStatus::kDownloadFailed);  // the temporary file goes with `file`
  http::HttpRequest request;
  request.method = "GET";
  request.host = endpoint_.host;
  request.port = link->port;
  request.target = link->pathAndQuery;
  request.headers = {{"Accept", "*/*"},
                     {"Referer", endpoint_.referer},
                     {"User-Agent", std::string(kDownloadUserAgent)},
                     {"Connection", "close"}};
  int writeError = 0;
  bool writeFailed = false;
  const auto transfer = http_.Send(request, [&](std::string_view bytes) {
    errno = 0;
    writeFailed = !file->Temporary().Write(bytes);
    // Kept at once, as later calls in the client may change errno before the message is made.
    if (writeFailed) writeError = errno;
    return !writeFailed;
  });
  // Asked before transfer.ok: a failed write makes the callback return false, and that must be
  // told as a file error, not as a failed download.
  if (writeFailed) return FileError("Cannot write file", target, writeError);
  if (!transfer.ok) return Outcome(LyricsDownloadStatus::kDownloadFailed);
  errno = 0;
  if (!file->Commit()) return FileError("Cannot write file", target, errno);
  return Outcome(LyricsDownloadStatus::kSaved);
}

}  // namespace decklist::core
