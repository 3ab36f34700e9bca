// SPDX-License-Identifier: GPL-3.0-or-later
// The list edits as commands of the session, without a window: removing,
// moving and sorting rows, each with undo and redo, the additions that come
// by the session's road, and a save of whatever state the undo left.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/glance/NoCopyPrompts.h"
#include "core/send/AddJob.h"
#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

using testing::TempPlayer;


// Runs list edits through a real PlayerSession on playlists that TempPlayer writes. ListOf writes
// its list before it starts the session, then finds the id by file name. The tests edit by way of
// ListEdits and compare Rows before and after. A row keeps its number when it moves, so "a1 c3 b2"
// shows both the new order and where each row began.
class ListEditsTest : public ::testing::Test {
 protected:
  // A list "a" of rows named by the letters of `names` ("abc": a.mp3, b.mp3,
  // c.mp3), numbered 1, 2, 3 in that order.
  ListId ListOf(const std::string& names, const std::string& list = "a.m3u") {
    std::vector<std::string> lines;
    for (char name : names) lines.push_back(Path(name));
    player_.WriteList(list, lines);
    session_.Start();
    return Named(list);
  }
  ListId Named(const std::string& fileName) const {
    for (int i = 0; i < session_.ListCount(); ++i)
      if (session_.Info(session_.IdAt(i))->FileName == fileName) return session_.IdAt(i);
    // ADD_FAILURE marks the test failed but lets it run on, so the caller gets 0 as the id.
    ADD_FAILURE() << "no list " << fileName;
    return 0;
  }
  static std::string Path(char name) { return std::string("T:\\Music\\") + name + ".mp3"; }
  // The rows as "letter number" pairs ("b2 a1").
  std::string Rows(ListId id) const {
    std::string text;
    for (const TrackRow& row : session_.Model(id)->Rows()) {
      if (!text.empty()) text += ' ';
      // "T:\Music\" is nine characters long, so index 9 is the letter of the file name.
      text += row.path.Bytes().substr(9, 1) + std::to_string(row.number);
    }
    return text;
  }
  ListEdits& Edits() { return session_.Edits(); }

  // Members are built in this order and destroyed in reverse, so the player is there before the
  // session and outlives it.
  TempPlayer player_{'T'};
  PlayerSession session_;
  NoCopyPrompts prompts_;
};

// One line of the edit table: `edit` runs the command, and what it returns must equal `placed`.
struct EditCase {
  const char* what;
  std::function<std::vector<int>(ListEdits&, ListId)> edit;
  std::vector<int> placed;  // where the rows acted on are now
  const char* after;
};

TEST_F(ListEditsTest, EachEditUndoesAndRedoes) {
  // The removal shows that a repeated row counts once and that 9 and -1, outside the six rows, are
  // ignored. The moves keep list order whatever the order of the argument: {5, 2} to the front
  // gives c, f. The target of MoveBefore counts in the list before the move: {0, 5} before 3 puts
  // a and f just ahead of d, at 2 and 3, since a has left from above.
  const std::vector<EditCase> cases = {
      {"remove a set", [](ListEdits& e, ListId id) { return e.Remove(id, {4, 1, 1, 9, -1}); }, {1, 4}, "a1 c3 d4 f6"},
      {"move one up", [](ListEdits& e, ListId id) { return e.MoveBy(id, {2}, -1); }, {1}, "a1 c3 b2 d4 e5 f6"},
      {"move a block up", [](ListEdits& e, ListId id) { return e.MoveBy(id, {2, 3}, -1); }, {1, 2},
       "a1 c3 d4 b2 e5 f6"},
      {"move a set down", [](ListEdits& e, ListId id) { return e.MoveBy(id, {0, 3, 4}, 1); }, {1, 4, 5},
       "b2 a1 c3 f6 d4 e5"},
      {"move to the front", [](ListEdits& e, ListId id) { return e.MoveBefore(id, {5, 2}, 0); }, {0, 1},
       "c3 f6 a1 b2 d4 e5"},
      {"move to the end", [](ListEdits& e, ListId id) { return e.MoveBefore(id, {0, 1}, 6); }, {4, 5},
       "c3 d4 e5 f6 a1 b2"},
      {"move into the middle", [](ListEdits& e, ListId id) { return e.MoveBefore(id, {0, 5}, 3); }, {2, 3},
       "b2 c3 a1 f6 d4 e5"},
  };
  const ListId id = ListOf("abcdef");
  const std::string before = Rows(id);
  for (const EditCase& c : cases) {
    EXPECT_EQ(c.edit(Edits(), id), c.placed) << c.what;
    EXPECT_EQ(Rows(id), c.after) << c.what;
    ASSERT_TRUE(Edits().Undo(id)) << c.what;
    EXPECT_EQ(Rows(id), before) << c.what << ": undone";
    ASSERT_TRUE(Edits().Redo(id)) << c.what;
    EXPECT_EQ(Rows(id), c.after) << c.what << ": redone";
    // Brings the list back to `before` for the next case, whose own edit then drops the one undone
    // here.
    ASSERT_TRUE(Edits().Undo(id));
  }
}

