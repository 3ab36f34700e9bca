// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/SearchReply.h"

#include "infra/xml/XmlReader.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Turns a search reply into a list of hits and a verdict. DeclareGbk first changes the encoding
// named in the text, then the XML reader hands each tag to a visitor that appends hits or stops
// the reading.
std::string DeclareGbk(std::string_view reply) {
  static constexpr std::string_view kUtf8 = "UTF-8";
  std::string text(reply);
  for (size_t i = 0; i + kUtf8.size() <= text.size(); ++i) {
    size_t matched = 0;
    while (matched < kUtf8.size() && platform::UpperAscii(text[i + matched]) == kUtf8[matched]) ++matched;
    if (matched == kUtf8.size()) return text.replace(i, kUtf8.size(), "gb2312");
  }
  return text;
}

LyricInfo HitFrom(const xml::XmlTag& tag) {
  LyricInfo hit;
  hit.Title = tag.Attribute("title");
  hit.Artist = tag.Attribute("artist");
  hit.Album = tag.Attribute("album");
  hit.FileName = tag.Attribute("filename");
  hit.LinkType = tag.Attribute("linkType");
  hit.Link = tag.Attribute("link");
  return hit;
}

}  // namespace

SearchReplyVerdict ReadSearchReply(std::string_view reply, LyricHits& hits) {
  bool notFound = false;
  const auto visit = [&](const xml::XmlTag& tag) {
    // A "return" without attributes is passed over here; below, its missing result would count as
    // not found.
    if (tag.attributes.empty()) return xml::XmlVisit::Continue;
    if (tag.name == "return") {
      if (tag.Attribute("result") != "OK") {
        notFound = true;
        return xml::XmlVisit::Stop;
      }
    } else if (tag.name == "fileinfo") {
      hits.push_back(HitFrom(tag));
      // Entries already in the list count towards the limit, so the caller clears it first.
      if (hits.size() >= kMaxHits) return xml::XmlVisit::Stop;
    }
    return xml::XmlVisit::Continue;
  };
  // Giving up outranks notFound, and the hits appended so far are not taken back.
  if (xml::ReadXmlTags(DeclareGbk(reply), visit) == xml::XmlReadResult::GaveUp)
    return SearchReplyVerdict::Unreadable;
  return notFound ? SearchReplyVerdict::NotFound : SearchReplyVerdict::Read;
}

}  // namespace decklist::core
