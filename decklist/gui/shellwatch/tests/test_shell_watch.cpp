// SPDX-License-Identifier: GPL-3.0-or-later
// The shell watch against a real temporary player folder mapped as drive T:
// (and a second drive U:), with real file operations on it, following the
// lists of a real player session; every wait is for a condition, bounded.
#include <sys/inotify.h>

#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/testsupport/PathBytes.h"
#include "core/m3u/M3UFile.h"
#include "core/session/PlayerSession.h"
#include "core/shellwatch/ShellChangeHandler.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/TrackReader.h"
#include "core/tracks/TrackRow.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/tracklist/FileDragListView.h"
#include "infra/device/DeviceWatcher.h"
#include "infra/shellnotify/ShellNotify.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// Checks that the rows and files of a session's lists follow file changes on the player, and that
// new music files are offered in the dialog. One group of tests hands made-up reports straight to
// a handler; the other makes real file changes and lets the dialog's watch find them. Those
// changes reach the rows only while the event loop runs, so the tests wait for a condition, up to
// this many milliseconds. To show that something did not happen, they cause one more change, wait
// until its row has followed, and then look.
constexpr int kWaitMs = 10000;

// The new path stays empty for everything but a rename, and the last member is left empty as in
// WMShellNotify.
shellnotify::ShellReport Report(long event, std::string path, std::string newPath = {}) {
  return {event, std::move(path), std::move(newPath), {}};
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the caller's next step.
void WriteFile(const fs::path& path, const std::string& bytes = "ID3 not really") {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A player on T: (and another drive U:) whose lists a session holds: the
// default list first and empty, then "跑步". The probe names whatever drive
// `probeDrive_` says.
class PlayerListsTest : public ::testing::Test {
 protected:
  // Folders, the drive mapping and both list files have to be in place before Start, which is
  // expected to find exactly two lists.
  PlayerListsTest() {
    for (const char* folder : {"Music/Sub", "Music/Album"}) fs::create_directories(player.Root() / folder);
    fs::create_directories(other.Path() / "Music");
    platform::DriveTable::Instance().Map('U', other.Path());
    WriteFile(OnPlayer("Music/mark0.mp3"));
    player.WriteList("我的播放列表.m3u", {});
    player.WriteList("跑步.m3u", {"\\Music\\mark0.mp3"});
    // Stamped before the session reads them: a file changed after it was
    // read is never saved over.
    for (const char* name : {"我的播放列表.m3u", "跑步.m3u"}) Stamp(player.Root() / "System" / name);
    EXPECT_TRUE(session.Start());
    EXPECT_EQ(session.ListCount(), 2);
  }
  // The drive table is one instance for the whole process, so U: is unmapped here, while the
  // folder behind it still exists; members are destroyed after this body.
  ~PlayerListsTest() override { platform::DriveTable::Instance().Map('U', {}); }

  fs::path OnPlayer(const std::string& relative) const { return player.Root() / relative; }
  // Tabs are positions, and positions shift when a list is deleted, so the id is looked up anew on
  // each call.
  TrackModel& List(int tab) const { return *session.Model(session.IdAt(tab)); }
  Paths RowPaths(int tab) const { return core::testing::PathBytes(List(tab).Paths()); }
  // Appends a row for `pathAnsi` as a list shows it, without any check.
  void AddRow(int tab, const std::string& pathAnsi) const {
    // This changes the model directly and saves nothing, so Written stays false until the session
    // itself writes the list.
    List(tab).AppendRow(ReadTrackRow(session.Tags(), List(tab).NextNumber(), AnsiPath(pathAnsi)));
  }
  // The paths as tab's playlist file holds them now.
  Paths StoredPaths(int tab) const {
    // Reads the file afresh instead of asking the model. Stored paths carry no drive: the row
    // "T:\Music\a.mp3" is "\Music\a.mp3" here.
    TM3uFile file;
    EXPECT_TRUE(file.LoadFromFile(session.Info(session.IdAt(tab))->FullPath));
    Paths paths;
    for (const TM3uItem& item : file.Items) paths.push_back(item.Path);
    return paths;
  }
  // Marks a list file with an empty line at its end, which no save writes:
  // Written then tells whether the session wrote the list since.
  void Stamp(const fs::path& file) {
    stamps_[file] = testsupport::ReadFileBytes(file) + "\r\n";
    testsupport::WriteFileBytes(file, stamps_[file]);
  }
  void Stamp(int tab) { Stamp(player.Native(session.Info(session.IdAt(tab))->FullPath)); }
  bool Written(int tab) const {
    const fs::path file = player.Native(session.Info(session.IdAt(tab))->FullPath);
    // A list file that was never stamped makes at() throw, so a list created during a test needs
    // Stamp first. The path built here must also equal the one used as the key when stamping.
    return testsupport::ReadFileBytes(file) != stamps_.at(file);
  }

  testing::TempPlayer player{'T'};
  testsupport::TempDir other;
  testsupport::TempDir outside;
  // Declared before the session, whose probe reads it on each call. Changing it has an effect once
  // DeviceChanged makes the session look again.
  std::string probeDrive_ = "T:";
  PlayerSession session{[this] { return probeDrive_; }};
  gui::ShellCopyPrompts prompts{nullptr};

 private:
  std::map<fs::path, std::string> stamps_;
};

// The rules alone, on reports handed over directly.
using ShellChangeRulesTest = PlayerListsTest;

TEST_F(ShellChangeRulesTest, ReportsThatChangeNothing) {
  using namespace shellnotify;
  struct Case {
    const char* what;
    std::string drive;
    ShellReport report;
  };
  // Each report fails to touch the row for one reason: the drive, a path without room for a drive,
  // an event about a folder, a rename without a change, or letter case, which counts in the drive
  // letter as well as in the path.
  const std::vector<Case> cases = {
      {"no player", "", Report(kShcneDelete, "T:\\Music\\a.mp3")},
      {"another drive", "T:", Report(kShcneDelete, "U:\\Music\\a.mp3")},
      {"drive letter in another case", "T:", Report(kShcneDelete, "t:\\Music\\a.mp3")},
      {"a path too short for a drive", "T:", Report(kShcneDelete, "T")},
      {"folder renamed", "T:", Report(kShcneRenameFolder, "T:\\Music\\a.mp3", "T:\\Music\\b.mp3")},
      {"folder removed", "T:", Report(kShcneRmdir, "T:\\Music\\a.mp3")},
      {"renamed onto itself", "T:", Report(kShcneRenameItem, "T:\\Music\\a.mp3", "T:\\Music\\a.mp3")},
      {"deleted, letter case differs", "T:", Report(kShcneDelete, "T:\\MUSIC\\A.MP3")},
  };
  // One row serves all the cases, so a case that wrongly changed it would also show in those after
  // it.
  AddRow(0, "T:\\Music\\a.mp3");
  ShellChangeHandler handler(session);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probeDrive_ = c.drive;  // the drive as a device event leaves it; the lists stay
    // The arrival event is used even where the probe names no drive; it only has to make the
    // session ask the probe again, which the next line confirms.
    session.DeviceChanged(kDbtDeviceArrival);
    ASSERT_EQ(session.PlayerDrive(), c.drive);
    const ShellChangeHandler::Outcome outcome = handler.ApplyReports({c.report});
    EXPECT_EQ(RowPaths(0), Paths{"T:\\Music\\a.mp3"});
    EXPECT_FALSE(Written(0));
    EXPECT_FALSE(outcome.offer);
  }
}

TEST_F(ShellChangeRulesTest, BatchFollowsReportsInOrder) {
  using namespace shellnotify;
  AddRow(0, "T:\\a.mp3");
  AddRow(1, "T:\\b.mp3");
  // The lists' files are folders now, so that every save fails and is
  // signalled: the signals count the saves.
  for (const char* name : {"我的播放列表.m3u", "跑步.m3u"}) {
    fs::remove(player.System(name));
    fs::create_directory(player.System(name));
  }
  QSignalSpy saves(&session, &PlayerSession::listSaveFailed);
  const auto savesOf = [&](int tab) {
    // The signal's first argument is the list's id, not its tab, so the tab is translated before
    // comparing.
    return std::count_if(saves.begin(), saves.end(),
                         [&](const QList<QVariant>& signal) { return signal.at(0).toInt() == session.IdAt(tab); });
  };
  ShellChangeHandler handler(session);
  // a -> c, then c -> d, b deleted; x.mp3 created then a row renamed onto it.
  const auto outcome = handler.ApplyReports({Report(kShcneRenameItem, "T:\\a.mp3", "T:\\c.mp3"),
                                             Report(kShcneRenameItem, "T:\\c.mp3", "T:\\d.mp3"),
                                             Report(kShcneCreate, "T:\\x.mp3"),
                                             Report(kShcneDelete, "T:\\b.mp3"),
                                             Report(kShcneRenameItem, "T:\\d.mp3", "T:\\x.mp3")});
  // The row went from a to c to d to x. The second and fifth reports find it only if the renames
  // before them have already been applied.
  EXPECT_EQ(RowPaths(0), Paths{"T:\\x.mp3"});
  EXPECT_EQ(RowPaths(1), Paths{"T:\\Music\\mark0.mp3"});
  // Three renames touched this list, yet one save is expected: saving waits until the whole batch
  // is applied.
  EXPECT_EQ(savesOf(0), 1) << "each changed list written once";
  EXPECT_EQ(savesOf(1), 1);
  // No row held x.mp3 when its creation was reported; the last rename brought it in. The offer
  // therefore has to be decided after the batch, not at the create report.
  EXPECT_FALSE(outcome.offer) << "a row holds the created path by the end";
}

// The add-to-list dialog with its own watch over the player.
class ShellWatchTest : public PlayerListsTest {
 protected:
  // Constructing the dialog also starts the watch, through FormCreate, so the session must have
  // been started by then; the base constructor has done that.
  ShellWatchTest() { dialog = std::make_unique<TFrm_shnotify>(session, prompts); }
  // The dialog keeps references to the session and the prompts, so it goes before the base class's
  // members do.
  ~ShellWatchTest() override { dialog.reset(); }

  // qWaitFor processes events between its checks, and that is what lets the watch deliver its
  // reports.
  static bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

  // Renames the marker track listed in the second list and waits for its
  // row to follow: every report caused before has then been handled.
  void Settle() {
    // The first call renames mark0.mp3 to mark1.mp3, the next mark1.mp3 to mark2.mp3, so each call
    // waits for a name not seen before.
    const std::string from = "mark" + std::to_string(marks_) + ".mp3";
    const std::string to = "mark" + std::to_string(++marks_) + ".mp3";
    fs::rename(OnPlayer("Music/" + from), OnPlayer("Music/" + to));
    // The marker has to be the last row of the second list; a test that appends rows there cannot
    // use Settle. A failure here leaves only this function, not the test.
    ASSERT_TRUE(WaitFor([&] { return RowPaths(1).back() == "T:\\Music\\" + to; }));
  }

  bool WaitForOffer(const std::string& pathAnsi) {
    // Both conditions are needed: the dialog may still be showing an earlier file, and the offered
    // path stays set after the dialog is hidden.
    return WaitFor([&] { return dialog->isVisible() && dialog->OfferedPath() == AnsiPath(pathAnsi); });
  }

  // The dialog's controls by name.
  QLineEdit* PathEdit() const { return testing::Child<QLineEdit>(*dialog, "Edit1"); }
  QListWidget* Lists() const { return testing::Child<QListWidget>(*dialog, "ListBox1"); }
  QPushButton* Button(const char* name) const { return testing::Child<QPushButton>(*dialog, name); }

  std::unique_ptr<TFrm_shnotify> dialog;

 private:
  int marks_ = 0;
};

TEST_F(ShellWatchTest, DialogHasItsControlsAndAWatchRunsFromCreation) {
  EXPECT_NE(dialog->ShellWatchHandle(), 0u);
  // The constructor has already registered a watch, so a second registration is refused.
  EXPECT_FALSE(dialog->RegisterShellWatch()) << "one watch per dialog";
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("添加列表"));
  EXPECT_EQ(dialog->size(), QSize(346, 251));
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(PathEdit()->isEnabled());
  EXPECT_EQ(Button("Button1")->text(), QStringLiteral("确定"));
  EXPECT_TRUE(Button("Button1")->isDefault());
  EXPECT_EQ(Button("Button2")->text(), QStringLiteral("取消"));
  EXPECT_EQ(Lists()->geometry(), QRect(32, 96, 161, 121));
}

