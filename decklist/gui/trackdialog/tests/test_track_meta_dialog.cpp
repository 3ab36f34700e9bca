// SPDX-License-Identifier: GPL-3.0-or-later
// The track information dialog offscreen, over a view of a player session's
// list of real files in a player folder mapped as drive T:.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/TrackRow.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/trackdialog/Unit_TrackMeta.h"
#include "gui/trackdialog/tests/TrackDialogSupport.h"
#include "gui/tracklist/FileDragListView.h"
#include "testsupport/FileBytes.h"
#include "trackmeta/TrackMeta.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

using testsupport::ReadFileBytes;

constexpr int kWaitMs = 5000;

QString Utf(const char* utf8) { return QString::fromUtf8(utf8); }

// A playlist of an MP3, an Ogg file with Chinese tags and a WMA file, loaded
// by the session as the program loads it (the session also keeps the tag
// library initialised), and a view of it as a tab shows it.
class TrackDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths_ = {
        player_.AddTrack("mpeg/cbr128_mpeg1_joint_44100.mp3", "first.mp3"),
        player_.AddTrack("ogg/chinese_tags.ogg", "夜曲.ogg"),
        player_.AddTrack("wma/wmav2_stereo_44100.wma", "third.wma"),
    };
    std::vector<std::string> lines;
    for (const std::string& path : paths_) lines.push_back(path.substr(player_.Drive().size()));
    player_.WriteList("我的播放列表.m3u", lines);
    ASSERT_TRUE(session_.Start());
    list_ = NewView();
    ASSERT_EQ(Model().RowCount(), 3);
  }

  std::unique_ptr<TFileDragListView> NewView() {
    return std::make_unique<TFileDragListView>(session_, session_.IdAt(0), prompts_);
  }
  TrackModel& Model() const { return *list_->Model(); }
  std::array<std::string, kTrackColumnCount> RowCells(int row) const { return Cells(Model().Row(row)); }
  std::string Bytes(int row) const { return ReadFileBytes(player_.Native(paths_[row])); }
  // The dialog's controls by name.
  QLabel* Label(const char* name) const { return Child<QLabel>(dialog_, name); }
  QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(dialog_, name); }
  QPushButton* Button(const char* name) const { return Child<QPushButton>(dialog_, name); }
  QScrollBar* ScrollBar() const { return Child<QScrollBar>(dialog_, "ScrollBar1"); }

  // Shows the dialog modally on row `row` and runs `inside` while it is up.
  int ShowOn(int row, const std::function<void()>& inside) {
    list_->SelectRow(row);
    ModalAnswer answer([&](QWidget*) {
      inside();
      if (dialog_.isVisible()) dialog_.reject();
    });
    const int result = dialog_.ShowFor(list_->List(), list_->selectionModel());
    EXPECT_TRUE(answer.Answered());
    return result;
  }

  TempPlayer player_{'T'};
  PlayerSession session_{[this] { return player_.Drive(); }};
  gui::ShellCopyPrompts prompts_{nullptr};
  std::vector<std::string> paths_;
  std::unique_ptr<TFileDragListView> list_;
  TFrm_TrackMeta dialog_{session_};
};

