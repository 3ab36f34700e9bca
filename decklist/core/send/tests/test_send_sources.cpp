// SPDX-License-Identifier: GPL-3.0-or-later
// What each computer file becomes on the player: the stream inside decides
// between a copy and a conversion, a conversion takes the source's tags as
// the program shows that file, and its name on the player is free in the
// batch and GBK whatever the folders it came from.
#include <gtest/gtest.h>

#include "trackmeta/testsupport/ID3TagBytes.h"
#include "SendFixtures.h"
#include "core/send/SendMusicJob.h"
#include "testsupport/FileBytes.h"
#include "testsupport/HostileNames.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send::testing {
namespace {

using convert::testing::MakeWavWithInfo;
using convert::testing::ProbeAudio;
using trackmeta::id3::testing::AnsiText;
using trackmeta::id3::testing::Frame23;
using trackmeta::id3::testing::Tag;

class SendSourcesTest : public SendFixture {
 protected:
  SendSummary Run(std::vector<fs::path> files) {
    SendMusicJob job(session_, list_, std::move(files), prompts_);
    return job.RunToCompletion();
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const TrackRow& row : Rows(list_)) titles.push_back(row.title);
    return titles;
  }
};

// An ".ogg" file is one the player plays only when it holds Vorbis.
TEST_F(SendSourcesTest, TheStreamDecidesBetweenCopyAndConversion) {
  const std::vector<fs::path> files = {
      MakeAudioFile(pc_.Path(), "opus.ogg", "-c:a libopus", 1.0, FixtureTags{"Opus", "A", "B", "1"}),
      MakeAudioFile(pc_.Path(), "flac.ogg", "-c:a flac", 1.0, FixtureTags{"Flac", "A", "B", "2"}),
      MakeAudioFile(pc_.Path(), "vorbis.ogg", "-c:a libvorbis", 1.0, FixtureTags{"Vorbis", "A", "B", "3"}),
  };
  for (const char* converted : {"opus.ogg", "flac.ogg"}) EXPECT_TRUE(NeedsConversion(pc_.Path() / converted));
  EXPECT_FALSE(NeedsConversion(files[2]));

  const SendSummary summary = Run(files);
  EXPECT_EQ(Outcomes(summary), (Sent{kConverted, kConverted, kCopied})) << PrintToString(summary);
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer("opus.mp3"), OnPlayer("flac.mp3"),
                                                        OnPlayer("vorbis.ogg")}));
  EXPECT_EQ(ProbeAudio(player_.Music("opus.mp3")).codec, "mp3");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Opus", "Flac", "Vorbis"}));
}

// Chinese taggers write GBK bytes into ID3v2 frames marked Latin-1, and
// Windows programs GBK into a WAV file's RIFF INFO: the converted track shows
// the text the source showed.
TEST_F(SendSourcesTest, GbkTagsOfTheSourceSurviveTheConversion) {
  const fs::path mp2 = MakeAudioFile(pc_.Path(), "layer2.mp2", "-c:a mp2 -fflags +bitexact -map_metadata -1", 1.0);
  const std::string tag = Tag(3, Frame23("TIT2", AnsiText(Gbk("月光下的歌"))) + Frame23("TPE1", AnsiText(Gbk("歌手"))) +
                                     Frame23("TALB", AnsiText(Gbk("专辑"))) + Frame23("TRCK", AnsiText("5")));
  testsupport::WriteFileBytes(mp2, tag + testsupport::ReadFileBytes(mp2));
  const fs::path wav = MakeWavWithInfo(pc_.Path(), "info.wav",
                                       {{"INAM", Gbk("雨天")}, {"IART", Gbk("乐队")}, {"IPRD", Gbk("唱片")}, {"IPRT", "6"}});

  const SendSummary summary = Run({mp2, wav});
  EXPECT_EQ(Outcomes(summary), (Sent{kConverted, kConverted})) << PrintToString(summary);
  const std::vector<TrackRow> rows = Rows(list_);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TagsShown(session_, rows[0]), (ShownTags{Gbk("月光下的歌"), Gbk("歌手"), Gbk("专辑"), "5"}));
  EXPECT_EQ(TagsShown(session_, rows[1]), (ShownTags{Gbk("雨天"), Gbk("乐队"), Gbk("唱片"), "6"}));
}

// Two songs of one name from two folders both go on the player; the same
// file named twice is one track.
TEST_F(SendSourcesTest, FilesOfOneNameInOneBatchGetFreeNames) {
  fs::create_directories(pc_.Path() / "CD1");
  fs::create_directories(pc_.Path() / "CD2");
  fs::create_directories(pc_.Path() / "CD3");
  const fs::path first = MakeAudioFile(pc_.Path() / "CD1", "01.flac", "-c:a flac", 1.0, FixtureTags{"One", "A", "B", "1"});
  const fs::path second = MakeAudioFile(pc_.Path() / "CD2", "01.flac", "-c:a flac", 1.0, FixtureTags{"Two", "A", "B", "1"});
  const fs::path third = MakeAudioFile(pc_.Path() / "CD3", "01.FLAC", "-c:a flac", 1.0, FixtureTags{"Three", "A", "B", "1"});

  const SendSummary summary = Run({first, second, first, third});
  EXPECT_EQ(Outcomes(summary), (Sent{kConverted, kConverted, kSkippedListed, kConverted})) << PrintToString(summary);
  EXPECT_TRUE(summary.files[2].repeated);
  EXPECT_EQ(summary.files[2].message, "the same file comes earlier in this batch");
  EXPECT_EQ(RowPaths(list_),
            (std::vector<std::string>{OnPlayer("01.mp3"), OnPlayer("01 (2).mp3"), OnPlayer("01 (3).mp3")}));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_TRUE(prompts_.replaceAsked.empty()) << "no name of the batch is offered for replacing";
}