TEST_F(ShellWatchTest, RenamedFileFollowedInEveryListAndEachListWritten) {
  // The watch is already running, but its reports wait for the event loop, so the rows below exist
  // before these new files are looked at.
  for (const char* name : {"Music/a.mp3", "Music/b.mp3"}) WriteFile(OnPlayer(name));
  AddRow(0, "T:\\Music\\a.mp3");
  AddRow(0, "T:\\Music\\b.mp3");
  AddRow(1, "T:\\Music\\a.mp3");
  const std::string title = CellText(List(0).Row(0), kColTitle);

  fs::rename(OnPlayer("Music/a.mp3"), OnPlayer("Music/a2.mp3"));
  fs::rename(OnPlayer("Music/b.mp3"), OnPlayer("Music/Sub/b.mp3"));  // to another folder

  ASSERT_TRUE(WaitFor([&] { return RowPaths(0) == Paths{"T:\\Music\\a2.mp3", "T:\\Music\\Sub\\b.mp3"}; }));
  ASSERT_TRUE(WaitFor([&] { return RowPaths(1) == Paths{"T:\\Music\\mark0.mp3", "T:\\Music\\a2.mp3"}; }));
  // There is no separate wait for the files: by the time the rows are seen changed, the lists must
  // have been saved as well.
  EXPECT_EQ(StoredPaths(0), (Paths{"\\Music\\a2.mp3", "\\Music\\Sub\\b.mp3"}));
  EXPECT_EQ(StoredPaths(1), (Paths{"\\Music\\mark0.mp3", "\\Music\\a2.mp3"}));
  EXPECT_EQ(CellText(List(0).Row(0), kColTitle), title) << "only the path changes";
  // A renamed file must not count as a new one and be offered.
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ShellWatchTest, DeletedOrMovedAwayFileLosesItsRowsAndListsAreWritten) {
  for (const char* name : {"Music/a.mp3", "Music/b.mp3", "Music/c.mp3", "Music/keep.mp3"}) WriteFile(OnPlayer(name));
  for (const char* path : {"T:\\Music\\a.mp3", "T:\\Music\\keep.mp3", "T:\\Music\\b.mp3", "T:\\Music\\c.mp3"}) {
    AddRow(0, path);
  }
  AddRow(1, "T:\\Music\\a.mp3");

  // A deletion, a move to a folder without a drive letter and a move to U: must all end the same
  // way, with the row gone from the player's lists.
  fs::remove(OnPlayer("Music/a.mp3"));
  fs::rename(OnPlayer("Music/b.mp3"), outside.Path() / "b.mp3");      // off every drive
  fs::rename(OnPlayer("Music/c.mp3"), other.Path() / "Music/c.mp3");  // onto another drive

  ASSERT_TRUE(WaitFor([&] { return RowPaths(0) == Paths{"T:\\Music\\keep.mp3"}; }));
  ASSERT_TRUE(WaitFor([&] { return RowPaths(1) == Paths{"T:\\Music\\mark0.mp3"}; }));
  EXPECT_EQ(StoredPaths(0), Paths{"\\Music\\keep.mp3"});
  EXPECT_EQ(StoredPaths(1), Paths{"\\Music\\mark0.mp3"});
  // The row was added second and got number 2; it is now the first row and still shows 2.
  EXPECT_EQ(CellText(List(0).Row(0), kColNumber), "2") << "the others keep their numbers";
}

