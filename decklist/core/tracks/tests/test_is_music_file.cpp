// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/tracks/IsMusicFile.h"

namespace {

using decklist::core::IsMusicFile;

TEST(IsMusicFile, ByExtensionWithAsciiLettersInAnyCase) {
  for (const std::string path : {"H:\\a.mp3", "a.MP3", "x.Wma", "\\Music\\b.ogg", "H:\\dir.x\\b.mp3"}) {
    EXPECT_TRUE(IsMusicFile(path)) << path;
  }
  for (const std::string path : {"a.wav", "a.mp3x", "mp3", "H:\\dir.mp3\\file", "H:.mp3\\x", "a.mp", "", ".mp3 "}) {
    EXPECT_FALSE(IsMusicFile(path)) << path;
  }
  // A double-byte name whose second byte looks like a backslash.
  EXPECT_TRUE(IsMusicFile("H:\\" + std::string("\x81\x5C") + ".Mp3"));
}

}  // namespace
