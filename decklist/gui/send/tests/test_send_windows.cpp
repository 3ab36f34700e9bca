// SPDX-License-Identifier: GPL-3.0-or-later
// Sending music from the computer as the user sees it: the batch's progress
// text, the summary of what did not get listed or got another name, and a
// conversion into a list through the window command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "infra/testsupport/ConvertFixtures.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/send/SendCommands.h"
#include "gui/send/SendProgressWindow.h"
#include "gui/send/SendSummaryDialog.h"
#include "gui/send/SendSummaryText.h"
#include "testsupport/FileBytes.h"
#include "platform/AnsiText.h"
#include "testsupport/TempDir.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Checks the wording first on hand-made values and then the window commands against a temporary
// player, with real files and a live event loop. The wording tests need no window and compare
// whole strings, so a changed text must be changed here too. The command tests keep a plain
// QWidget as owner and find the progress window and summary among its children. Work that runs on
// is awaited with qWaitFor, and helpers that answer or log modal boxes are set up before the
// command that opens them.
TEST(SendWindowsTest, TheProgressTextNamesTheFileAndTheTimeLeft) {
  struct Case {
    convert::BatchProgress progress;
    const char* text;
  };
  const Case cases[] = {
      {{20, 3, 2, 0.1, std::nullopt}, "第 3 首，共 20 首"},
      {{20, 3, 2, 0.1, 65s}, "第 3 首，共 20 首　剩余约 1 分 05 秒"},
      {{2, 0, 0, 0.0, 9s}, "第 1 首，共 2 首　剩余约 9 秒"},
  };
  for (const Case& c : cases) EXPECT_EQ(BatchStatusText(c.progress), QString::fromUtf8(c.text));
}

// Each file stands for one way of ending, and the order of the problems must follow the order of
// the files.
TEST(SendWindowsTest, TheSummaryListsWhatDidNotGetListed) {
  send::SendSummary summary;
  // The fields after the outcome are the path on the player, the job's message, then the flags
  // renamed, shortened and repeated; those left out keep their defaults.
  summary.files = {{"/pc/a.flac", send::SendOutcome::kConverted, AnsiPath("T:\\Music\\a.mp3"), {}, false},
                   {"/pc/b.flac", send::SendOutcome::kFailed, {}, "not audio", false},
                   {"/pc/c.mp3", send::SendOutcome::kSkippedDeclined, {}, {}, false},
                   {"/pc/Røyksopp.flac", send::SendOutcome::kConverted, AnsiPath("T:\\Music\\Royksopp.mp3"), {}, true},
                   {"/pc/long.mp3", send::SendOutcome::kCopied, AnsiPath("T:\\Music\\lon (2).mp3"), {}, true, true},
                   {"/pc/c.mp3", send::SendOutcome::kSkippedListed, {}, {}, false, false, true}};
  const SummaryText text = DescribeSend(summary);
  EXPECT_TRUE(text.headline.startsWith(QStringLiteral("已添加 3 首"))) << text.headline.toStdString();
  // Six files give five lines, as a.flac was converted under its expected name and has nothing to
  // tell.
  ASSERT_EQ(text.problems.size(), 5);
  // No failure kind is set on this file, so the job's own message is what shows.
  EXPECT_EQ(text.problems[0], QStringLiteral("b.flac：失败：not audio"));
  EXPECT_TRUE(text.problems[1].startsWith(QStringLiteral("c.mp3：未替换")));
  EXPECT_EQ(text.problems[2],
            QStringLiteral("Røyksopp.flac：原文件名含有播放器不能使用的字符，在播放器上名为“Royksopp.mp3”"))
      << "a file listed under another name is told";
  EXPECT_EQ(text.problems[3], QStringLiteral("long.mp3：原文件名太长，在播放器上名为“lon (2).mp3”"))
      << "a name shortened to fit is told as such";
  EXPECT_EQ(text.problems[4], QStringLiteral("c.mp3：与本批中前面的文件相同，已跳过"))
      << "the same file again is not said to be listed: the first may have been kept";

  // A failure of a known kind is told in the window's words, never in the
  // job's English.
  struct Failure {
    send::SendFailure kind;
    int systemError;
    const char* text;
  };
  const Failure failures[] = {
      {send::SendFailure::kSourceMissing, 0, "a.mp3：失败：文件不存在"},
      {send::SendFailure::kSourceNotAFile, 0, "a.mp3：失败：不是普通文件"},
      {send::SendFailure::kSourceUnreadable, EIO, "a.mp3：失败：无法读取原文件"},
      {send::SendFailure::kNotMusic, 0, "a.mp3：失败：不是播放器能播放或能转换的音乐文件"},
      {send::SendFailure::kNoSpace, ENOSPC, "a.mp3：失败：设备上没有空间。"},
      {send::SendFailure::kWriteFailed, EIO, "a.mp3：失败：无法写入播放器：输入/输出错误。"},
      {send::SendFailure::kWriteFailed, 0, "a.mp3：失败：无法写入播放器"},
      {send::SendFailure::kOffPlayer, 0, "a.mp3：失败：播放器上的这个位置通向播放器以外，未写入"},
      {send::SendFailure::kTagsNotWritten, 0, "a.mp3：失败：转换后的文件无法写入标签，已放弃"},
  };
  for (const Failure& failure : failures) {
    send::SendSummary failed;
    // The message is filled in on purpose: if a known kind fell back to it, "in English" would
    // turn up in the comparison.
    send::SentFile file{"/pc/a.mp3", send::SendOutcome::kFailed, {}, "in English", false};
    file.failure = failure.kind;
    file.systemError = failure.systemError;
    failed.files = {file};
    EXPECT_EQ(DescribeSend(failed).problems, QStringList{QString::fromUtf8(failure.text)});
  }

  send::SendStart full;
  full.status = send::SendStartStatus::kNotEnoughSpace;
  // 3 MiB needed against 1 MiB free; only the start of the text is compared, which leaves the form
  // of the sizes open.
  full.neededBytes = 3u << 20;
  full.freeBytes = 1u << 20;
  EXPECT_TRUE(DescribeRefusal(full).startsWith(QStringLiteral("播放器空间不足"))) << DescribeRefusal(full).toStdString();
}

