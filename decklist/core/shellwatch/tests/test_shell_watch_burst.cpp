// Another process renames every track of a 500-track playlist as fast as it
// can: every row ends with its new path, the playlist file lists each new
// path once, and the event loop keeps turning meanwhile.
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/shellwatch/tests/FakePlaylistTabs.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "platform/DriveTable.h"
#include "testsupport/TempDir.h"

namespace decklist {
namespace {

namespace fs = std::filesystem;

// Runs a TFrm_shnotify over fake playlist tabs while a python process renames 500 files in the
// folder mapped to T:. The expected row paths and stored paths are worked out first, and the
// dialog then has 60 seconds to bring the tab to them. A 1 ms timer on the same event loop counts
// its ticks, which shows whether handling the burst leaves room for other events.
constexpr int kTracks = 500;

std::string Name(const char* stem, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%03d.mp3", stem, i);
  return name;
}

TEST(ShellWatchBurstTest, EveryRenameOfABurstReachesTheRowsAndTheFile) {
  testsupport::TempDir player;
  fs::create_directories(player.Path() / "System");
  fs::create_directories(player.Path() / "Music");
  // Mapped before the tabs and the dialog are made, since both work with T: paths.
  platform::DriveTable::Instance().Map('T', player.Path());

  testing::FakePlaylistTabs tabs("T:");
  tabs.AddTab("list", "T:\\System\\list.m3u");
  std::vector<std::string> expectedRows, expectedStored;
  for (int i = 0; i < kTracks; ++i) {
    std::ofstream(player.Path() / "Music" / Name("track", i)) << "not really audio";
    tabs.AddRow(0, "T:\\Music\\" + Name("track", i));
    expectedRows.push_back("T:\\Music\\" + Name("renamed", i));
    // Rows carry the drive, stored lines do not: T:\Music\renamed007.mp3 is stored as
    // \Music\renamed007.mp3.
    expectedStored.push_back("\\Music\\" + Name("renamed", i));
  }
  {
    TFrm_shnotify dialog(tabs);
    ASSERT_NE(dialog.ShellWatchHandle, 0u);

    // Ticks of a timer while the renames are under way and handled.
    int ticks = 0;
    auto longestGap = std::chrono::steady_clock::duration::zero();
    auto last = std::chrono::steady_clock::now();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const auto now = std::chrono::steady_clock::now();
      // Keeps the longest pause between ticks: ticks at 10, 11 and 25 ms give 14 ms.
      longestGap = std::max(longestGap, now - last);
      last = now;
      ++ticks;
    });

    QProcess renamer;
    renamer.start(QStringLiteral("python3"),
                  {QStringLiteral("-c"),
                   QStringLiteral("import os, sys\n"
                                  "d = sys.argv[1]\n"
                                  "for i in range(%1):\n"
                                  "    os.rename(f'{d}/track{i:03d}.mp3', f'{d}/renamed{i:03d}.mp3')\n")
                       .arg(kTracks),
                   QString::fromStdString((player.Path() / "Music").string())});
    ASSERT_TRUE(renamer.waitForStarted(10000));
    // Set again here so the time spent starting python does not count as a gap.
    last = std::chrono::steady_clock::now();
    ticker.start(1);

    const bool allFollowed = QTest::qWaitFor([&] { return tabs.RowPaths(0) == expectedRows; }, 60000);
    // Read right after the wait, so ticks that come later are left out.
    const int ticksWhileBusy = ticks;
    ticker.stop();
    ASSERT_TRUE(renamer.state() == QProcess::NotRunning || renamer.waitForFinished(10000));
    EXPECT_EQ(renamer.exitCode(), 0) << renamer.readAllStandardError().toStdString();
    ASSERT_TRUE(allFollowed);
    EXPECT_EQ(tabs.StoredPaths(0), expectedStored);
    EXPECT_GT(ticksWhileBusy, 0) << "the event loop kept turning";
    std::printf("[ info ] %d timer ticks, longest gap %.1f ms, %d list writes\n", ticksWhileBusy,
                std::chrono::duration<double, std::milli>(longestGap).count(), tabs.SaveCount(0));
  }
  // The drive table is a shared instance, so T: is reset for whatever runs next, after the inner
  // block has destroyed the dialog.
  platform::DriveTable::Instance().Map('T', {});
}

}  // namespace
}  // namespace decklist
