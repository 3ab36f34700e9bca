// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {
namespace {

namespace fs = std::filesystem;

TEST(AnsiPath, FromANativePathAndBack) {
  TempPlayer player;  // drive T:
  const fs::path onPlayer = player.Music("月亮.mp3");
  const fs::path offDrive = "/tmp/歌/a.mp3";
  struct Case {
    const char* what;
    fs::path native;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"on a mapped drive, by its letter", onPlayer, Gbk("T:\\Music\\月亮.mp3")},
      {"elsewhere, its own path in GBK", offDrive, Gbk("/tmp/歌/a.mp3")},
      {"a name without a GBK form", "/tmp/\xF0\x9F\x8E\xB5.mp3", std::nullopt},  // U+1F3B5
  };
  for (const Case& c : cases) {
    const std::optional<AnsiPath> path = AnsiPath::FromNative(c.native);
    ASSERT_EQ(path.has_value(), c.bytes.has_value()) << c.what;
    if (!path) continue;
    EXPECT_EQ(path->Bytes(), *c.bytes) << c.what;
    EXPECT_EQ(path->ToNative(), c.native) << c.what;
  }
  EXPECT_EQ(AnsiPath(Gbk("Q:\\Music\\a.mp3")).ToNative(), std::nullopt) << "a drive not mapped";
  EXPECT_EQ(AnsiPath("T:\\\xFF").ToNative(), std::nullopt) << "bytes that are not GBK";
}

TEST(AnsiPath, FromTextAndBack) {
  const QString text = QString::fromUtf8("T:\\Music\\夜曲.ogg");
  const std::optional<AnsiPath> path = ToAnsiPath(text);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->Bytes(), Gbk("T:\\Music\\夜曲.ogg"));
  EXPECT_EQ(FromAnsi(*path), text);
  EXPECT_FALSE(ToAnsiPath(QString::fromUtf8("T:\\\xF0\x9F\x8E\xB5.mp3")).has_value())
      << "a character without a GBK form is no path rather than a \"?\"";
  EXPECT_EQ(FromAnsi(AnsiPath("T:\\\xFF")), QStringLiteral("T:\\?"));
}

}  // namespace
}  // namespace decklist::core::testing
