// The shell watch against a real temporary player folder mapped as drive T:
// (and a second drive U:), with real file operations on it; every wait is
// for a condition, bounded.
#include <sys/inotify.h>

#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/AnsiPath.h"
#include "core/shellwatch/tests/FakePlaylistTabs.h"
#include "gui/testing/ModalAnswer.h"
#include "core/text/QtAnsi.h"
#include "infra/shellnotify/ShellNotify.h"
#include "core/tracks/TrackRow.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "platform/DriveTable.h"
#include "testsupport/TempDir.h"

namespace decklist {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

using decklist::Gbk;

constexpr int kWaitMs = 10000;

void WriteFile(const fs::path& path, const std::string& bytes = "ID3 not really") {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ShellWatchTest : public ::testing::Test {
 protected:
  ShellWatchTest() {
    for (const char* folder : {"System", "Music/Sub", "Music/Album"}) fs::create_directories(player.Path() / folder);
    fs::create_directories(other.Path() / "Music");
    platform::DriveTable::Instance().Map('T', player.Path());
    platform::DriveTable::Instance().Map('U', other.Path());
    tabs.AddTab(Gbk("我的播放列表"), "T:\\System\\" + Gbk("我的播放列表") + ".m3u");
    tabs.AddTab(Gbk("跑步"), "T:\\System\\" + Gbk("跑步") + ".m3u");
    WriteFile(OnPlayer("Music/mark0.mp3"));
    tabs.AddRow(1, "T:\\Music\\mark0.mp3");
    dialog = std::make_unique<TFrm_shnotify>(tabs);
  }
  ~ShellWatchTest() override {
    dialog.reset();
    platform::DriveTable::Instance().Map('T', {});
    platform::DriveTable::Instance().Map('U', {});
  }

  fs::path OnPlayer(const std::string& relative) const { return player.Path() / relative; }

  static bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

  // Renames the marker track listed in the second tab and waits for its row
  // to follow: every report caused before has then been handled.
  void Settle() {
    const std::string from = "mark" + std::to_string(marks_) + ".mp3";
    const std::string to = "mark" + std::to_string(++marks_) + ".mp3";
    fs::rename(OnPlayer("Music/" + from), OnPlayer("Music/" + to));
    ASSERT_TRUE(WaitFor([&] { return tabs.RowPaths(1).back() == "T:\\Music\\" + to; }));
  }

  bool WaitForOffer(const std::string& pathAnsi) {
    return WaitFor([&] { return dialog->isVisible() && dialog->OfferedPath() == pathAnsi; });
  }

  testsupport::TempDir player;
  testsupport::TempDir other;
  testsupport::TempDir outside;
  testing::FakePlaylistTabs tabs{"T:"};
  std::unique_ptr<TFrm_shnotify> dialog;

 private:
  int marks_ = 0;
};

TEST(ShellChangeHandlerTest, ReportsThatChangeNothing) {
  using namespace shellnotify;
  struct Case {
    const char* what;
    std::string drive;
    ShellReport report;
  };
  const std::vector<Case> cases = {
      {"no player", "", {kShcneDelete, "T:\\Music\\a.mp3", {}}},
      {"another drive", "T:", {kShcneDelete, "U:\\Music\\a.mp3", {}}},
      {"drive letter in another case", "T:", {kShcneDelete, "t:\\Music\\a.mp3", {}}},
      {"a path too short for a drive", "T:", {kShcneDelete, "T", {}}},
      {"folder renamed", "T:", {kShcneRenameFolder, "T:\\Music\\a.mp3", "T:\\Music\\b.mp3"}},
      {"folder removed", "T:", {kShcneRmdir, "T:\\Music\\a.mp3", {}}},
      {"renamed onto itself", "T:", {kShcneRenameItem, "T:\\Music\\a.mp3", "T:\\Music\\a.mp3"}},
      {"deleted, letter case differs", "T:", {kShcneDelete, "T:\\MUSIC\\A.MP3", {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakePlaylistTabs tabs(c.drive);
    tabs.AddTab("list", {});
    tabs.AddRow(0, "T:\\Music\\a.mp3");
    ShellChangeHandler handler(tabs);
    const ShellChangeHandler::Outcome outcome = handler.ApplyReports({c.report});
    EXPECT_EQ(tabs.RowPaths(0), Paths{"T:\\Music\\a.mp3"});
    EXPECT_EQ(tabs.SaveCount(0), 0);
    EXPECT_FALSE(outcome.offer);
  }
}

TEST(ShellChangeHandlerTest, BatchFollowsReportsInOrder) {
  using namespace shellnotify;
  testing::FakePlaylistTabs tabs("T:");
  tabs.AddTab("one", {});
  tabs.AddTab("two", {});
  tabs.AddRow(0, "T:\\a.mp3");
  tabs.AddRow(1, "T:\\b.mp3");
  ShellChangeHandler handler(tabs);
  // a -> c, then c -> d, b deleted; x.mp3 created then a row renamed onto it.
  const auto outcome = handler.ApplyReports({{kShcneRenameItem, "T:\\a.mp3", "T:\\c.mp3"},
                                             {kShcneRenameItem, "T:\\c.mp3", "T:\\d.mp3"},
                                             {kShcneCreate, "T:\\x.mp3", {}},
                                             {kShcneDelete, "T:\\b.mp3", {}},
                                             {kShcneRenameItem, "T:\\d.mp3", "T:\\x.mp3"}});
  EXPECT_EQ(tabs.RowPaths(0), Paths{"T:\\x.mp3"});
  EXPECT_TRUE(tabs.RowPaths(1).empty());
  EXPECT_EQ(tabs.SaveCount(0), 1) << "each changed list written once";
  EXPECT_EQ(tabs.SaveCount(1), 1);
  EXPECT_FALSE(outcome.offer) << "a row holds the created path by the end";
}

TEST_F(ShellWatchTest, DialogHasItsControlsAndAWatchRunsFromCreation) {
  EXPECT_NE(dialog->ShellWatchHandle, 0u);
  EXPECT_FALSE(dialog->RegisterShellWatch()) << "one watch per dialog";
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("添加列表"));
  EXPECT_EQ(dialog->size(), QSize(346, 251));
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(dialog->Edit1->isEnabled());
  EXPECT_EQ(dialog->Button1->text(), QStringLiteral("确定"));
  EXPECT_TRUE(dialog->Button1->isDefault());
  EXPECT_EQ(dialog->Button2->text(), QStringLiteral("取消"));
  EXPECT_EQ(dialog->ListBox1->geometry(), QRect(32, 96, 161, 121));
}

TEST_F(ShellWatchTest, RenamedFileFollowedInEveryListAndEachListWritten) {
  for (const char* name : {"Music/a.mp3", "Music/b.mp3"}) WriteFile(OnPlayer(name));
  tabs.AddRow(0, "T:\\Music\\a.mp3");
  tabs.AddRow(0, "T:\\Music\\b.mp3");
  tabs.AddRow(1, "T:\\Music\\a.mp3");
  const std::string title = RowText(*tabs.TrackList(0)->topLevelItem(0), kColTitle);

  fs::rename(OnPlayer("Music/a.mp3"), OnPlayer("Music/a2.mp3"));
  fs::rename(OnPlayer("Music/b.mp3"), OnPlayer("Music/Sub/b.mp3"));  // to another folder

  ASSERT_TRUE(WaitFor([&] { return tabs.RowPaths(0) == Paths{"T:\\Music\\a2.mp3", "T:\\Music\\Sub\\b.mp3"}; }));
  ASSERT_TRUE(WaitFor([&] { return tabs.RowPaths(1) == Paths{"T:\\Music\\mark0.mp3", "T:\\Music\\a2.mp3"}; }));
  EXPECT_EQ(tabs.StoredPaths(0), (Paths{"\\Music\\a2.mp3", "\\Music\\Sub\\b.mp3"}));
  EXPECT_EQ(tabs.StoredPaths(1), (Paths{"\\Music\\mark0.mp3", "\\Music\\a2.mp3"}));
  EXPECT_EQ(RowText(*tabs.TrackList(0)->topLevelItem(0), kColTitle), title) << "only the path changes";
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ShellWatchTest, DeletedOrMovedAwayFileLosesItsRowsAndListsAreWritten) {
  for (const char* name : {"Music/a.mp3", "Music/b.mp3", "Music/c.mp3", "Music/keep.mp3"}) WriteFile(OnPlayer(name));
  for (const char* path : {"T:\\Music\\a.mp3", "T:\\Music\\keep.mp3", "T:\\Music\\b.mp3", "T:\\Music\\c.mp3"}) {
    tabs.AddRow(0, path);
  }
  tabs.AddRow(1, "T:\\Music\\a.mp3");

  fs::remove(OnPlayer("Music/a.mp3"));
  fs::rename(OnPlayer("Music/b.mp3"), outside.Path() / "b.mp3");       // off every drive
  fs::rename(OnPlayer("Music/c.mp3"), other.Path() / "Music/c.mp3");   // onto another drive

  ASSERT_TRUE(WaitFor([&] { return tabs.RowPaths(0) == Paths{"T:\\Music\\keep.mp3"}; }));
  ASSERT_TRUE(WaitFor([&] { return tabs.RowPaths(1) == Paths{"T:\\Music\\mark0.mp3"}; }));
  EXPECT_EQ(tabs.StoredPaths(0), Paths{"\\Music\\keep.mp3"});
  EXPECT_EQ(tabs.StoredPaths(1), Paths{"\\Music\\mark0.mp3"});
  EXPECT_EQ(RowText(*tabs.TrackList(0)->topLevelItem(0), kColNumber), "2") << "the others keep their numbers";
}

TEST_F(ShellWatchTest, NewMusicFileIsOfferedWithThePlaylistNames) {
  WriteFile(outside.Path() / "src.mp3");
  WriteFile(outside.Path() / "moved.ogg");
  struct Arrival {
    const char* how;
    std::function<void()> act;
    std::string offered;
  };
  const std::vector<Arrival> arrivals = {
      {"written", [&] { WriteFile(OnPlayer("Music/new.wma")); }, "T:\\Music\\new.wma"},
      {"copied in", [&] { fs::copy_file(outside.Path() / "src.mp3", OnPlayer("Music/COPY.MP3")); },
       "T:\\Music\\COPY.MP3"},
      {"moved in", [&] { fs::rename(outside.Path() / "moved.ogg", OnPlayer("Music/Sub/moved.ogg")); },
       "T:\\Music\\Sub\\moved.ogg"},
      {"in a new folder", [&] {
         fs::create_directory(OnPlayer("Music/Fresh"));
         WriteFile(OnPlayer("Music/Fresh/f.mp3"));
       }, "T:\\Music\\Fresh\\f.mp3"},
  };
  for (const Arrival& arrival : arrivals) {
    SCOPED_TRACE(arrival.how);
    arrival.act();
    ASSERT_TRUE(WaitForOffer(arrival.offered));
    EXPECT_EQ(dialog->Edit1->text(), FromAnsi(arrival.offered));
    ASSERT_EQ(dialog->ListBox1->count(), 2);
    EXPECT_EQ(dialog->ListBox1->item(0)->text(), QStringLiteral("我的播放列表"));
    EXPECT_EQ(dialog->ListBox1->item(1)->text(), QStringLiteral("跑步"));
    EXPECT_EQ(dialog->ListBox1->currentRow(), 0);
    QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
  }
  EXPECT_EQ(tabs.SaveCount(0), 0) << "an offer alone writes no list";
  EXPECT_EQ(tabs.SaveCount(1), 0);
}

TEST_F(ShellWatchTest, OkAddsToTheChosenListAndWritesThatList) {
  WriteFile(OnPlayer("Music/one.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\one.mp3"));
  dialog->ListBox1->setCurrentRow(1);
  QTest::mouseClick(dialog->Button1, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(tabs.RowPaths(1), (Paths{"T:\\Music\\mark0.mp3", "T:\\Music\\one.mp3"}));
  EXPECT_EQ(tabs.StoredPaths(1), (Paths{"\\Music\\mark0.mp3", "\\Music\\one.mp3"}));
  EXPECT_EQ(tabs.SaveCount(0), 0) << "the other list's file is left alone";

  WriteFile(OnPlayer("Music/two.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\two.mp3"));
  QTest::keyClick(dialog->ListBox1, Qt::Key_Return);  // the default button, first list preselected
  EXPECT_EQ(tabs.RowPaths(0), Paths{"T:\\Music\\two.mp3"});
  EXPECT_EQ(tabs.StoredPaths(0), Paths{"\\Music\\two.mp3"});
}

TEST_F(ShellWatchTest, OkFindsThePickedListByNameAfterAnEarlierListWasDeleted) {
  WriteFile(OnPlayer("Music/one.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\one.mp3"));
  dialog->ListBox1->setCurrentRow(1);  // the second list, "跑步" ...
  tabs.RemoveTab(0);                   // ... which is now the first
  QTest::mouseClick(dialog->Button1, Qt::LeftButton);
  EXPECT_EQ(tabs.RowPaths(0), (Paths{"T:\\Music\\mark0.mp3", "T:\\Music\\one.mp3"}));
  EXPECT_EQ(tabs.StoredPaths(0), (Paths{"\\Music\\mark0.mp3", "\\Music\\one.mp3"}));

  WriteFile(OnPlayer("Music/two.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\two.mp3"));
  tabs.AddTab("other", {});
  tabs.RemoveTab(0);  // the list picked is gone; the list now first gets nothing
  QTest::mouseClick(dialog->Button1, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(tabs.RowPaths(0).empty());
  EXPECT_EQ(tabs.SaveCount(0), 0);
}

TEST_F(ShellWatchTest, WavFilesAndListedPathsAreNotOfferedButAnotherCaseIs) {
  tabs.AddRow(0, "T:\\Music\\listed.mp3");
  tabs.AddRow(0, "T:\\Music\\CASE.mp3");
  WriteFile(OnPlayer("Music/song.WAV"));
  WriteFile(OnPlayer("Music/notes.txt"));
  WriteFile(OnPlayer("Music/listed.mp3"));
  Settle();
  EXPECT_FALSE(dialog->isVisible());

  WriteFile(OnPlayer("Music/case.mp3"));
  EXPECT_TRUE(WaitForOffer("T:\\Music\\case.mp3"));
}

TEST_F(ShellWatchTest, ChangesOnAnotherDriveChangeNothing) {
  for (const char* name : {"Music/a.mp3", "Music/b.mp3"}) WriteFile(other.Path() / name);
  tabs.AddRow(0, "U:\\Music\\a.mp3");
  tabs.AddRow(0, "U:\\Music\\b.mp3");
  fs::rename(other.Path() / "Music/a.mp3", other.Path() / "Music/a2.mp3");
  fs::remove(other.Path() / "Music/b.mp3");
  WriteFile(other.Path() / "Music/new.mp3");
  Settle();
  EXPECT_EQ(tabs.RowPaths(0), (Paths{"U:\\Music\\a.mp3", "U:\\Music\\b.mp3"}));
  EXPECT_EQ(tabs.SaveCount(0), 0);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ShellWatchTest, WatchFollowsThePlayerToAnotherDriveOnARescan) {
  WriteFile(other.Path() / "Music/a.mp3");
  tabs.AddRow(0, "U:\\Music\\a.mp3");
  tabs.SetPlayerDrive("U:");
  shellnotify::ShChangeNotifyRescanDrives();
  fs::rename(other.Path() / "Music/a.mp3", other.Path() / "Music/a2.mp3");
  EXPECT_TRUE(WaitFor([&] { return tabs.RowPaths(0) == Paths{"U:\\Music\\a2.mp3"}; }));
}

TEST_F(ShellWatchTest, FolderRenameLeavesRowsAloneAndFilesInsideAreFollowedAfter) {
  WriteFile(OnPlayer("Music/Album/x.mp3"));
  WriteFile(OnPlayer("Music/Album/y.mp3"));
  tabs.AddRow(0, "T:\\Music\\Album\\x.mp3");
  fs::rename(OnPlayer("Music/Album"), OnPlayer("Music/Album2"));
  Settle();
  EXPECT_EQ(tabs.RowPaths(0), Paths{"T:\\Music\\Album\\x.mp3"});
  EXPECT_EQ(tabs.SaveCount(0), 0);

  tabs.AddRow(0, "T:\\Music\\Album2\\y.mp3");
  fs::rename(OnPlayer("Music/Album2/y.mp3"), OnPlayer("Music/Album2/z.mp3"));
  EXPECT_TRUE(WaitFor([&] { return tabs.RowPaths(0).back() == "T:\\Music\\Album2\\z.mp3"; }));
}

TEST_F(ShellWatchTest, CloseBoxHidesTheDialogAndTheWatchGoesOn) {
  WriteFile(OnPlayer("Music/a.mp3"));
  tabs.AddRow(0, "T:\\Music\\a.mp3");
  WriteFile(OnPlayer("Music/new.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\new.mp3"));

  EXPECT_TRUE(dialog->close());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_NE(dialog->ShellWatchHandle, 0u);

  fs::rename(OnPlayer("Music/a.mp3"), OnPlayer("Music/a2.mp3"));
  EXPECT_TRUE(WaitFor([&] { return tabs.RowPaths(0) == Paths{"T:\\Music\\a2.mp3"}; }));
  WriteFile(OnPlayer("Music/later.ogg"));
  EXPECT_TRUE(WaitForOffer("T:\\Music\\later.ogg"));
}

TEST_F(ShellWatchTest, LostChangesAreToldAndNoRowIsDroppedOnAGuess) {
  WriteFile(OnPlayer("Music/a.mp3"));
  tabs.AddRow(0, "T:\\Music\\a.mp3");
  inotify_event overflow{};
  overflow.wd = -1;
  overflow.mask = IN_Q_OVERFLOW;
  std::byte record[sizeof overflow];
  std::memcpy(record, &overflow, sizeof overflow);

  testing::ModalAnswer answer(testing::Accept);
  ASSERT_TRUE(shellnotify::ShChangeNotifyFeedRaw(dialog->ShellWatchHandle, record));
  ASSERT_TRUE(WaitFor([&] { return answer.Answered(); }));
  EXPECT_EQ(answer.Title(), QStringLiteral("注意"));
  EXPECT_EQ(answer.Text(), QStringLiteral("播放器上的部分文件变动未能跟踪，请检查播放列表。"));
  EXPECT_EQ(tabs.RowPaths(0), Paths{"T:\\Music\\a.mp3"});
  EXPECT_EQ(tabs.SaveCount(0), 0);

  Settle();  // still watching
}

}  // namespace
}  // namespace decklist
