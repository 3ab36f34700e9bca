// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/xml/XmlReader.h"

#include <climits>

#include "infra/xml/ExpatParser.h"

#include "platform/AnsiText.h"

namespace decklist::infra::xml {
namespace {

// The document is handed to expat as ISO-8859-1, which maps every byte to the
// code point of the same value; expat hands text back as UTF-8. This undoes
// that mapping, so each document byte comes back as itself. A character
// reference beyond U+00FF names a real character and becomes its GBK form.
std::string ToDocumentBytes(const XML_Char* utf8) {
  const auto utf16 = platform::Utf8ToUtf16(utf8);
  if (!utf16) return {};
  std::string bytes;
  bytes.reserve(utf16->size());
  std::u16string wide;
  const auto flushWide = [&] {
    if (wide.empty()) return;
    bytes += platform::Utf16ToAnsiLossy(wide);
    wide.clear();
  };
  for (const char16_t c : *utf16) {
    if (c <= 0xFF) {
      flushWide();
      bytes.push_back(static_cast<char>(c));
    } else {
      wide.push_back(c);
    }
  }
  flushWide();
  return bytes;
}

struct ReadState {
  XML_Parser parser = nullptr;
  std::string_view document;
  const std::function<XmlVisit(const XmlTag&)>* visit = nullptr;
  bool finishedEarly = false;  // stopped on purpose, not by an error
};

bool EndsAsEmptyElement(const ReadState& state) {
  const XML_Index index = XML_GetCurrentByteIndex(state.parser);
  const int count = XML_GetCurrentByteCount(state.parser);
  if (index < 0 || count < 2) return false;
  const auto end = static_cast<size_t>(index) + static_cast<size_t>(count);
  return end <= state.document.size() && state.document[end - 2] == '/';
}

void Stop(ReadState& state, bool finished) {
  state.finishedEarly = finished;
  XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL OnStartTag(void* userData, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<ReadState*>(userData);
  XmlTag tag;
  tag.name = ToDocumentBytes(name);
  tag.emptyElement = EndsAsEmptyElement(state);
  for (const XML_Char** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2)
    tag.attributes.push_back({ToDocumentBytes(a[0]), ToDocumentBytes(a[1])});
  if ((*state.visit)(tag) == XmlVisit::Stop) Stop(state, true);
}

void XMLCALL OnEndTag(void* userData, const XML_Char* /*name*/) {
  auto& state = *static_cast<ReadState*>(userData);
  // An empty-element tag produces an end event of no bytes of its own.
  if (XML_GetCurrentByteCount(state.parser) > 0) Stop(state, true);
}

void RefuseEntity(void* userData) { Stop(*static_cast<ReadState*>(userData), false); }

}  // namespace

std::string XmlTag::Attribute(std::string_view attributeName) const {
  for (const auto& attribute : attributes)
    if (attribute.name == attributeName) return attribute.value;
  return {};
}

XmlReadResult ReadXmlTags(std::string_view document, const std::function<XmlVisit(const XmlTag&)>& visit) {
  if (document.size() > static_cast<size_t>(INT_MAX)) return XmlReadResult::GaveUp;
  // The encoding given here overrides whatever the document declares.
  detail::ExpatParser parser(XML_ParserCreate("ISO-8859-1"));
  if (!parser) return XmlReadResult::GaveUp;
  ReadState state;
  state.parser = parser.get();
  state.document = document;
  state.visit = &visit;
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStartTag, OnEndTag);
  detail::RefuseEntityDeclarations<RefuseEntity>(parser.get());

  // Not final: text that ends inside a tag is the end of the text, not an error.
  const XML_Status status =
      XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_FALSE);
  if (status == XML_STATUS_OK) return XmlReadResult::Finished;
  return state.finishedEarly ? XmlReadResult::Finished : XmlReadResult::GaveUp;
}

}  // namespace decklist::infra::xml
