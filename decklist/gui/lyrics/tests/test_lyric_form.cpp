// SPDX-License-Identifier: GPL-3.0-or-later
// The lyrics dialog offscreen: filling in a row, Esc, the hit list's grid,
// what is held back while a search waits, the failure captions, and a whole
// run against the local lyrics server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "LyricsServer.h"
#include "core/testsupport/LyricsPeerTest.h"
#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "core/tracks/TrackRow.h"
#include "gui/common/GridLineDelegate.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/lyrics/Unit_LyricForm.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/tracklist/FileDragListView.h"
#include "testsupport/FileBytes.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

// The row of the track "晚风" by 小月 at `path`.
TrackRow SongRow(const std::string& path) {
  TrackRow row;
  row.number = 1;
  row.title = Gbk("晚风");
  row.album = Gbk("河边的房子");
  row.artist = Gbk("小月");
  row.path = AnsiPath(path);
  return row;
}

// The player's default list holding that track at `path` (on T:), loaded by
// a session, and a view of it with the row selected, as the main window has it.
class TrackList {
 public:
  TrackList(const TempPlayer& player, const std::string& path) {
    player.WriteList("我的播放列表.m3u", {path.substr(player.Drive().size())});
    EXPECT_TRUE(session.Start());
    const TrackRow song = SongRow(path);
    session.Model(session.IdAt(0))->SetTags(0, song.title, song.album, song.artist);
    view = std::make_unique<TFileDragListView>(session, session.IdAt(0), prompts);
    view->SelectRow(0);
  }
  PlayerSession session{[] { return std::string("T:"); }};
  gui::ShellCopyPrompts prompts{nullptr};
  std::unique_ptr<TFileDragListView> view;
};

// Hit i links "<linkBase>/i.lrc".
std::string HitsReply(int count, const std::string& linkBase = {}) {
  std::string reply = "<return result=\"OK\">";
  for (int i = 1; i <= count; ++i)
    reply += "<fileinfo title=\"t" + std::to_string(i) + "\" artist=\"a\" album=\"b\" link=\"" + linkBase + "/" +
             std::to_string(i) + ".lrc\"/>";
  return reply + "</return>";
}

class LyricFormTest : public LyricsPeerTest {
 protected:
  LyricFormTest() : form(nullptr, PeerEndpoint()) { form.Session().Http().SetTimeoutMs(kReplyWaitMs); }
  void Search() { QTest::mouseClick(Button("Button1"), Qt::LeftButton); }
  // The dialog's controls by name.
  QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(form, name); }
  QPushButton* Button(const char* name) const { return Child<QPushButton>(form, name); }
  QLabel* Target() const { return Child<QLabel>(form, "Label5"); }
  QTreeWidget* HitsView() const { return Child<QTreeWidget>(form, "ListView1"); }

  const TrackRow song = SongRow("T:\\Music\\song.mp3");
  TLyricForm form;
};

TEST_F(LyricFormTest, LoadRowFillsTheDialogAndForgetsOldHits) {
  peer.AddReply(OkReply(HitsReply(2)));
  form.LoadRow(song);
  Search();
  ASSERT_EQ(HitsView()->topLevelItemCount(), 2);
  form.LoadRow(song);
  EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("晚风"));
  EXPECT_EQ(Edit("Edit2")->text(), QStringLiteral("小月"));
  EXPECT_EQ(Target()->text(), QStringLiteral("T:\\Music\\song.lrc"));
  EXPECT_EQ(HitsView()->topLevelItemCount(), 0);
  EXPECT_TRUE(form.Session().Hits().empty());
}

TEST_F(LyricFormTest, SearchListsHitsAndFocusesSave) {
  peer.AddReply(OkReply(HitsReply(2)));
  form.LoadRow(song);
  form.show();
  Edit("Edit1")->setText(QStringLiteral("edited"));
  Search();
  ASSERT_EQ(peer.Requests().size(), 1u);
  EXPECT_NE(peer.Requests()[0].find("title=\"edited\""), std::string::npos);
  ASSERT_EQ(HitsView()->topLevelItemCount(), 2);
  EXPECT_EQ(HitsView()->topLevelItem(1)->text(0), QStringLiteral("t2"));
  EXPECT_TRUE(HitsView()->topLevelItem(0)->isSelected());
  EXPECT_EQ(form.focusWidget(), Button("Button3"));
  EXPECT_EQ(Button("Button1")->text(), QStringLiteral("重新搜索"));
  EXPECT_TRUE(Button("Button1")->isEnabled());
  EXPECT_EQ(Target()->text(), QStringLiteral("T:\\Music\\song.lrc"));  // the edit does not move the target
  form.hide();
}

TEST_F(LyricFormTest, NetworkFailureCaptionAndThePreviousHitsListedAgain) {
  const MessageBoxLog notices;
  peer.AddReply(OkReply(HitsReply(2)));
  peer.AddReply("HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n");
  form.LoadRow(song);
  Search();
  HitsView()->clear();
  Search();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("当前网络出现故障"));
  EXPECT_EQ(Button("Button1")->text(), QStringLiteral("重新搜索"));
  EXPECT_TRUE(Button("Button1")->isEnabled());
  EXPECT_EQ(HitsView()->topLevelItemCount(), 2);
  EXPECT_TRUE(notices.Boxes().empty());
}

