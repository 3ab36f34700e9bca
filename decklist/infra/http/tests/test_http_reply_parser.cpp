// SPDX-License-Identifier: GPL-3.0-or-later
// Reading replies: framing, status, bounds, and the same result whatever the
// pieces the bytes arrive in.
#include <gtest/gtest.h>

#include <string>

#include "infra/http/HttpReplyParser.h"

namespace decklist::infra::http {
namespace {

using State = HttpReplyParser::State;

struct ReplyCase {
  const char* name;
  std::string bytes;
  bool closeAfter;  // the peer closes after the bytes
  State expected;
  int status;
  std::string body;
};

struct Outcome {
  State state;
  int status;
  std::string body;
};

Outcome Read(const ReplyCase& c, size_t pieceSize, ReplyLimits limits = {}) {
  std::string body;
  HttpReplyParser parser(limits, [&](std::string_view bytes) {
    body.append(bytes);
    return true;
  });
  for (size_t at = 0; at < c.bytes.size(); at += pieceSize) parser.Feed(std::string_view(c.bytes).substr(at, pieceSize));
  if (c.closeAfter) parser.Finish();
  return {parser.CurrentState(), parser.Status(), body};
}

class ReplyTable : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyTable, WholeAndByteByByte) {
  const ReplyCase& c = GetParam();
  for (const size_t pieceSize : {c.bytes.size() + 1, size_t{1}, size_t{7}}) {
    SCOPED_TRACE(pieceSize);
    const Outcome outcome = Read(c, pieceSize);
    EXPECT_EQ(outcome.state, c.expected);
    EXPECT_EQ(outcome.status, c.status);
    if (c.expected == State::Done) {
      EXPECT_EQ(outcome.body, c.body);
    }
  }
}

const std::string kBinary("\x00\xFF\r\n\x80", 5);

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTable,
    ::testing::Values(
        ReplyCase{"content_length_binary", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n" + kBinary, false, State::Done,
                  200, kBinary},
        ReplyCase{"content_length_ignores_extra", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokEXTRA", false,
                  State::Done, 200, "ok"},
        ReplyCase{"chunked_with_extension_and_trailer",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\nwiki\r\n9\r\npedia is \r\n0\r\n"
                  "Trailer: t\r\n\r\n",
                  false, State::Done, 200, "wikipedia is "},
        ReplyCase{"close_delimited_lf_only", "HTTP/1.0 200 OK\nServer: x\n\nto the end", true, State::Done, 200,
                  "to the end"},
        ReplyCase{"interim_reply_passed_over",
                  "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nx", false, State::Done,
                  201, "x"},
        ReplyCase{"no_content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Done, 204, ""},
        ReplyCase{"redirect_is_failure", "HTTP/1.1 302 Found\r\nLocation: http://x/\r\nContent-Length: 0\r\n\r\n",
                  false, State::Failed, 302, ""},
        ReplyCase{"not_found_is_failure", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false,
                  State::Failed, 404, ""},
        ReplyCase{"cut_short_fixed_body", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true, State::Failed, 200,
                  ""},
        ReplyCase{"cut_short_chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nabc", true,
                  State::Failed, 200, ""},
        ReplyCase{"cut_short_head", "HTTP/1.1 200 OK\r\nContent-Le", true, State::Failed, 200, ""},
        ReplyCase{"conflicting_lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
                  false, State::Failed, 200, ""},
        ReplyCase{"signed_length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Failed, 200, ""},
        ReplyCase{"bad_chunk_size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
                  State::Failed, 200, ""},
        ReplyCase{"chunk_longer_than_size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", false,
                  State::Failed, 200, ""},
        ReplyCase{"unknown_coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nx", true, State::Failed, 200,
                  ""},
        ReplyCase{"folded_header", "HTTP/1.1 200 OK\r\nA: b\r\n c\r\n\r\n", true, State::Failed, 200, ""},
        ReplyCase{"not_http", "SSH-2.0-OpenSSH\r\n", true, State::Failed, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpReplyParser, Bounds) {
  ReplyLimits limits;
  limits.maxLineBytes = 32;
  limits.maxHeaderLines = 2;
  limits.maxBodyBytes = 4;
  const auto outcome = [&](const std::string& bytes) {
    return Read(ReplyCase{"", bytes, true, State::Done, 0, ""}, 3, limits).state;
  };
  EXPECT_EQ(outcome("HTTP/1.1 200 OK\r\nA: " + std::string(40, 'x') + "\r\n\r\n"), State::Failed);
  EXPECT_EQ(outcome("HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n"), State::Failed);
  EXPECT_EQ(outcome("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n12345"), State::Failed);
  EXPECT_EQ(outcome("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n3\r\ndef\r\n0\r\n\r\n"),
            State::Failed);
  EXPECT_EQ(outcome("HTTP/1.1 200 OK\r\n\r\n12345"), State::Failed);
  EXPECT_EQ(outcome("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n1234"), State::Done);
}

TEST(HttpReplyParser, SinkRefusalFails) {
  HttpReplyParser parser({}, [](std::string_view) { return false; });
  EXPECT_EQ(parser.Feed("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx"), State::Failed);
}

}  // namespace
}  // namespace decklist::infra::http