// Each call reports no change by an empty result or false, and the empty history at the end proves
// that none of them was recorded.
TEST_F(ListEditsTest, AnEditThatChangesNothingLeavesNoHistory) {
  const ListId id = ListOf("abc");
  EXPECT_TRUE(Edits().MoveBy(id, {0, 1}, -1).empty()) << "the block is at the top";
  EXPECT_TRUE(Edits().MoveBy(id, {2}, 1).empty()) << "the row is at the bottom";
  EXPECT_TRUE(Edits().MoveBefore(id, {1}, 1).empty()) << "already there";
  // In a list of three rows 3 is the end, so 4 is no place to move to.
  EXPECT_TRUE(Edits().MoveBefore(id, {1}, 4).empty()) << "beyond the end";
  EXPECT_TRUE(Edits().Remove(id, {3, -1}).empty());
  EXPECT_FALSE(Edits().Sort(id, SortKey::kFile, false)) << "already in order";
  EXPECT_EQ(Rows(id), "a1 b2 c3");
  EXPECT_FALSE(Edits().CanUndo(id));
  EXPECT_FALSE(Edits().Undo(id));
}

// The sort gives d c b a, the removal c b a and the move c a b. Two undos lead back to the sorted
// list, where removing row 3 replaces both undone edits. Two edits are then left, the sort and the
// new removal, and two more undos reach the list as it was first written.
TEST_F(ListEditsTest, UndoWalksBackThroughEditsAndANewEditDropsWhatWasUndone) {
  const ListId id = ListOf("abcd");
  QSignalSpy history(&Edits(), &ListEdits::historyChanged);
  Edits().Sort(id, SortKey::kFile, true);
  Edits().Remove(id, {0});
  Edits().MoveBy(id, {2}, -1);
  EXPECT_EQ(Rows(id), "c3 a1 b2");
  // A lower bound: an edit may signal more than once.
  EXPECT_GE(history.count(), 3);
  ASSERT_TRUE(Edits().Undo(id));
  ASSERT_TRUE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), "d4 c3 b2 a1");
  EXPECT_TRUE(Edits().CanRedo(id));
  Edits().Remove(id, {3});
  EXPECT_FALSE(Edits().CanRedo(id)) << "a new edit drops the undone ones";
  ASSERT_TRUE(Edits().Undo(id));
  ASSERT_TRUE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), "a1 b2 c3 d4");
  EXPECT_FALSE(Edits().CanUndo(id));
}

TEST_F(ListEditsTest, SortingTheRowsShownKeepsTheOthersInPlace) {
  const ListId id = ListOf("dcba");
  // Only places 0, 2 and 3 take part: d, b and a are sorted among them to a, b and d, while c
  // stays at place 1.
  EXPECT_TRUE(Edits().Sort(id, SortKey::kFile, false, {0, 2, 3}));
  EXPECT_EQ(Rows(id), "a4 c2 b3 d1");
  ASSERT_TRUE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), "d1 c2 b3 a4");
}