TEST_F(ShellWatchTest, NewMusicFileIsOfferedWithThePlaylistNames) {
  // The source files are made off the player, so that only their arrival there can cause an offer.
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
         // An inotify watch does not cover folders created later, so the file may exist before its
         // folder is watched. It has to be offered all the same.
         fs::create_directory(OnPlayer("Music/Fresh"));
         WriteFile(OnPlayer("Music/Fresh/f.mp3"));
       }, "T:\\Music\\Fresh\\f.mp3"},
  };
  for (const Arrival& arrival : arrivals) {
    SCOPED_TRACE(arrival.how);
    arrival.act();
    ASSERT_TRUE(WaitForOffer(arrival.offered));
    EXPECT_EQ(PathEdit()->text(), FromAnsi(arrival.offered));
    ASSERT_EQ(Lists()->count(), 2);
    EXPECT_EQ(Lists()->item(0)->text(), QStringLiteral("我的播放列表"));
    EXPECT_EQ(Lists()->item(1)->text(), QStringLiteral("跑步"));
    EXPECT_EQ(Lists()->currentRow(), 0);
    // Hiding the dialog makes the next arrival prove that it opens again, not just that its text
    // changes.
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
  }
  EXPECT_FALSE(Written(0)) << "an offer alone writes no list";
  EXPECT_FALSE(Written(1));
}

