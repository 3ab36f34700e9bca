// The lyrics dialog offscreen: filling in a row, Esc, what is held back while
// a search waits, the failure captions, and a whole run against the local
// lyrics server.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "LyricsServer.h"
#include "core/lyrics/tests/LyricsPeerTest.h"
#include "core/testing/TempPlayer.h"
#include "gui/testing/ModalAnswer.h"
#include "core/tracks/TrackRow.h"
#include "gui/lyrics/Unit_LyricForm.h"
#include "testsupport/FileBytes.h"

namespace decklist::testing {
namespace {

// A track list with one selected row for `path`, as the main window has it.
class TrackList {
 public:
  explicit TrackList(const std::string& path) {
    list.setColumnCount(kTrackColumnCount);
    auto* row = new QTreeWidgetItem(&list);
    SetRowText(*row, kColNumber, "1");
    SetRowText(*row, kColTitle, Gbk("晚风"));
    SetRowText(*row, kColAlbum, Gbk("河边的房子"));
    SetRowText(*row, kColArtist, Gbk("小月"));
    SetRowText(*row, kColPath, path);
    row->setSelected(true);
  }
  QTreeWidgetItem& Row() { return *list.topLevelItem(0); }
  QTreeWidget list;
};

std::string HitsReply(int count) {
  std::string reply = "<return result=\"OK\">";
  for (int i = 1; i <= count; ++i)
    reply += "<fileinfo title=\"t" + std::to_string(i) + "\" artist=\"a\" album=\"b\" link=\"/" + std::to_string(i) +
             ".lrc\"/>";
  return reply + "</return>";
}

TEST(LyricsPathFor, ReplacesTheExtensionOfTheName) {
  EXPECT_EQ(LyricsPathFor("T:\\Music\\abc.mp3"), "T:\\Music\\abc.lrc");
  EXPECT_EQ(LyricsPathFor("T:\\Music\\a.b.ogg"), "T:\\Music\\a.b.lrc");
  EXPECT_EQ(LyricsPathFor("T:\\Music\\noext"), "T:\\Music\\noext.lrc");
  EXPECT_EQ(LyricsPathFor("T:\\My.Music\\noext"), "T:\\My.Music\\noext.lrc");
  // "\x81\x5C" is one GBK character whose second byte looks like "\".
  EXPECT_EQ(LyricsPathFor("T:\\a.b\x81\x5C" "c"), "T:\\a.lrc");
  EXPECT_EQ(LyricsPathFor(""), ".lrc");
}

class LyricFormTest : public LyricsPeerTest {
 protected:
  LyricFormTest() : form(nullptr, PeerEndpoint()) { form.Session().Http().SetTimeoutMs(kReplyWaitMs); }
  void Search() { QTest::mouseClick(form.Button1, Qt::LeftButton); }

  TrackList tracks{"T:\\Music\\song.mp3"};
  TLyricForm form;
};

TEST_F(LyricFormTest, LoadRowFillsTheDialogAndForgetsOldHits) {
  peer.AddReply(OkReply(HitsReply(2)));
  form.LoadRow(tracks.Row());
  Search();
  ASSERT_EQ(form.ListView1->topLevelItemCount(), 2);
  form.LoadRow(tracks.Row());
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("晚风"));
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("小月"));
  EXPECT_EQ(form.Label5->text(), QStringLiteral("T:\\Music\\song.lrc"));
  EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
  EXPECT_TRUE(form.Session().Hits().empty());
}

TEST_F(LyricFormTest, SearchListsHitsAndFocusesSave) {
  peer.AddReply(OkReply(HitsReply(2)));
  form.LoadRow(tracks.Row());
  form.show();
  form.Edit1->setText(QStringLiteral("edited"));
  Search();
  ASSERT_EQ(peer.Requests().size(), 1u);
  EXPECT_NE(peer.Requests()[0].find("title=\"edited\""), std::string::npos);
  ASSERT_EQ(form.ListView1->topLevelItemCount(), 2);
  EXPECT_EQ(form.ListView1->topLevelItem(1)->text(0), QStringLiteral("t2"));
  EXPECT_TRUE(form.ListView1->topLevelItem(0)->isSelected());
  EXPECT_EQ(form.focusWidget(), form.Button3);
  EXPECT_EQ(form.Button1->text(), QStringLiteral("重新搜索"));
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_EQ(form.Label5->text(), QStringLiteral("T:\\Music\\song.lrc"));  // the edit does not move the target
  form.hide();
}

TEST_F(LyricFormTest, NetworkFailureCaptionAndThePreviousHitsListedAgain) {
  peer.AddReply(OkReply(HitsReply(2)));
  peer.AddReply("HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n");
  form.LoadRow(tracks.Row());
  Search();
  form.ListView1->clear();
  Search();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("当前网络出现故障"));
  EXPECT_EQ(form.Button1->text(), QStringLiteral("重新搜索"));
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_EQ(form.ListView1->topLevelItemCount(), 2);
  EXPECT_TRUE(boxes.boxes.empty());
}

