// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl as a script runs it: the built program on a temporary player
// named in TUNELET_DRIVES, its output, its exit status and what it left on
// the player.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "DeckctlFixture.h"
#include "infra/testsupport/ConvertFixtures.h"
#include "core/import/DesktopPlaylist.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "platform/NamedMutex.h"
#include "testsupport/FileBytes.h"
#include "testsupport/HostileNames.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using decklist::core::Gbk;
using decklist::core::testing::Fixture;

using namespace deckctl_test;

// Each test puts a state on a temporary player, runs the built deckctl through the fixture's
// Deckctl(), and judges the CommandRun it returns by status, out and err, then by the files on the
// player. The player (player_) and a separate folder standing for the computer (pc_) carry the
// state, so the order of runs within a test matters: later runs see what earlier ones saved.
// Expectations on list files are bytes in the player's own form, GBK with CRLF line ends, while
// expectations on output are UTF-8. The tests go from reading commands through add, import and
// check to locks, standard streams and signals.
TEST_F(DeckctlTest, ListsAndShowsRowsAsLinesAndAsJson) {
  DefaultListWithTrack();
  const std::string song = player_.AddTrack(kChineseOgg, "夜曲.ogg");
  // The second entry names a file that was not put on the player, which gives the missing row the
  // rest of this test needs.
  player_.WriteList("周杰伦精选.m3u", {song, Gbk("T:\\Music\\不在.mp3")});

  const CommandRun lists = Deckctl({"lists"});
  EXPECT_EQ(lists.status, 0) << lists.err;
  // The count takes in rows whose file is missing: one track present and one absent make 2. The
  // .m3u ending is not part of a list's name.
  EXPECT_EQ(lists.out, "我的播放列表\t1\n周杰伦精选\t2\n");

  const QJsonObject listsJson = ParseJson(Deckctl({"lists", "--json"}).out);
  EXPECT_EQ(listsJson["drive"].toString(), "T:");
  const QJsonArray entries = listsJson["lists"].toArray();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1].toObject()["name"].toString(), QString::fromUtf8("周杰伦精选"));
  EXPECT_EQ(entries[1].toObject()["rows"].toInt(), 2);

  // The name is matched after its conversion to GBK; output is UTF-8.
  const CommandRun show = Deckctl({"show", "周杰伦精选"});
  EXPECT_EQ(show.status, 0) << show.err;
  // Only the two ends of the row are pinned here; the fields between artist and path depend on the
  // fixture's audio.
  EXPECT_TRUE(Has(show.out, "1\t夜曲\t周杰伦\t")) << show.out;
  EXPECT_TRUE(Has(show.out, "\tT:\\Music\\夜曲.ogg\n")) << show.out;
  // A missing file's row: its name as the title, duration and bit rate unknown.
  EXPECT_TRUE(Has(show.out, "2\t不在.mp3\t\t\t\t\tT:\\Music\\不在.mp3\n")) << show.out;

  // The option stands before the command here and its letter is lower case; both must work as T:
  // does elsewhere.
  const QJsonObject showJson = ParseJson(Deckctl({"--drive", "t", "show", "周杰伦精选", "--json"}).out);
  EXPECT_EQ(showJson["list"].toString(), QString::fromUtf8("周杰伦精选"));
  const QJsonArray rows = showJson["rows"].toArray();
  ASSERT_EQ(rows.size(), 2);
  const QJsonObject first = rows[0].toObject(), second = rows[1].toObject();
  EXPECT_EQ(first["title"].toString(), QString::fromUtf8("夜曲"));
  EXPECT_EQ(first["path"].toString(), QString::fromUtf8("T:\\Music\\夜曲.ogg"));
  EXPECT_GT(first["durationMs"].toInt(), 0);
  EXPECT_FALSE(first["missing"].toBool());
  EXPECT_EQ(second["number"].toInt(), 2);
  // Qt's isNull() is false for a key that is absent, so the key has to be present with a JSON
  // null, not left out and not 0.
  EXPECT_TRUE(second["durationMs"].isNull());
  EXPECT_TRUE(second["missing"].toBool());
}

