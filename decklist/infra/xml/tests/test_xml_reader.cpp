// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader reports, where it stops and when it gives up.
#include <gtest/gtest.h>

#include <string>

#include "infra/xml/XmlReader.h"

namespace decklist::infra::xml {
namespace {

// Every reported tag as "name[/]{a=v,b=w}" joined by spaces.
std::string Trace(std::string_view document, XmlReadResult* result = nullptr, const char* stopAt = nullptr) {
  std::string trace;
  // The visitor appends before it decides, so the tag that stops the reading is still in the
  // trace.
  const XmlReadResult r = ReadXmlTags(document, [&](const XmlTag& tag) {
    if (!trace.empty()) trace += ' ';
    trace += tag.name + (tag.emptyElement ? "/" : "") + "{";
    for (size_t i = 0; i < tag.attributes.size(); ++i)
      trace += (i ? "," : "") + tag.attributes[i].name + "=" + tag.attributes[i].value;
    trace += "}";
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    // With a real name, == compares the characters, not the addresses.
    return stopAt != nullptr && tag.name == stopAt ? XmlVisit::Stop : XmlVisit::Continue;
  });
  if (result != nullptr) *result = r;
  return trace;
}

// One row of the table. The name becomes the suffix of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct ReadCase {
  const char* name;
  std::string document;
  XmlReadResult result;
  std::string trace;
};

class XmlReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XmlReadTable, Reads) {
  // Unset until Trace writes it through the pointer, so the trace has to be checked before the
  // result.
  XmlReadResult result;
  EXPECT_EQ(Trace(GetParam().document, &result), GetParam().trace);
  EXPECT_EQ(result, GetParam().result);
}

// A trace can be non-empty beside GaveUp: tags reported before the error stay, as r{} does when
// the f tag breaks. A tag cut off by the end of the text is left out, yet the result is Finished.
// In the white space row the tab gives one space, CR LF together give one more, and &#x4F60;
// arrives as the GBK bytes C4 E3.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlReadTable,
    ::testing::Values(
        ReadCase{"empty_elements_are_not_end_tags", "<r a='1'><x/><y b=\"2\" /></r><after/>", XmlReadResult::Finished,
                 "r{a=1} x/{} y/{b=2}"},
        ReadCase{"stops_at_first_end_tag", "<r><x></x><y/></r>", XmlReadResult::Finished, "r{} x{}"},
        ReadCase{"nothing_after_the_first_end_tag_is_checked", "<r><x></x><<<broken", XmlReadResult::Finished,
                 "r{} x{}"},
        // Bytes are taken as they are, whatever encoding is declared.
        ReadCase{"gbk_bytes_under_gb2312",
                 "<?xml version=\"1.0\" encoding=\"gb2312\"?><f t=\"\xC4\xE3\xBA\xC3\"/>", XmlReadResult::Finished,
                 "f/{t=\xC4\xE3\xBA\xC3}"},
        ReadCase{"gbk_bytes_under_utf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><f t=\"\xC4\xE3\"/>",
                 XmlReadResult::Finished, "f/{t=\xC4\xE3}"},
        ReadCase{"trail_byte_backslash_kept", "<f t=\"\x81\x5C\"/>", XmlReadResult::Finished, "f/{t=\x81\x5C}"},
        ReadCase{"references_and_white_space", "<f t=\"a &amp; &lt;b&gt; &#x4F60;\tc\r\nd\"/>",
                 XmlReadResult::Finished, "f/{t=a & <b> \xC4\xE3 c d}"},
        ReadCase{"empty_text", "", XmlReadResult::Finished, ""},
        ReadCase{"end_of_text_inside_a_tag", "<r a='1'><f t='x'/><f t=", XmlReadResult::Finished, "r{a=1} f/{t=x}"},
        ReadCase{"malformed_gives_up", "<r><f t='1' <x/></r>", XmlReadResult::GaveUp, "r{}"},
        ReadCase{"unquoted_attribute_gives_up", "<r a=1/>", XmlReadResult::GaveUp, ""},
        ReadCase{"undefined_entity_gives_up", "<r a='&nbsp;'/>", XmlReadResult::GaveUp, ""},
        ReadCase{"entity_declaration_gives_up",
                 "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r v='&b;'/>",
                 XmlReadResult::GaveUp, ""},
        ReadCase{"plain_text_gives_up", "Service unavailable", XmlReadResult::GaveUp, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping from the visitor counts as Finished, not GaveUp, and b and c are not reported.
TEST(XmlReader, VisitorStopsTheReading) {
  XmlReadResult result;
  EXPECT_EQ(Trace("<r><a/><b/><c/></r>", &result, "a"), "r{} a/{}");
  EXPECT_EQ(result, XmlReadResult::Finished);
}

// XML names are case-sensitive, so Title and title are two attributes rather than a forbidden
// duplicate, and a spelling that matches neither gives an empty string.
TEST(XmlReader, AttributeLookupIsExact) {
  ReadXmlTags("<f Title='x' title='y'/>", [](const XmlTag& tag) {
    EXPECT_EQ(tag.Attribute("title"), "y");
    EXPECT_EQ(tag.Attribute("Title"), "x");
    EXPECT_EQ(tag.Attribute("TITLE"), "");
    return XmlVisit::Continue;
  });
}

}  // namespace
}  // namespace decklist::infra::xml
