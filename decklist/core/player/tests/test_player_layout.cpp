// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

TEST(PlayerLayout, NamesTheFoldersAndFilesOfADrive) {
  EXPECT_EQ(PlayerLayout::ListFolder("T:"), "T:\\System\\");
  EXPECT_EQ(PlayerLayout::MusicFolder("T:"), "T:\\Music");
  EXPECT_EQ(PlayerLayout::MusicFile("T:", "\xD4\xC2.mp3"), "T:\\Music\\\xD4\xC2.mp3");  // 月.mp3
}

TEST(PlayerLayout, TheLyricsFileReplacesTheExtensionOfTheName) {
  EXPECT_EQ(PlayerLayout::LyricsFileFor("T:\\Music\\abc.mp3"), "T:\\Music\\abc.lrc");
  EXPECT_EQ(PlayerLayout::LyricsFileFor("T:\\Music\\a.b.ogg"), "T:\\Music\\a.b.lrc");
  EXPECT_EQ(PlayerLayout::LyricsFileFor("T:\\Music\\noext"), "T:\\Music\\noext.lrc");
  EXPECT_EQ(PlayerLayout::LyricsFileFor("T:\\My.Music\\noext"), "T:\\My.Music\\noext.lrc");
  // "\x81\x5C" is one GBK character whose second byte looks like "\".
  EXPECT_EQ(PlayerLayout::LyricsFileFor("T:\\a.b\x81\x5C" "c"), "T:\\a.lrc");
  EXPECT_EQ(PlayerLayout::LyricsFileFor(""), ".lrc");
}

}  // namespace
}  // namespace decklist::core
