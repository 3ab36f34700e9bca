// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl remove, move and sort: what each prints, the list file it saves,
// and the arguments each refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeckctlFixture.h"
#include "core/text/AnsiPath.h"
#include "testsupport/FileBytes.h"

#include <QJsonArray>

namespace {

using decklist::core::Gbk;
using namespace deckctl_test;

// These tests edit one list, "edits", and compare its rows before and after. ListOf() writes the
// list, Deckctl() runs the command on it, and Saved() reads the names back in file order, so a
// test calls them in that order and calls ListOf() again for a fresh start. The tracks need not
// exist on the player, as these commands work on the list's rows. Names are GBK in the file and
// stay so in what Saved() returns, which is why expectations with Chinese names go through Gbks().
class DeckctlEditsTest : public DeckctlTest {
 protected:
  // A list "edits" of missing tracks named as given: each row's title is its file name.
  void ListOf(const std::vector<std::string>& utf8Names) {
    std::vector<std::string> lines;
    for (const std::string& name : utf8Names) lines.push_back(Gbk("\\Music\\" + name + ".mp3"));
    player_.WriteList("edits.m3u", lines);
  }
  // The names in the list file, in its order.
  std::vector<std::string> Saved() const {
    std::vector<std::string> names;
    const std::string file = player_.ReadList("edits.m3u");
    // The search goes on from at + 1, so the entry just found is not found again.
    for (size_t at = file.find(Gbk("\\Music\\")); at != std::string::npos; at = file.find(Gbk("\\Music\\"), at + 1)) {
      const size_t end = file.find(".mp3", at);
      names.push_back(file.substr(at + 7, end - at - 7));
    }
    return names;
  }
  static std::vector<std::string> Gbks(std::vector<std::string> utf8) {
    // The vector was passed by value, so the conversion changes a copy and not the caller's names.
    for (std::string& text : utf8) text = Gbk(text);
    return utf8;
  }
};

TEST_F(DeckctlEditsTest, RemovePrintsTheRowsItRemovedAndSavesTheList) {
  ListOf({"a", "b", "c", "d"});
  // The rows are given out of order and one of them twice. Numbers refer to the list as it was
  // before the command: a and c go, each is reported once, and the report follows the list's
  // order.
  const CommandRun run = Deckctl({"remove", "edits", "3", "1", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "removed\t1\ta.mp3\t\t\t\t\tT:\\Music\\a.mp3\nremoved\t3\tc.mp3\t\t\t\t\tT:\\Music\\c.mp3\n");
  EXPECT_EQ(Saved(), (std::vector<std::string>{"b", "d"}));
}

TEST_F(DeckctlEditsTest, MoveSetsTheRowsFromTheRowAskedFor) {
  // The moved rows end up together, starting at the row given by --to in the finished list, and
  // keep the order they had in the list. Moving 4 and 1 to row 2 takes out a and d, leaves b and
  // c, and sets a, d after b: b, a, d, c. Moving a row to where it stands succeeds and changes
  // nothing.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"4", "--to", "1"}, {"d", "a", "b", "c"}},
      {{"1", "2", "--to", "3"}, {"c", "d", "a", "b"}},
      {{"4", "1", "--to", "2"}, {"b", "a", "d", "c"}},
      {{"2", "--to", "2"}, {"a", "b", "c", "d"}},
  };
  for (const auto& [args, order] : cases) {
    ListOf({"a", "b", "c", "d"});
    std::vector<std::string> command = {"move", "edits"};
    command.insert(command.end(), args.begin(), args.end());
    const CommandRun run = Deckctl(command);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Saved(), order) << args.front();
  }
  ListOf({"a", "b", "c"});
  // The new row number comes first and the old one second: c goes to row 1 from row 3.
  EXPECT_TRUE(Has(Deckctl({"move", "edits", "3", "--to", "1"}).out, "moved\t1\t3\tc.mp3"));
}

