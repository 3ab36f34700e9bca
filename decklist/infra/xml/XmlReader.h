// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small pull-style reading of an XML document over expat, in the manner of
// the lenient reader the lyrics reply was written for:
//  - every byte of the document is taken as it is, whatever encoding the
//    document declares, so GBK text reaches the caller as its GBK bytes;
//  - only start tags and empty-element tags are reported, in document order;
//  - reading stops at the first end tag of any element (an empty-element tag
//    is not an end tag) or at the end of the text, whichever comes first;
//  - a document that breaks the XML rules before that point makes the reader
//    give up.
// Entity declarations are refused, so a reply cannot expand itself.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace decklist::infra::xml {

struct XmlAttribute {
  std::string name;
  std::string value;  // references resolved, white space normalised
};

struct XmlTag {
  std::string name;
  std::vector<XmlAttribute> attributes;
  bool emptyElement = false;  // written as "<name ... />"

  // The value of the first attribute named exactly `name`; empty when missing.
  std::string Attribute(std::string_view attributeName) const;
};

enum class XmlVisit { Continue, Stop };

enum class XmlReadResult {
  Finished,  // the first end tag, the end of the text, or the visitor stopped
  GaveUp,    // the document is not well-formed XML up to where it was read
};

// Calls `visit` for every start tag and empty-element tag in document order.
XmlReadResult ReadXmlTags(std::string_view document, const std::function<XmlVisit(const XmlTag&)>& visit);

}  // namespace decklist::infra::xml
