// SPDX-License-Identifier: GPL-3.0-or-later
// The list edits through the window: Shift and Ctrl selection, the arrows
// and Delete on several rows, a header click, Ctrl+Z and Ctrl+Y, the filter
// box, the batch lyrics window, and the keyboard: the Menu key, Shift+F10
// and the buttons' Alt letters.
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

#include "gui/lyrics/BatchLyricsWindow.h"
#include "gui/main/tests/MainWindowFixture.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/tracklist/RowDrag.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

// Drives the main window with synthetic clicks, keys and drops, and checks the row order, numbers,
// selection and saved list that result. Every window test starts from the tracks a to d in the
// default list, written to the player before Start() opens the window; the derived fixture adds a
// second list ahead of that. Rows are reached through their on-screen rectangles, so the window
// has to be exposed before a test body runs. Edits are then undone or redone to show where one
// undo step ends. One plain test covers the drag data on its own, without a window.
class ListEditsWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    std::vector<std::string> lines;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
      player_->AddTrack(kMp3, name);
      lines.push_back(std::string("\\Music\\") + name);
    }
    player_->WriteList(kDefaultFile, lines);
    Start();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  TFileDragListView* List() const { return window_->ListOf(0); }
  void Click(int row, Qt::KeyboardModifiers modifiers = {}) const {
    // The click lands in the middle of the row's title cell in viewport coordinates, so the row
    // must be shown and not scrolled away.
    const QRect cell = List()->visualRect(List()->model()->index(row, kColTitle));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, cell.center());
  }
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(List(), key, modifiers); }
  // The rows' file names without the folder and extension: "abcd".
  std::string Order() const {
    std::string order;
    // In "T:\Music\a.mp3" the last five characters are "a.mp3", and the first of them is the
    // letter taken. This holds for one-letter names with a three-letter extension; a path under
    // five characters would make substr throw.
    for (const std::string& path : Paths(0)) order += path.substr(path.size() - 5, 1);
    return order;
  }
};

TEST_F(ListEditsWindowTest, ShiftAndCtrlSelectSetsThatDeleteRemovesAndCtrlZBringsBack) {
  Click(0);
  Click(2, Qt::ShiftModifier);
  EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{0, 1, 2}));
  // Ctrl toggles: row 1 is already in the range 0 to 2, so the click takes it out and leaves a
  // selection with a gap.
  Click(1, Qt::ControlModifier);
  EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{0, 2}));
  Keys(Qt::Key_Delete);
  EXPECT_EQ(Order(), "bd");
  // The rows left keep the numbers they had, 2 and 4; a deletion does not count them anew.
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{0})) << "the row now first selected";
  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Order(), "abcd");
  Keys(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Order(), "bd");
  Keys(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{0, 1}));
}

TEST_F(ListEditsWindowTest, TheArrowsMoveTheSelectedBlockAndItStaysSelected) {
  Click(1);
  Click(2, Qt::ShiftModifier);
  // The block b, c passes the row above it, abcd to bcad, and the selection follows it from rows 1
  // and 2 to rows 0 and 1.
  window_->BitBtn1Click();
  EXPECT_EQ(Order(), "bcad");
  EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{0, 1}));
  window_->BitBtn1Click();  // at the top: nothing moves
  EXPECT_EQ(Order(), "bcad");
  // Each press moves the block past one row: bcad, then abcd, then adbc.
  window_->BitBtn3Click();
  window_->BitBtn3Click();
  EXPECT_EQ(Order(), "adbc");
  // A number travels with its track: d still shows 4 in the second row.
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"1", "4", "2", "3"}));
  EXPECT_EQ(Button("BitBtn1")->accessibleName().isEmpty(), false);
}