// Esc is "保存歌词": it saves the selected hit over an earlier file and
// closes; with no hit selected it does nothing. "取消" and the close box
// close without saving.
TEST_F(LyricFormTest, EscapeSavesTheSelectedHitAndTheCloseBoxDoesNot) {
  testsupport::WriteFileBytes(drive.Music("song.lrc"), "mine");
  peer.AddReply(OkReply(HitsReply(2, "http://127.0.0.1:" + std::to_string(peer.Port()))));
  form.LoadRow(song);
  form.show();
  Search();
  HitsView()->clearSelection();
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible()) << "no hit selected";
  EXPECT_EQ(peer.Requests().size(), 1u);

  peer.AddReply(OkReply("second"));
  HitsView()->setCurrentItem(HitsView()->topLevelItem(1));
  QTest::keyClick(Edit("Edit1"), Qt::Key_Escape);  // from wherever the focus is
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(peer.Requests().size(), 2u);
  EXPECT_NE(peer.Requests()[1].find("/2.lrc"), std::string::npos) << peer.Requests()[1];
  EXPECT_EQ(testsupport::ReadFileBytes(drive.Music("song.lrc")), "second");

  for (const char* way : {"取消", "close box"}) {
    SCOPED_TRACE(way);
    peer.AddReply(OkReply(HitsReply(1)));
    form.LoadRow(song);
    form.show();
    Search();
    if (std::string(way) == "取消")
      QTest::mouseClick(Button("Button4"), Qt::LeftButton);
    else
      form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_EQ(peer.Requests().size(), 4u) << "two searches, no download";
  EXPECT_EQ(testsupport::ReadFileBytes(drive.Music("song.lrc")), "second");
}

// The hit list is a report list with grid lines: a line of the grid's
// colour runs down between the first two columns, through every hit.
TEST_F(LyricFormTest, HitsAreShownWithGridLines) {
  peer.AddReply(OkReply(HitsReply(3)));
  form.LoadRow(song);
  form.show();
  Search();
  QTreeWidget* hits = HitsView();
  ASSERT_EQ(hits->topLevelItemCount(), 3);
  hits->clearSelection();
  const QImage shot = hits->viewport()->grab().toImage();
  const QRect first = hits->visualItemRect(hits->topLevelItem(0));
  const QRect last = hits->visualItemRect(hits->topLevelItem(2));
  const int x = hits->header()->sectionViewportPosition(0) + hits->header()->sectionSize(0) - 1;
  const qreal scale = shot.devicePixelRatio();
  int gridPixels = 0;
  for (int y = first.top(); y <= last.bottom(); ++y)
    if (shot.pixelColor(QPoint(x, y) * scale) == gui::GridLineColour()) ++gridPixels;
  EXPECT_EQ(gridPixels, last.bottom() - first.top() + 1);
  form.hide();
}

// The target path's line is as tall as its font needs: no descender cut.
TEST_F(LyricFormTest, TheTargetPathIsNotCutOff) {
  form.LoadRow(SongRow("T:\\Music\\gjpqy.mp3"));
  EXPECT_GE(Target()->height(), Target()->fontMetrics().height());
  EXPECT_LE(Target()->geometry().bottom(), Child<QFrame>(form, "Bevel1")->geometry().top()) << "above the line";
}

