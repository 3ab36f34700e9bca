// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole XML document as a stream of elements and their text over
// expat, for documents that must be well-formed from start to end (a
// desktop playlist): the encoding the document declares or its byte-order
// mark says is honoured (UTF-8, UTF-16, ISO-8859-1, US-ASCII, and GBK by
// its names GBK, GB2312, CP936 and windows-936), names come
// without their namespace, and attributes are never looked at, so that an
// element's cost does not grow with how many it carries. Entity declarations
// are refused.
#include <cstddef>
#include <string_view>

namespace decklist::infra::xml {

enum class XmlStep { Continue, Stop };

class XmlElementHandler {
 public:
  virtual ~XmlElementHandler() = default;
  // `name` without its namespace; `line` is one-based.
  virtual XmlStep StartElement(std::string_view name, std::size_t line) = 0;
  virtual XmlStep EndElement(std::string_view name) = 0;
  // A piece of the text between tags, UTF-8; one run of text may come in
  // several pieces.
  virtual XmlStep Text(std::string_view utf8) = 0;
};

enum class XmlDocumentResult {
  Complete,   // well-formed to its end
  Stopped,    // the handler stopped the reading
  Malformed,  // not well-formed XML, an entity declaration, or an encoding expat does not know
};

struct XmlDocumentRead {
  XmlDocumentResult result = XmlDocumentResult::Malformed;
  std::size_t line = 0;  // where the reading ended
};

XmlDocumentRead ReadXmlElements(std::string_view document, XmlElementHandler& handler);

}  // namespace decklist::infra::xml