TEST_F(ListEditsWindowTest, AHeaderClickSortsAndASecondClickReverses) {
  QHeaderView* header = List()->header();
  const auto clickHeader = [&](int column) {
    // Section positions are relative to the header's viewport, so the click goes there, 5 pixels
    // inside the section's left edge.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  window_->BitBtn3Click();  // nothing selected: nothing moves
  Click(0);
  // Moves a below b, so the list is out of order and the first sort has something to change.
  window_->BitBtn3Click();
  EXPECT_EQ(Order(), "bacd");
  clickHeader(kColPath);
  EXPECT_EQ(Order(), "abcd");
  clickHeader(kColPath);
  EXPECT_EQ(Order(), "dcba");
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  // The first undo takes dcba back to abcd, the second to bacd. The move made before the sorts
  // stays.
  window_->UndoClick();
  window_->UndoClick();
  EXPECT_EQ(Order(), "bacd") << "each sort undoes on its own";
}

TEST_F(ListEditsWindowTest, TheFilterBoxShowsMatchingRowsAndEscClearsIt) {
  auto* box = Find<QLineEdit>("FilterBox");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isVisible());
  Keys(Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->hasFocus());
  // Capitals still find c.mp3, so the match ignores case.
  QTest::keyClicks(box, "C.MP");
  // ShownRows gives row numbers of the whole list: c is 2 here, although it is the sole row in
  // view.
  EXPECT_EQ(List()->ShownRows(), (std::vector<int>{2}));
  // An edit on the filtered view acts on the rows shown: Ctrl+A and Delete.
  List()->setFocus();
  Keys(Qt::Key_A, Qt::ControlModifier);
  Keys(Qt::Key_Delete);
  EXPECT_EQ(Order(), "abd");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(List()->ShownRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListEditsWindowTest, LyricsForSeveralRowsRunInOneWindowThatEndsWithItsSummary) {
  qputenv("DECKLIST_LYRICS_HOST", "lyrics.invalid");  // no such host: each track fails at once
  // Has to exist before the batch ends, since the summary it records is a message box.
  MessageBoxLog boxes;
  Click(0);
  Click(2, Qt::ShiftModifier);
  window_->BitBtn7Click();
  auto* batch = window_->findChild<gui::BatchLyricsWindow*>();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->Job().TrackCount(), 3);
  // wait() needs a signal that arrives while it runs the event loop; one sent before the call
  // would not end it.
  QSignalSpy ended(batch, &gui::BatchLyricsWindow::summaryShown);
  ASSERT_TRUE(ended.wait(20000));
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_TRUE(boxes.Boxes().back().text.contains(QStringLiteral("失败 3 首"))) << boxes.Boxes().back().text.toStdString();
  qunsetenv("DECKLIST_LYRICS_HOST");
}

// Drops `dragged` on `target` at `pos` as a drag that enters there does.
bool Drop(QWidget* target, const DraggedRows& dragged, const QPoint& pos) {
  // The two events just borrow this pointer, so the data has to outlive both sendEvent calls.
  std::unique_ptr<QMimeData> data(DraggedRowsData(dragged));
  QDragEnterEvent enter(pos, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(pos), Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &drop);
  // A QDropEvent starts out ignored, so true means that a handler accepted it.
  return drop.isAccepted();
}

TEST_F(ListEditsWindowTest, RowsDraggedWithinTheListGoWhereTheyAreDropped) {
  const QRect last = List()->visualRect(List()->model()->index(3, 0));
  // The lower edge of the last row means after it: a and b go to the end, and the selection goes
  // with them to rows 2 and 3.
  EXPECT_TRUE(Drop(List()->viewport(), {List()->List(), {0, 1}}, QPoint(last.center().x(), last.bottom() - 1)));
  EXPECT_EQ(Order(), "cdab");
  EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{2, 3}));
  const QRect first = List()->visualRect(List()->model()->index(0, 0));
  // The upper edge of the first row means before it: row 3, now b, becomes row 0.
  EXPECT_TRUE(Drop(List()->viewport(), {List()->List(), {3}}, QPoint(first.center().x(), first.top() + 1)));
  EXPECT_EQ(Order(), "bcda");
  window_->UndoClick();
  EXPECT_EQ(Order(), "cdab");
  EXPECT_FALSE(Drop(List()->viewport(), {List()->List() + 1000, {0}}, first.center())) << "rows of no list here";
  EXPECT_EQ(Order(), "cdab");
}