TEST_F(TrackDialogTest, ShowsTheSelectedRowsTrack) {
  EXPECT_EQ(dialog_.windowTitle(), Utf("查看音乐文件信息"));
  EXPECT_EQ(dialog_.size(), QSize(415, 265));
  EXPECT_TRUE(dialog_.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Button("Button3")->isDefault());

  ShowOn(1, [&] {
    EXPECT_EQ(dialog_.SourceRows(), list_->selectionModel());
    EXPECT_EQ(Edit("Edit1")->text(), Utf("夜曲"));
    EXPECT_EQ(Edit("Edit3")->text(), Utf("周杰伦"));
    EXPECT_EQ(Edit("Edit4")->text(), Utf("十一月的萧邦"));
    EXPECT_EQ(Edit("Edit5")->text(), Utf("3"));
    // The duration as the row shows it (m:ss), the bit rate as the library gives it.
    EXPECT_EQ(Edit("Edit2")->text(), Model().index(1, kColDuration).data().toString());
    EXPECT_TRUE(Edit("Edit2")->text().contains(QLatin1Char(':')));
    EXPECT_EQ(ToAnsi(Edit("Edit6")->text()), CellText(Model().Row(1), kColBitRate));
    EXPECT_EQ(Edit("Edit7")->text(), Utf("44100"));
    EXPECT_EQ(Edit("Edit8")->text(), Utf("2"));
    EXPECT_EQ(ToAnsi(Edit("Edit9")->text()), paths_[1]);
    for (QLineEdit* fixed : {Edit("Edit2"), Edit("Edit6"), Edit("Edit7"), Edit("Edit8"), Edit("Edit9")}) {
      EXPECT_FALSE(fixed->isEnabled());
    }
    EXPECT_EQ(ScrollBar()->minimum(), 0);
    EXPECT_EQ(ScrollBar()->maximum(), 2);
    EXPECT_EQ(ScrollBar()->value(), 1);
    if (const char* dir = std::getenv("DECKLIST_SCREENSHOT_DIR")) {
      dialog_.grab().save(QString::fromLocal8Bit(dir) + "/track_meta_dialog.png");
    }
  });
  EXPECT_EQ(dialog_.SourceRows(), nullptr);
}

// A text longer than its box shows its start, as an edit box that has just
// been given its text does: the left of the box looks like a box holding
// only the text's first word.
TEST_F(TrackDialogTest, LongTextsShowTheirStart) {
  const QString artist = Utf("Demo Band and the Extraordinarily Long Name");
  ShowOn(1, [&] {
    Edit("Edit3")->setText(artist);
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  });
  ShowOn(1, [&] {
    QLineEdit* box = Edit("Edit3");
    ASSERT_EQ(box->text(), artist);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(artist), box->width()) << "the text overflows its box";
    const QString start = QStringLiteral("Demo");
    QLineEdit startOnly(start, &dialog_);
    startOnly.setGeometry(box->geometry());
    startOnly.show();
    const QRect left(0, 0, box->contentsRect().left() + box->fontMetrics().horizontalAdvance(start), box->height());
    EXPECT_EQ(box->grab(left).toImage(), startOnly.grab(left).toImage());
  });
}

// Each caption ends before its box starts and is as tall as its text needs.
TEST_F(TrackDialogTest, CaptionsFitBesideTheirBoxes) {
  const std::pair<QLabel*, QLineEdit*> pairs[] = {
      {Label("Label1"), Edit("Edit1")},   {Label("Label3"), Edit("Edit3")},   {Label("Label2"), Edit("Edit2")},
      {Label("Label4"), Edit("Edit4")},   {Label("Label5"), Edit("Edit5")},   {Label("Label12"), Edit("Edit6")},
      {Label("Label13"), Edit("Edit7")},  {Label("Label14"), Edit("Edit8")},  {Label("Label7"), Edit("Edit9")},
  };
  for (const auto& [label, edit] : pairs) {
    EXPECT_LT(label->geometry().right(), edit->geometry().left()) << label->text().toStdString();
    EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
}

TEST_F(TrackDialogTest, ScrollBarMovesTheSelectionAndReloads) {
  list_->SelectRow(0);
  dialog_.SetSource(list_->List(), list_->selectionModel());
  dialog_.show();
  ASSERT_EQ(ToAnsi(Edit("Edit9")->text()), paths_[0]);

  ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(list_->SelectedRow(), 1);
  EXPECT_EQ(ToAnsi(Edit("Edit9")->text()), paths_[1]);
  EXPECT_EQ(Edit("Edit1")->text(), Utf("夜曲"));

  ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(list_->SelectedRow(), 2);
  EXPECT_EQ(Edit("Edit1")->text(), Utf("Stereo Title"));
  EXPECT_EQ(Edit("Edit7")->text(), Utf("44100"));

  // A step past the end reloads the same track: what was typed is dropped.
  Edit("Edit1")->setText(Utf("typed"));
  ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Edit("Edit1")->text(), Utf("Stereo Title"));
  dialog_.reject();
}

