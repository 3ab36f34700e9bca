// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the service's replies, and where a hit's link is fetched from.
#include <gtest/gtest.h>

#include "core/lyrics/DownloadLink.h"
#include "core/testsupport/LyricsTestSupport.h"
#include "core/lyrics/SearchReply.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

using testing::Gbk;

// Feeds reply texts to ReadSearchReply and links to ParseDownloadLink, mostly from tables. Hit()
// builds one fileinfo element in which only the title and link vary, and its last argument chooses
// between an empty-element tag and a start tag with a separate end tag. The reply table compares
// the verdict and the titles in order, which also catches lost or extra hits; separate tests cover
// the remaining fields and the limit on hits.
std::string Hit(const std::string& title, const std::string& link, const char* end = "/>") {
  return "<fileinfo filetype=\"lyrics\" title=\"" + title + "\" artist=\"A\" album=\"B\" filename=\"f.lrc\" "
         "linkType=\"1\" link=\"" + link + "\"" + end;
}

struct ReplyCase {
  const char* name;
  std::string reply;
  SearchReplyVerdict verdict;
  // The hits expected in order, including those kept when the verdict is Unreadable.
  std::vector<std::string> titles;
};

// Each row becomes a test of its own named after ReplyCase::name, so names must be unique and hold
// only letters, digits and underscores.
class SearchReplyTable : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SearchReplyTable, Reads) {
  const ReplyCase& c = GetParam();
  LyricHits hits;
  EXPECT_EQ(ReadSearchReply(c.reply, hits), c.verdict);
  std::vector<std::string> titles;
  for (const auto& hit : hits) titles.push_back(hit.Title);
  EXPECT_EQ(titles, c.titles);
}

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n";

// Only the exact text "OK" lets the hits be read: "ok", or a return element with other attributes
// but no result, gives NotFound and drops them. A return element with no attributes does not stop
// the reading, and an empty reply counts as Read with no hits. The first </fileinfo> ends the
// reading, so "b" is lost there while the verdict stays Read.
INSTANTIATE_TEST_SUITE_P(
    Replies, SearchReplyTable,
    ::testing::Values(
        ReplyCase{"ok_with_hits",
                  kDecl + "<return result=\"OK\">" + Hit("one", "/1") + Hit(Gbk("二"), "/2") + "</return>",
                  SearchReplyVerdict::Read, {"one", Gbk("二")}},
        ReplyCase{"not_found", kDecl + "<return result=\"NOT_FOUND\">" + Hit("x", "/x") + "</return>",
                  SearchReplyVerdict::NotFound, {}},
        ReplyCase{"other_result", kDecl + "<return result=\"ok\"/>" + Hit("x", "/x"), SearchReplyVerdict::NotFound, {}},
        ReplyCase{"missing_result", "<return server=\"1\">" + Hit("x", "/x") + "</return>",
                  SearchReplyVerdict::NotFound, {}},
        ReplyCase{"return_without_attributes_passed_over", "<return>" + Hit("a", "/a") + Hit("b", "/b") + "</return>",
                  SearchReplyVerdict::Read, {"a", "b"}},
        ReplyCase{"hits_as_start_end_tags_end_the_reading",
                  "<return result=\"OK\">" + Hit("a", "/a", "></fileinfo>") + Hit("b", "/b") + "</return>",
                  SearchReplyVerdict::Read, {"a"}},
        // Declared UTF-8 (any case) is read as GBK: the bytes come through as they are.
        ReplyCase{"utf8_declaration_rewritten",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><return result=\"OK\">" + Hit(Gbk("晚风"), "/1") +
                      "</return>",
                  SearchReplyVerdict::Read, {Gbk("晚风")}},
        ReplyCase{"empty_reply", "", SearchReplyVerdict::Read, {}},
        ReplyCase{"malformed_keeps_earlier_hits",
                  "<return result=\"OK\">" + Hit("a", "/a") + "<fileinfo title=\"b\" <oops/></return>",
                  SearchReplyVerdict::Unreadable, {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchReply, EveryFieldAndMissingAttributes) {
  LyricHits hits;
  // The outer element is called r here, so hits do not depend on its name. A fileinfo with only a
  // link still counts as a hit, its other fields empty.
  ASSERT_EQ(ReadSearchReply("<r><fileinfo title=\"T\" artist=\"&amp;A\" album=\"B\" filename=\"F\" linkType=\"L\" "
                            "link=\"http://h/x\"/><fileinfo link=\"/only\"/></r>",
                            hits),
            SearchReplyVerdict::Read);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Title, "T");
  EXPECT_EQ(hits[0].Artist, "&A");
  EXPECT_EQ(hits[0].Album, "B");
  EXPECT_EQ(hits[0].FileName, "F");
  EXPECT_EQ(hits[0].LinkType, "L");
  // The link is stored as it came; judging it is left to ParseDownloadLink.
  EXPECT_EQ(hits[0].Link, "http://h/x");
  EXPECT_EQ(hits[1].Title, "");
  EXPECT_EQ(hits[1].Link, "/only");
}

TEST(SearchReply, HitsAreBounded) {
  std::string reply = "<return result=\"OK\">";
  // Five more than the limit: the surplus is dropped and the verdict stays Read.
  for (size_t i = 0; i < kMaxHits + 5; ++i) reply += Hit("t", "/t");
  LyricHits hits;
  EXPECT_EQ(ReadSearchReply(reply, hits), SearchReplyVerdict::Read);
  EXPECT_EQ(hits.size(), kMaxHits);
}

struct LinkCase {
  const char* link;
  std::optional<uint16_t> port;  // nullopt: refused
  const char* pathAndQuery;
};

TEST(DownloadLink, PortPathAndQuery) {
  const LinkCase cases[] = {
      {"http://other.example/lrc/a.lrc?id=3#top", 80, "/lrc/a.lrc?id=3"},
      {"HTTP://h:8080/x", 8080, "/x"},
      {"http://user@h:81", 81, "/"},
      {"http://h?q=1", 80, "/?q=1"},
      {"http://[::1]:9000/v6", 9000, "/v6"},
      {"http://[::1]/v6", 80, "/v6"},
      {"/bare/path.lrc", 80, "/bare/path.lrc"},
      {"https://h/x", std::nullopt, ""},
      {"http://h:99999/x", std::nullopt, ""},
      {"http://h:0/x", std::nullopt, ""},
      {"http:///x", std::nullopt, ""},
      {"lrc/a.lrc", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const auto target = ParseDownloadLink(c.link);
    // Must be an ASSERT: the lines below dereference both optionals, which is valid only once they
    // agree.
    ASSERT_EQ(target.has_value(), c.port.has_value());
    if (!target) continue;
    EXPECT_EQ(target->port, *c.port);
    EXPECT_EQ(target->pathAndQuery, c.pathAndQuery);
  }
}

}  // namespace
}  // namespace decklist::core
