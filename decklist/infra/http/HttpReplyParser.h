// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads an HTTP/1.x reply as its bytes arrive: the status line, the header
// fields, then the body framed by Content-Length, by chunked transfer coding
// or by the end of the connection. Body bytes are handed on unchanged as
// they are decoded. Every line and the body are bounded; a reply that breaks
// the rules or a bound fails instead of being guessed at.
//
// Interim replies (1xx) are passed over. Only a final status of 200-299 is a
// success: any other status, redirections included, ends the reading as a
// failure once the header fields are in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "infra/http/HttpMessage.h"

namespace decklist::infra::http {

struct ReplyLimits {
  size_t maxLineBytes = 8 * 1024;      // status line, a header line, a chunk line
  size_t maxHeaderLines = 100;         // header fields (and trailers) of one reply
  uint64_t maxBodyBytes = 16u << 20;   // decoded body
};

// Receives decoded body bytes; returning false stops the reading as a failure.
using BodySink = std::function<bool(std::string_view bytes)>;

class HttpReplyParser {
 public:
  enum class State { Reading, Done, Failed };

  HttpReplyParser(ReplyLimits limits, BodySink sink);

  // Takes the next bytes of the connection. Bytes after a finished reply are
  // ignored.
  State Feed(std::string_view bytes);
  // The peer closed the connection: this ends a body that runs to the close;
  // a reply cut short anywhere else fails.
  State Finish();

  State CurrentState() const { return state_; }
  bool HeadComplete() const { return headComplete_; }
  int Status() const { return status_; }
  const HttpHeaders& Headers() const { return headers_; }
  // Why the reading failed, for diagnostics.
  const std::string& Failure() const { return failure_; }

 private:
  enum class Step { StatusLine, HeaderLine, FixedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailer, BodyToClose };

  // Consumes from `bytes` what the current step can use; false to wait for more.
  bool Advance(std::string_view& bytes);
  bool TakeLine(std::string_view& bytes, std::string& line);
  bool OnStatusLine(const std::string& line);
  bool OnHeaderLine(const std::string& line);
  bool OnHeadEnd();
  bool OnChunkSizeLine(const std::string& line);
  bool DeliverBody(std::string_view& bytes, uint64_t& remaining);
  bool Fail(std::string reason);

  ReplyLimits limits_;
  BodySink sink_;
  State state_ = State::Reading;
  Step step_ = Step::StatusLine;
  std::string pendingLine_;
  bool headComplete_ = false;
  int status_ = 0;
  HttpHeaders headers_;
  size_t headerLines_ = 0;
  uint64_t remaining_ = 0;  // of the fixed body or the current chunk
  uint64_t bodyBytes_ = 0;
  std::string failure_;
};

}  // namespace decklist::infra::http
