// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/xml/XmlElementReader.h"

#include <climits>
#include <cstring>
#include <string>

#include "infra/xml/ExpatParser.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"

namespace decklist::infra::xml {
namespace {

// Expat joins a namespace and a local name with this; no name holds it.
constexpr XML_Char kNamespaceSeparator = '\x01';

// Reaches the callbacks as expat's user data and lives on the stack of ReadXmlElements during the
// parse. XML_Parse reports an error for any stop, so the two flags record which kind it was.
struct ReadState {
  XML_Parser parser = nullptr;
  XmlElementHandler* handler = nullptr;
  bool stopped = false;   // by the handler
  bool refused = false;   // an entity declaration
};

// Cuts at the last separator, so "urn:x", the separator and "track" give "track"; a name without a
// namespace passes whole. The view points into expat's memory and holds only during the callback.
std::string_view LocalName(const XML_Char* name) {
  const char* separator = std::strrchr(name, kNamespaceSeparator);
  return separator ? std::string_view(separator + 1) : std::string_view(name);
}

// Expat may still deliver an event after a stop, such as the end of an empty element, so the
// handler can be called once more; what it answers then changes nothing.
void Take(ReadState& state, XmlStep step) {
  if (step == XmlStep::Continue || state.stopped) return;
  state.stopped = true;
  XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL OnStart(void* userData, const XML_Char* name, const XML_Char** /*attributes*/) {
  auto& state = *static_cast<ReadState*>(userData);
  const auto line = static_cast<std::size_t>(XML_GetCurrentLineNumber(state.parser));
  Take(state, state.handler->StartElement(LocalName(name), line));
}

void XMLCALL OnEnd(void* userData, const XML_Char* name) {
  auto& state = *static_cast<ReadState*>(userData);
  Take(state, state.handler->EndElement(LocalName(name)));
}

void XMLCALL OnText(void* userData, const XML_Char* text, int length) {
  auto& state = *static_cast<ReadState*>(userData);
  // Expat's text has no terminating NUL, so its length has to go with it.
  if (length > 0) Take(state, state.handler->Text(std::string_view(text, static_cast<std::size_t>(length))));
}

void Refuse(void* userData) {
  auto& state = *static_cast<ReadState*>(userData);
  state.refused = true;
  XML_StopParser(state.parser, XML_FALSE);
}

bool NamesTheAnsiCodePage(std::string_view name) {
  // Encoding names are compared without regard to case, so "gbk" matches too.
  const std::string upper = platform::UpperCaseAscii(name);
  for (const std::string_view known : {"GBK", "GB2312", "CP936", "WINDOWS-936"})
    if (upper == known) return true;
  return false;
}

// The code point of one GBK character of `length` bytes, or -1.
int AnsiCodePoint(const char* bytes, std::size_t length) {
  const auto utf16 = platform::AnsiToUtf16(std::string_view(bytes, length));
  // Expat wants one code point per character, so a result of two UTF-16 units counts as invalid.
  return utf16 && utf16->size() == 1 ? static_cast<int>((*utf16)[0]) : -1;
}

// Documents in the system's ANSI code page (GBK, as Chinese players write
// them) are read through it: ASCII as itself, a lead byte starts a
// two-byte character.
int XMLCALL OnUnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info) {
  // An error here makes the parse fail, and the document comes out as Malformed.
  if (!NamesTheAnsiCodePage(name)) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte < 0x80) {
      info->map[byte] = byte;
    } else if (platform::IsAnsiLeadByte(static_cast<unsigned char>(byte))) {
      // -2 tells expat that this byte starts a two-byte sequence, to be resolved by `convert`; -1
      // marks a byte that can't occur.
      info->map[byte] = -2;
    } else {
      const char single = static_cast<char>(byte);
      info->map[byte] = AnsiCodePoint(&single, 1);
    }
  }
  info->data = nullptr;
  info->convert = [](void*, const char* bytes) { return AnsiCodePoint(bytes, 2); };
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace

XmlDocumentRead ReadXmlElements(std::string_view document, XmlElementHandler& handler) {
  if (document.size() > static_cast<std::size_t>(INT_MAX)) return {};
  // No encoding is given, so the document's declaration or byte-order mark decides.
  detail::ExpatParser parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) return {};
  ReadState state{parser.get(), &handler};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);
  detail::RefuseEntityDeclarations<Refuse>(parser.get());

  const XML_Status status =
      XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
  const auto line = static_cast<std::size_t>(XML_GetCurrentLineNumber(parser.get()));
  // The flags come before the status, since a stop by the handler also leaves an error status.
  if (state.refused) return {XmlDocumentResult::Malformed, line};
  if (state.stopped) return {XmlDocumentResult::Stopped, line};
  return {status == XML_STATUS_OK ? XmlDocumentResult::Complete : XmlDocumentResult::Malformed, line};
}

}  // namespace decklist::infra::xml
