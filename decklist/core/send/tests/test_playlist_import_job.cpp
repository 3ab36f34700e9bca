// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a desktop playlist as a new player list: every format's entries
// in order with the missing ones reported, a track named twice, tracks the
// player holds already, a taken list name, and a cancel that keeps or drops
// the new list.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "SendFixtures.h"
#include "core/send/PlaylistImportJob.h"
#include "testsupport/FileBytes.h"
#include "testsupport/HostileNames.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send::testing {
namespace {

using desktop::UnresolvedReason;
using testsupport::WriteFileBytes;

// Imports desktop playlists with PlaylistImportJob and compares its summary with the lists in the
// session and the files on the player. The fixture writes tracks and playlists into a temporary
// folder, and most tests then run the job to completion in one call; the cancel test starts it and
// follows its signals instead. The jobs of a test share prompts_, which holds the answer to the
// replace question and records what was asked, so a test that checks the record after several
// imports clears it in between. ImportListName is also tested alone, with a table of names.
std::string FileUrl(const fs::path& path) { return "file://" + path.string(); }

class PlaylistImportJobTest : public SendFixture {
 protected:
  // a.mp3, b.flac and "c d.wav" in the computer's folder.
  void MakeTracks() {
    MakeAudioFile(pc_.Path(), "a.mp3", "-c:a libmp3lame", 1.0);
    MakeAudioFile(pc_.Path(), "b.flac", "-c:a flac", 1.0);
    MakeAudioFile(pc_.Path(), "c d.wav", "", 1.0);
  }
  // The content is written unchanged into the same folder as the tracks, so relative entries such
  // as a.mp3 are looked up next to the playlist.
  fs::path Playlist(const std::string& name, const std::string& content) {
    WriteFileBytes(pc_.Path() / name, content);
    return pc_.Path() / name;
  }
  // The summary is returned by value because the job ends with this call.
  ImportSummary Import(const fs::path& playlist) {
    PlaylistImportJob job(session_, playlist, prompts_);
    return job.RunToCompletion();
  }
};

// The content and the missing entry are functions because absolute paths depend on the temporary
// folder, which exists only once a fixture is built, while the table is set up before that.
struct FormatCase {
  const char* label;
  const char* fileName;
  std::function<std::string(const fs::path& folder)> content;
  const char* listName;  // UTF-8
  std::vector<std::string> rows;  // names in Music, in order
  std::function<std::string(const fs::path& folder)> missing;  // the unresolved entry as written
};

// Each playlist names one missing file. The rows hold names on the player, so b.flac is expected
// as b.mp3 and c d.wav as c d.mp3.
const FormatCase kFormats[] = {
    {"M3u8", "旅途.m3u8",
     [](const fs::path& folder) {
       // FileUrl only puts a prefix before the path, so the space is written as %20 by hand. The
       // list name comes from the PLAYLIST line here, not from the file name.
       return "#EXTM3U\n#PLAYLIST:路上的歌\n#EXTINF:1,A\na.mp3\n" + (folder / "b.flac").string() + "\n" +
              FileUrl(folder / "c%20d.wav") + "\nmissing.mp3\n";
     },
     "路上的歌", {"a.mp3", "b.mp3", "c d.mp3"}, [](const fs::path&) { return std::string("missing.mp3"); }},
    {"Pls", "road trip.pls",
     [](const fs::path& folder) {
       // Without a title inside, the list is named after the file. The gap left by File2 closes
       // up: File1, File3 and File4 become rows one to three.
       return "[playlist]\nFile1=" + FileUrl(folder / "c%20d.wav") + "\nFile2=missing.flac\nFile3=a.mp3\nFile4=" +
              (folder / "b.flac").string() + "\nNumberOfEntries=4\nVersion=2\n";
     },
     "road trip", {"c d.mp3", "a.mp3", "b.mp3"}, [](const fs::path&) { return std::string("missing.flac"); }},
    {"Xspf", "list.xspf",
     [](const fs::path& folder) {
       // The missing track is given as a URL, and the summary must report that URL as written, not
       // the path it stands for.
       return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>XSPF 列表</title><trackList>\n"
              "<track><location>b.flac</location></track>\n"
              "<track><location>" + FileUrl(folder / "gone.mp3") + "</location></track>\n"
              "<track><location>" + FileUrl(folder / "a.mp3") + "</location></track>\n"
              "</trackList></playlist>\n";
     },
     "XSPF 列表", {"b.mp3", "a.mp3"}, [](const fs::path& folder) { return FileUrl(folder / "gone.mp3"); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the label; without it a failing
// case would be shown as raw bytes.
void PrintTo(const FormatCase& format, std::ostream* out) { *out << format.label; }

// WithParamInterface adds only the parameter, since the fixture already brings the GoogleTest base
// class that TestWithParam would add a second time.
class ImportsEveryFormat : public PlaylistImportJobTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ImportsEveryFormat, AsANewListInOrderWithTheMissingEntryReported) {
  const FormatCase& format = GetParam();
  MakeTracks();
  const ImportSummary summary = Import(Playlist(format.fileName, format.content(pc_.Path())));
  ASSERT_TRUE(summary.start.Started());
  ASSERT_TRUE(summary.list.has_value());
  EXPECT_EQ(summary.listName, Gbk(format.listName));
  EXPECT_EQ(session_.Info(*summary.list)->Name, Gbk(format.listName));
  std::vector<std::string> expected;
  for (const std::string& name : format.rows) expected.push_back(OnPlayer(name));
  EXPECT_EQ(RowPaths(*summary.list), expected);
  // An assertion that ends the test, because the next lines index the first element.
  ASSERT_EQ(summary.unresolved.size(), 1u);
  EXPECT_EQ(summary.unresolved[0].text, format.missing(pc_.Path()));
  EXPECT_EQ(summary.unresolved[0].reason, UnresolvedReason::FileMissing);
  // Only entries that were found are sent: the M3U8 case names four files, one of them missing,
  // and sends three.
  EXPECT_EQ(summary.sent.files.size(), format.rows.size());
  EXPECT_FALSE(summary.cancelled);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, ImportsEveryFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlaylistImportJobTest, ATrackNamedTwiceIsListedOnce) {
  MakeTracks();
  // The same file by a relative and by an absolute path, and a conversion twice.
  const std::string lines = "a.mp3\nb.flac\n" + (pc_.Path() / "a.mp3").string() + "\nb.flac\n";
  const ImportSummary summary = Import(Playlist("twice.m3u8", lines));
  // Every entry keeps an outcome of its own, duplicates included: four lines give four outcomes
  // but only two rows. The duplicates are recognised by the file they lead to, since a.mp3 is
  // spelled in two ways.
  EXPECT_EQ(Outcomes(summary.sent), (Sent{kCopied, kConverted, kSkippedListed, kSkippedListed}))
      << PrintToString(summary.sent);
  EXPECT_EQ(RowPaths(*summary.list), (std::vector<std::string>{OnPlayer("a.mp3"), OnPlayer("b.mp3")}));
  EXPECT_EQ(prompts_.copiesStarted, 1);
}

TEST_F(PlaylistImportJobTest, TracksThePlayerHoldsAreReusedAndATakenListNameIsNumbered) {
  MakeTracks();
  MakeAudioFile(pc_.Path(), "e.mp3", "-c:a libmp3lame", 1.0);
  fs::copy_file(pc_.Path() / "a.mp3", player_.Music("a.mp3"));  // the same bytes
  // These two files hold text under the names that b.flac and e.mp3 would get, so the names clash
  // while the content does not match.
  WriteFileBytes(player_.Music("b.mp3"), std::string("no conversion of b.flac"));
  WriteFileBytes(player_.Music("e.mp3"), std::string("same name, other size"));
  const FileStamp a = StampOf(player_.Music("a.mp3")), b = StampOf(player_.Music("b.mp3")),
                  e = StampOf(player_.Music("e.mp3"));
  prompts_.replace = false;
  const fs::path playlist = Playlist("mine.m3u", "a.mp3\nb.flac\ne.mp3\n");

  // The second pass finds the name taken by the first and gets the number. Its outcomes are the
  // same because the first pass, with every replacement declined, changed nothing in Music.
  for (const char* name : {"mine", "mine (2)"}) {
    SCOPED_TRACE(name);
    prompts_.replaceAsked.clear();
    const ImportSummary summary = Import(playlist);
    EXPECT_EQ(summary.listName, name);
    EXPECT_EQ(Outcomes(summary.sent), (Sent{kReused, kSkippedDeclined, kSkippedDeclined}))
        << PrintToString(summary.sent);
    // a.mp3 is missing from the questions: a track recognised as already there is listed without
    // asking.
    EXPECT_EQ(prompts_.replaceAsked, (std::vector<std::string>{"b.mp3", "e.mp3"}));
    EXPECT_EQ(RowPaths(*summary.list), (std::vector<std::string>{OnPlayer("a.mp3")}));
  }
  EXPECT_EQ(prompts_.copiesStarted, 0);
  EXPECT_EQ(StampOf(player_.Music("a.mp3")), a) << "not copied again";
  EXPECT_EQ(StampOf(player_.Music("b.mp3")), b);
  EXPECT_EQ(StampOf(player_.Music("e.mp3")), e);
}

TEST_F(PlaylistImportJobTest, AFileInMusicUnderTheSameNameIsReusedOnlyWhenItIsTheSameTrack) {
  // Two albums whose files have the same names: 01.flac of one length, and
  // 02.mp3 of the same size but other sound.
  const fs::path albumA = pc_.Path() / "A", albumB = pc_.Path() / "B";
  fs::create_directories(albumA);
  fs::create_directories(albumB);
  MakeAudioFile(albumA, "01.flac", "-c:a flac", 1.0, FixtureTags{"Morning", "Band", "A", "1"});
  MakeAudioFile(albumB, "01.flac", "-c:a flac", 1.0, FixtureTags{"Evening", "Band", "B", "1"});
  MakeAudioFile(albumA, "02.mp3", "-c:a libmp3lame", 1.0, FixtureTags{"Noon", "Band", "A", "2"});
  MakeAudioFile(albumA, "03.flac", "-c:a flac", 1.0);  // untagged: nothing tells it from another
  fs::copy_file(albumA / "02.mp3", albumB / "02.mp3");
  std::string other = testsupport::ReadFileBytes(albumB / "02.mp3");
  // Inverting one byte keeps the name and the size as they were, so comparing those alone would
  // take this file for album A's.
  other[other.size() / 2] = static_cast<char>(~other[other.size() / 2]);
  WriteFileBytes(albumB / "02.mp3", other);
  const fs::path listA = Playlist("A.m3u", "A/01.flac\nA/02.mp3\nA/03.flac\n"), listB = Playlist("B.m3u", "B/01.flac\nB/02.mp3\n");

  prompts_.replace = false;
  const ImportSummary first = Import(listA);
  EXPECT_EQ(Outcomes(first.sent), (Sent{kConverted, kCopied, kConverted})) << PrintToString(first.sent);
  // Taken after the first import so that the checks at the end can show that the later imports
  // wrote to neither file.
  const FileStamp converted = StampOf(player_.Music("01.mp3")), copied = StampOf(player_.Music("02.mp3"));

  // Album A again: the tagged tracks are the ones there, listed without a question.
  prompts_.replaceAsked.clear();
  const ImportSummary again = Import(listA);
  EXPECT_EQ(Outcomes(again.sent), (Sent{kReused, kReused, kSkippedDeclined})) << PrintToString(again.sent);
  EXPECT_EQ(prompts_.replaceAsked, std::vector<std::string>{"03.mp3"});
  prompts_.replaceAsked.clear();
  EXPECT_EQ(RowPaths(*again.list), (std::vector<std::string>{OnPlayer("01.mp3"), OnPlayer("02.mp3")}));

  // Album B: other songs under the same names are never listed as album A's.
  const ImportSummary secondAlbum = Import(listB);
  // The two 01.flac differ in title and album, the two 02.mp3 in one byte. Each is enough to make
  // the job ask, and a declined file gets no row, so the list stays empty.
  EXPECT_EQ(Outcomes(secondAlbum.sent), (Sent{kSkippedDeclined, kSkippedDeclined})) << PrintToString(secondAlbum.sent);
  EXPECT_EQ(prompts_.replaceAsked, (std::vector<std::string>{"01.mp3", "02.mp3"}));
  EXPECT_TRUE(RowPaths(*secondAlbum.list).empty());
  EXPECT_EQ(StampOf(player_.Music("01.mp3")), converted);
  EXPECT_EQ(StampOf(player_.Music("02.mp3")), copied);
}

// The same tracks from a folder whose name has no GBK form are found on the
// player as well: only the names on the player must be GBK.
TEST_F(PlaylistImportJobTest, TracksFromAFolderWithoutAGbkFormAreReusedToo) {
  const fs::path album = pc_.Path() / testsupport::kHostileFolder;
  fs::create_directories(album);
  MakeAudioFile(album, "01.flac", "-c:a flac", 1.0, FixtureTags{"Joga", "Björk", "Homogenic", "1"});
  MakeAudioFile(album, "02.mp3", "-c:a libmp3lame", 1.0);
  // The playlist names the folder in UTF-8; both entries are relative and go through it.
  const fs::path playlist = Playlist("album.m3u", std::string(testsupport::kHostileFolder) + "/01.flac\n" +
                                                      testsupport::kHostileFolder + "/02.mp3\n");
  prompts_.replace = false;
  const ImportSummary first = Import(playlist);
  EXPECT_EQ(Outcomes(first.sent), (Sent{kConverted, kCopied})) << PrintToString(first.sent);
  const ImportSummary again = Import(playlist);
  // 02.mp3 has no tags and is still recognised, because it was copied byte for byte. An untagged
  // conversion has no such match and leads to a question, as 03.flac does in the test above.
  EXPECT_EQ(Outcomes(again.sent), (Sent{kReused, kReused})) << PrintToString(again.sent);
  // The record was not cleared between the imports, so this covers both.
  EXPECT_TRUE(prompts_.replaceAsked.empty()) << "nothing offered for replacing";
  EXPECT_EQ(RowPaths(*again.list), (std::vector<std::string>{OnPlayer("01.mp3"), OnPlayer("02.mp3")}));
}

TEST_F(PlaylistImportJobTest, ACancelKeepsWhatWasSentOrDropsTheList) {
  std::string lines;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "long" + std::to_string(i) + ".flac";
    // Long enough that the files, all converting at once, are still running
    // when the cancel comes.
    MakeAudioFile(pc_.Path(), name, "-c:a flac", 60.0, std::nullopt, /*noise=*/true);
    lines += name + "\n";
  }
  for (const bool keepPartial : {true, false}) {
    SCOPED_TRACE(keepPartial ? "keep" : "drop");
    // Files kept by the first pass would be found again by the second and change its outcomes, so
    // each pass begins with Music empty.
    for (const std::string& name : player_.MusicEntries()) fs::remove(player_.Music(name));
    const int listsBefore = session_.ListCount();
    // A different name for each pass keeps the second list from being numbered, which the check
    // for dropped.m3u depends on.
    PlaylistImportJob job(session_, Playlist(keepPartial ? "kept.m3u8" : "dropped.m3u8", lines), prompts_);
    // Connected before Start, so that the signal cannot be missed however soon the job ends.
    QSignalSpy finished(&job, &PlaylistImportJob::finished);
    QObject::connect(&job, &PlaylistImportJob::progress, [&](const convert::BatchProgress& progress) {
      // Progress can arrive again beyond this mark, so Cancel may be called more than once on the
      // same job.
      if (progress.fraction > 0.2) job.Cancel(keepPartial);
    });
    ASSERT_TRUE(job.Start().Started());
    ASSERT_TRUE(finished.wait(kWaitMs));
    const ImportSummary& summary = job.Summary();
    EXPECT_TRUE(summary.cancelled);
    EXPECT_GE(summary.sent.Count(kCancelled), 1u);
    if (keepPartial) {
      ASSERT_TRUE(summary.list.has_value());
      EXPECT_EQ(session_.ListCount(), listsBefore + 1);
      // All the sources are FLAC, so nothing is copied and the converted files alone account for
      // the rows.
      EXPECT_EQ(RowPaths(*summary.list).size(), summary.sent.Count(kConverted));
    } else {
      EXPECT_FALSE(summary.list.has_value());
      EXPECT_EQ(session_.ListCount(), listsBefore);
      // Dropping the list must leave no list file on the player either, not just take it out of
      // the session.
      EXPECT_FALSE(fs::exists(player_.System("dropped.m3u")));
    }
  }
}

TEST_F(PlaylistImportJobTest, WhatCannotBeImportedIsATypedRefusal) {
  const fs::path notAList = Playlist("notes.txt", "just words\n");
  EXPECT_EQ(Import(notAList).start.status, ImportStartStatus::kUnreadable);
  EXPECT_EQ(Import(pc_.Path() / "gone.m3u8").start.status, ImportStartStatus::kUnreadable);
  // The one list is the fixture's own, so neither refusal has added another.
  EXPECT_EQ(session_.ListCount(), 1);
}

// Answers the name question as told and remembers what it offered.
class AnsweringNamePrompt : public ListNamePrompt {
 public:
  // An empty answer stands for a user who gives no name. The offers are recorded so that a test
  // can check what was proposed.
  std::optional<std::string> AskListName(const std::string& proposalAnsi) override {
    offered.push_back(proposalAnsi);
    return answer;
  }
  std::optional<std::string> answer;
  std::vector<std::string> offered;
};

TEST(ImportListName, ANameThatCannotNameAListIsOfferedWithItsImpossibleCharactersReplaced) {
  struct Case {
    const char* own;   // UTF-8
    const char* file;
    const char* name;  // UTF-8
    bool asWritten;
  };
  // The playlist's own name is tried first, then the file's. Only when neither can be used as it
  // stands is a name altered and asWritten false. In "<<< a|b >>>...m3u" each forbidden character
  // becomes one underscore and the dots left at the end are dropped. "con" gets an underscore
  // because Windows reserves that name for a device.
  const Case cases[] = {
      {"Road trip", "x.m3u", "Road trip", true},
      {"a:b", "good.m3u", "good", true},  // the file's name serves
      {"Top 40: 2023", "Top 40: 2023.m3u", "Top 40_ 2023", false},
      {"", "Chill 😎.m3u", "Chill _", false},  // no GBK form
      {"", "<<< a|b >>>...m3u", "___ a_b ___", false},
      {"Ende.", "?.m3u", "Ende", false},
      {"con", "aux?.pls", "con_", false},
      {" . ", "*.xspf", "_", false},
  };
  for (const Case& c : cases) {
    const ImportName name = ImportListName(c.own, c.file);
    EXPECT_EQ(name.nameAnsi, Gbk(c.name)) << c.own << " / " << c.file;
    EXPECT_EQ(name.asWritten, c.asWritten) << c.own << " / " << c.file;
  }
}

TEST_F(PlaylistImportJobTest, APlaylistNamedAsNoListCanBeImportedUnderTheNameOfferedOrTheOneGiven) {
  MakeTracks();
  const fs::path playlist = Playlist("Top 40: 2023.m3u", "a.mp3\n");
  AnsweringNamePrompt names;
  const auto importAnswering = [&](std::optional<std::string> answer) {
    names.answer = std::move(answer);
    // Cleared for each run, so that the list of offers holds only what this import proposed.
    names.offered.clear();
    PlaylistImportJob job(session_, playlist, prompts_);
    // The prompt must be set before the job runs, and names must outlive the job, which is given
    // only a pointer.
    job.SetNamePrompt(&names);
    return job.RunToCompletion();
  };

  const ImportSummary edited = importAnswering(Gbk("四十首"));
  EXPECT_EQ(names.offered, std::vector<std::string>{"Top 40_ 2023"});
  ASSERT_TRUE(edited.start.Started());
  EXPECT_EQ(session_.Info(*edited.list)->Name, Gbk("四十首"));
  EXPECT_EQ(RowPaths(*edited.list), std::vector<std::string>{OnPlayer("a.mp3")});

  const int lists = session_.ListCount();
  EXPECT_EQ(importAnswering(std::nullopt).start.status, ImportStartStatus::kCancelled);
  // A typed name is not repaired the way a playlist's own is: the colon leads to a refusal instead
  // of an underscore.
  EXPECT_EQ(importAnswering(std::string("still:bad")).start.status, ImportStartStatus::kNoListName);
  EXPECT_EQ(session_.ListCount(), lists) << "no list made when the user gives no usable name";

  // Without anyone to ask (the command line), the name offered is taken.
  const ImportSummary unasked = Import(playlist);
  ASSERT_TRUE(unasked.start.Started());
  // The name is still free, without a number, because the first import was saved under the edited
  // name and the other two made no list.
  EXPECT_EQ(unasked.listName, "Top 40_ 2023");
  EXPECT_TRUE(fs::exists(player_.System("Top 40_ 2023.m3u")));
}

TEST_F(PlaylistImportJobTest, ANameAskedForIsTakenAsItIsEvenWhenOnlyItsCaseDiffersFromTheFiles) {
  MakeTracks();
  const fs::path playlist = Playlist("favs.m3u", "a.mp3\n");
  const auto importAs = [&](const std::string& name) {
    PlaylistImportJob job(session_, playlist, prompts_);
    job.SetListName(name);
    return job.RunToCompletion();
  };
  // The file is favs.m3u and the name asked for is Favs; the list must keep the capital letter.
  const ImportSummary favs = importAs("Favs");
  ASSERT_TRUE(favs.start.Started());
  EXPECT_EQ(session_.Info(*favs.list)->Name, "Favs");
  EXPECT_EQ(RowPaths(*favs.list), std::vector<std::string>{OnPlayer("a.mp3")});

  const int lists = session_.ListCount();
  // The comparison ignores case, so FAVS meets the Favs just made. A name taken from the playlist
  // would get a number here, but one that was asked for is refused.
  EXPECT_EQ(importAs("FAVS").start.status, ImportStartStatus::kNameTaken) << "never numbered";
  EXPECT_EQ(importAs("a:b").start.status, ImportStartStatus::kNoListName);
  EXPECT_EQ(session_.ListCount(), lists);
}

}  // namespace
}  // namespace decklist::core::send::testing
