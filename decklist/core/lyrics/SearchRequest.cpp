// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/SearchRequest.h"

#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// The ClientName value carries "迷你歌词 for " (GBK), a line break inside the
// attribute value, and "Winamp5"; the encoding is in single quotes. All of
// it is sent as it stands.
const std::string_view SearchTemplate =
    "<?xml version=\"1.0\" encoding='gb2312'?>"
    "\r\n"
    " <search filetype=\"lyrics\" artist=\"Zorvani\" title=\"\xC4\xE3\xB5\xC4\xCC\xF0\xC3\xDB\" ProtoVer=\"0.9\" "
    "ClientVer=\"3.7.1815\" ClientName=\"\xC3\xD4\xC4\xE3\xB8\xE8\xB4\xCA for "
    "\r\n"
    "Winamp5\" />";

namespace {

// Lines split at CR LF, CR or LF and joined again with CR LF, with one CR LF
// after the last line (none for an empty text).
std::string NormaliseLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  if (!out.empty() && !out.ends_with("\r\n")) out += "\r\n";
  return out;
}

}  // namespace

std::string EscapeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string BuildSearchBody(std::string_view title, std::string_view artist) {
  const std::string escapedArtist = EscapeXmlText(artist);
  const std::string escapedTitle = EscapeXmlText(title);
  std::string filled;
  std::string_view rest = SearchTemplate;
  while (!rest.empty()) {
    if (rest.starts_with(kArtistPlaceholder)) {
      filled += escapedArtist;
      rest.remove_prefix(kArtistPlaceholder.size());
    } else if (rest.starts_with(kTitlePlaceholder)) {
      filled += escapedTitle;
      rest.remove_prefix(kTitlePlaceholder.size());
    } else {
      filled += rest.front();
      rest.remove_prefix(1);
    }
  }
  std::string body(platform::TrimControlAndSpace(NormaliseLineBreaks(filled)));
  body += "\r\n";
  return body;
}

}  // namespace decklist::core
