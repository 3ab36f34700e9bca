// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's editor over the real tag library: what a load reports, what
// a save writes, and what it refuses to write.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tags/TrackMetaEditor.h"
#include "core/testsupport/SaveObstacles.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "testsupport/FileBytes.h"
#include "trackmeta/TrackMeta.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {
namespace {

using testsupport::ReadFileBytes;

// A temporary player and the tag-library session the editor works through.
class TaggedPlayer : public TempPlayer {
 public:
  // Built after the TempPlayer base and destroyed before it, so the library session lives within
  // the player's lifetime.
  TagLibrarySession tags;
};


// The fixture is put on the player under name; the sample rate and channel count are what the
// library must report for it.
struct FormatCase {
  const char* label;
  const char* fixture;
  const char* name;
  int32_t sampleRate;
  int32_t channels;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

class EditorRoundTrip : public ::testing::TestWithParam<FormatCase> {};

// The tags are read back by opening the file anew, so the comparison is with what reached the file
// and not with anything the editor holds.
TEST_P(EditorRoundTrip, LoadShowsTheFileAndSaveWritesTheFourTags) {
  const FormatCase& c = GetParam();
  TaggedPlayer player;
  const std::string path = player.AddTrack(c.fixture, c.name);

  TrackMetaEditor editor(player.tags);
  const TagReadResult loaded = editor.Load(AnsiPath(path));
  ASSERT_EQ(loaded.status, TagReadStatus::kRead);
  EXPECT_EQ(loaded.info.path, AnsiPath(path));
  EXPECT_EQ(loaded.info.sampleRate, c.sampleRate);
  EXPECT_EQ(loaded.info.channels, c.channels);
  // Duration and bit rate are only required to be present; the cases carry no exact values for
  // them.
  EXPECT_GT(loaded.info.duration, 0);
  EXPECT_GT(loaded.info.bitRate, 0);

  // The library works in GBK, so the Chinese texts are converted first; the track number is plain
  // ASCII and needs no conversion.
  const TrackTags tags{Gbk("新的标题"), Gbk("歌手甲"), Gbk("专辑乙"), "9"};
  EXPECT_EQ(editor.Save(tags).status, SaveStatus::kSaved);
  const TrackTags reread = ReadTags(player.tags, path);
  EXPECT_EQ(reread.title, tags.title);
  EXPECT_EQ(reread.artist, tags.artist);
  EXPECT_EQ(reread.album, tags.album);
  EXPECT_EQ(reread.track, tags.track);
}

// The label becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores. The ogg case also has a Chinese file name, which takes a non-ASCII path through
// load and save.
INSTANTIATE_TEST_SUITE_P(
    Formats, EditorRoundTrip,
    ::testing::Values(FormatCase{"mp3", "mpeg/cbr128_mpeg1_joint_44100.mp3", "a.mp3", 44100, 2},
                      FormatCase{"ogg", "ogg/stereo_44100_q3.ogg", "夜曲.ogg", 44100, 2},
                      FormatCase{"wma", "wma/wmav1_mono_22050.wma", "c.wma", 22050, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// Another file opened through the library between load and save (a track
// added to a list meanwhile) must not lend its fields to the saved file.
TEST(TrackMetaEditor, SaveAfterAnotherOpenKeepsTheShownFilesOwnFields) {
  // The second open leaves other.ogg in the library's record. Save must therefore reopen shown.ogg
  // before it sets the tags; without that, the date, genre and comment written would be those of
  // the other file.
  TaggedPlayer player;
  const std::string shown = player.AddTrack("ogg/stereo_44100_q3.ogg", "shown.ogg");
  const std::string other = player.AddTrack("ogg/chinese_tags.ogg", "other.ogg");
  const std::string otherBytes = ReadFileBytes(player.Native(other));

  TrackMetaEditor editor(player.tags);
  const TrackInfo info = editor.Load(AnsiPath(shown)).info;
  // Calls the library directly, so the editor still holds shown.ogg and knows nothing of this
  // open.
  ASSERT_TRUE(OpenMusicFile(other.c_str()));
  // Gives back the title, artist and track as loaded, so the album is the one tag that changes.
  ASSERT_TRUE(editor.Save({info.title, info.artist, "Changed Album", info.track}).Saved());

  const std::string saved = ReadFileBytes(player.Native(shown));
  // None of these three can be edited through TrackTags, so they survive only if the library's
  // record was that of the shown file. They can be sought in the raw bytes because Ogg Vorbis
  // comments are stored as plain NAME=value text.
  for (const char* kept : {"DATE=2006", "GENRE=Ambient", "COMMENT=made by make_fixtures.sh"}) {
    EXPECT_NE(saved.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(ReadTags(player.tags, shown).album, "Changed Album");
  EXPECT_EQ(ReadFileBytes(player.Native(other)), otherBytes);
}

// A load that ended in an error holds no track: nothing is written, neither
// into the file loaded before nor into the failing one, until a load succeeds.
TEST(TrackMetaEditor, NothingIsSavedAfterALoadErrorUntilALoadSucceeds) {
  TaggedPlayer player;
  const std::string good = player.AddTrack("ogg/stereo_44100_q3.ogg", "good.ogg");
  const std::string goodBytes = ReadFileBytes(player.Native(good));
  // The format matters: opening a missing ogg raises an error, while a missing mp3 is merely
  // refused, and a refusal would leave the track held.
  const std::string missing = Gbk("T:\\Music\\不在.ogg");

  TrackMetaEditor editor(player.tags);
  ASSERT_EQ(editor.Load(AnsiPath(good)).status, TagReadStatus::kRead);
  const TagReadResult failed = editor.Load(AnsiPath(missing));
  EXPECT_EQ(failed.status, TagReadStatus::kError);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_FALSE(editor.HasTrack());

  // Comes back from the editor itself, before the library is called, so the good file's bytes
  // cannot have changed.
  EXPECT_EQ(editor.Save({"Title", "Artist", "Album", "1"}).status, SaveStatus::kNoTrack);
  EXPECT_EQ(ReadFileBytes(player.Native(good)), goodBytes);
  EXPECT_FALSE(std::filesystem::exists(player.Native(missing)));

  ASSERT_EQ(editor.Load(AnsiPath(good)).status, TagReadStatus::kRead);
  EXPECT_TRUE(editor.Save({"Title", "Artist", "Album", "1"}).Saved());
  EXPECT_EQ(ReadTags(player.tags, good).title, "Title");
}

// Ways a save fails for real, also for root: each is reported as such and
// leaves what is at the path as it was.
struct FailureCase {
  const char* label;
  const char* fixture;
  const char* name;
  const char* track;
  // Runs between load and save. What it returns is kept until the save is over, for obstacles that
  // last only as long as an object lives.
  SaveObstacle (*damage)(const std::filesystem::path& file);
  SaveStatus expected;
  // The defaults match those of SaveResult, so a case that names no cause expects none to be
  // reported.
  SaveCause cause = SaveCause::kUnknown;
  platform::WriteFailure writeFailure = platform::WriteFailure::Other;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

// For the case whose failure comes from its track text, "7a", and not from the state of the file.
SaveObstacle Nothing(const std::filesystem::path&) { return nullptr; }

class EditorSaveFailure : public ::testing::TestWithParam<FailureCase> {};

// The load has to succeed first, so that the failure belongs to the save and its reopening of the
// file.
TEST_P(EditorSaveFailure, IsReportedAndWritesNothing) {
  const FailureCase& c = GetParam();
  TaggedPlayer player;
  const std::string path = player.AddTrack(c.fixture, c.name);
  const std::filesystem::path native = player.Native(path);

  TrackMetaEditor editor(player.tags);
  ASSERT_EQ(editor.Load(AnsiPath(path)).status, TagReadStatus::kRead);
  SaveObstacle obstacle = c.damage(native);
  // Taken after the damage, as that is the state the save must preserve. It is false for a
  // vanished file and for a folder, and must still be false afterwards, so a save that created a
  // new file would fail here.
  const bool regularBefore = std::filesystem::is_regular_file(native);
  const std::string before = regularBefore ? ReadFileBytes(native) : std::string();

  const SaveResult result = editor.Save({"Title", "Artist", "Album", c.track});
  // Lifted before the checks, so that a file size limit covers the save alone.
  obstacle.reset();
  EXPECT_EQ(result.status, c.expected);
  EXPECT_EQ(result.cause, c.cause);
  EXPECT_EQ(result.writeFailure, c.writeFailure);
  // Every failed save says why, except a file the library no longer reads.
  EXPECT_EQ(result.error.empty(), c.expected == SaveStatus::kUnreadable) << result.error;
  EXPECT_EQ(std::filesystem::is_regular_file(native), regularBefore);
  if (regularBefore) {
    EXPECT_EQ(ReadFileBytes(native), before);
  }
}

// The same damage shows differently by format: a vanished mp3 is kUnreadable, a vanished ogg
// kError. The blocked mp3 leaves writeFailure at Other, while the read-only wma must name
// ReadOnly.
INSTANTIATE_TEST_SUITE_P(
    Failures, EditorSaveFailure,
    ::testing::Values(
        FailureCase{"mp3_vanished", "mpeg/cbr64_mpeg1_stereo_44100.mp3", "a.mp3", "1", Vanish,
                    SaveStatus::kUnreadable},
        FailureCase{"ogg_vanished", "ogg/stereo_44100_q3.ogg", "b.ogg", "1", Vanish,
                    SaveStatus::kError},
        FailureCase{"mp3_now_a_folder", "mpeg/cbr64_mpeg1_stereo_44100.mp3", "a.mp3", "1",
                    ReplaceByFolder, SaveStatus::kUnreadable},
        FailureCase{"mp3_rebuild_blocked", "mpeg/cbr64_mpeg1_stereo_44100.mp3", "a.mp3", "1",
                    LimitFileSize, SaveStatus::kNotSaved, SaveCause::kWriteFailed},
        FailureCase{"wma_read_only", "wma/wmav2_stereo_44100.wma", "c.wma", "1", MakeReadOnly,
                    SaveStatus::kNotSaved, SaveCause::kWriteFailed, platform::WriteFailure::ReadOnly},
        FailureCase{"ogg_track_not_a_number", "ogg/stereo_44100_q3.ogg", "b.ogg", "7a", Nothing,
                    SaveStatus::kError}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace decklist::core::testing
