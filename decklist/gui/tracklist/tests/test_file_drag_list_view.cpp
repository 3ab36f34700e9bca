// SPDX-License-Identifier: GPL-3.0-or-later
// The track list view over a list of a player session on a temporary player
// (drive T) and a PC folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/testsupport/PathBytes.h"
#include "core/testsupport/TempPlayer.h"
#include "infra/testsupport/ConvertFixtures.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/send/SendProgressWindow.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/tracklist/FileDragListView.h"
#include "platform/AnsiText.h"
#include "testsupport/FileBytes.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {
using decklist::core::testing::Fixture;
namespace fs = std::filesystem;

// Drives a real TFileDragListView by direct calls and by Qt drag events, then checks the model's
// cells, the files on the temporary player, the message boxes and the geometry. Single files go
// through AddFile, whose result can be checked at once. Drops and AddComputerFiles finish later,
// so those tests turn the event loop until the rows or lists they expect appear. Cells and paths
// are compared as GBK bytes, while what Qt shows is compared as Unicode.
const std::string kMp3 = "mpeg/cbr128_mpeg1_joint_44100.mp3";
const std::string kChineseOgg = "ogg/chinese_tags.ogg";
const std::string kWma = "wma/wmav2_stereo_44100.wma";

// A view of the player's default list, empty at the start.
class FileDragListViewTest : public ::testing::Test {
 protected:
  // The session has to be started before its first list's id is asked for, and the view is built
  // last from both. A failed start ends SetUp here, and the test body is then not run.
  void SetUp() override {
    ASSERT_TRUE(session_.Start());
    view_ = std::make_unique<TFileDragListView>(session_, session_.IdAt(0), prompts_);
  }

  // A file in the PC folder (not on any drive letter), as an ANSI path.
  std::string OnPc(const std::string& fixture, const std::string& name) {
    // Without overwrite_existing, copy_file would throw when a test asks for the same name twice.
    fs::copy_file(Fixture(fixture), pc_.Path() / name, fs::copy_options::overwrite_existing);
    // The file system's path is UTF-8, but AddFile takes ANSI bytes.
    return *platform::Utf8ToAnsi((pc_.Path() / name).string());
  }
  // Reduces the result to whether the file was added; a test that needs the reason calls AddFile
  // itself and reads the status.
  bool Add(const std::string& path) { return view_->AddFile(AnsiPath(path)).Added(); }
  int Rows() const { return view_->Model()->RowCount(); }
  // Gives the model's raw bytes, so expected Chinese text has to go through Gbk().
  std::string Cell(int row, int column) const { return CellText(view_->Model()->Row(row), column); }

  // Members are built in this order and destroyed in reverse. The session's callback reads
  // player_, and the view is made from session_ and prompts_, so player_ must come first and view_
  // last.
  decklist::core::testing::TempPlayer player_;
  testsupport::TempDir pc_;
  PlayerSession session_{[this] { return player_.Drive(); }};
  gui::ShellCopyPrompts prompts_{nullptr};
  std::unique_ptr<TFileDragListView> view_;
};

TEST_F(FileDragListViewTest, AFileFromThePcIsCopiedIntoMusicAndReadFromTheCopy) {
  ASSERT_TRUE(Add(OnPc(kChineseOgg, "夜曲.ogg")));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("夜曲.ogg")), testsupport::ReadFileBytes(Fixture(kChineseOgg)));
  EXPECT_EQ(Cell(0, kColNumber), "1");
  EXPECT_EQ(Cell(0, kColTitle), Gbk("夜曲"));
  EXPECT_EQ(Cell(0, kColAlbum), Gbk("十一月的萧邦"));
  EXPECT_EQ(Cell(0, kColArtist), Gbk("周杰伦"));
  // The cell holds the number as text; 1150 to 1250 passes.
  EXPECT_NEAR(std::stoi(Cell(0, kColDuration)), 1200, 50) << "milliseconds";
  EXPECT_GT(std::stoi(Cell(0, kColBitRate)), 0);
  // The row names the copy on drive T, not the PC file that was given.
  EXPECT_EQ(Cell(0, kColPath), "T:\\Music\\" + Gbk("夜曲.ogg"));
  EXPECT_EQ(view_->SelectedRow(), 0);
  EXPECT_EQ(view_->currentIndex().row(), 0);
  EXPECT_EQ(view_->model()->index(0, kColTitle).data().toString(), QStringLiteral("夜曲")) << "shown as Unicode";
}