// Goes the whole way with a real conversion, so the ffmpeg program has to be on the path.
TEST(SendWindowsTest, AConvertedFileJoinsTheListUnderOneProgressWindow) {
  testsupport::TempDir pc;
  const fs::path flac = pc.Path() / "晚风.flac";
  // Makes one second of a 440 Hz tone; the title tag is set so that the test can see it survive
  // the conversion.
  const std::string make = "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=1 -metadata title=Evening \"" +
                           flac.string() + "\"";
  ASSERT_EQ(std::system(make.c_str()), 0);
  testing::TempPlayer player('T');
  PlayerSession session;
  ASSERT_TRUE(session.Start());
  QWidget owner;
  ShellCopyPrompts questions(&owner);
  // Makes sure the file really takes the converting road, while an MP3 would not.
  ASSERT_TRUE(send::NeedsConversion(flac));
  EXPECT_FALSE(send::NeedsConversion(testing::Fixture("mpeg/cbr128_mpeg1_joint_44100.mp3")));

  SendFiles(&owner, session, session.IdAt(0), {flac}, questions);
  // Looked for right after the call, before any event is processed, so the command must create the
  // window before it returns.
  auto* window = owner.findChild<SendProgressWindow*>();
  ASSERT_NE(window, nullptr) << "the batch shows its window";
  const TrackModel& rows = *session.Model(session.IdAt(0));
  // Waiting runs the event loop, which the job needs to report back; the limit is wide because a
  // conversion runs meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rows.RowCount() == 1; }, 30000));
  // The player's paths are bytes in its ANSI encoding, so the expected name is converted from
  // UTF-8, with the extension now .mp3.
  EXPECT_EQ(rows.Row(0).path.Bytes(), "T:\\Music\\" + std::string(platform::Utf8ToAnsi("晚风.mp3").value()));
  EXPECT_EQ(rows.Row(0).title, "Evening");
  // The row can appear before the window is gone, hence a second wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return owner.findChild<SendProgressWindow*>() == nullptr; }, 5000))
      << "the window goes with the batch";
  EXPECT_EQ(owner.findChild<SendSummaryDialog*>(), nullptr) << "no summary when every file got listed";
}

