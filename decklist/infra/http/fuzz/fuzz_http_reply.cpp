// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> HttpReplyParser, fed in two pieces split where the first byte
// says, so the reading across piece boundaries is exercised too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "infra/http/HttpReplyParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
  size_t bodyBytes = 0;
  decklist::infra::http::ReplyLimits limits;
  limits.maxLineBytes = 256;
  limits.maxHeaderLines = 16;
  limits.maxBodyBytes = 4096;
  decklist::infra::http::HttpReplyParser parser(limits, [&](std::string_view piece) {
    bodyBytes += piece.size();
    return true;
  });
  parser.Feed(bytes.substr(0, split));
  parser.Feed(bytes.substr(split));
  parser.Finish();
  if (bodyBytes > limits.maxBodyBytes) __builtin_trap();
  return 0;
}