TEST_F(FileDragListViewTest, AFileOnThePlayerStaysWhereItIs) {
  fs::create_directory(player_.Root() / "Other");
  fs::copy_file(Fixture(kWma), player_.Root() / "Other" / "w.wma");
  ASSERT_TRUE(Add("T:\\Other\\w.wma"));
  EXPECT_EQ(Cell(0, kColPath), "T:\\Other\\w.wma");
  EXPECT_EQ(Cell(0, kColTitle), "Stereo Title");
  EXPECT_FALSE(fs::exists(player_.Music("w.wma")));
}

TEST_F(FileDragListViewTest, RefusesNonMusicListedPathsAndListedDestinations) {
  const std::string onPlayer = player_.AddTrack(kMp3, "a.mp3");
  ASSERT_TRUE(Add(onPlayer));
  EXPECT_FALSE(Add("t:\\MUSIC\\A.MP3")) << "listed, letters compared regardless of case";
  EXPECT_TRUE(view_->HasFile(AnsiPath("T:\\music\\a.mp3")));

  // The track comes from an MP3 fixture, and so does notes.txt below: what is refused is the
  // extension, not the contents.
  player_.AddTrack(kMp3, "tone.wav");
  EXPECT_FALSE(Add("T:\\Music\\tone.wav"));
  EXPECT_FALSE(Add(OnPc(kMp3, "notes.txt")));

  // Another a.mp3 from the PC would land on the listed T:\Music\a.mp3: refused
  // before anything is copied.
  testsupport::WriteFileBytes(pc_.Path() / "a.mp3", std::string("different bytes"));
  // The PC path itself is not listed; only its destination is. The differing bytes would make an
  // overwrite show in the next check.
  EXPECT_FALSE(Add(*platform::Utf8ToAnsi((pc_.Path() / "a.mp3").string())));
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("a.mp3")), testsupport::ReadFileBytes(Fixture(kMp3)));
  EXPECT_EQ(Rows(), 1);
}

// A copy that fails is told in the copy's error box and adds no row. "否" to
// replacing is not a failure: the file already on the player is kept, and
// the row names it.
TEST_F(FileDragListViewTest, AFailedCopyIsToldAndADeclinedReplaceListsThePlayersFile) {
  fs::create_directory(player_.Music("box.mp3"));  // a folder where the copy would go
  player_.AddTrack(kMp3, "kept.mp3");
  struct Case {
    const char* file;
    AddFileStatus status;
    CopyStatus copy;
    std::vector<QMessageBox::Icon> boxes;  // the question, the error box
    std::vector<std::string> paths;        // the list's rows after
  };
  // Both cases run against one list, so `paths` is cumulative: empty after the first, one row
  // after the second. A folder in the way brings only the error box, without a question about
  // replacing; the declined replace brings only the question and still counts as added.
  const Case cases[] = {
      {"box.mp3", AddFileStatus::kCopyFailed, CopyStatus::kFailed, {QMessageBox::Critical}, {}},
      {"kept.mp3", AddFileStatus::kAdded, CopyStatus::kDeclined, {QMessageBox::Question}, {"T:\\Music\\kept.mp3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Made anew for each case, so that the boxes of one case are not counted in the next.
    const decklist::gui::testing::MessageBoxLog boxes(QMessageBox::No);
    const AddFileResult result = view_->AddFile(AnsiPath(OnPc(kChineseOgg, c.file)));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.copy.status, c.copy);
    std::vector<QMessageBox::Icon> shown;
    for (const auto& box : boxes.Boxes()) shown.push_back(box.icon);
    EXPECT_EQ(shown, c.boxes);
    EXPECT_EQ(core::testing::PathBytes(view_->Model()->Paths()), c.paths);
  }
  // The file offered was Ogg, so MP3 bytes here prove that "否" left the player's file alone.
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("kept.mp3")), testsupport::ReadFileBytes(Fixture(kMp3)));
  ASSERT_EQ(Rows(), 1);
  EXPECT_NE(Cell(0, kColTitle), Gbk("夜曲")) << "read from the player's own file, not from the one declined";
  EXPECT_EQ(view_->SelectedRow(), 0);

  // Declining to create a missing Music folder leaves nothing to list.
  fs::remove_all(player_.Root() / "Music");
  const decklist::gui::testing::MessageBoxLog boxes(QMessageBox::No);
  EXPECT_EQ(view_->AddFile(AnsiPath(OnPc(kMp3, "new.mp3"))).status, AddFileStatus::kCopyFailed);
  // The row of kept.mp3 stays, although its file went with the Music folder.
  EXPECT_EQ(Rows(), 1);
}