TEST(DraggedRows, ReadBackAndRefuseWhatIsNotTheirs) {
  std::unique_ptr<QMimeData> data(DraggedRowsData({3, {0, 2, 5}}));
  const auto read = ReadDraggedRows(data.get());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->list, 3);
  EXPECT_EQ(read->rows, (std::vector<int>{0, 2, 5}));
  // The accepted form is a list number, a colon and rows in strictly rising order. Repeated,
  // falling, negative and empty rows are refused, as is a missing or non-numeric list number.
  for (const char* bytes : {"", "3", ":1", "3:", "3:1,1", "3:2,1", "3:-1", "x:1", "3:1,,2"}) {
    QMimeData malformed;
    // The bytes carry the right format name, so it is their content that gets refused.
    malformed.setData(QString::fromLatin1(kDraggedRowsFormat), bytes);
    EXPECT_FALSE(ReadDraggedRows(&malformed).has_value()) << bytes;
  }
  QMimeData urls;
  urls.setUrls({QUrl::fromLocalFile("/tmp/a.mp3")});
  EXPECT_FALSE(ReadDraggedRows(&urls).has_value());
}

class TwoListsWindowTest : public ListEditsWindowTest {
 protected:
  void SetUp() override {
    // Written ahead of the base SetUp, because that one calls Start(). The track d.mp3 itself is
    // added there, also before Start().
    player_->WriteList("second.m3u", {"\\Music\\d.mp3"});
    ListEditsWindowTest::SetUp();
  }
};

TEST_F(TwoListsWindowTest, RowsDroppedOnAnotherTabJoinThatListOnce) {
  ASSERT_EQ(window_->TabCount(), 2);
  auto* bar = Tabs()->tabBar();
  // The id names the list for the undo below, which works on it while the other tab is shown.
  const ListId second = window_->ListOf(1)->List();
  EXPECT_TRUE(Drop(bar, {List()->List(), {0, 3}}, bar->tabRect(1).center()));
  EXPECT_EQ(Paths(1), (std::vector<std::string>{"T:\\Music\\d.mp3", "T:\\Music\\a.mp3"})) << "d is listed already";
  EXPECT_EQ(Order(), "abcd") << "the list dragged from keeps its rows";
  // Nobody leaves a list that is not shown: it is saved as the rows join it.
  EXPECT_EQ(player_->ReadList("second.m3u"), "#EXTM3U\r\n\\Music\\d.mp3\r\n\\Music\\a.mp3\r\n");
  EXPECT_FALSE(Drop(bar, {List()->List(), {1}}, bar->tabRect(0).center())) << "onto its own tab";
  ASSERT_TRUE(Session().Edits().Undo(second));
  EXPECT_EQ(Paths(1), (std::vector<std::string>{"T:\\Music\\d.mp3"}));
}


// The key goes to the window as the desktop delivers it: to the control with
// the focus, shortcuts first.
void PressOn(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  focus->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(focus->hasFocus()) << focus->objectName().toStdString();
  // Sent to the native window rather than the widget, so Qt looks up shortcuts and the focus
  // itself. The window must have been shown, or it has no handle.
  QTest::keyClick(focus->window()->windowHandle(), key, modifiers);
}

QMenu* ShownMenu(const Tfrm_Main& window, const char* name) {
  auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
  // A menu that exists but is closed counts as null too, so callers can check that the other menu
  // did not open.
  return menu != nullptr && menu->isVisible() ? menu : nullptr;
}