TEST_F(ShellWatchTest, OkAddsToTheChosenListAndWritesThatList) {
  WriteFile(OnPlayer("Music/one.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\one.mp3"));
  // Each offer refills the box and selects its first row, so the choice has to be made after the
  // offer has arrived.
  Lists()->setCurrentRow(1);
  QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(RowPaths(1), (Paths{"T:\\Music\\mark0.mp3", "T:\\Music\\one.mp3"}));
  EXPECT_EQ(StoredPaths(1), (Paths{"\\Music\\mark0.mp3", "\\Music\\one.mp3"}));
  EXPECT_FALSE(Written(0)) << "the other list's file is left alone";

  WriteFile(OnPlayer("Music/two.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\two.mp3"));
  // The list box lets Return through to the dialog, which then presses its default button.
  QTest::keyClick(Lists(), Qt::Key_Return);  // the default button, first list preselected
  EXPECT_EQ(RowPaths(0), Paths{"T:\\Music\\two.mp3"});
  EXPECT_EQ(StoredPaths(0), Paths{"\\Music\\two.mp3"});
}

TEST_F(ShellWatchTest, OkFindsThePickedListByNameAfterAnEarlierListWasDeleted) {
  ASSERT_EQ(session.CreateList(Gbk("散步")), PlaylistCollection::NameResult::Done);
  WriteFile(OnPlayer("Music/one.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\one.mp3"));
  Lists()->setCurrentRow(2);  // the third list, "散步" ...
  // The box is not refilled by the deletion, so OK passes on row 2 with the remembered name. Only
  // two lists are left, at 0 and 1, so the name has to lead to the right one.
  ASSERT_TRUE(session.DeleteList(session.IdAt(1)));  // ... which is now the second
  QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  EXPECT_EQ(session.Info(session.IdAt(1))->Name, Gbk("散步"));
  EXPECT_EQ(RowPaths(1), Paths{"T:\\Music\\one.mp3"});
  EXPECT_EQ(StoredPaths(1), Paths{"\\Music\\one.mp3"});

  WriteFile(OnPlayer("Music/two.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\two.mp3"));
  Lists()->setCurrentRow(1);  // "散步" again ...
  ASSERT_TRUE(session.DeleteList(session.IdAt(1)));
  // Row 1 is a valid position again but belongs to a list of another name; going by position alone
  // would put the file there.
  ASSERT_EQ(session.CreateList("other"), PlaylistCollection::NameResult::Done);  // ... and another list in its place
  // The new list has no stamp yet, and Written needs one.
  Stamp(1);
  Stamp(0);
  QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(RowPaths(0).empty()) << "the list picked is gone; no other list gets the file";
  EXPECT_TRUE(RowPaths(1).empty());
  EXPECT_FALSE(Written(0));
  EXPECT_FALSE(Written(1));
}