// One file exists but holds 64 bytes of "x", the other was never created. Both are still listed,
// with the name from the path standing in for the title.
TEST_F(FileDragListViewTest, UnreadableAndMissingTracksShowTheirFileName) {
  testsupport::WriteFileBytes(player_.Music("broken.mp3"), std::string(64, 'x'));
  ASSERT_TRUE(Add("T:\\Music\\broken.mp3"));
  ASSERT_TRUE(Add("T:\\Music\\" + Gbk("不在.ogg")));
  EXPECT_EQ(Cell(0, kColTitle), "broken.mp3");
  EXPECT_EQ(Cell(1, kColTitle), Gbk("不在.ogg"));
  // What could not be read is left empty, not shown as 0.
  for (int column : {kColAlbum, kColArtist, kColDuration, kColBitRate}) {
    EXPECT_EQ(Cell(0, column), "") << column;
    EXPECT_EQ(Cell(1, column), "") << column;
  }
  EXPECT_EQ(Cell(1, kColPath), "T:\\Music\\" + Gbk("不在.ogg"));
}

TEST_F(FileDragListViewTest, RowNumbersAreFixedWhenTheRowIsAdded) {
  for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) ASSERT_TRUE(Add(player_.AddTrack(kMp3, name)));
  // Takes out 2.mp3; 3.mp3 moves up to row 1 but keeps its number 3.
  view_->Model()->RemoveRowAt(1);
  ASSERT_TRUE(Add(player_.AddTrack(kMp3, "4.mp3")));
  EXPECT_EQ(Cell(0, kColNumber), "1");
  EXPECT_EQ(Cell(1, kColNumber), "3");
  // The new row is the third, so it is numbered 3 as well: numbers can repeat after a removal.
  EXPECT_EQ(Cell(2, kColNumber), "3");
  EXPECT_EQ(core::testing::PathBytes(view_->Model()->Paths()),
            (std::vector<std::string>{"T:\\Music\\1.mp3", "T:\\Music\\3.mp3", "T:\\Music\\4.mp3"}));
}

TEST_F(FileDragListViewTest, ColumnWidthsStayWithinTheirLimits) {
  EXPECT_EQ(view_->columnWidth(kColTitle), 100);
  EXPECT_EQ(view_->columnWidth(kColAlbum), 70);
  EXPECT_EQ(view_->columnWidth(kColArtist), 50);
  view_->setColumnWidth(kColAlbum, 300);
  // A width set from outside is limited too: 300 comes back as 100.
  EXPECT_EQ(view_->columnWidth(kColAlbum), 100);
  std::string longName(120, 'n');
  longName += ".mp3";
  ASSERT_TRUE(Add("T:\\Music\\" + longName));  // missing: the title is the long file name
  // 124 characters would need far more; the title column stops at 150.
  EXPECT_EQ(view_->columnWidth(kColTitle), 150);
  EXPECT_GT(view_->columnWidth(kColPath), 300) << "the path column fits its text";
}