// Esc closes without saving: no download, the existing file untouched.
TEST_F(LyricFormTest, EscapeClosesWithoutSaving) {
  testsupport::WriteFileBytes(drive.Music("song.lrc"), "mine");
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(tracks.Row());
  form.show();
  Search();
  ASSERT_EQ(form.focusWidget(), form.Button3);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(peer.Requests().size(), 1u);
  EXPECT_EQ(testsupport::ReadFileBytes(drive.Music("song.lrc")), "mine");
}

TEST_F(LyricFormTest, SaveWithoutSelectionDoesNothing) {
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(tracks.Row());
  form.show();
  Search();
  form.ListView1->clearSelection();
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(peer.Requests().size(), 1u);
  form.hide();
}

// While the search waits, save, cancel, Esc and the close box do nothing;
// the one client runs one request.
TEST_F(LyricFormTest, SaveAndCloseAreHeldBackWhileASearchWaits) {
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(tracks.Row());
  form.show();
  Search();  // one hit listed and selected
  form.Session().Http().SetTimeoutMs(300);  // the next search gets no answer
  bool tried = false;
  QTimer::singleShot(50, &form, [&] {
    tried = true;
    EXPECT_FALSE(form.Button3->isEnabled());
    EXPECT_FALSE(form.Button4->isEnabled());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("搜索中..."));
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
  EXPECT_TRUE(form.Button3->isEnabled());
  form.close();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(LyricFormTest, TargetThatCannotBeCreatedShowsTheErrorAndStaysOpen) {
  TrackList elsewhere("T:\\Missing\\song.mp3");
  peer.AddReply(OkReply(HitsReply(1)));
  form.LoadRow(elsewhere.Row());
  form.show();
  Search();
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].flags & platform::kMbIconError, platform::kMbIconError);
  EXPECT_NE(boxes.boxes[0].text.find("T:\\Missing\\song.lrc"), std::string::npos);
  EXPECT_TRUE(form.isVisible());
  form.hide();
}

// The whole road: the main window's list, the dialog shown modally, a search
// at the local lyrics server, the second hit saved beside the track.
TEST(LyricFormEndToEnd, SecondHitLandsBesideTheTrack) {
  TempPlayer drive;
  BoxRecorder boxes;
  testsupport::TempDir library;
  const QString folder = QString::fromStdString(library.Path().string());
  const std::string first = Gbk("[ti:晚风]\r\n[00:01.00]第一\r\n");
  testsupport::WriteFileBytes(library.Path() / "小月 - 晚风.lrc", first);
  testsupport::WriteFileBytes(library.Path() / "小月 - 晚风 (现场版).lrc", Gbk("[ti:晚风 (现场版)]\r\n"));
  testsupport::WriteFileBytes(library.Path() / "山田 - 春天的路.lrc", "other");
  lyricsserver::LyricsServer server{lyricsserver::LyricsLibrary(folder)};
  ASSERT_TRUE(server.Listen(0));

  TrackList tracks("T:\\Music\\" + Gbk("晚风.mp3"));
  TLyricForm form(nullptr, LyricsEndpoint{"127.0.0.1", server.Port(), ""});
  int listed = 0;
  ModalAnswer answer([&](QWidget* dialog) {
    auto* lyrics = qobject_cast<TLyricForm*>(dialog);
    ASSERT_NE(lyrics, nullptr);
    QTest::mouseClick(lyrics->Button1, Qt::LeftButton);
    listed = lyrics->ListView1->topLevelItemCount();
    if (listed < 2) return lyrics->reject();
    lyrics->ListView1->setCurrentItem(lyrics->ListView1->topLevelItem(1));
    QTest::mouseClick(lyrics->Button3, Qt::LeftButton);
  });
  form.ShowFor(&tracks.list);
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Hits come in file-name order, " (" before ".": the studio recording is second.
  EXPECT_EQ(form.Session().Hits().at(0).Title, Gbk("晚风 (现场版)"));
  EXPECT_EQ(testsupport::ReadFileBytes(drive.Music("晚风.lrc")), first);
  EXPECT_EQ(drive.MusicEntries(), std::vector<std::string>{"晚风.lrc"});
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(LyricFormEndToEnd, NoSelectedRowShowsNothing) {
  TLyricForm form(nullptr, LyricsEndpoint{"127.0.0.1", 1, ""});
  TrackList tracks("T:\\Music\\a.mp3");
  tracks.list.clearSelection();
  form.ShowFor(&tracks.list);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Edit1->text().isEmpty());
}

}  // namespace
}  // namespace decklist::testing