TEST_F(DeckctlTest, WrongArgumentsExitTwoAndFailuresOne) {
  DefaultListWithTrack();
  // A real file, so that the add to a list that does not exist can fail on the list's name alone.
  const std::string mp3 = Fixture(kMp3).string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errorPart;
    bool usage;  // the usage text follows the message
  };
  // Status 2 goes with a request that is wrong as given, be it malformed or naming an unknown
  // drive or list; status 1 goes with one that was tried and failed. The import cases also pin an
  // order: their playlist does not exist, yet a bad or taken --name gives 2 with the name's
  // message, so the name is judged before the file is read. Without --name the same path gives 1.
  const std::vector<Case> cases = {
      {{}, 2, "deckctl: no command given", true},
      {{"frobnicate"}, 2, "unknown command frobnicate", true},
      {{"lists", "--replace"}, 2, "lists does not take --replace", true},
      {{"lists", "--json=yes"}, 2, "--json takes no value", true},
      {{"show"}, 2, "wrong arguments for show; it takes LIST [--json]", true},
      {{"add", kDefaultList}, 2, "wrong arguments for add", true},
      {{"lists", "--drive", "TT"}, 2, "--drive wants a drive letter", true},
      {{"lists", "--drive"}, 2, "--drive wants a drive letter", true},
      {{"lists", "--drive", "Q"}, 2, "drive Q: is not known", false},
      {{"show", "没有这个"}, 2, "no list named \"没有这个\" on T:", false},
      {{"export", "none", "x.m3u8"}, 2, "no list named \"none\"", false},
      {{"add", "none", mp3}, 2, "no list named \"none\"", false},
      {{"import", "/no/such/list.m3u8", "--name", "a/b"}, 2, "no valid list name", false},
      {{"import", "/no/such/list.m3u8", "--name", kDefaultList}, 2, "exists already", false},
      {{"import", "/no/such/list.m3u8"}, 1, "the playlist cannot be read", false},
      {{"import", "-"}, 2, "import reads its playlist from a file, not from standard input", true},
      {{"add", kDefaultList, "/no/such/track.mp3"}, 1, "1 file did not get into the list", false},
  };
  for (const Case& c : cases) {
    const CommandRun run = Deckctl(c.args);
    // The loop runs many cases through the same lines; the run's own error text tells which one
    // failed.
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(Has(run.err, c.errorPart));
    // Comparing the two truth values checks both directions: usage must appear where it is
    // expected and must stay away where only a name was wrong.
    EXPECT_EQ(Has(run.err, "usage: deckctl"), c.usage);
  }
  // show lacks its LIST here, which alone would be status 2; --help wins, and the usage goes to
  // standard output instead of standard error.
  const CommandRun help = Deckctl({"show", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Has(help.out, "usage: deckctl")) << help.out;
}

TEST_F(DeckctlTest, AddCopiesAndConvertsIntoTheListAndSavesIt) {
  const fs::path mp3 = pc_.Path() / "a.mp3";
  fs::copy_file(Fixture(kMp3), mp3);
  // The title differs from the file name, so that the title read back from the list below proves
  // the tags came through the conversion.
  const fs::path flac = decklist::infra::convert::testing::MakeAudioFile(pc_.Path(), "月光.flac", "-c:a flac", 1.0,
                                                                  {{"月光下的歌", "歌手", "专辑", "1"}});
  const CommandRun add = Deckctl({"add", kDefaultList, mp3.string(), flac.string()});
  EXPECT_EQ(add.status, 0) << add.err;
  // The whole output is compared: one line a file in the order of the arguments, and nothing else
  // on standard output.
  EXPECT_EQ(add.out,
            "sent " + mp3.string() + " -> T:\\Music\\a.mp3\nconverted " + flac.string() + " -> T:\\Music\\月光.mp3\n");
  EXPECT_TRUE(add.err.empty()) << add.err << " (no progress without a terminal)";
  EXPECT_TRUE(fs::is_regular_file(player_.Music("月光.mp3")));
  const std::string saved = player_.ReadList(std::string(kDefaultList) + ".m3u");
  // The second entry must follow directly on the first one's CRLF, which shows that it is saved
  // without a drive letter and with no line in between.
  EXPECT_TRUE(Has(saved, "\\Music\\a.mp3\r\n" + Gbk("\\Music\\月光.mp3") + "\r\n")) << saved;
  const QJsonArray rows = ParseJson(Deckctl({"show", kDefaultList, "--json"}).out)["rows"].toArray();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].toObject()["title"].toString(), QString::fromUtf8("月光下的歌"));

  // Listed already: nothing to do, and that is fine.
  const CommandRun again = Deckctl({"add", kDefaultList, mp3.string()});
  // A file the list already holds is skipped without counting as a failure, so running the same
  // add twice is harmless to a script.
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(Has(again.out, "skipped " + mp3.string() + ": the list holds")) << again.out;
}