// Title and path fit the widest text of the rows added, batch by batch,
// exactly as laying out every text gives; the title within its limits.
TEST_F(FileDragListViewTest, TitleAndPathFitTheirWidestTextExactly) {
  const QFontMetrics metrics(view_->font());
  // Running maxima over all batches: a later batch of narrower texts must not shrink a column.
  int title = 0, path = 0;
  // Measures before appending, because AppendRows is given the rows by move. The expected width is
  // the widest laid-out text plus 14 pixels.
  const auto add = [&](std::vector<TrackRow> rows) {
    for (const TrackRow& row : rows) {
      title = std::max(title, metrics.horizontalAdvance(FromAnsi(row.title)) + 14);
      path = std::max(path, metrics.horizontalAdvance(FromAnsi(row.path)) + 14);
    }
    view_->Model()->AppendRows(std::move(rows));
    // A widest title of 60 pixels gives 74 and is raised to 100; one of 140 gives 154 and is cut
    // to 150. The path has only a lower limit, 50.
    EXPECT_EQ(view_->columnWidth(kColTitle), std::clamp(title, 100, 150));
    EXPECT_EQ(view_->columnWidth(kColPath), std::max(path, 50));
  };
  const auto rows = [](const std::vector<std::string>& utf8Titles, const char* folder) {
    std::vector<TrackRow> made;
    for (const std::string& utf8 : utf8Titles) {
      TrackRow row;
      row.title = Gbk(utf8);
      row.path = AnsiPath(Gbk(std::string("T:\\Music\\") + folder + utf8 + ".mp3"));
      made.push_back(row);
    }
    return made;
  };
  std::vector<std::string> many;
  // Equally long names from 曲目10000 to 曲目10273. Forty is more than the 16 texts up to which
  // WidestText lays out every one, so a batch of this size depends on its estimates.
  for (int n = 0; n < 40; ++n) many.push_back("曲目" + std::to_string(10000 + 7 * n));
  add(rows({"A", "To"}, ""));
  add(rows(many, ""));
  add(rows({"WAVE"}, "AV\\"));
  // The same titles under a longer folder: only the path column has a reason to grow.
  add(rows(many, "深夜食堂 (Live)\\"));
  add(rows({"月亮代表我的心 月亮代表我的心 月亮代表我的心"}, ""));
}

// Every list's rows are as tall as the font needs, whatever its first row
// holds: Latin letters alone must not make a row too low for a "g".
TEST_F(FileDragListViewTest, RowsFitTheFontWhateverTheFirstRowHolds) {
  // A second list lets two views differ in nothing but the script of their first row.
  ASSERT_EQ(session_.CreateList("cjk"), PlaylistCollection::NameResult::Done);
  const ListId latin = session_.IdAt(0), cjk = session_.IdAt(1);
  TrackRow row;
  row.number = 1;
  row.title = "Vorbis Tone.ogg";
  row.path = AnsiPath("T:\\Music\\Vorbis Tone.ogg");
  // This row enters a list whose view already exists, while the other list is filled before its
  // view is built; both orders must give the same height.
  session_.Model(latin)->AppendRow(row);
  row.title = Gbk("月亮代表我的心");
  row.path = AnsiPath("T:\\Music\\" + Gbk("月亮.mp3"));
  session_.Model(cjk)->AppendRow(row);
  TFileDragListView cjkView(session_, cjk, prompts_);
  view_->show();
  cjkView.show();
  // Lets the shown views finish their layout before row rectangles are read.
  QApplication::processEvents();
  const int latinHeight = view_->visualRect(view_->model()->index(0, kColTitle)).height();
  const int cjkHeight = cjkView.visualRect(cjkView.model()->index(0, kColTitle)).height();
  EXPECT_EQ(latinHeight, cjkHeight);
  EXPECT_GE(latinHeight, QFontMetrics(view_->font()).height() + 4);
}