TEST_F(DeckctlEditsTest, SortOrdersChineseByPinyinAndReverses) {
  // Sorted by pinyin these are a, bo and zhong, with Beta after the Chinese titles. The missing
  // tracks have their file names as titles, so sorting by title works without audio files.
  ListOf({"中国", "Beta", "阿里", "波浪"});
  CommandRun run = Deckctl({"sort", "edits", "--by", "title"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "edits: sorted by title\n");
  EXPECT_EQ(Saved(), Gbks({"阿里", "波浪", "中国", "Beta"}));
  run = Deckctl({"sort", "edits", "--by", "title", "--reverse"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Saved(), Gbks({"Beta", "中国", "波浪", "阿里"}));
  // The list is in this order from the run before, so the command says so instead of reporting a
  // sort.
  EXPECT_EQ(Deckctl({"sort", "edits", "--by", "title", "--reverse"}).out, "edits: already in order by title, descending\n");
}

TEST_F(DeckctlEditsTest, WrongRowsAndKeysExitTwoAndLeaveTheListAlone) {
  ListOf({"a", "b"});
  const std::string before = player_.ReadList("edits.m3u");
  // The row allowed for --to depends on how many rows move, because they must fit from there on:
  // with 2 rows in the list, moving one allows 1 to 2, and moving both allows only 1 (2 - 2 + 1).
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"remove", "edits", "3"}, "no row 3; the list has rows 1 to 2"},
      {{"remove", "edits", "0"}, "no row 0"},
      {{"remove", "edits", "1x"}, "no row 1x"},
      {{"move", "edits", "1"}, "move wants --to N"},
      {{"move", "edits", "1", "--to", "3"}, "no row 3; the list has rows 1 to 2"},
      {{"move", "edits", "1", "2", "--to", "2"}, "no row 2; the list has rows 1 to 1"},
      {{"sort", "edits"}, "sort wants --by KEY"},
      {{"sort", "edits", "--by", "colour"}, "--by takes title, artist, album, track, file or duration"},
      {{"sort", "nolist", "--by", "title"}, "no list named \"nolist\""},
      {{"remove", "edits", "1", "--to", "2"}, "remove does not take --to"},
  };
  for (const auto& [args, message] : cases) {
    const CommandRun run = Deckctl(args);
    EXPECT_EQ(run.status, 2) << args.front();
    EXPECT_TRUE(Has(run.err, message)) << run.err;
  }
  // One comparison after the loop is enough, since none of the cases may change the list.
  EXPECT_EQ(player_.ReadList("edits.m3u"), before);
}

}  // namespace

namespace {

TEST_F(DeckctlEditsTest, LyricsSkipsTracksWithLyricsAndTellsFailuresInTextAndJson) {
  ListOf({"a", "b", "c"});
  // Lyrics lie beside the track under its name with .lrc, so this file is what makes row 1 a skip.
  testsupport::WriteFileBytes(player_.Music("a.lrc"), "mine");
  Streams streams;
  streams.environment = {{"DECKLIST_LYRICS_HOST", "lyrics.invalid"}};  // no such host: every search fails
  CommandRun run = Deckctl({"lyrics", "edits"}, streams);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.out, "skipped\tT:\\Music\\a.mp3\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "failed\tT:\\Music\\b.mp3\t")) << run.out;
  // A search that could not be made counts as failed and not as not found, so b and c give 2
  // failed.
  EXPECT_TRUE(Has(run.out, "0 saved, 1 skipped (lyrics there), 0 not found, 2 failed\n")) << run.out;
  EXPECT_TRUE(Has(run.err, "2 tracks got no lyrics")) << run.err;

  // The row number limits the command to track a. Its lyrics are there, and a run with nothing but
  // skips succeeds.
  run = Deckctl({"lyrics", "edits", "1", "--json"}, streams);
  EXPECT_EQ(run.status, 0) << run.err;
  const QJsonObject summary = ParseJson(run.out);
  EXPECT_EQ(summary["skipped"].toInt(), 1);
  EXPECT_EQ(summary["failed"].toInt(), 0);
  // For a skipped track the JSON names the lyrics file that is already there; the check after it
  // makes sure the file was not overwritten.
  EXPECT_EQ(summary["tracks"].toArray().at(0).toObject()["lyrics"].toString(), "T:\\Music\\a.lrc");
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("a.lrc")), "mine");
  EXPECT_EQ(Deckctl({"lyrics", "edits", "4"}).status, 2);
}

}  // namespace