// A computer file whose name a FAT player cannot hold, or whose folder has
// no GBK form, is copied under the name the player holds, and the saved list
// names exactly the files copied.
TEST_F(DeckctlTest, AddCopiesHostileNamesUnderNamesThePlayerHolds) {
  // copy_file makes no parent folders, so the folder has to exist before a source inside it is
  // copied.
  fs::create_directories(pc_.Path() / testsupport::kHostileFolder);
  std::vector<std::string> args = {"add", kDefaultList};
  // Two expectations grow side by side: listed is the saved list in the order of the arguments,
  // entries is the content of the Music folder, sorted below because a folder has no order of its
  // own.
  std::string listed = "#EXTM3U\r\n";
  std::vector<std::string> entries;
  for (const testsupport::HostileName& c : testsupport::kHostileNames) {
    fs::copy_file(Fixture(kMp3), pc_.Path() / c.source);
    args.push_back((pc_.Path() / c.source).string());
    listed += Gbk(std::string("\\Music\\") + c.onPlayer) + "\r\n";
    entries.push_back(c.onPlayer);
  }
  std::sort(entries.begin(), entries.end());
  const CommandRun add = Deckctl(args);
  EXPECT_EQ(add.status, 0) << add.out << add.err;
  // A renamed file's line carries a note with its name on the player. For 01 Joga.mp3 the line
  // must end right after the path, so no note is printed there.
  EXPECT_TRUE(Has(add.out, " -> T:\\Music\\new_line.mp3 (named \"new_line.mp3\" on the player")) << add.out;
  EXPECT_TRUE(Has(add.out, " -> T:\\Music\\a_b_.mp3 (named \"a_b_.mp3\" on the player")) << add.out;
  EXPECT_TRUE(Has(add.out, " -> T:\\Music\\01 Joga.mp3\n")) << add.out;
  EXPECT_EQ(player_.MusicEntries(), entries);
  const std::string saved = player_.ReadList(std::string(kDefaultList) + ".m3u");
  std::string paths;  // the saved list without its #EXTINF lines
  std::istringstream lines(saved);
  // getline cuts at the line feed and leaves the carriage return on the line; adding the line feed
  // back restores the CRLF that listed is written with.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("#EXTINF", 0) != 0) paths += line + "\n";
  EXPECT_EQ(paths, listed) << saved;
  // check looks up each saved row on the player, so it would fail if a row held the computer's
  // name instead of the name the copy was given.
  const CommandRun check = Deckctl({"check"});
  EXPECT_EQ(check.status, 0) << "no row names a missing file: " << check.out;
}

// A player with room for the converted file but not for the tag library's
// rewrite of it: the tag write fails, the track is neither on the player nor
// in the saved list, and the command says so and fails.
TEST_F(DeckctlTest, AddFailsWhenAConvertedFileCannotBeTagged) {
  const decklist::infra::convert::testing::SmallTmpfs small(player_.Root(), "400k");
  if (!small.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  // The new file system mounted on the player's root hides what the fixture had made there, so the
  // folders and the list are made again.
  fs::create_directory(player_.Root() / "System");
  fs::create_directory(player_.Root() / "Music");
  // The list starts empty, so the bare header expected at the end means that no entry was saved
  // for the failed track.
  player_.WriteList(std::string(kDefaultList) + ".m3u", {});
  const fs::path flac = decklist::infra::convert::testing::MakeAudioFile(pc_.Path(), "noise.flac", "-c:a flac", 10.0,
                                                                  {{"Title", "Artist", "Album", "2"}}, true);
  const CommandRun add = Deckctl({"add", kDefaultList, flac.string()});
  EXPECT_EQ(add.status, 1) << add.out << add.err;
  EXPECT_TRUE(Has(add.out, "failed " + flac.string() + ": the tags could not be written")) << add.out;
  EXPECT_FALSE(Has(add.err, "[lib")) << "FFmpeg's own lines stay off standard error: " << add.err;
  // The conversion itself fits, so a file did exist for a while; it has to be removed when its
  // tags fail, not left behind untagged.
  EXPECT_EQ(player_.MusicEntries(), std::vector<std::string>{});
  EXPECT_EQ(player_.ReadList(std::string(kDefaultList) + ".m3u"), "#EXTM3U\r\n");
}

TEST_F(DeckctlTest, AddReplacesAFileOfTheSameNameOnlyWhenToldTo) {
  player_.WriteList("其他.m3u", {});
  // The text differs from the fixture's audio, so comparing bytes tells which of the two files is
  // on the player after each run.
  const std::string kept = "not the same track";
  testsupport::WriteFileBytes(player_.Music("a.mp3"), kept);
  const fs::path mp3 = pc_.Path() / "a.mp3";
  fs::copy_file(Fixture(kMp3), mp3);

  const CommandRun declined = Deckctl({"add", "其他", mp3.string()});
  // This skip is a failure, unlike the skip of a file the list already holds: here the track asked
  // for did not get into the list.
  EXPECT_EQ(declined.status, 1);
  EXPECT_TRUE(Has(declined.out, "skipped " + mp3.string() + ": a file of that name is on the player")) << declined.out;
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("a.mp3")), kept);

  const CommandRun replaced = Deckctl({"add", "其他", mp3.string(), "--replace"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  // An MP3 is sent as it is, so the player's copy has to match the source byte for byte.
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("a.mp3")), testsupport::ReadFileBytes(mp3));
  EXPECT_TRUE(Has(player_.ReadList("其他.m3u"), "\\Music\\a.mp3\r\n"));
}