// Files dropped onto a player that fills up half way: the copy that finds it
// full is told, and the files after it in one more notice, not one each.
TEST(SendWindowsTest, APlayerFullHalfWayIsToldOnceForTheFilesNotTried) {
  // The sizes decide the result: five files of 150 KiB meet a disk of 400 KiB. Two take 300 KiB,
  // the third (big2) finds too little left and is told by name, and big3 and big4 are the 2 files
  // of the last notice.
  testsupport::TempDir pc;
  testing::TempPlayer player('T');
  convert::testing::SmallTmpfs small(player.Root(), "400k");
  if (!small.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  // The mount hides whatever the player's root held before, so the folders are made anew before
  // the player is plugged in.
  fs::create_directory(player.Root() / "System");
  fs::create_directory(player.Root() / "Music");
  player.PlugIn();
  std::vector<send::FileToAdd> files;
  for (int i = 0; i < 5; ++i) {
    const fs::path file = pc.Path() / ("big" + std::to_string(i) + ".mp3");
    // Each file is filled with its own letter, so no two have the same content.
    testsupport::WriteFileBytes(file, std::string(150 * 1024, static_cast<char>('a' + i)));
    files.emplace_back(file);
  }
  PlayerSession session;
  ASSERT_TRUE(session.Start());
  QWidget owner;
  ShellCopyPrompts questions(&owner);
  // Has to exist before AddToList, whose boxes would otherwise wait for a user.
  testing::MessageBoxLog boxes(QMessageBox::Ok);
  AddToList(&owner, session, session.IdAt(0), files, send::AddOrigin::kDrop, questions);
  // Checked without waiting: these files need no conversion, so the boxes have been shown by the
  // time the call returns.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("big2.mp3"))) << boxes.Boxes()[0].text.toStdString();
  EXPECT_EQ(boxes.Boxes()[1].text, QStringLiteral("播放器已满，另有 2 个文件未添加。"));
  EXPECT_EQ(session.Model(session.IdAt(0))->RowCount(), 2);
}

TEST(SendWindowsTest, APlaylistNamedAsNoListCanBeImportedUnderTheNameTheUserEdits) {
  testsupport::TempDir pc;
  fs::copy_file(testing::Fixture("mpeg/cbr128_mpeg1_joint_44100.mp3"), pc.Path() / "a.mp3");
  // The colon is what makes this name impossible for a list on the player.
  const fs::path playlist = pc.Path() / "Top 40: 2023.m3u";
  // The entry is relative and is found because a.mp3 lies in the playlist's own folder.
  testsupport::WriteFileBytes(playlist, std::string("a.mp3\n"));
  testing::TempPlayer player('T');
  PlayerSession session;
  ASSERT_TRUE(session.Start());
  QWidget owner;
  ShellCopyPrompts questions(&owner);
  TFrm_SetTitle nameDialog(&owner);

  QString offered;
  // Runs while ImportPlaylist is blocked in the name dialog, so it must be in place before that
  // call; it notes the offered name, types another and accepts.
  testing::ModalAnswer answer([&](QWidget* dialog) {
    auto* progress = owner.findChild<SendProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible()) << "the progress window is out of the way";
    auto* edit = testing::Child<QLineEdit>(dialog, "Edit1");
    offered = edit->text();
    edit->setText(QStringLiteral("四十首"));
    testing::Child<QPushButton>(dialog, "Button1")->click();
  });
  ImportPlaylist(&owner, session, playlist, questions, &nameDialog);
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(offered, QStringLiteral("Top 40_ 2023")) << "the name, its impossible characters replaced";
  // The player starts with one list at index 0, so the imported one is at index 1.
  ASSERT_EQ(session.ListCount(), 2);
  const ListId imported = session.IdAt(1);
  // The edited name is used, not the offered one.
  EXPECT_EQ(session.Info(imported)->Name, platform::Utf8ToAnsi("四十首").value());
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.Model(imported)->RowCount() == 1; }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return owner.findChild<SendProgressWindow*>() == nullptr; }, 5000));

  // Declining the question imports nothing and says nothing more.
  testing::MessageBoxLog boxes;
  testing::ModalAnswer decline(testing::Reject);
  ImportPlaylist(&owner, session, playlist, questions, &nameDialog);
  EXPECT_TRUE(decline.Answered());
  // Still the two lists from before: no new one was left behind.
  EXPECT_EQ(session.ListCount(), 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace decklist::gui
