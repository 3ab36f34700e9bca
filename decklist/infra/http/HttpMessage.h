// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces of an HTTP/1.1 exchange that the client, the reply parser and
// the local lyrics server share: header fields and their lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decklist::infra::http {

struct HttpHeader {
  std::string name;
  std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

// ASCII case-insensitive comparison, as header names compare.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// `text` without blanks and tabs at its ends: HTTP's optional white space,
// nothing else (a control byte in a field is the field's own).
std::string_view TrimOptionalWhiteSpace(std::string_view text);

// "Name: value" (the line end already removed) split at its first colon,
// optional white space around the value trimmed. nullopt when the name is
// empty or holds a character a header name cannot hold.
std::optional<HttpHeader> ParseHeaderLine(std::string_view line);

// The value of the first field called `name`; nullopt when there is none.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

// A decimal count with nothing else around it, bounded by `limit`.
std::optional<uint64_t> ParseDecimalCount(std::string_view text, uint64_t limit);

}  // namespace decklist::infra::http
