#include "infra/xml/XmlElementReader.h"

#include <climits>
#include <cstring>

#include "infra/xml/ExpatParser.h"

namespace decklist::xml {
namespace {

// Expat joins a namespace and a local name with this; no name holds it.
constexpr XML_Char kNamespaceSeparator = '\x01';

struct ReadState {
  XML_Parser parser = nullptr;
  XmlElementHandler* handler = nullptr;
  bool stopped = false;   // by the handler
  bool refused = false;   // an entity declaration
};

std::string_view LocalName(const XML_Char* name) {
  const char* separator = std::strrchr(name, kNamespaceSeparator);
  return separator ? std::string_view(separator + 1) : std::string_view(name);
}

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
  if (length > 0) Take(state, state.handler->Text(std::string_view(text, static_cast<std::size_t>(length))));
}

void Refuse(void* userData) {
  auto& state = *static_cast<ReadState*>(userData);
  state.refused = true;
  XML_StopParser(state.parser, XML_FALSE);
}

}  // namespace

XmlDocumentRead ReadXmlElements(std::string_view document, XmlElementHandler& handler) {
  if (document.size() > static_cast<std::size_t>(INT_MAX)) return {};
  detail::ExpatParser parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) return {};
  ReadState state{parser.get(), &handler};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  detail::RefuseEntityDeclarations<Refuse>(parser.get());

  const XML_Status status =
      XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
  const auto line = static_cast<std::size_t>(XML_GetCurrentLineNumber(parser.get()));
  if (state.refused) return {XmlDocumentResult::Malformed, line};
  if (state.stopped) return {XmlDocumentResult::Stopped, line};
  return {status == XML_STATUS_OK ? XmlDocumentResult::Complete : XmlDocumentResult::Malformed, line};
}

}  // namespace decklist::xml