TEST_F(ShellWatchTest, WavFilesAndListedPathsAreNotOfferedButAnotherCaseIs) {
  // Both rows are added before the files appear. The first matches its file exactly, the second
  // differs from its file only in letter case.
  AddRow(0, "T:\\Music\\listed.mp3");
  AddRow(0, "T:\\Music\\CASE.mp3");
  WriteFile(OnPlayer("Music/song.WAV"));
  WriteFile(OnPlayer("Music/notes.txt"));
  WriteFile(OnPlayer("Music/listed.mp3"));
  // An invisible dialog proves nothing until the reports for the three files have been handled.
  Settle();
  EXPECT_FALSE(dialog->isVisible());

  WriteFile(OnPlayer("Music/case.mp3"));
  EXPECT_TRUE(WaitForOffer("T:\\Music\\case.mp3"));
}

TEST_F(ShellWatchTest, ChangesOnAnotherDriveChangeNothing) {
  for (const char* name : {"Music/a.mp3", "Music/b.mp3"}) WriteFile(other.Path() / name);
  // The rows name the U: files exactly, so only the rule about the player's drive keeps them
  // unchanged.
  AddRow(0, "U:\\Music\\a.mp3");
  AddRow(0, "U:\\Music\\b.mp3");
  fs::rename(other.Path() / "Music/a.mp3", other.Path() / "Music/a2.mp3");
  fs::remove(other.Path() / "Music/b.mp3");
  WriteFile(other.Path() / "Music/new.mp3");
  Settle();
  EXPECT_EQ(RowPaths(0), (Paths{"U:\\Music\\a.mp3", "U:\\Music\\b.mp3"}));
  EXPECT_FALSE(Written(0));
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ShellWatchTest, WatchFollowsThePlayerToAnotherDriveOnARescan) {
  WriteFile(other.Path() / "Music/a.mp3");
  AddRow(0, "U:\\Music\\a.mp3");
  probeDrive_ = "U:";
  session.DeviceChanged(kDbtDeviceArrival);
  ASSERT_EQ(session.PlayerDrive(), "U:");
  // The order matters: the session moves to U: first, then the rescan makes the watch look at the
  // drives again, and only then is the file renamed.
  shellnotify::ShChangeNotifyRescanDrives();
  fs::rename(other.Path() / "Music/a.mp3", other.Path() / "Music/a2.mp3");
  EXPECT_TRUE(WaitFor([&] { return RowPaths(0) == Paths{"U:\\Music\\a2.mp3"}; }));
}

