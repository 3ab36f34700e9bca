// The name a file gets on the player: its own where it has a GBK form,
// else with each letter that has none replaced, and a note that it was.
#include <gtest/gtest.h>

#include "core/send/PlayerFileName.h"
#include "core/text/AnsiPath.h"

namespace decklist::send {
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
       }) {
    const PlayerFileName name = PlayerFileNameFor(c.given);
    EXPECT_EQ(name.ansi, Gbk(c.onPlayer)) << c.given;
    EXPECT_EQ(name.changed, c.changed) << c.given;
  }
}

}  // namespace
}  // namespace decklist::send
