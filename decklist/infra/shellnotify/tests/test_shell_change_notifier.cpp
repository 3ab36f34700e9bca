// SPDX-License-Identifier: GPL-3.0-or-later
// The watch over real folders mapped as drives: which shell code and which
// ANSI paths each file-system change comes out as.
#include <QTest>
#include <filesystem>
#include <ostream>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "infra/shellnotify/ShellNotify.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "testsupport/TempDir.h"

namespace decklist::infra::shellnotify {
namespace {

namespace fs = std::filesystem;
using Reports = std::vector<ShellReport>;

}  // namespace

void PrintTo(const ShellReport& report, std::ostream* out) {
  *out << "{0x" << std::hex << report.event << std::dec << ", " << report.path << ", " << report.newPath << "}";
}

namespace {

class ShellChangeNotifierTest : public ::testing::Test {
 protected:
  ShellChangeNotifierTest() {
    platform::DriveTable::Instance().Map('T', t.Path());
    platform::DriveTable::Instance().Map('U', u.Path());
    registration = ShChangeNotifyRegister([this](const Reports& batch) {
      reports.insert(reports.end(), batch.begin(), batch.end());
    });
  }
  ~ShellChangeNotifierTest() override {
    ShChangeNotifyDeregister(registration);
    for (char letter : {'T', 'U', 'V'}) platform::DriveTable::Instance().Map(letter, {});
  }

  // Waits until the reports end with `last`, then hands over all of them.
  Reports TakeUntil(const ShellReport& last) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.empty() && reports.back() == last; }, 10000));
    Reports taken;
    taken.swap(reports);
    return taken;
  }

  testsupport::TempDir t, u, v;
  Reports reports;
  unsigned long registration = 0;
};

TEST_F(ShellChangeNotifierTest, FileAndFolderChangesComeWithTheirShellCodes) {
  ASSERT_NE(registration, 0u);
  fs::create_directory(t.Path() / "Album");
  // Like any inotify user, the watch sees inside a new folder once it has
  // seen the folder; what lands there sooner is found by a scan instead.
  EXPECT_EQ(TakeUntil({kShcneMkdir, "T:\\Album", {}}), (Reports{{kShcneMkdir, "T:\\Album", {}}}));
  std::ofstream(t.Path() / "Album" / "a.mp3") << "x";
  fs::rename(t.Path() / "Album" / "a.mp3", t.Path() / "Album" / "b.mp3");
  fs::rename(t.Path() / "Album", t.Path() / "Disc");
  fs::rename(t.Path() / "Disc" / "b.mp3", u.Path() / "b.mp3");  // to another drive
  fs::remove(t.Path() / "Disc");
  EXPECT_EQ(TakeUntil({kShcneRmdir, "T:\\Disc", {}}),
            (Reports{{kShcneCreate, "T:\\Album\\a.mp3", {}},
                     {kShcneRenameItem, "T:\\Album\\a.mp3", "T:\\Album\\b.mp3"},
                     {kShcneRenameFolder, "T:\\Album", "T:\\Disc"},
                     {kShcneDelete, "T:\\Disc\\b.mp3", {}},
                     {kShcneCreate, "U:\\b.mp3", {}},
                     {kShcneRmdir, "T:\\Disc", {}}}));
}

TEST_F(ShellChangeNotifierTest, NamesComeAsGbk) {
  const std::string utf8 = "\xE6\xAD\x8C.mp3";  // 歌.mp3
  std::ofstream(t.Path() / utf8) << "x";
  EXPECT_EQ(TakeUntil({kShcneCreate, "T:\\\xB8\xE8.mp3", {}}), (Reports{{kShcneCreate, "T:\\\xB8\xE8.mp3", {}}}));
}

TEST_F(ShellChangeNotifierTest, RescanFollowsTheDriveTable) {
  platform::DriveTable::Instance().Map('V', v.Path());
  platform::DriveTable::Instance().Map('U', {});
  ShChangeNotifyRescanDrives();
  std::ofstream(u.Path() / "gone.mp3") << "x";
  std::ofstream(v.Path() / "new.mp3") << "x";
  std::ofstream(t.Path() / "last.mp3") << "x";
  EXPECT_EQ(TakeUntil({kShcneCreate, "T:\\last.mp3", {}}),
            (Reports{{kShcneCreate, "V:\\new.mp3", {}}, {kShcneCreate, "T:\\last.mp3", {}}}));
}

TEST_F(ShellChangeNotifierTest, HandlerMayEndItsOwnWatch) {
  int batches = 0;
  unsigned long own = 0;
  own = ShChangeNotifyRegister([&](const Reports&) {
    ++batches;
    EXPECT_TRUE(ShChangeNotifyDeregister(own));
  });
  ASSERT_NE(own, 0u);
  std::ofstream(t.Path() / "first.mp3") << "x";
  ASSERT_TRUE(QTest::qWaitFor([&] { return batches == 1; }, 10000));
  std::ofstream(t.Path() / "second.mp3") << "x";
  // The fixture's own watch tells when the second file has been seen.
  EXPECT_EQ(TakeUntil({kShcneCreate, "T:\\second.mp3", {}}),
            (Reports{{kShcneCreate, "T:\\first.mp3", {}}, {kShcneCreate, "T:\\second.mp3", {}}}));
  EXPECT_EQ(batches, 1);
  EXPECT_FALSE(ShChangeNotifyDeregister(own));
}

TEST_F(ShellChangeNotifierTest, DeregisteredWatchIsGone) {
  EXPECT_TRUE(ShChangeNotifyDeregister(registration));
  EXPECT_FALSE(ShChangeNotifyDeregister(registration));
  EXPECT_FALSE(ShChangeNotifyFeedRaw(registration, {}));
}

}  // namespace
}  // namespace decklist::infra::shellnotify