TEST_F(FileDragListViewTest, DroppedFilesAreAddedWholeAndOnlyMusic) {
  QMimeData mime;
  const fs::path mp3 = pc_.Path() / "dropped.mp3";
  fs::copy_file(Fixture(kMp3), mp3);
  testsupport::WriteFileBytes(pc_.Path() / "tone.wav", std::string("RIFF"));
  testsupport::WriteFileBytes(pc_.Path() / "readme.txt", std::string("text"));
  // Four URLs, of which one may become a row: the others fail by extension or by not being a local
  // file.
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(mp3.string())),
                QUrl::fromLocalFile(QString::fromStdString((pc_.Path() / "tone.wav").string())),
                QUrl::fromLocalFile(QString::fromStdString((pc_.Path() / "readme.txt").string())),
                QUrl(QStringLiteral("https://example.org/remote.mp3"))});
  view_->resize(545, 241);
  // A drag enters the list first; the drop then goes to the widget it entered.
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Sent to the viewport because a scroll area receives its drag and drop events there.
  QApplication::sendEvent(view_->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view_->viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  // Accepting the drop does not mean the files are in yet; the rows may come in later turns of the
  // event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows() > 0; }, 5000));
  // One more turn, so that a row wrongly queued for another of the files would be counted below.
  QCoreApplication::processEvents();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, kColPath), "T:\\Music\\dropped.mp3");
}

// The list's own door takes the session's road: files to convert go as one
// batch with its progress window, a lone playlist becomes a new list, with
// no main window to hand them on to.
TEST_F(FileDragListViewTest, DroppedFilesToConvertAndADroppedPlaylistTakeTheSessionsRoad) {
  const fs::path mp3 = pc_.Path() / "b.mp3";
  fs::copy_file(Fixture(kMp3), mp3);
  const fs::path flac = infra::convert::testing::MakeAudioFile(pc_.Path(), "a.flac", "-c:a flac", 0.5);
  // The FLAC comes first on purpose: b.mp3 needs no conversion, yet must not overtake it.
  view_->AddComputerFiles({QString::fromStdString(flac.string()), QString::fromStdString(mp3.string())},
                          send::AddOrigin::kDrop);
  EXPECT_EQ(view_->findChildren<SendProgressWindow*>().size(), 1) << "the batch shows its progress";
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows() == 2; }, 60'000));
  EXPECT_EQ(Cell(0, kColPath), "T:\\Music\\a.mp3") << "converted, in the order dropped";
  EXPECT_EQ(Cell(1, kColPath), "T:\\Music\\b.mp3");

  const fs::path playlist = pc_.Path() / "mix.m3u8";
  // The entry is relative, so it means the b.mp3 beside the playlist, which the first batch has
  // already put on the player.
  testsupport::WriteFileBytes(playlist, "#EXTM3U\nb.mp3\n");
  view_->AddComputerFiles({QString::fromStdString(playlist.string())}, send::AddOrigin::kDrop);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session_.ListCount() == 2; }, 60'000));
  const TrackModel* imported = session_.Model(session_.IdAt(1));
  // The new list can appear before its track does, hence a second wait. The list is looked up
  // again at each poll, so that a list that has gone ends the wait before `imported` is read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return session_.Model(session_.IdAt(1)) == nullptr || imported->RowCount() == 1; },
                              60'000));
  EXPECT_EQ(session_.Info(session_.IdAt(1))->Name, "mix");
  EXPECT_EQ(imported->Row(0).path.Bytes(), "T:\\Music\\b.mp3");
  EXPECT_EQ(Rows(), 2) << "the dropped-on list is left as it was";
}

TEST_F(FileDragListViewTest, DroppedPathsMapBackToTheirDrive) {
  fs::create_directories(player_.Root() / "Music" / "Sub");
  const auto onDrive = DroppedFilePath(
      QUrl::fromLocalFile(QString::fromStdString((player_.Root() / "Music" / "Sub" / "歌.mp3").string())));
  EXPECT_EQ(onDrive, AnsiPath("T:\\Music\\Sub\\" + Gbk("歌.mp3")));

  // The two folders, the name and their separators make 256 bytes even before the temporary
  // folder's own path is counted.
  const fs::path deep = pc_.Path() / std::string(120, 'd') / std::string(120, 'e') / "long-name.mp3";
  const auto whole = DroppedFilePath(QUrl::fromLocalFile(QString::fromStdString(deep.string())));
  ASSERT_TRUE(whole.has_value());
  EXPECT_GT(whole->Bytes().size(), 255u);
  EXPECT_EQ(whole->Bytes(), deep.string()) << "taken whole, not cut at 255 bytes";
  EXPECT_FALSE(DroppedFilePath(QUrl(QStringLiteral("https://example.org/a.mp3"))).has_value());
}

}  // namespace
}  // namespace decklist::gui
