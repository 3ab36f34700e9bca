// SPDX-License-Identifier: GPL-3.0-or-later
// The name a computer file gets on the player: its own where the player can
// hold it, else with each character it cannot hold replaced, and a note
// that it was.
#include <gtest/gtest.h>

#include <vector>

#include "core/copy/PlayerFileName.h"
#include "core/text/AnsiPath.h"
#include "testsupport/HostileNames.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

TEST(PlayerFileName, KeepsWhatGbkHoldsAndReplacesTheRest) {
  struct Case {
    const char* given;  // UTF-8
    const char* onPlayer;
    bool changed;
  };
  for (const Case& c : {
           Case{"01 Joga", "01 Joga", false},
           {"月光下的歌 – Café", "月光下的歌 – Café", false},
           {"Björk Ñandú", "Bjork Nandú", true},
           {"Røyksopp Ærø Straße Łódź", "Royksopp AEro Strasse Lódz", true},
           {"Chill 😎", "Chill _", true},
           {"a:b?c*d", "a_b_c_d", true},
           {"bad \xFF byte", "bad _ byte", true},
           {"new\nline\ttab\rcr\x7F" "del", "new_line_tab_cr_del", true},
           {"<a|b> \"q\" back\\slash", "_a_b_ _q_ back_slash", true},
       }) {
    const PlayerFileName name = PlayerFileNameFor(c.given);
    EXPECT_EQ(name.ansi, Gbk(c.onPlayer)) << c.given;
    EXPECT_EQ(name.changed, c.changed) << c.given;
  }
}

// A name that a " (2)" or a longer extension would make too long for a FAT
// name or the computer's 255 bytes loses letters from its stem's end, whole
// letters only; a name that fits is left as it is.
TEST(PlayerFileName, ANameTooLongLosesLettersAtItsStemsEnd) {
  const auto repeat = [](const char* letter, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += letter;
    return text;
  };
  struct Case {
    std::string stem;  // UTF-8
    std::string tail;
    std::string fitted;
    bool changed;
  };
  for (const Case& c : {
           Case{repeat("长", 83), ".mp3", repeat("长", 83) + ".mp3", false},       // 253 bytes
           Case{repeat("长", 83), " (2).mp3", repeat("长", 82) + " (2).mp3", true},  // 257 bytes
           Case{repeat("a", 251), ".mp3", repeat("a", 251) + ".mp3", false},
           Case{repeat("a", 251), " (12).mp3", repeat("a", 246) + " (12).mp3", true},
           Case{"short", " (2).mp3", "short (2).mp3", false},
       }) {
    const PlayerFileName name = FittedFileName(Gbk(c.stem), Gbk(c.tail));
    EXPECT_EQ(name.ansi, Gbk(c.fitted)) << c.stem.size() << c.tail;
    EXPECT_EQ(name.changed, c.changed) << c.stem.size() << c.tail;
  }
}

// A copy keeps its own extension and is named from its whole file name,
// never from the part after a ':'; its folders never matter.
TEST(PlayerFileName, ACopyIsNamedFromItsWholeFileName) {
  std::vector<testsupport::HostileName> cases(testsupport::kHostileNames.begin(), testsupport::kHostileNames.end());
  cases.push_back({"x/Café.OGG", "Café.OGG", false});
  cases.push_back({".mp3", ".mp3", false});
  for (const testsupport::HostileName& c : cases) {
    const PlayerCopyTarget target = PlayerCopyTargetOf("T:", std::filesystem::path("/pc") / c.source);
    EXPECT_EQ(target.path.Bytes(), "T:\\Music\\" + Gbk(c.onPlayer)) << c.source;
    EXPECT_EQ(target.stemAnsi + target.extensionAnsi, Gbk(c.onPlayer)) << c.source;
    EXPECT_EQ(target.renamed, c.renamed) << c.source;
  }
}

}  // namespace
}  // namespace decklist::core