// One add, one result: every file gets its line in the order given, the
// rows that came of them are saved in that order, and the exit status
// counts the rest.
TEST_F(DeckctlTest, AddReportsAMixedBatchAsOneResult) {
  player_.WriteList("混合.m3u", {});
  // Same name and same content as the computer's file, so add can use the copy already there. With
  // other content under that name it would be skipped, as in the test before this one.
  player_.AddTrack(kMp3, "here.mp3");
  const fs::path here = pc_.Path() / "here.mp3";  // the same track as the one on the player
  const fs::path fresh = pc_.Path() / "fresh.mp3";
  const fs::path text = pc_.Path() / "notes.txt";
  const fs::path missing = pc_.Path() / "missing.mp3";
  fs::copy_file(Fixture(kMp3), here);
  fs::copy_file(Fixture(kMp3), fresh);
  testsupport::WriteFileBytes(text, "no music");

  // The failing files stand between and after the good ones, which shows that a failure does not
  // end the batch.
  const CommandRun add = Deckctl({"add", "混合", here.string(), text.string(), fresh.string(), missing.string()});
  EXPECT_EQ(add.status, 1);
  EXPECT_EQ(add.out, "reused " + here.string() + " -> T:\\Music\\here.mp3\n" +
                     "failed " + text.string() + ": neither a file the player plays nor one FFmpeg decodes\n" +
                     "sent " + fresh.string() + " -> T:\\Music\\fresh.mp3\n" +
                     "failed " + missing.string() + ": missing\n");
  // Reused counts as success, so of the four files only the text and the missing one are counted:
  // 2.
  EXPECT_TRUE(Has(add.err, "deckctl: 2 files did not get into the list")) << add.err;
  // The two good rows are saved although the command as a whole fails with status 1.
  EXPECT_EQ(player_.ReadList("混合.m3u"), "#EXTM3U\r\n\\Music\\here.mp3\r\n\\Music\\fresh.mp3\r\n");
}

