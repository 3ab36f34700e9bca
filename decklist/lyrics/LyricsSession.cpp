/*
 * Runs a lyrics search against the endpoint and downloads a chosen hit into a file. SearchLyrics
 * posts the query and ReadReply refills hits_, which DownloadLyrics then indexes, so a search or
 * ParseSearchReply has to come first. Network and reply trouble is reported by message box or
 * callback, while a file that cannot be created or written throws LyricsFileError.
 */
#include "LyricsSession.h"

#include <cerrno>
#include <cstring>

#include "AnsiPath.h"
#include "DownloadLink.h"
#include "SearchReply.h"
#include "platform/AnsiText.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"

namespace decklist {
namespace {

constexpr std::string_view kSearchPath = "/searchlyrics.htm";
constexpr std::string_view kSearchUserAgent = "MiniLyrics 3.0";
// "迷你歌词 3.7.1815 for Winamp5" in GBK.
constexpr std::string_view kDownloadUserAgent = "\xC3\xD4\xC4\xE3\xB8\xE8\xB4\xCA 3.7.1815 for Winamp5";
// 4 MiB, that is 4194304 bytes. The limit is set on http_, which searches and downloads share.
constexpr uint64_t kMaxReplyBytes = 4u << 20;

void ShowUnreadableReply() {
  platform::ShowMessageBox(Gbk("\r\nXML解析出错，请将此问题报告给我们。\r\n"), "XML", platform::kMbIconInformation);
}

void ShowDownloadFailed() {
  platform::ShowMessageBox(Gbk("\r\n可能是此歌词文件已经被删除或者网络不通。\r\n"), Gbk("下载失败"),
                           platform::kMbIconInformation);
}

// Delete-then-create would fail on these, so they are not replaced.
bool MayReplace(std::string_view target) {
  const uint32_t attributes = platform::GetFileAttributes(target);
  return attributes == platform::kInvalidFileAttributes ||
         (attributes & (platform::kFileAttributeReadOnly | platform::kFileAttributeDirectory)) == 0;
}

// The platform's message for a file that cannot be created or written,
// naming the system's reason for the failure that just happened.
[[noreturn]] void ThrowFileError(std::string_view what, std::string_view target) {
  // Uses EIO when no reason was recorded, so the message does not end in a text for "no error".
  // Callers must have errno set to the failure's own value.
  const int reason = errno != 0 ? errno : EIO;
  throw LyricsFileError(std::string(what) + " \"" + std::string(target) + "\". " + std::strerror(reason));
}

}  // namespace

LyricsSession::LyricsSession(LyricsEndpoint endpoint) : endpoint_(std::move(endpoint)) {
  http_.SetReplyLimits({.maxBodyBytes = kMaxReplyBytes});
}

// 0 can mean a failed request, an unreadable reply or no hits; the callback or the message box
// marks the first two.
int LyricsSession::SearchLyrics(std::string_view title, std::string_view artist) {
  http::HttpRequest request;
  request.method = "POST";
  request.host = endpoint_.host;
  request.port = endpoint_.port;
  request.target = kSearchPath;
  request.headers = {{"User-Agent", std::string(kSearchUserAgent)}};
  request.body = BuildSearchBody(title, artist);

  std::string reply;
  if (!http_.Fetch(request, reply).ok) {
    if (onNetworkFailure_) onNetworkFailure_();
    return 0;
  }
  // An unreadable reply counts no hits, though those read before the fault stay listed.
  if (ReadReply(reply) == SearchReplyVerdict::Unreadable) return 0;
  return static_cast<int>(hits_.size());
}

bool LyricsSession::ParseSearchReply(std::string_view reply) {
  return ReadReply(reply) == SearchReplyVerdict::Read;
}

SearchReplyVerdict LyricsSession::ReadReply(std::string_view reply) {
  ClearHits();
  const SearchReplyVerdict verdict = ReadSearchReply(reply, hits_);
  if (verdict == SearchReplyVerdict::Unreadable) ShowUnreadableReply();
  return verdict;
}

// `n` counts from 1, so 1 picks hits_[0]. False means nothing was tried; a bad link or failed
// transfer shows its box and still returns true.
bool LyricsSession::DownloadLyrics(int n, std::string_view target) {
  if (n < 1 || static_cast<size_t>(n) > hits_.size()) return false;
  if (!MayReplace(target)) return false;

  // Clears a leftover value that would otherwise be named as the reason.
  errno = 0;
  auto file = platform::FileReplacement::BeginWriting(target);
  if (!file) ThrowFileError("Cannot create file", target);

  const auto link = ParseDownloadLink(hits_[static_cast<size_t>(n) - 1].Link);
  if (!link) {
    ShowDownloadFailed();
    return true;
  }
  http::HttpRequest request;
  request.method = "GET";
  request.host = endpoint_.host;
  request.port = link->port;
  request.target = link->pathAndQuery;
  request.headers = {{"Accept", "*/*"},
                     {"Referer", endpoint_.referer},
                     {"User-Agent", std::string(kDownloadUserAgent)},
                     {"Connection", "close"}};
  bool writeFailed = false;
  int writeError = 0;
  const auto result = http_.Send(request, [&](std::string_view bytes) {
    writeFailed = !file->Temporary().Write(bytes);
    // Saved at once, because closing the connection inside Send may change errno before the error
    // is thrown.
    writeError = errno;
    return !writeFailed;
  });
  // Tested before result.ok, so that a failed write is reported as a file error and not as a
  // failed download.
  if (writeFailed) {
    errno = writeError;
    ThrowFileError("Cannot write file", target);
  }
  if (!result.ok) {
    ShowDownloadFailed();
    return true;
  }
  errno = 0;
  // Reached only after a complete transfer.
  if (!file->Commit()) ThrowFileError("Cannot write file", target);
  return true;
}

}  // namespace decklist
