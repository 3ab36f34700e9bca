// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program's XML readers share over expat: an owned parser, and
// the refusal of entity declarations, so that no document can expand
// itself (a "billion laughs") or reach outside through an entity.
#include <expat.h>

#include <memory>

namespace decklist::infra::xml::detail {

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// Calls `refuse(userData)` at the first entity declaration; the callback
// is expected to stop the parser.
template <void (*refuse)(void*)>
void RefuseEntityDeclarations(XML_Parser parser) {
  XML_SetEntityDeclHandler(parser, [](void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                      const XML_Char*, const XML_Char*, const XML_Char*) { refuse(userData); });
}

}  // namespace decklist::infra::xml::detail
