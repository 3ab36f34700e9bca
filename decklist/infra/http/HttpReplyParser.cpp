// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/http/HttpReplyParser.h"

#include <algorithm>
#include <utility>

namespace decklist::infra::http {
namespace {

constexpr std::string_view kHttpVersionPrefix = "HTTP/1.";

bool IsChunked(const HttpHeaders& headers) {
  const auto coding = FindHeader(headers, "Transfer-Encoding");
  if (!coding) return false;
  // The last coding applied is the one that frames the body.
  std::string_view last = *coding;
  if (const size_t comma = last.rfind(','); comma != std::string_view::npos) last = last.substr(comma + 1);
  return EqualsIgnoringCase(TrimOptionalWhiteSpace(last), "chunked");
}

std::optional<uint64_t> ParseHexCount(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(digit);
  }
  return value;
}

}  // namespace

HttpReplyParser::HttpReplyParser(ReplyLimits limits, BodySink sink) : limits_(limits), sink_(std::move(sink)) {}

HttpReplyParser::State HttpReplyParser::Feed(std::string_view bytes) {
  while (state_ == State::Reading && !bytes.empty())
    if (!Advance(bytes)) break;
  return state_;
}

HttpReplyParser::State HttpReplyParser::Finish() {
  if (state_ != State::Reading) return state_;
  if (step_ == Step::BodyToClose) {
    state_ = State::Done;
    return state_;
  }
  Fail("connection closed before the reply was complete");
  return state_;
}

bool HttpReplyParser::Fail(std::string reason) {
  state_ = State::Failed;
  failure_ = std::move(reason);
  return false;
}

bool HttpReplyParser::TakeLine(std::string_view& bytes, std::string& line) {
  const size_t lf = bytes.find('\n');
  const size_t take = lf == std::string_view::npos ? bytes.size() : lf;
  // One byte more than the bound leaves room for the CR of a CR LF.
  if (pendingLine_.size() + take > limits_.maxLineBytes + 1) return Fail("line too long");
  pendingLine_.append(bytes.substr(0, take));
  if (lf == std::string_view::npos) {
    bytes = {};
    return false;
  }
  bytes.remove_prefix(lf + 1);
  if (!pendingLine_.empty() && pendingLine_.back() == '\r') pendingLine_.pop_back();
  line = std::exchange(pendingLine_, {});
  return true;
}

bool HttpReplyParser::Advance(std::string_view& bytes) {
  std::string line;
  switch (step_) {
    case Step::StatusLine:
      return TakeLine(bytes, line) && OnStatusLine(line);
    case Step::HeaderLine:
      return TakeLine(bytes, line) && (line.empty() ? OnHeadEnd() : OnHeaderLine(line));
    case Step::FixedBody:
      if (!DeliverBody(bytes, remaining_)) return false;
      if (remaining_ == 0) state_ = State::Done;
      return true;
    case Step::ChunkSize:
      return TakeLine(bytes, line) && OnChunkSizeLine(line);
    case Step::ChunkData:
      if (!DeliverBody(bytes, remaining_)) return false;
      if (remaining_ == 0) step_ = Step::ChunkDataEnd;
      return true;
    case Step::ChunkDataEnd:
      if (!TakeLine(bytes, line)) return false;
      if (!line.empty()) return Fail("chunk data longer than its size");
      step_ = Step::ChunkSize;
      return true;
    case Step::Trailer:
      if (!TakeLine(bytes, line)) return false;
      if (line.empty()) {
        state_ = State::Done;
      } else if (++headerLines_ > limits_.maxHeaderLines) {
        return Fail("too many trailer lines");
      }
      return true;
    case Step::BodyToClose: {
      uint64_t unbounded = UINT64_MAX;
      return DeliverBody(bytes, unbounded);
    }
  }
  return Fail("unknown step");
}

bool HttpReplyParser::OnStatusLine(const std::string& line) {
  // "HTTP/1.x SSS reason"
  if (line.size() < 12 || line.compare(0, kHttpVersionPrefix.size(), kHttpVersionPrefix) != 0 ||
      line[8] != ' ' || (line.size() > 12 && line[12] != ' '))
    return Fail("malformed status line");
  const auto status = ParseDecimalCount(std::string_view(line).substr(9, 3), 999);
  if (!status || *status < 100) return Fail("malformed status code");
  status_ = static_cast<int>(*status);
  headers_.clear();
  headerLines_ = 0;
  step_ = Step::HeaderLine;
  return true;
}

bool HttpReplyParser::OnHeaderLine(const std::string& line) {
  if (++headerLines_ > limits_.maxHeaderLines) return Fail("too many header lines");
  // Folded continuation lines are obsolete and ambiguous; they are refused.
  if (line.front() == ' ' || line.front() == '\t') return Fail("folded header line");
  auto header = ParseHeaderLine(line);
  if (!header) return Fail("malformed header line");
  headers_.push_back(std::move(*header));
  return true;
}

bool HttpReplyParser::OnHeadEnd() {
  if (status_ >= 100 && status_ < 200) {
    // An interim reply; the final one follows. Switching protocols never does.
    if (status_ == 101) return Fail("protocol switch");
    step_ = Step::StatusLine;
    return true;
  }
  headComplete_ = true;
  if (status_ < 200 || status_ > 299) return Fail("status " + std::to_string(status_));
  if (status_ == 204) {
    state_ = State::Done;
    return true;
  }
  if (IsChunked(headers_)) {
    step_ = Step::ChunkSize;
    return true;
  }
  if (FindHeader(headers_, "Transfer-Encoding")) return Fail("unknown transfer coding");
  std::optional<uint64_t> length;
  for (const auto& header : headers_) {
    if (!EqualsIgnoringCase(header.name, "Content-Length")) continue;
    const auto value = ParseDecimalCount(header.value, UINT64_MAX / 2);
    if (!value || (length && *length != *value)) return Fail("malformed Content-Length");
    length = value;
  }
  if (!length) {
    step_ = Step::BodyToClose;
    return true;
  }
  if (*length > limits_.maxBodyBytes) return Fail("body too large");
  remaining_ = *length;
  step_ = Step::FixedBody;
  if (remaining_ == 0) state_ = State::Done;
  return true;
}

bool HttpReplyParser::OnChunkSizeLine(const std::string& line) {
  std::string_view size = line;
  if (const size_t semicolon = size.find(';'); semicolon != std::string_view::npos) size = size.substr(0, semicolon);
  while (!size.empty() && (size.back() == ' ' || size.back() == '\t')) size.remove_suffix(1);
  const auto count = ParseHexCount(size);
  if (!count) return Fail("malformed chunk size");
  if (*count > limits_.maxBodyBytes - bodyBytes_) return Fail("body too large");
  remaining_ = *count;
  if (remaining_ == 0) {
    headerLines_ = 0;
    step_ = Step::Trailer;
  } else {
    step_ = Step::ChunkData;
  }
  return true;
}

bool HttpReplyParser::DeliverBody(std::string_view& bytes, uint64_t& remaining) {
  const size_t take = static_cast<size_t>(std::min<uint64_t>(remaining, bytes.size()));
  if (take > limits_.maxBodyBytes - bodyBytes_) return Fail("body too large");
  const std::string_view piece = bytes.substr(0, take);
  bytes.remove_prefix(take);
  remaining -= take;
  bodyBytes_ += take;
  if (!piece.empty() && sink_ && !sink_(piece)) return Fail("body not taken");
  return true;
}

}  // namespace decklist::infra::http