TEST_F(TwoListsWindowTest, TheMenuKeyAndShiftF10OpenTheRowMenuOnTheListAndTheTabMenuOnTheTabs) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                            {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    Click(1);
    PressOn(List(), key, modifiers);
    QMenu* rows = ShownMenu(*window_, "PopupMenu3");
    ASSERT_NE(rows, nullptr) << "the row menu";
    // A popup's pos() is in screen coordinates and has to be mapped into the viewport before it is
    // compared with the row.
    EXPECT_TRUE(List()->visualRect(List()->currentIndex()).contains(List()->viewport()->mapFromGlobal(rows->pos())))
        << "at the current row";
    EXPECT_EQ(ShownMenu(*window_, "PopupMenu1"), nullptr);
    // An open popup takes the key events, so it is closed before the next key is pressed.
    rows->close();

    ClickTab(1, Qt::LeftButton);
    PressOn(Tabs()->tabBar(), key, modifiers);
    QMenu* tabs = ShownMenu(*window_, "PopupMenu1");
    ASSERT_NE(tabs, nullptr) << "the tab menu";
    EXPECT_TRUE(Tabs()->tabBar()->tabRect(1).contains(Tabs()->tabBar()->mapFromGlobal(tabs->pos())))
        << "at the active tab";
    EXPECT_EQ(Tabs()->currentIndex(), 1) << "the tab menu acts on the active tab";
    EXPECT_EQ(ShownMenu(*window_, "PopupMenu3"), nullptr);
    tabs->close();
    // Back to the first tab, since the next round clicks in its list, which must be visible.
    ClickTab(0, Qt::LeftButton);
  }
}

TEST_F(TwoListsWindowTest, TheRowMenuAddsTheSelectedRowsToAnotherList) {
  Click(0);
  Click(2, Qt::ControlModifier);
  PressOn(List(), Qt::Key_Menu);
  QMenu* rows = ShownMenu(*window_, "PopupMenu3");
  ASSERT_NE(rows, nullptr);
  QTest::keyClick(rows, Qt::Key_L);  // the entry's letter opens its list of lists
  QMenu* lists = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([rows, &lists] {
    // Submenus are children of the row menu, and the one that is visible is the one the letter
    // opened.
    for (QMenu* menu : rows->findChildren<QMenu*>())
      if (menu->isVisible()) lists = menu;
    return lists != nullptr;
  }));
  QStringList names;
  for (const QAction* action : lists->actions()) names << action->text();
  EXPECT_EQ(names, QStringList{QStringLiteral("second")}) << "the other lists, not the list itself";
  QTest::keyClick(lists, Qt::Key_Return);
  EXPECT_FALSE(rows->isVisible());
  // The selected rows a and c join after d, in their own order.
  EXPECT_EQ(Paths(1), (std::vector<std::string>{"T:\\Music\\d.mp3", "T:\\Music\\a.mp3", "T:\\Music\\c.mp3"}));
  EXPECT_EQ(Order(), "abcd");
}

TEST_F(ListEditsWindowTest, EachButtonHasItsOwnAltLetterThatPressesIt) {
  std::set<QKeySequence> letters;
  for (const char* name : {"BitBtn2", "BitBtn7", "BitBtn6", "BitBtn4", "BitBtn5"}) {
    // mnemonic() gives Alt plus the letter marked in the text, or an empty sequence if none is
    // marked.
    const QKeySequence letter = QKeySequence::mnemonic(Button(name)->text());
    EXPECT_FALSE(letter.isEmpty()) << name;
    // insert() reports false for a sequence already in the set, which is how a shared letter shows
    // up.
    EXPECT_TRUE(letters.insert(letter).second) << name << " shares " << letter.toString().toStdString();
    EXPECT_TRUE(Button(name)->text().endsWith(u')')) << "shown as 添加音乐(A)";
  }
  Click(1);
  PressOn(List(), Qt::Key_D, Qt::AltModifier);
  // A button's letter presses it as a click does, shown for a moment first.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Order() == "acd"; })) << "Alt+D is 删除: " << Order();
  bool asked = false;
  // Set up before the key is pressed: the dialog is modal, and this callback is what closes it.
  ModalAnswer cancel([&asked](QWidget* dialog) {
    // Answered() tells just that some dialog came up; the cast tells that it was the file dialog.
    asked = qobject_cast<QFileDialog*>(dialog) != nullptr;
    dialog->close();
  });
  PressOn(List(), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&cancel] { return cancel.Answered(); }));
  EXPECT_TRUE(asked) << "Alt+A is 添加音乐";
}

}  // namespace
}  // namespace decklist::gui::testing