TEST_F(ShellWatchTest, FolderRenameLeavesRowsAloneAndFilesInsideAreFollowedAfter) {
  WriteFile(OnPlayer("Music/Album/x.mp3"));
  WriteFile(OnPlayer("Music/Album/y.mp3"));
  AddRow(0, "T:\\Music\\Album\\x.mp3");
  fs::rename(OnPlayer("Music/Album"), OnPlayer("Music/Album2"));
  Settle();
  // The row now names a path that is gone, which is expected: a folder's rename is not carried
  // into the rows of its files.
  EXPECT_EQ(RowPaths(0), Paths{"T:\\Music\\Album\\x.mp3"});
  EXPECT_FALSE(Written(0));

  // This row uses the folder's new name, so it follows the next rename only if the watch reports
  // the file under Album2 and no longer under Album.
  AddRow(0, "T:\\Music\\Album2\\y.mp3");
  fs::rename(OnPlayer("Music/Album2/y.mp3"), OnPlayer("Music/Album2/z.mp3"));
  EXPECT_TRUE(WaitFor([&] { return RowPaths(0).back() == "T:\\Music\\Album2\\z.mp3"; }));
}

// The close box ends the offers for the rest of the run ("取消" and Esc only
// hide the dialog); renames and deletions on the player are still followed.
TEST_F(ShellWatchTest, CloseBoxEndsTheOffersWhileRenamesAreStillFollowed) {
  WriteFile(OnPlayer("Music/a.mp3"));
  AddRow(0, "T:\\Music\\a.mp3");
  WriteFile(OnPlayer("Music/new.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\new.mp3"));
  QTest::mouseClick(Button("Button2"), Qt::LeftButton);
  WriteFile(OnPlayer("Music/after-cancel.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\after-cancel.mp3")) << "取消 leaves the offers on";

  // Unlike the Cancel button, close() goes through closeEvent and FormClose, which sets the flag
  // that Offer checks first.
  EXPECT_TRUE(dialog->close());
  EXPECT_FALSE(dialog->isVisible());
  WriteFile(OnPlayer("Music/later.ogg"));
  Settle();  // every report up to here has been handled
  EXPECT_FALSE(dialog->isVisible());
  // Offer returns before it stores the path, so the later file must not show up even as the hidden
  // dialog's path.
  EXPECT_NE(dialog->OfferedPath().Bytes(), "T:\\Music\\later.ogg");

  fs::rename(OnPlayer("Music/a.mp3"), OnPlayer("Music/a2.mp3"));
  EXPECT_TRUE(WaitFor([&] { return RowPaths(0) == Paths{"T:\\Music\\a2.mp3"}; }));
}

