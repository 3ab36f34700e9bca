// SPDX-License-Identifier: GPL-3.0-or-later
// The search document: the template's exact bytes and the two texts put in.
#include <gtest/gtest.h>

#include "core/testsupport/LyricsTestSupport.h"
#include "core/lyrics/SearchRequest.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

using testing::Gbk;

std::string Body(std::string_view artistAttr, std::string_view titleAttr) {
  return Gbk("<?xml version=\"1.0\" encoding='gb2312'?>\r\n <search filetype=\"lyrics\" artist=\"") +
         std::string(artistAttr) + "\" title=\"" + std::string(titleAttr) +
         Gbk("\" ProtoVer=\"0.9\" ClientVer=\"3.7.1815\" ClientName=\"迷你歌词 for \r\nWinamp5\" />\r\n");
}

TEST(SearchRequest, TemplateBytes) {
  EXPECT_EQ(SearchTemplate,
            Gbk("<?xml version=\"1.0\" encoding='gb2312'?>\r\n <search filetype=\"lyrics\" artist=\"Zorvani\" "
                "title=\"你的甜蜜\" ProtoVer=\"0.9\" ClientVer=\"3.7.1815\" ClientName=\"迷你歌词 for \r\nWinamp5\" />"));
  EXPECT_EQ(kTitlePlaceholder, Gbk("你的甜蜜"));
}

struct BodyCase {
  const char* name;
  std::string title, artist;
  std::string titleAttr, artistAttr;
};

class SearchBodyTable : public ::testing::TestWithParam<BodyCase> {};

TEST_P(SearchBodyTable, Builds) {
  const BodyCase& c = GetParam();
  EXPECT_EQ(BuildSearchBody(c.title, c.artist), Body(c.artistAttr, c.titleAttr));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SearchBodyTable,
    ::testing::Values(
        BodyCase{"gbk_text_unconverted", Gbk("晚风"), Gbk("小月"), Gbk("晚风"), Gbk("小月")},
        BodyCase{"markup_characters_escaped", "Tom & Jerry's \"<Song>\"", "A<B>",
                 "Tom &amp; Jerry&apos;s &quot;&lt;Song&gt;&quot;", "A&lt;B&gt;"},
        // Each text goes in once: a placeholder inside either is left as typed.
        BodyCase{"placeholders_in_the_texts_stay", "Zorvani", Gbk("你的甜蜜 Zorvani"), "Zorvani",
                 Gbk("你的甜蜜 Zorvani")},
        BodyCase{"line_breaks_become_cr_lf", "a\nb\rc", "x\r\ny", "a\r\nb\r\nc", "x\r\ny"},
        BodyCase{"empty_texts", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchRequest, EscapeKeepsGbkWhole) {
  // A GBK second byte may be "\\" or "|" but never one of the five escaped bytes.
  const std::string text = "\x81\x5C\xFE\x7C&";
  EXPECT_EQ(EscapeXmlText(text), "\x81\x5C\xFE\x7C&amp;");
}

}  // namespace
}  // namespace decklist::core
