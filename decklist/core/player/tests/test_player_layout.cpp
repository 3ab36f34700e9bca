// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Compares the paths PlayerLayout builds with literal GBK byte strings, with no player or file
// needed.
TEST(PlayerLayout, NamesTheFoldersAndFilesOfADrive) {
  EXPECT_EQ(PlayerLayout::ListFolder("T:"), AnsiPath("T:\\System\\"));
  EXPECT_EQ(PlayerLayout::MusicFolder("T:"), AnsiPath("T:\\Music"));
  EXPECT_EQ(PlayerLayout::MusicFile("T:", "\xD4\xC2.mp3"), AnsiPath("T:\\Music\\\xD4\xC2.mp3"));  // 月.mp3
}

// The cases cover the choice of the dot: the last one in the name counts, so "a.b.ogg" gives
// "a.b.lrc", and one in a folder name does not.
TEST(PlayerLayout, TheLyricsFileReplacesTheExtensionOfTheName) {
  EXPECT_EQ(PlayerLayout::LyricsFileFor(AnsiPath("T:\\Music\\abc.mp3")), AnsiPath("T:\\Music\\abc.lrc"));
  EXPECT_EQ(PlayerLayout::LyricsFileFor(AnsiPath("T:\\Music\\a.b.ogg")), AnsiPath("T:\\Music\\a.b.lrc"));
  EXPECT_EQ(PlayerLayout::LyricsFileFor(AnsiPath("T:\\Music\\noext")), AnsiPath("T:\\Music\\noext.lrc"));
  EXPECT_EQ(PlayerLayout::LyricsFileFor(AnsiPath("T:\\My.Music\\noext")), AnsiPath("T:\\My.Music\\noext.lrc"));
  // "\x81\x5C" is one GBK character whose second byte looks like "\".
  EXPECT_EQ(PlayerLayout::LyricsFileFor(AnsiPath("T:\\a.b\x81\x5C" "c")), AnsiPath("T:\\a.lrc"));
  // An empty path has no name to keep, so only the extension is left.
  EXPECT_EQ(PlayerLayout::LyricsFileFor(AnsiPath("")), AnsiPath(".lrc"));
}

}  // namespace
}  // namespace decklist::core