// "修改" on each format: the file holds the typed tags, the row shows them,
// its number, duration and bit rate stay.
class ModifyTest : public TrackDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModifyTest, WritesTheFourFieldsIntoTheFileAndTheRow) {
  const int row = GetParam();
  const auto before = RowCells(row);
  const int result = ShowOn(row, [&] {
    Edit("Edit1")->setText(Utf("新标题"));
    Edit("Edit3")->setText(Utf("新歌手"));
    Edit("Edit4")->setText(Utf("新专辑"));
    Edit("Edit5")->setText(Utf("11"));
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(result, QDialog::Accepted);

  const TrackTags saved = ReadTags(session_.Tags(), paths_[row]);
  EXPECT_EQ(saved.title, Gbk("新标题"));
  EXPECT_EQ(saved.artist, Gbk("新歌手"));
  EXPECT_EQ(saved.album, Gbk("新专辑"));
  EXPECT_EQ(saved.track, "11");

  auto expected = before;
  expected[kColTitle] = Gbk("新标题");
  expected[kColAlbum] = Gbk("新专辑");
  expected[kColArtist] = Gbk("新歌手");
  EXPECT_EQ(RowCells(row), expected);
  EXPECT_EQ(list_->model()->index(row, kColTitle).data().toString(), Utf("新标题"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ModifyTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(info.param == 0   ? "mp3"
                                                                   : info.param == 1 ? "ogg"
                                                                                     : "wma"); });

// The player unplugged while the dialog is up drops every list and its tab:
// the bar then does nothing and "修改" still saves the shown file.
TEST_F(TrackDialogTest, ListRemovedWhileShownLeavesTheDialogWorking) {
  auto tab = NewView();
  tab->SelectRow(2);
  dialog_.SetSource(tab->List(), tab->selectionModel());
  dialog_.show();
  session_.CloseAllLists();
  tab.reset();
  ASSERT_EQ(dialog_.SourceRows(), nullptr);

  ScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(ToAnsi(Edit("Edit9")->text()), paths_[2]);
  Edit("Edit1")->setText(Utf("拔出以后"));
  QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(ReadTags(session_.Tags(), paths_[2]).title, Gbk("拔出以后"));
}

// A tag in Latin-1 bytes is no GBK text: its box shows "?" where the byte
// was. "修改" without touching that box writes the bytes back as they were.
TEST_F(TrackDialogTest, UntouchedBoxesKeepTheirBytes) {
  const std::string latin1Title = "Caf\xE9";
  ASSERT_TRUE(OpenMusicFile(paths_[0].c_str()));
  SetMusic_Title(latin1Title.c_str());
  ASSERT_TRUE(SaveMusicFile(paths_[0].c_str()));
  ASSERT_EQ(ReadTags(session_.Tags(), paths_[0]).title, latin1Title);

  ShowOn(0, [&] {
    EXPECT_EQ(Edit("Edit1")->text(), FromAnsi(latin1Title));
    Edit("Edit3")->setText(Utf("歌手"));
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
  });
  const TrackTags saved = ReadTags(session_.Tags(), paths_[0]);
  EXPECT_EQ(saved.title, latin1Title);
  EXPECT_EQ(saved.artist, Gbk("歌手"));
  EXPECT_EQ(CellText(Model().Row(0), kColTitle), latin1Title);
}

// "取消", Esc and the close box all leave file and row alone.
struct CloseCase {
  const char* label;
  void (*close)(TFrm_TrackMeta&);
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.label; }

class CloseWithoutSaving : public TrackDialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithoutSaving, WritesNothing) {
  const std::string fileBefore = Bytes(1);
  const auto rowBefore = RowCells(1);
  const int result = ShowOn(1, [&] {
    Edit("Edit1")->setText(Utf("不要保存"));
    GetParam().close(dialog_);
    EXPECT_FALSE(dialog_.isVisible());
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Bytes(1), fileBefore);
  EXPECT_EQ(RowCells(1), rowBefore);
  EXPECT_EQ(dialog_.SourceRows(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseWithoutSaving,
    ::testing::Values(CloseCase{"cancel_button",
                                [](TFrm_TrackMeta& d) {
                                  QTest::mouseClick(Child<QPushButton>(d, "Button3"), Qt::LeftButton);
                                }},
                      CloseCase{"return_key_hits_default",
                                [](TFrm_TrackMeta& d) {
                                  QTest::keyClick(Child<QLineEdit>(d, "Edit1"), Qt::Key_Return);
                                }},
                      CloseCase{"escape_key", [](TFrm_TrackMeta& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                      CloseCase{"close_box", [](TFrm_TrackMeta& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.label); });

// A save that fails shows a notice naming the file and, where the library
// told it, the cause; the row stays and the dialog stays open.
struct DamageCase {
  const char* label;
  SaveObstacle (*damage)(const std::filesystem::path& file);
  int row = 0;
  const char* cause = "";  // a part of the notice's text
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class SaveFailureBox : public TrackDialogTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveFailureBox, IsShownAndTheDialogStaysOpen) {
  const int row = GetParam().row;
  const auto rowBefore = RowCells(row);
  ShowOn(row, [&] {
    const SaveObstacle obstacle = GetParam().damage(player_.Native(paths_[static_cast<size_t>(row)]));
    Edit("Edit1")->setText(Utf("新标题"));
    ModalAnswer box(Accept);
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(box.Title(), Utf("注意"));
    EXPECT_TRUE(box.Text().contains(FromAnsi(paths_[static_cast<size_t>(row)]))) << box.Text().toStdString();
    EXPECT_TRUE(box.Text().contains(Utf(GetParam().cause))) << box.Text().toStdString();
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(Edit("Edit1")->text(), Utf("新标题"));
  });
  EXPECT_EQ(RowCells(row), rowBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SaveFailureBox,
    ::testing::Values(DamageCase{"vanished", Vanish}, DamageCase{"replaced_by_folder", ReplaceByFolder},
                      DamageCase{"rebuild_blocked", LimitFileSize, 0, "File too large"},
                      DamageCase{"wma_read_only", MakeReadOnly, 2, "文件或播放器是只读的。"}),
    [](const auto& info) { return std::string(info.param.label); });

// A WMA file keeps its title in a field of 16-bit length; a box may hold
// one character more than fits. The save is refused with that cause.
TEST_F(TrackDialogTest, ATitleTooLongForTheFileIsRefusedWithItsCause) {
  const std::string before = Bytes(2);
  ShowOn(2, [&] {
    Edit("Edit1")->setText(QString(32767, QLatin1Char('B')));
    ModalAnswer box(Accept);
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    ASSERT_TRUE(box.Answered());
    EXPECT_TRUE(box.Text().contains(Utf("有一项文字太长"))) << box.Text().left(200).toStdString();
    EXPECT_TRUE(dialog_.isVisible());
  });
  EXPECT_TRUE(Bytes(2) == before);
}

// A track whose load raised an error: the error box, "修改" off and writing
// nothing until a track loads again.
TEST_F(TrackDialogTest, AfterALoadErrorModifyWritesNothingUntilATrackLoads) {
  const std::string missing = Gbk("T:\\Music\\不在.ogg");
  ASSERT_TRUE(list_->AddFile(AnsiPath(missing)).Added());  // row 3
  const std::string firstBefore = Bytes(0);
  const auto firstRowBefore = RowCells(0);

  list_->SelectRow(0);
  dialog_.SetSource(list_->List(), list_->selectionModel());
  dialog_.show();
  EXPECT_TRUE(Button("Button1")->isEnabled());

  auto errorBox = std::make_unique<ModalAnswer>(Accept);
  dialog_.ScrollBar1Scroll(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return errorBox->Answered(); }, kWaitMs));
  EXPECT_TRUE(errorBox->Text().contains(Utf("不在.ogg"))) << errorBox->Text().toStdString();
  EXPECT_EQ(list_->SelectedRow(), 3);
  EXPECT_FALSE(Button("Button1")->isEnabled());
  EXPECT_EQ(ToAnsi(Edit("Edit9")->text()), paths_[0]);  // still the track before

  dialog_.Button1Click();
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(Bytes(0), firstBefore);
  EXPECT_EQ(RowCells(0), firstRowBefore);
  EXPECT_EQ(CellText(Model().Row(3), kColTitle), Gbk("不在.ogg"));
  EXPECT_FALSE(std::filesystem::exists(player_.Native(missing)));

  ScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_TRUE(Button("Button1")->isEnabled());
  EXPECT_EQ(ToAnsi(Edit("Edit9")->text()), paths_[0]);
  dialog_.reject();
}

}  // namespace
}  // namespace decklist::gui::testing