// Thirty-six rows lose every second one, so the 18 removed rows are 18 separate runs, and undo has
// to put each back in its own gap.
TEST_F(ListEditsTest, RemovingManyScatteredRowsUndoesToTheSameList) {
  std::string names;
  for (char c = 'A'; c <= 'Z'; ++c) names += c;
  for (char c = '0'; c <= '9'; ++c) names += c;
  const ListId id = ListOf(names);
  const std::string before = Rows(id);
  std::vector<int> everyOther;
  for (int row = 0; row < 36; row += 2) everyOther.push_back(row);  // more runs than one signal each
  EXPECT_EQ(Edits().Remove(id, everyOther).size(), 18u);
  EXPECT_EQ(session_.Model(id)->RowCount(), 18);
  EXPECT_EQ(Rows(id).substr(0, 8), "B2 D4 F6");
  // HasFile is asked besides the rows, because the model's answer must follow rows that leave and
  // rows that undo returns.
  EXPECT_TRUE(session_.Model(id)->HasFile(AnsiPath(Path('B'))));
  EXPECT_FALSE(session_.Model(id)->HasFile(AnsiPath(Path('A'))));
  ASSERT_TRUE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), before);
  EXPECT_TRUE(session_.Model(id)->HasFile(AnsiPath(Path('A'))));
}

TEST_F(ListEditsTest, AdditionsByTheSessionsRoadAreOneEditAndASaveWritesTheStateUndoLeft) {
  player_.AddTrack("mpeg/cbr128_mpeg1_joint_44100.mp3", "x.mp3");
  player_.AddTrack("mpeg/cbr128_mpeg1_joint_44100.mp3", "y.mp3");
  const ListId id = ListOf("ab");
  send::CopyAddPrompts prompts(prompts_);
  // a.mp3 is in the list already, so only x and y are added, at rows 2 and 3.
  const auto added = session_.AddFiles(id, {AnsiPath(Path('x')), AnsiPath(Path('a')), AnsiPath(Path('y'))}, prompts,
                                       send::AddOrigin::kSingleFiles);
  EXPECT_EQ(added->Result().rows, (std::vector<int>{2, 3}));
  EXPECT_EQ(Rows(id), "a1 b2 x3 y4");
  session_.AddFile(id, AnsiPath(Path('z')), prompts_);  // any road: the add command of the window, a send job
  // Takes back z alone: an addition made after the batch is a step of its own.
  ASSERT_TRUE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), "a1 b2 x3 y4");
  ASSERT_TRUE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), "a1 b2") << "the batch goes back as one";
  ASSERT_TRUE(session_.SaveList(id).status == PlaylistSaveStatus::kSaved);
  // The save came after the undo, so the file must not name the tracks that were taken back.
  EXPECT_EQ(player_.ReadList("a.m3u").find("x.mp3"), std::string::npos);
  ASSERT_TRUE(Edits().Redo(id)) << "a save stays undoable";
  EXPECT_EQ(Rows(id), "a1 b2 x3 y4");
}

TEST_F(ListEditsTest, AChangeMadeElsewhereDropsTheHistoryItNoLongerFits) {
  const ListId id = ListOf("abc");
  Edits().MoveBy(id, {2}, -1);
  // Goes straight to the model and past ListEdits. The recorded move covers three rows and only
  // two are left.
  session_.Model(id)->RemoveRowsAt({0});  // as the removal of missing rows does
  // Asked before any Undo is tried, so the history must be gone as soon as the model changes, not
  // first when an undo fails.
  EXPECT_FALSE(Edits().CanUndo(id));
  EXPECT_FALSE(Edits().Undo(id));
  EXPECT_EQ(Rows(id), "c3 b2");
}

TEST_F(ListEditsTest, EachListHasItsOwnHistoryUntilItGoes) {
  // Written before ListOf starts the session, so that b is there to be found by name afterwards.
  player_.WriteList("b.m3u", {Path('x'), Path('y')});
  const ListId a = ListOf("abc");
  const ListId b = Named("b.m3u");
  ASSERT_NE(b, 0);
  Edits().Remove(a, {0});
  Edits().MoveBy(b, {1}, -1);
  ASSERT_TRUE(Edits().Undo(b));
  EXPECT_EQ(Rows(a), "b2 c3");
  EXPECT_TRUE(Edits().CanUndo(a));
  ASSERT_TRUE(session_.DeleteList(a));
  // Deleting a list ends its history, and an edit by the old id does nothing; the undone move of b
  // can still be redone.
  EXPECT_FALSE(Edits().CanUndo(a));
  EXPECT_FALSE(Edits().Remove(a, {0}).size());
  EXPECT_TRUE(Edits().CanRedo(b));
}

}  // namespace
}  // namespace decklist::core