// Only the name on the player must be GBK: folders without a GBK form do not
// matter, and a name without one gets one, which the summary tells.
TEST_F(SendSourcesTest, OnlyTheNameOnThePlayerMustBeGbk) {
  const fs::path folder = pc_.Path() / "Björk" / "Røyksopp";
  fs::create_directories(folder);
  const fs::path kept = MakeAudioFile(folder, "01 Joga.flac", "-c:a flac", 1.0);
  const fs::path renamed = MakeAudioFile(pc_.Path(), "Røyksopp – Eple.flac", "-c:a flac", 1.0);

  const SendSummary summary = Run({kept, renamed});
  EXPECT_EQ(Outcomes(summary), (Sent{kConverted, kConverted})) << PrintToString(summary);
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer("01 Joga.mp3"), OnPlayer("Royksopp – Eple.mp3")}));
  EXPECT_EQ(summary.files[0].message, "");
  EXPECT_NE(summary.files[1].message.find("Royksopp – Eple.mp3"), std::string::npos) << summary.files[1].message;
  EXPECT_TRUE(fs::exists(player_.Music("Royksopp – Eple.mp3")));
}

// A file the player plays is copied under the name a conversion would give
// it: from its whole name (never the part after a ':'), without control or
// FAT-forbidden characters, read by its native path whatever its folders,
// free within the batch; the summary tells of every name not its own.
TEST_F(SendSourcesTest, ACopyIsNamedByTheConversionsRule) {
  const fs::path mp3 = MakeAudioFile(pc_.Path(), "plain.mp3", "-c:a libmp3lame", 1.0);
  fs::create_directories(pc_.Path() / testsupport::kHostileFolder);
  std::vector<testsupport::HostileName> cases(testsupport::kHostileNames.begin(), testsupport::kHostileNames.end());
  cases.push_back({"new?line.mp3", "new_line (2).mp3", true});  // the batch took its name
  std::vector<fs::path> files;
  for (const testsupport::HostileName& c : cases) {
    files.push_back(pc_.Path() / c.source);
    fs::copy_file(mp3, files.back());
  }
  const SendSummary summary = Run(files);
  EXPECT_EQ(Outcomes(summary), Sent(cases.size(), kCopied)) << PrintToString(summary);
  ASSERT_EQ(summary.files.size(), cases.size());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const testsupport::HostileName& c = cases[i];
    SCOPED_TRACE(c.source);
    expected.push_back(OnPlayer(c.onPlayer));
    EXPECT_EQ(summary.files[i].playerPath.Bytes(), OnPlayer(c.onPlayer));
    EXPECT_EQ(summary.files[i].renamed, c.renamed);
    EXPECT_EQ(summary.files[i].message.find(c.onPlayer) != std::string::npos, c.renamed) << summary.files[i].message;
    EXPECT_EQ(testsupport::ReadFileBytes(player_.Music(c.onPlayer)), testsupport::ReadFileBytes(mp3));
  }
  EXPECT_EQ(RowPaths(list_), expected);
  EXPECT_EQ(player_.MusicEntries(),
            (std::vector<std::string>{"01 Joga.mp3", "Royksopp – Eple.mp3", "a_b_.mp3", "new_line (2).mp3",
                                      "new_line.mp3"}));
}

// A free name that would be too long for the player's names loses letters at
// its stem's end instead of failing the file, and the summary tells of it.
TEST_F(SendSourcesTest, AFreeNameTooLongForThePlayerIsShortened) {
  std::string stem;
  for (int i = 0; i < 83; ++i) stem += "长";  // 249 bytes of UTF-8
  const fs::path mp3 = MakeAudioFile(pc_.Path(), stem + ".mp3", "-c:a libmp3lame", 1.0);
  const fs::path wav = MakeAudioFile(pc_.Path(), stem + ".wav", "-c:a pcm_s16le", 1.0);
  const std::string shortened = stem.substr(0, stem.size() - std::string("长").size()) + " (2).mp3";

  const SendSummary summary = Run({mp3, wav});
  EXPECT_EQ(Outcomes(summary), (Sent{kCopied, kConverted})) << PrintToString(summary);
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer(stem + ".mp3"), OnPlayer(shortened)}));
  ASSERT_EQ(summary.files.size(), 2U);
  EXPECT_FALSE(summary.files[0].renamed);
  EXPECT_TRUE(summary.files[1].renamed);
  EXPECT_TRUE(summary.files[1].shortened);
  EXPECT_NE(summary.files[1].message.find(shortened), std::string::npos) << summary.files[1].message;
  EXPECT_NE(summary.files[1].message.find("at most 255 characters"), std::string::npos) << summary.files[1].message;
  EXPECT_TRUE(fs::exists(player_.Music(shortened)));
}

}  // namespace
}  // namespace decklist::core::send::testing