TEST_F(DeckctlTest, ExportWritesAnM3u8ThatReadsBack) {
  DefaultListWithTrack();
  const fs::path out = pc_.Path() / "out.m3u8";
  const CommandRun run = Deckctl({"export", kDefaultList, out.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The reader returns a variant; the ASSERT below stops the test before std::get would throw on
  // the other alternative.
  auto read = decklist::core::desktop::ReadDesktopPlaylist(out);
  ASSERT_TRUE(std::holds_alternative<decklist::core::desktop::DesktopPlaylist>(read));
  const auto& playlist = std::get<decklist::core::desktop::DesktopPlaylist>(read);
  // The file is called out.m3u8, so this name can only have come from inside the playlist.
  EXPECT_EQ(playlist.name, kDefaultList);
  ASSERT_EQ(playlist.entries.size(), 1u);
  EXPECT_EQ(playlist.entries[0].path, player_.Music("a.mp3"));
}

TEST_F(DeckctlTest, ImportMakesANamedListAndListsWhatIsMissing) {
  DefaultListWithTrack();
  const fs::path mp3 = pc_.Path() / "b.mp3";
  fs::copy_file(Fixture(kMp3), mp3);
  const fs::path playlist = pc_.Path() / "mix.m3u8";
  testsupport::WriteFileBytes(playlist, "#EXTM3U\n#PLAYLIST:Mix\nb.mp3\ngone.mp3\n");

  const CommandRun run = Deckctl({"import", playlist.string(), "--name", "混音"});
  // One unresolved entry makes the status 1, yet the list is still saved with the entry that was
  // found.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.out, "sent " + mp3.string() + " -> T:\\Music\\b.mp3\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "unresolved line 4: gone.mp3: no such file\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "as \"混音\": 1 track\n")) << run.out;
  EXPECT_TRUE(Has(run.err, "deckctl: 1 entry of the playlist did not get into the list")) << run.err;
  EXPECT_EQ(player_.ReadList("混音.m3u"), "#EXTM3U\r\n\\Music\\b.mp3\r\n");
  // --name replaces the name given in the playlist's #PLAYLIST line; no second list may appear
  // under that one.
  EXPECT_FALSE(fs::exists(player_.System("Mix.m3u")));
}

TEST_F(DeckctlTest, ImportNamesTheListAsAskedOrAsThePlaylistWithItsImpossibleCharactersReplaced) {
  fs::copy_file(Fixture(kMp3), pc_.Path() / "b.mp3");
  struct Case {
    const char* playlist;
    std::vector<std::string> nameOption;
    const char* list;  // UTF-8
  };
  // A name given with --name is taken instead of the file's. Without it the file's name is used,
  // and a character with no GBK form becomes one underscore, however many bytes it has in UTF-8:
  // the four-byte emoji in the last case gives a single _.
  const Case cases[] = {
      {"favs.m3u", {"--name", "Favs"}, "Favs"},  // the file's name but for the case of its letters
      {"Top 40: 2023.m3u", {"--name", "Top 40"}, "Top 40"},
      {"Chill 😎.m3u", {}, "Chill _"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playlist);
    const fs::path playlist = pc_.Path() / c.playlist;
    testsupport::WriteFileBytes(playlist, "b.mp3\n");
    std::vector<std::string> args = {"import", playlist.string()};
    args.insert(args.end(), c.nameOption.begin(), c.nameOption.end());
    const CommandRun run = Deckctl(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "as \"" + std::string(c.list) + "\": 1 track\n")) << run.out;
    // The cases share one player, so b.mp3 is there already from the second case on; the saved
    // list must come out the same whether the file was sent or reused.
    EXPECT_EQ(player_.ReadList(std::string(c.list) + ".m3u"), "#EXTM3U\r\n\\Music\\b.mp3\r\n");
  }
}

TEST_F(DeckctlTest, CheckExitsOneForAMissingRowAndZeroOnceItIsThere) {
  const std::string track = DefaultListWithTrack();
  // Row 1 is the default list's track, which exists; row 2 names a file that does not exist yet,
  // so the report must say row 2.
  player_.WriteList("其他.m3u", {track, "T:\\Music\\gone.mp3"});

  const CommandRun broken = Deckctl({"check"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(Has(broken.out, "capacity: total ")) << broken.out;
  EXPECT_TRUE(Has(broken.out, "missing: 其他: row 2: T:\\Music\\gone.mp3\n")) << broken.out;
  EXPECT_TRUE(Has(broken.err, "deckctl: the check found 1 missing row, 0 music files in no list")) << broken.err;
  const QJsonObject json = ParseJson(Deckctl({"check", "--json"}).out);
  EXPECT_TRUE(json["problems"].toBool());
  // Index 1 is 其他, since the default list comes first.
  const QJsonArray missing = json["lists"].toArray()[1].toObject()["missing"].toArray();
  ASSERT_EQ(missing.size(), 1);
  EXPECT_EQ(missing[0].toObject()["number"].toInt(), 2);
  EXPECT_EQ(missing[0].toObject()["path"].toString(), "T:\\Music\\gone.mp3");

  // Only the file is added and the list stays as it was: a missing row is judged by what is on the
  // player at the time of the check.
  player_.AddTrack(kMp3, "gone.mp3");
  const CommandRun fixed = Deckctl({"check"});
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_TRUE(Has(fixed.out, "\nnothing wrong\n")) << fixed.out;

  // The opposite fault: music that no list names is also a problem and gives status 1.
  player_.AddTrack(kMp3, "stray.mp3");
  const CommandRun stray = Deckctl({"check", "--json"});
  EXPECT_EQ(stray.status, 1);
  const QJsonArray unlisted = ParseJson(stray.out)["unlisted"].toArray();
  ASSERT_EQ(unlisted.size(), 1);
  EXPECT_EQ(unlisted[0].toObject()["path"].toString(), "T:\\Music\\stray.mp3");
  // toInteger() keeps 64 bits, as a file size needs.
  EXPECT_EQ(unlisted[0].toObject()["bytes"].toInteger(), static_cast<qint64>(fs::file_size(Fixture(kMp3))));
}

// What a killed run left goes when a command that writes starts; a command
// that only reads changes nothing on the player.
TEST_F(DeckctlTest, ACommandThatWritesClearsLeftoverTemporariesFirst) {
  DefaultListWithTrack();
  // One leftover in each folder that deckctl writes to, with the prefix .~tm among the lists and
  // .~cv among the music.
  const fs::path leftovers[] = {player_.System(".~tmaaaa1111"), player_.Music(".~cvbbbb2222")};
  for (const fs::path& file : leftovers) testsupport::WriteFileBytes(file, "partial");

  // The reading command has to run first: once add has cleared the files, nothing would be left to
  // show that lists spares them.
  EXPECT_EQ(Deckctl({"lists"}).status, 0);
  for (const fs::path& file : leftovers) EXPECT_TRUE(fs::exists(file)) << file;

  const fs::path mp3 = pc_.Path() / "new.mp3";
  fs::copy_file(Fixture(kMp3), mp3);
  const CommandRun add = Deckctl({"add", kDefaultList, mp3.string()});
  EXPECT_EQ(add.status, 0) << add.err;
  for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
}

// What the lists' files name counts as listed: a WAV entry (no row), and
// the entries of a list too large to load; a list whose file cannot be read
// at all leaves no music in no list. Only music counts as music.
TEST_F(DeckctlTest, CheckCountsWhatTheListFilesNameAndOnlyMusicAsMusic) {
  DefaultListWithTrack();
  // The sizes are chosen to tell the files apart in the sum below: 100 bytes for the WAV, which
  // counts as music, and 1000 for the picture, which does not.
  testsupport::WriteFileBytes(player_.Music("A440.wav"), std::string(100, 'w'));
  testsupport::WriteFileBytes(player_.Music("cover.jpg"), std::string(1000, 'j'));
  player_.AddTrack(kMp3, "b.mp3");
  player_.WriteList("两个.m3u", {"\\Music\\A440.wav"});
  // The overlong #EXTINF line keeps this list from loading, but b.mp3 is named by no other list,
  // so it would show up as unlisted if the file's entries were not read separately.
  player_.WriteList("太长.m3u", {"#EXTINF:1," + std::string(5000, 'x'), "\\Music\\b.mp3"});
  const QJsonObject json = ParseJson(Deckctl({"check", "--json"}).out);
  EXPECT_TRUE(json["unlisted"].toArray().isEmpty()) << QJsonDocument(json).toJson().toStdString();
  // The sum is the default track and b.mp3, both copies of the same fixture, plus the 100 bytes of
  // the WAV; with the picture it would be 1000 more.
  EXPECT_EQ(json["capacity"].toObject()["musicBytes"].toInteger(),
            static_cast<qint64>(2 * fs::file_size(Fixture(kMp3)) + 100));
  const CommandRun fine = Deckctl({"check"});
  // A list that is too large to load is no problem in itself, so the status stays 0.
  EXPECT_EQ(fine.status, 0) << fine.out << fine.err;

  // A folder under a list's name can be found but not read as a file, whatever rights the test
  // runs with.
  fs::create_directory(player_.System("坏.m3u"));  // a list whose file reads as nothing
  // No readable list names c.mp3. As the unreadable one might, check must not call it unlisted;
  // the status of 1 comes from the unreadable list alone.
  player_.AddTrack(kMp3, "c.mp3");
  const CommandRun unread = Deckctl({"check"});
  EXPECT_EQ(unread.status, 1);
  EXPECT_TRUE(Has(unread.out, "unreadable: 坏\n")) << unread.out;
  EXPECT_FALSE(Has(unread.out, "unlisted:")) << unread.out;
  EXPECT_TRUE(Has(unread.out, "0 missing rows, 0 music files in no list, 1 unreadable list\n")) << unread.out;
}

// A file name that is not UTF-8 is printed escaped, in text and in JSON,
// so that the line still names the file.
TEST_F(DeckctlTest, CheckEscapesFileNamesThatAreNotUtf8) {
  DefaultListWithTrack();
  // Byte FF cannot occur in UTF-8 and 01 is a control character; both have to come out as \x and
  // two hex digits. The n after \x01 is no hex digit, so the C++ escape ends there.
  testsupport::WriteFileBytes(player_.Root() / "Music" / "bad\xFF\x01name.mp3", "x");
  const CommandRun text = Deckctl({"check"});
  EXPECT_TRUE(Has(text.out, "unlisted: T:\\Music\\bad\\xFF\\x01name.mp3 (1 bytes)\n")) << text.out;
  // The raw text is kept because the last check looks for the bytes of U+FFFD, which a lossy
  // conversion to a Qt string would have put there.
  const std::string jsonText = Deckctl({"check", "--json"}).out;
  const QJsonArray unlisted = ParseJson(jsonText)["unlisted"].toArray();
  ASSERT_EQ(unlisted.size(), 1);
  EXPECT_EQ(unlisted[0].toObject()["path"].toString(), QStringLiteral("T:\\Music\\bad\\xFF\\x01name.mp3"));
  EXPECT_FALSE(Has(jsonText, "\xEF\xBF\xBD")) << "no replacement character";
}

// A list file whose name the player's code page cannot hold has no tab, but
// its music is listed, and check and lists both name the file.
TEST_F(DeckctlTest, AListFileWhoseNameHasNoGbkFormIsToldAndItsMusicListed) {
  DefaultListWithTrack();
  player_.AddTrack(kMp3, "only.mp3");
  // Two ways to have no GBK form: this name is valid UTF-8 and is printed as it is, while the next
  // is not UTF-8 and is printed escaped.
  testsupport::WriteFileBytes(player_.System("Chill \xF0\x9F\x98\x8E.m3u"), "#EXTM3U\r\n\\Music\\only.mp3\r\n");
  testsupport::WriteFileBytes(player_.System("bad\xFF\xFE.m3u"), "#EXTM3U\r\n");
  const CommandRun check = Deckctl({"check"});
  // Both lists can be read and leave no music unlisted, so the names alone make check fail.
  EXPECT_EQ(check.status, 1);
  EXPECT_FALSE(Has(check.out, "unlisted:")) << check.out;
  EXPECT_TRUE(Has(check.out, "nameless list: T:\\System\\Chill \xF0\x9F\x98\x8E.m3u: ")) << check.out;
  EXPECT_TRUE(Has(check.out, "nameless list: T:\\System\\bad\\xFF\\xFE.m3u: ")) << check.out;
  EXPECT_TRUE(Has(check.out, ", 2 lists whose names the player cannot hold\n")) << check.out;

  const CommandRun lists = Deckctl({"lists"});
  EXPECT_EQ(lists.status, 0);
  // Standard output holds just the default list's line, so a script reading it sees no odd rows;
  // the nameless files are told on standard error and the status stays 0.
  EXPECT_EQ(std::count(lists.out.begin(), lists.out.end(), '\n'), 1) << lists.out;
  EXPECT_TRUE(Has(lists.err, "T:\\System\\bad\\xFF\\xFE.m3u: a list whose name")) << lists.err;
  const QJsonArray nameless = ParseJson(Deckctl({"lists", "--json"}).out)["namelessLists"].toArray();
  EXPECT_EQ(nameless.size(), 2);
}

// Writing commands refuse while another writer holds the lists: Decklist or
// a deckctl of this session (the single-instance lock), or any writer on the
// player itself (a lock on its list folder, which another user's or
// session's Decklist or deckctl takes).
TEST_F(DeckctlTest, WritingCommandsRefuseWhileAnotherWriterHoldsTheLists) {
  DefaultListWithTrack();
  const std::string listFile = std::string(kDefaultList) + ".m3u";
  const std::string before = player_.ReadList(listFile);
  const fs::path mp3 = pc_.Path() / "b.mp3";
  fs::copy_file(Fixture(kMp3), mp3);
  const fs::path playlist = pc_.Path() / "mix.m3u8";
  testsupport::WriteFileBytes(playlist, "#EXTM3U\nb.mp3\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 1 marks the commands that must be refused. export is not among them: it only reads from
  // the player and writes its file on the computer.
  const std::vector<Case> cases = {
      {{"add", kDefaultList, mp3.string()}, 1},
      {{"import", playlist.string()}, 1},
      {{"lists"}, 0},
      {{"show", kDefaultList}, 0},
      {{"check"}, 0},
      {{"export", kDefaultList, (pc_.Path() / "out.m3u8").string()}, 0},
  };
  const auto expectRefusals = [&](const std::string& refusal) {
    for (const Case& c : cases) {
      const CommandRun run = Deckctl(c.args);
      SCOPED_TRACE(c.args.front() + ": " + run.err);
      EXPECT_EQ(run.status, c.status);
      // The refusal must appear exactly when the command is a writing one, so the reading commands
      // are also checked for not printing it.
      EXPECT_EQ(Has(run.err, refusal), c.status == 1);
    }
  };
  {
    // The lock lasts to the end of this block, so the next block tests the folder lock alone. The
    // two ASSERTs make sure that this test is the holder, and not some other process.
    const platform::NamedMutex decklist("Korvex Tunelet");
    ASSERT_FALSE(decklist.AlreadyExists());
    ASSERT_FALSE(decklist.Failed());
    expectRefusals("deckctl: Decklist, or another deckctl command that writes, is running and holds the player's lists");
  }
  {
    // flock belongs to the open file, not to the process, so a descriptor inherited by a child
    // would keep the lock after the close below; O_CLOEXEC prevents that.
    const int folder = ::open((player_.Root() / "System").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // LOCK_NB makes the test fail at once if somebody else has the lock, where it would otherwise
    // hang.
    ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
    expectRefusals("deckctl: another program is writing the lists of the player on T:");
    ::close(folder);
  }
  // The refused commands must leave no trace: the old list is unchanged, no track was copied and
  // no new list was made.
  EXPECT_EQ(player_.ReadList(listFile), before);
  EXPECT_FALSE(fs::exists(player_.Music("b.mp3")));
  EXPECT_FALSE(fs::exists(player_.System("mix.m3u")));
  EXPECT_EQ(Deckctl({"add", kDefaultList, mp3.string()}).status, 0) << "each lock goes with its holder";
}

// "-" names standard input for add (a file name a line) and standard output
// for export (the playlist alone there).
TEST_F(DeckctlTest, DashReadsNamesFromStandardInputAndWritesTheExportToStandardOutput) {
  DefaultListWithTrack();
  // The space in the name shows that input is split by lines and not by words.
  const fs::path a = pc_.Path() / "a b.mp3", c = pc_.Path() / "c.mp3";
  fs::copy_file(Fixture(kMp3), a);
  fs::copy_file(Fixture(kMp3), c);
  player_.WriteList("其他.m3u", {});
  // The input mixes line ends and has an empty line: the carriage return must not become part of
  // the name, and the empty line must not count as a file.
  const CommandRun add = Deckctl({"add", "其他", "-"}, Input(a.string() + "\r\n\n" + c.string() + "\n"));
  EXPECT_EQ(add.status, 0) << add.err;
  EXPECT_EQ(add.out, "sent " + a.string() + " -> T:\\Music\\a b.mp3\nsent " + c.string() + " -> T:\\Music\\c.mp3\n");

  // Standard input can be read to its end only once, so a second dash is a wrong argument and not
  // an empty list of names.
  const CommandRun twice = Deckctl({"add", "其他", "-", "-"});
  EXPECT_EQ(twice.status, 2);
  EXPECT_TRUE(Has(twice.err, "standard input")) << twice.err;

  const CommandRun exported = Deckctl({"export", "其他", "-"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  // rfind with position 0 tests for a prefix, so no message may come before the playlist. Its
  // lines end in LF alone, unlike those of the player's own lists.
  EXPECT_EQ(exported.out.rfind("#EXTM3U\n#PLAYLIST:其他\n", 0), 0u) << exported.out;
  std::vector<std::string> paths;
  std::istringstream lines(exported.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with('#')) paths.push_back(line);
  EXPECT_EQ(paths, (std::vector<std::string>{player_.Music("a b.mp3").string(), player_.Music("c.mp3").string()}));
  // The dash must not have been taken as the name of a file in the working directory.
  EXPECT_FALSE(fs::exists("-"));
}

TEST_F(DeckctlTest, OutputThatCannotBeWrittenFailsTheCommand) {
  DefaultListWithTrack();
  // Text, JSON, the export and the help text are each tried, so that none of them can lose its
  // output and still report success.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"lists"}, {"show", kDefaultList, "--json"},
                                               {"export", kDefaultList, "-"}, {"--help"}}) {
    // On Linux a write to /dev/full fails with ENOSPC. With buffered output that may show only at
    // the flush, so the command has to check after it has printed.
    const CommandRun run = Deckctl(args, OutputTo("/dev/full"));
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_TRUE(Has(run.err, "deckctl: cannot write to standard output: No space left on device")) << run.err;
  }
  const CommandRun version = Deckctl({"--version"});
  EXPECT_EQ(version.status, 0);
  // Only the shape of the version is pinned, so a new release needs no change here.
  EXPECT_TRUE(QRegularExpression("^deckctl \\d+\\.\\d+\\.\\d+\n$").match(QString::fromStdString(version.out)).hasMatch())
      << version.out;
}

// Ctrl-C stops the batch as its cancel does; what was sent is saved, and
// the exit status is the shell's for SIGINT.
// Ctrl-C, or the terminal going away (SIGHUP), while a batch runs.
TEST_F(DeckctlTest, InterruptedAddSavesWhatWasSentAndExitsAsTheSignalSays) {
  std::vector<std::string> args{"add", "其他"};
  constexpr int kFiles = 1000;  // about a second of copying: the signal comes well before the end
  for (int i = 0; i < kFiles; ++i) {
    const fs::path file = pc_.Path() / std::string("t").append(std::to_string(i)).append(".mp3");
    fs::copy_file(Fixture(kMp3), file);
    args.push_back(file.string());
  }
  const fs::path music = player_.Root() / "Music";
  // A shell reports a death by signal as 128 plus its number: SIGINT is 2 and gives 130, SIGHUP is
  // 1 and gives 129.
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGHUP, 129}}) {
    SCOPED_TRACE(signal);
    // Without this the second round would find t0.mp3 from the first, and the signal would go out
    // before anything had been sent.
    fs::remove_all(music);
    fs::create_directories(music);
    player_.WriteList("其他.m3u", {});
    // The signal waits for the first track to appear on the player, which proves that the batch is
    // under way without relying on a fixed delay. The error_code form of exists() does not throw
    // if the folder cannot be looked at.
    const CommandRun run = Deckctl(args, SignalWhen(signal, [&] {
                                     std::error_code ec;
                                     return fs::exists(music / "t0.mp3", ec);
                                   }));
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_TRUE(Has(run.err, "interrupted")) << run.err;
    const std::string saved = player_.ReadList("其他.m3u");
    // Files go in the order of the arguments, so the first being saved and the last not shows that
    // the batch stopped part of the way and still wrote its list.
    EXPECT_TRUE(Has(saved, "\\Music\\t0.mp3\r\n")) << saved;
    EXPECT_FALSE(Has(saved, "\\Music\\t" + std::to_string(kFiles - 1) + ".mp3")) << "the batch was not interrupted";
  }
}

}  // namespace