// "确定" adds the offered file as the last row of the picked list, and that
// row becomes the list's selected and focused row, as every added row does.
TEST_F(ShellWatchTest, TheRowAddedByOkIsSelectedInItsList) {
  WriteFile(OnPlayer("Music/a.mp3"));
  AddRow(1, "T:\\Music\\a.mp3");
  TFileDragListView view(session, session.IdAt(1), prompts);
  // The selection starts on another row, so that it visibly has to move.
  view.SelectRow(0);
  WriteFile(OnPlayer("Music/one.mp3"));
  ASSERT_TRUE(WaitForOffer("T:\\Music\\one.mp3"));
  Lists()->setCurrentRow(1);
  QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  ASSERT_EQ(RowPaths(1).back(), "T:\\Music\\one.mp3");
  // The rows are mark0, a and one, so the added file is at index 2.
  EXPECT_EQ(view.SelectedRow(), 2);
  EXPECT_EQ(view.currentIndex().row(), 2);
}

TEST_F(ShellWatchTest, LostChangesAreToldAndNoRowIsDroppedOnAGuess) {
  WriteFile(OnPlayer("Music/a.mp3"));
  AddRow(0, "T:\\Music\\a.mp3");
  // An event with descriptor -1 and this mask is what inotify delivers when its queue overflows.
  // Feeding it in by hand avoids having to fill a real queue.
  inotify_event overflow{};
  overflow.wd = -1;
  overflow.mask = IN_Q_OVERFLOW;
  std::byte record[sizeof overflow];
  std::memcpy(record, &overflow, sizeof overflow);

  // The answer has to be ready before the record is fed in, because the box opens from the event
  // loop and waits there until it is closed.
  testing::ModalAnswer answer(testing::Accept);
  ASSERT_TRUE(shellnotify::ShChangeNotifyFeedRaw(dialog->ShellWatchHandle(), record));
  ASSERT_TRUE(WaitFor([&] { return answer.Answered(); }));
  EXPECT_EQ(answer.Title(), QStringLiteral("注意"));
  EXPECT_EQ(answer.Text(), QStringLiteral("播放器上的部分文件变动未能跟踪，请检查播放列表。"));
  EXPECT_EQ(RowPaths(0), Paths{"T:\\Music\\a.mp3"});
  EXPECT_FALSE(Written(0));

  Settle();  // still watching
}

// A listed file renamed to a name the playlists cannot hold keeps its rows,
// and the user is told which file it was and what it is called now.
TEST_F(ShellWatchTest, ARenameTheListsCannotFollowIsTold) {
  WriteFile(OnPlayer("Music/a.mp3"));
  AddRow(0, "T:\\Music\\a.mp3");
  // Created before the rename, so that it is there when the box opens.
  const testing::MessageBoxLog boxes;
  // The emoji has no code in GBK, so the new path cannot become a row's path.
  fs::rename(OnPlayer("Music/a.mp3"), OnPlayer("Music/moon🎵.mp3"));
  ASSERT_TRUE(WaitFor([&] { return !boxes.Boxes().empty(); }));
  EXPECT_EQ(boxes.Boxes().front().title, QStringLiteral("注意"));
  EXPECT_TRUE(boxes.Boxes().front().text.contains(QStringLiteral("T:\\Music\\a.mp3")))
      << boxes.Boxes().front().text.toStdString();
  // The new name reaches the message through a separate text for display, since the ANSI path
  // could not carry it.
  EXPECT_TRUE(boxes.Boxes().front().text.contains(QStringLiteral("moon🎵.mp3")))
      << boxes.Boxes().front().text.toStdString();
  EXPECT_EQ(RowPaths(0), Paths{"T:\\Music\\a.mp3"});
  EXPECT_FALSE(Written(0));
  // The file under its new name must not be offered as a new one either.
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace decklist::gui
