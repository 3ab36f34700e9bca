// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> ReadXmlTags, touching every tag and attribute it reports.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "infra/xml/XmlReader.h"

// Both Finished and GaveUp are acceptable for arbitrary bytes, so the result is not looked at.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  size_t seen = 0;
  decklist::infra::xml::ReadXmlTags(document, [&](const decklist::infra::xml::XmlTag& tag) {
    seen += tag.name.size();
    for (const auto& attribute : tag.attributes) seen += attribute.name.size() + attribute.value.size();
    return decklist::infra::xml::XmlVisit::Continue;
  });
  // The volatile store gives the summed lengths a visible use, so the compiler can't drop the
  // reads as dead work.
  volatile size_t sink = seen;
  (void)sink;
  return 0;
}