TEST_F(LyricFormTest, SaveWithoutSelectionDoesNothing) {
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(song);
  form.show();
  Search();
  HitsView()->clearSelection();
  QTest::mouseClick(Button("Button3"), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(peer.Requests().size(), 1u);
  form.hide();
}

// While the search waits, save, cancel, Esc and the close box do nothing;
// the one client runs one request.
TEST_F(LyricFormTest, SaveAndCloseAreHeldBackWhileASearchWaits) {
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(song);
  form.show();
  Search();  // one hit listed and selected
  form.Session().Http().SetTimeoutMs(300);  // the next search gets no answer
  bool tried = false;
  QTimer::singleShot(50, &form, [&] {
    tried = true;
    EXPECT_FALSE(Button("Button3")->isEnabled());
    EXPECT_FALSE(Button("Button4")->isEnabled());
    EXPECT_EQ(Button("Button1")->text(), QStringLiteral("搜索中..."));
    form.Button3Click();
    QTest::keyClick(&form, Qt::Key_Escape);
    form.reject();
    form.close();
    EXPECT_TRUE(form.isVisible());
  });
  Search();
  EXPECT_TRUE(tried);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(peer.Requests().size(), 2u);
  EXPECT_TRUE(Button("Button3")->isEnabled());
  form.close();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(LyricFormTest, TargetThatCannotBeCreatedShowsTheErrorAndStaysOpen) {
  const MessageBoxLog notices;
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(SongRow("T:\\Missing\\song.mp3"));
  form.show();
  Search();
  QTest::mouseClick(Button("Button3"), Qt::LeftButton);
  ASSERT_EQ(notices.Boxes().size(), 1u);
  EXPECT_EQ(notices.Boxes()[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(notices.Boxes()[0].text.contains(QStringLiteral("T:\\Missing\\song.lrc")))
      << notices.Boxes()[0].text.toStdString();
  EXPECT_TRUE(form.isVisible());
  form.hide();
}

// An unreadable search reply and a transfer that failed are told in their
// notices; after the failed transfer the dialog closes, as after a save.
TEST_F(LyricFormTest, UnreadableRepliesAndFailedDownloadsAreTold) {
  struct Case {
    const char* what;
    std::vector<std::string> replies;
    bool save;
    QString title;
    QString text;
    bool staysOpen;
  };
  const Case cases[] = {
      {"unreadable reply", {OkReply("<return result=\"OK\"><fileinfo title=\"a\" link=\"/a\"/><fileinfo <</return>")},
       false, QStringLiteral("XML"), QStringLiteral("\r\nXML解析出错，请将此问题报告给我们。\r\n"), true},
      {"failed download", {OkReply(HitsReply(1)), "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"}, true,
       QStringLiteral("下载失败"), QStringLiteral("\r\n可能是此歌词文件已经被删除或者网络不通。\r\n"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& reply : c.replies) peer.AddReply(reply);
    form.LoadRow(song);
    form.show();
    const MessageBoxLog notices;
    Search();
    if (c.save) QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    ASSERT_EQ(notices.Boxes().size(), 1u);
    EXPECT_EQ(notices.Boxes()[0].icon, QMessageBox::Information);
    EXPECT_EQ(notices.Boxes()[0].title, c.title);
    EXPECT_EQ(notices.Boxes()[0].text, c.text);
    EXPECT_EQ(form.isVisible(), c.staysOpen);
    form.hide();
  }
  EXPECT_FALSE(std::filesystem::exists(drive.Music("song.lrc")));
}

// The whole road: the main window's list, the dialog shown modally, a search
// at the local lyrics server, the second hit saved beside the track.
TEST(LyricFormEndToEnd, SecondHitLandsBesideTheTrack) {
  TempPlayer drive;
  testsupport::TempDir library;
  const QString folder = QString::fromStdString(library.Path().string());
  const std::string first = Gbk("[ti:晚风]\r\n[00:01.00]第一\r\n");
  testsupport::WriteFileBytes(library.Path() / "小月 - 晚风.lrc", first);
  testsupport::WriteFileBytes(library.Path() / "小月 - 晚风 (现场版).lrc", Gbk("[ti:晚风 (现场版)]\r\n"));
  testsupport::WriteFileBytes(library.Path() / "山田 - 春天的路.lrc", "other");
  lyricsserver::LyricsServer server{lyricsserver::LyricsLibrary(folder)};
  ASSERT_TRUE(server.Listen(0));

  TrackList tracks(drive, "T:\\Music\\" + Gbk("晚风.mp3"));
  TLyricForm form(nullptr, LyricsEndpoint{"127.0.0.1", server.Port(), ""});
  MessageBoxLog notices;
  int listed = 0;
  ModalAnswer answer([&](QWidget* dialog) {
    auto* lyrics = qobject_cast<TLyricForm*>(dialog);
    ASSERT_NE(lyrics, nullptr);
    auto* hits = Child<QTreeWidget>(lyrics, "ListView1");
    QTest::mouseClick(Child<QPushButton>(lyrics, "Button1"), Qt::LeftButton);
    listed = hits->topLevelItemCount();
    if (listed < 2) return lyrics->reject();
    hits->setCurrentItem(hits->topLevelItem(1));
    QTest::mouseClick(Child<QPushButton>(lyrics, "Button3"), Qt::LeftButton);
  });
  form.ShowFor(tracks.session, tracks.view->List(), tracks.view->SelectedRow());
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Hits come in file-name order, " (" before ".": the studio recording is second.
  EXPECT_EQ(form.Session().Hits().at(0).Title, Gbk("晚风 (现场版)"));
  EXPECT_EQ(testsupport::ReadFileBytes(drive.Music("晚风.lrc")), first);
  EXPECT_EQ(drive.MusicEntries(), std::vector<std::string>{"晚风.lrc"});
  EXPECT_TRUE(notices.Boxes().empty());
}

TEST(LyricFormEndToEnd, NoSelectedRowShowsNothing) {
  TempPlayer drive;
  TLyricForm form(nullptr, LyricsEndpoint{"127.0.0.1", 1, ""});
  TrackList tracks(drive, "T:\\Music\\a.mp3");
  tracks.view->clearSelection();
  ModalAnswer shown(Reject, 300);
  form.ShowFor(tracks.session, tracks.view->List(), tracks.view->SelectedRow());
  EXPECT_FALSE(shown.Answered());
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(Child<QLineEdit>(form, "Edit1")->text().isEmpty());
}

}  // namespace
}  // namespace decklist::gui::testing
