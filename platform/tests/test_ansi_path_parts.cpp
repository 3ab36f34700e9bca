// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/AnsiPathParts.h"

namespace {

// "\x95\x5C" is one GBK character whose second byte is a backslash.
const std::string kBackslashTrail = "\x95\x5C";

TEST(AnsiPathParts, FileNameAndExtensionStepOverDoubleByteCharacters) {
  struct Case {
    std::string path, name, extension;
  };
  const Case cases[] = {
      {"H:\\Music\\" + kBackslashTrail + ".mp3", kBackslashTrail + ".mp3", ".mp3"},
      {kBackslashTrail + ".MP3", kBackslashTrail + ".MP3", ".MP3"},
      {"H:a.mp3", "a.mp3", ".mp3"},
      {"a.mp3", "a.mp3", ".mp3"},
      {"/home/u/a.b.ogg", "a.b.ogg", ".ogg"},
      {"X:\\Music.mp3\\noext", "noext", ""},  // a dot before the last separator
      {"C:.ogg", ".ogg", ".ogg"},
      {"X:\\Music\\", "", ""},
      {"", "", ""},
      {"a\x95", "a\x95", ""},  // a lead byte cut off at the end
      {"X:\\\xB8\xE8\\a.mp3", "a.mp3", ".mp3"},  // a character before the separator
      {"\x81/a.mp3", "\x81/a.mp3", ".mp3"},        // a lead byte takes the next byte whatever it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::AnsiFileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(platform::AnsiExtension(c.path), c.extension) << c.path;
  }
}

}  // namespace
