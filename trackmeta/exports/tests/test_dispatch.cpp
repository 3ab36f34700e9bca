// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "Dispatch.h"

namespace {

using trackmeta::FormatKind;

TEST(Dispatch, ChoosesTheBranchByUpperCasedExtension) {
  struct Case {
    const char* path;
    std::optional<FormatKind> kind;
  };
  const Case cases[] = {
      {"a.mp3", FormatKind::Mpeg},
      {"X:\\Music\\a.MP3", FormatKind::Mpeg},
      {"a.Mp3", FormatKind::Mpeg},
      {"a.mp1", FormatKind::Mpeg},
      {"a.mp2", FormatKind::Mpeg},
      {"b.wma", FormatKind::Wma},
      {"c.WAV", FormatKind::Wav},
      {"d.ogg", FormatKind::Ogg},
      {"a.mpeg", std::nullopt},
      {"X:\\Music.mp3\\noext", std::nullopt},  // dot before the last backslash
      {"C:noext", std::nullopt},
      {"C:.ogg", FormatKind::Ogg},
      {"a.mp3.txt", std::nullopt},
      {"", std::nullopt},
      // GBK text whose trail byte is a backslash (0x5C) does not cut the name.
      {"\x95\x5C.mp3", FormatKind::Mpeg},
      {".mp3", FormatKind::Mpeg},
      {"a.mp.3", std::nullopt},
      {"a.m\\p3", std::nullopt},  // a separator among the last three bytes
      {"a.mp3 ", std::nullopt},
      {"mp3", std::nullopt},
      // Only a-z are upper-cased: neighbours of the letters and bytes with
      // the high bit stay as they are.
      {"a.mP3", FormatKind::Mpeg},
      {"a.oGg", FormatKind::Ogg},
      {"a.`{@", std::nullopt},
      {"a.\xED\xF0\xB3", std::nullopt},  // "mp3" with the high bit set
  };
  for (const auto& c : cases) EXPECT_EQ(trackmeta::FormatOfPath(c.path), c.kind) << c.path;
}

}  // namespace
