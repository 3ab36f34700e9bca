// SPDX-License-Identifier: GPL-3.0-or-later
// The search and the download against a capturing peer on 127.0.0.1: exact
// request bytes, failures, and what a download leaves on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/testsupport/LyricsPeerTest.h"
#include "core/lyrics/LyricsSession.h"
#include "testsupport/FileBytes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {
namespace {

// Drives LyricsSession through searches and downloads against a peer that answers with queued
// replies and records each request. A reply must be queued before the call that is to receive it,
// and a search must come first, because a download names a hit of that search by its number from
// 1. The tests then compare the recorded bytes, the returned status, the music folder and the
// message boxes raised. The path here is the player's name for the file that Target() names on
// disk.
const AnsiPath kTarget("T:\\Music\\song.lrc");

std::string ReplyWithHits(quint16 port, int count) {
  std::string reply = "<?xml version=\"1.0\" encoding=\"utf-8\"?><return result=\"OK\">";
  for (int i = 1; i <= count; ++i)
    reply += "<fileinfo title=\"t" + std::to_string(i) + "\" artist=\"a\" album=\"\" filename=\"f\" linkType=\"0\" "
             "link=\"http://lyrics.elsewhere.example:" + std::to_string(port) + "/lrc/" + std::to_string(i) +
             ".lrc?v=2\"/>";
  return reply + "</return>";
}

class LyricsProtocol : public LyricsPeerTest {
 protected:
  LyricsSession MakeSession() {
    // The address given here comes back as the Referer of a download.
    LyricsSession session(PeerEndpoint("http://vendor.example/"));
    session.Http().SetTimeoutMs(kReplyWaitMs);
    return session;
  }
  // A session holding two hits from a first search.
  void SearchTwoHits(LyricsSession& session) {
    peer.AddReply(OkReply(ReplyWithHits(peer.Port(), 2)));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(session.SearchLyrics("t", "a").hits, 2);
  }
  std::string Target() const { return drive.Music("song.lrc").string(); }
};

TEST_F(LyricsProtocol, SearchRequestBytes) {
  LyricsSession session = MakeSession();
  peer.AddReply(OkReply(ReplyWithHits(peer.Port(), 1)));
  // The line feed and the ampersand show the conversion on the way out: they are sent as CR LF and
  // &amp;. The title is passed first but stands second in the document.
  const LyricsSearchResult result = session.SearchLyrics(Gbk("晚风\n"), Gbk("小月 & 朋友"));
  EXPECT_EQ(result.status, LyricsSearchStatus::kRead);
  EXPECT_EQ(result.hits, 1);
  // Held in GBK, so body.size() below counts the bytes sent, two for each Chinese character, as
  // Content-Length must.
  const std::string body = Gbk("<?xml version=\"1.0\" encoding='gb2312'?>\r\n <search filetype=\"lyrics\" "
                               "artist=\"小月 &amp; 朋友\" title=\"晚风\r\n\" ProtoVer=\"0.9\" "
                               "ClientVer=\"3.7.1815\" ClientName=\"迷你歌词 for \r\nWinamp5\" />\r\n");
  ASSERT_EQ(peer.Requests().size(), 1u);
  EXPECT_EQ(peer.Requests()[0], "POST /searchlyrics.htm HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\nUser-Agent: MiniLyrics 3.0\r\n\r\n" + body);
  EXPECT_TRUE(boxes.boxes.empty());
}

// The download goes to the search host at the link's port, with the link's
// path and query, the cookie of the search, and its own fixed headers.
TEST_F(LyricsProtocol, DownloadRequestBytesAndFile) {
  LyricsSession session = MakeSession();
  // Only sid=42 is sent back in the Cookie header; the Path attribute is left out.
  peer.AddReply(OkReply(ReplyWithHits(peer.Port(), 2), "Set-Cookie: sid=42; Path=/\r\n"));
  ASSERT_EQ(session.SearchLyrics("t", "a").hits, 2);
  const std::string lyrics = Gbk("[ti:晚风]\r\n[00:01.00]晚风吹过\r\n");
  peer.AddReply(OkReply(lyrics));
  EXPECT_TRUE(session.DownloadLyrics(2, kTarget).Saved());
  ASSERT_EQ(peer.Requests().size(), 2u);
  EXPECT_EQ(peer.Requests()[1], "GET /lrc/2.lrc?v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
                                "Referer: http://vendor.example/\r\nUser-Agent: " +
                                    Gbk("迷你歌词 3.7.1815 for Winamp5") +
                                    "\r\nConnection: close\r\nCookie: sid=42\r\n\r\n");
  // The reply's GBK bytes reach the file without conversion.
  EXPECT_EQ(testsupport::ReadFileBytes(Target()), lyrics);
  EXPECT_EQ(drive.MusicEntries(), std::vector<std::string>{"song.lrc"});
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LyricsProtocol, AnUnreadableReplyIsToldAsSuch) {
  LyricsSession session = MakeSession();
  // The second fileinfo breaks off at a "<" inside its tag, after the first has been read in full.
  // The result then reports 0 hits although the session holds 1, so the two numbers are not
  // interchangeable.
  peer.AddReply(OkReply("<return result=\"OK\"><fileinfo title=\"a\" link=\"/a\"/><fileinfo <</return>"));
  const LyricsSearchResult result = session.SearchLyrics("t", "a");
  EXPECT_EQ(result.status, LyricsSearchStatus::kUnreadableReply);
  EXPECT_EQ(result.hits, 0);
  EXPECT_EQ(session.Hits().size(), 1u);  // what came before the fault stays
  EXPECT_TRUE(boxes.boxes.empty()) << "the dialog shows the notice, not the protocol";
}

TEST_F(LyricsProtocol, NothingFound) {
  LyricsSession session = MakeSession();
  // The transfer itself succeeds here, which is why the status differs from a network failure.
  peer.AddReply(OkReply("<return result=\"NOT_FOUND\"></return>"));
  EXPECT_EQ(session.SearchLyrics("t", "a").status, LyricsSearchStatus::kNotFound);
  EXPECT_TRUE(session.Hits().empty());
}

// Every failure before a reply is in hand is a network failure, and the
// previous hits stay.
TEST_F(LyricsProtocol, SearchNetworkFailuresKeepThePreviousHits) {
  // "cut short" promises 100 bytes and sends 7. An empty text stands for no reply at all, and the
  // loop then shortens the time-out instead.
  const std::vector<std::pair<const char*, std::string>> failures = {
      {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1/\r\nContent-Length: 0\r\n\r\n"},
      {"server error", "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<return"},
      {"time-out", ""},
  };
  for (const auto& [name, reply] : failures) {
    SCOPED_TRACE(name);
    LyricsSession session = MakeSession();
    SearchTwoHits(session);
    // Queued only after SearchTwoHits(), whose own search would otherwise receive the failure.
    if (!reply.empty()) peer.AddReply(reply);
    else session.Http().SetTimeoutMs(200);  // the peer stays silent
    const LyricsSearchResult result = session.SearchLyrics("t", "a");
    EXPECT_EQ(result.status, LyricsSearchStatus::kNetworkFailed);
    // The count of the kept hits, unlike the 0 reported for an unreadable reply.
    EXPECT_EQ(result.hits, 2);
    EXPECT_EQ(session.Hits().size(), 2u);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

// A failed transfer is told as such, and by then the existing file is as it
// was with nothing beside it: no partial download waits while its notice
// is open.
TEST_F(LyricsProtocol, FailedDownloadLeavesTheOldFile) {
  // The 404 and the cut-off reply both carry a body, so a session that wrote to the target as
  // bytes came in would spoil the old file.
  const std::vector<std::pair<const char*, std::string>> failures = {
      {"redirect", "HTTP/1.1 301 Moved\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n"},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n[00:01.00]half"},
      {"time-out", ""},
  };
  for (const auto& [name, reply] : failures) {
    SCOPED_TRACE(name);
    // Written anew for each case, so one failure cannot hide behind another.
    testsupport::WriteFileBytes(Target(), "old lyrics");
    LyricsSession session = MakeSession();
    SearchTwoHits(session);
    if (!reply.empty()) peer.AddReply(reply);
    else session.Http().SetTimeoutMs(200);
    EXPECT_EQ(session.DownloadLyrics(1, kTarget).status, LyricsDownloadStatus::kDownloadFailed);
    EXPECT_EQ(testsupport::ReadFileBytes(Target()), "old lyrics");
    EXPECT_EQ(drive.MusicEntries(), std::vector<std::string>{"song.lrc"});
  }
}

TEST_F(LyricsProtocol, DownloadsThatDoNotStart) {
  LyricsSession session = MakeSession();
  SearchTwoHits(session);
  // With two hits the valid numbers are 1 and 2; 0 and 3 lie just outside on either side.
  EXPECT_EQ(session.DownloadLyrics(0, kTarget).status, LyricsDownloadStatus::kRefused);
  EXPECT_EQ(session.DownloadLyrics(3, kTarget).status, LyricsDownloadStatus::kRefused);
  // A read-only file would not have been deleted: it stays, unreported.
  testsupport::WriteFileBytes(Target(), "kept");
  ASSERT_EQ(::chmod(Target().c_str(), 0444), 0);
  EXPECT_EQ(session.DownloadLyrics(1, kTarget).status, LyricsDownloadStatus::kRefused);
  EXPECT_EQ(testsupport::ReadFileBytes(Target()), "kept");
  // The one request is the search: a refused download sends nothing.
  EXPECT_EQ(peer.Requests().size(), 1u);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LyricsProtocol, ATargetThatCannotBeCreatedIsAFileErrorNamingIt) {
  LyricsSession session = MakeSession();
  SearchTwoHits(session);
  const LyricsDownloadResult result = session.DownloadLyrics(1, AnsiPath("T:\\NoSuchFolder\\song.lrc"));
  EXPECT_EQ(result.status, LyricsDownloadStatus::kFileError);
  // The message carries the path as the caller gave it, not its place on disk.
  EXPECT_NE(result.fileError.find("T:\\NoSuchFolder\\song.lrc"), std::string::npos);
  // Still only the search: the target is tried before the link is requested, so a bad folder costs
  // no transfer.
  EXPECT_EQ(peer.Requests().size(), 1u);
}

}  // namespace
}  // namespace decklist::core::testing
