// SPDX-License-Identifier: GPL-3.0-or-later
// Sending computer files onto the player: copies and conversions land in
// one list in input order with the sources' tags, the batch is refused
// whole when it does not fit, and a cancel, a removal or a bad file leave
// nothing half-made behind.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <memory>
#include <set>

#include "SendFixtures.h"
#include "core/send/SendMusicJob.h"
#include "infra/device/DeviceWatcher.h"
#include "testsupport/FileBytes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send::testing {
namespace {

using convert::testing::ProbeAudio;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Sends files made in a temporary folder to the player with SendMusicJob and checks three things
// against each other: the job's summary, the rows of the list and the files in Music. Run covers
// the tests that need only the result. Those about progress, cancelling or a lost player call
// Start and wait for the finished signal, which needs the event loop to run. The rule behind most
// of them is that a file stands under its final name only if it is complete and listed, and that
// conversions cut short leave no temporary file.
struct SourceCase {
  const char* name;
  const char* encoding;
  FixtureTags tags;
  const char* onPlayer;  // the file's name in Music
};

// The order matters: the test takes index 1 to be the MP3 that is copied. The track "4/9" is there
// to show that the total is cut off.
const SourceCase kSources[] = {
    {"月光.flac", "-c:a flac", {"月光下的歌", "歌手", "专辑", "1"}, "月光.mp3"},
    {"copied.mp3", "-c:a libmp3lame -b:a 128k", {"Copied", "Lame", "As Is", "2"}, "copied.mp3"},
    {"aac.m4a", "-c:a aac -b:a 96k", {"AAC Title", "AAC Artist", "AAC Album", "3"}, "aac.mp3"},
    {"alac.m4a", "-c:a alac", {"ALAC Title", "ALAC Artist", "ALAC Album", "4/9"}, "alac.mp3"},
    {"opus.opus", "-c:a libopus", {"Opus Title", "Opus Artist", "Opus Album", "5"}, "opus.mp3"},
    {"wave.wav", "", {"Wave Title", "Wave Artist", "Wave Album", "6"}, "wave.mp3"},
};

// True for names that begin with the prefix of unfinished conversions. It must match the prefix
// the converter uses, or the checks for leftovers would pass whatever was left.
bool IsTemporary(const std::string& name) { return name.rfind(".~cv", 0) == 0; }

class SendMusicJobTest : public SendFixture {
 protected:
  // `count` noise files long enough that a batch, converting them all at
  // once, is still running when told to stop.
  std::vector<fs::path> LongSources(int count, const std::string& extension = "wav") {
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i)
      files.push_back(MakeAudioFile(pc_.Path(), "long" + std::to_string(i) + "." + extension, "", 60.0, std::nullopt,
                                    /*noise=*/true));
    return files;
  }
  // The job ends inside this call, so whatever it must clean up is done before a test looks at the
  // player.
  SendSummary Run(ListId list, std::vector<fs::path> files, SendOptions options = {}) {
    SendMusicJob job(session_, list, std::move(files), prompts_, std::move(options));
    return job.RunToCompletion();
  }
  // The tests expect these names in alphabetical order, not in the order of sending.
  std::vector<std::string> MusicNames() const { return player_.MusicEntries(); }
};

TEST_F(SendMusicJobTest, SendsEveryKindIntoTheListInInputOrderWithoutBlocking) {
  std::vector<fs::path> files;
  for (const SourceCase& source : kSources)
    files.push_back(MakeAudioFile(pc_.Path(), source.name, source.encoding, 1.0, source.tags));
  // Read before sending, to show at the end that the new rows exist only in the session.
  const std::string listFile = player_.ReadList("我的播放列表.m3u");

  SendMusicJob job(session_, list_, files, prompts_);
  QSignalSpy finished(&job, &SendMusicJob::finished);
  std::set<QThread*> progressThreads;
  // Connected without a receiver object, the function runs on whichever thread emits the signal,
  // so the set shows where progress really comes from.
  QObject::connect(&job, &SendMusicJob::progress, [&] { progressThreads.insert(QThread::currentThread()); });
  ASSERT_TRUE(job.Start().Started());
  EXPECT_TRUE(Rows(list_).empty()) << "Start returns before the files are done";
  EXPECT_EQ(finished.count(), 0);
  ASSERT_TRUE(finished.wait(kWaitMs));
  EXPECT_EQ(progressThreads, std::set<QThread*>{QThread::currentThread()}) << "progress arrives on the job's thread";

  const SendSummary& summary = job.Summary();
  EXPECT_FALSE(summary.cancelled);
  // Everything is converted but the MP3, which the player can take as it is.
  Sent expected(std::size(kSources), kConverted);
  expected[1] = kCopied;
  EXPECT_EQ(Outcomes(summary), expected) << PrintToString(summary);
  const std::vector<TrackRow> rows = Rows(list_);
  ASSERT_EQ(rows.size(), std::size(kSources));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SourceCase& source = kSources[i];
    SCOPED_TRACE(source.name);
    EXPECT_EQ(rows[i].path.Bytes(), OnPlayer(source.onPlayer));
    // Summary, input and list share one index, which holds only because all files succeed; a
    // failed file keeps its place in the summary but has no row.
    EXPECT_EQ(summary.files[i].playerPath, rows[i].path);
    EXPECT_EQ(summary.files[i].source, files[i]);
    EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
    // "4/9" is cut at the slash and gives "4". In "1" there is no slash, find returns npos, and
    // substr keeps the whole text.
    const std::string track = std::string(source.tags.track).substr(0, std::string(source.tags.track).find('/'));
    EXPECT_EQ(TagsShown(session_, rows[i]),
              (ShownTags{Gbk(source.tags.title), Gbk(source.tags.artist), Gbk(source.tags.album), track}));
    EXPECT_EQ(ProbeAudio(player_.Music(source.onPlayer)).codec, "mp3");
    EXPECT_TRUE(rows[i].durationMs.has_value());
  }
  EXPECT_EQ(ReadFileBytes(player_.Music("copied.mp3")), ReadFileBytes(files[1])) << "an MP3 is copied as it is";
  EXPECT_EQ(prompts_.copiesStarted, 1);
  EXPECT_EQ(player_.ReadList("我的播放列表.m3u"), listFile) << "the list is not saved";
}

TEST_F(SendMusicJobTest, ConvertsToOggVorbisWhenTheSettingsSaySo) {
  SendOptions options;
  options.conversion.format = convert::OutputFormat::OggVorbis;
  const fs::path flac = MakeAudioFile(pc_.Path(), "a.flac", "-c:a flac", 1.0, FixtureTags{"Ogg", "B", "C", "7"});
  const SendSummary summary = Run(list_, {flac}, options);
  EXPECT_EQ(Outcomes(summary), Sent{kConverted}) << PrintToString(summary);
  // The extension follows the chosen format, so a.flac becomes a.ogg.
  EXPECT_EQ(RowPaths(list_), std::vector<std::string>{OnPlayer("a.ogg")});
  EXPECT_EQ(ProbeAudio(player_.Music("a.ogg")).codec, "vorbis");
  EXPECT_EQ(TagsShown(session_, Rows(list_).at(0)), (ShownTags{"Ogg", "B", "C", "7"}));
}

TEST_F(SendMusicJobTest, ANameTakenOnThePlayerIsReplacedOnlyWhenTheUserAgrees) {
  const fs::path flac = MakeAudioFile(pc_.Path(), "taken.flac", "-c:a flac", 1.0);
  const fs::path mp3 = MakeAudioFile(pc_.Path(), "song.mp3", "-c:a libmp3lame", 1.0);
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "keep");
    // Both files are text, so a file that was replaced can be told from one left alone by its
    // content.
    WriteFileBytes(player_.Music("taken.mp3"), std::string("old conversion"));
    WriteFileBytes(player_.Music("song.mp3"), std::string("old copy"));
    prompts_.replace = replace;
    prompts_.replaceAsked.clear();
    // A new list for each pass, so that rows from one cannot count towards the other.
    const ListId list = NewList(replace ? "replaced" : "kept");

    const SendSummary summary = Run(list, {flac, mp3});
    // The question uses the name on the player: taken.flac is asked about as taken.mp3, because
    // the conversion is what would overwrite a file.
    EXPECT_EQ(prompts_.replaceAsked, (std::vector<std::string>{"taken.mp3", "song.mp3"}));
    if (!replace) {
      EXPECT_EQ(Outcomes(summary), (Sent{kSkippedDeclined, kSkippedDeclined})) << PrintToString(summary);
      EXPECT_TRUE(RowPaths(list).empty());
      EXPECT_EQ(ReadFileBytes(player_.Music("taken.mp3")), "old conversion");
      EXPECT_EQ(ReadFileBytes(player_.Music("song.mp3")), "old copy");
    } else {
      EXPECT_EQ(Outcomes(summary), (Sent{kConverted, kCopied})) << PrintToString(summary);
      EXPECT_EQ(RowPaths(list), (std::vector<std::string>{OnPlayer("taken.mp3"), OnPlayer("song.mp3")}));
      EXPECT_EQ(ProbeAudio(player_.Music("taken.mp3")).codec, "mp3");
      EXPECT_EQ(ReadFileBytes(player_.Music("song.mp3")), ReadFileBytes(mp3));
    }
    // True for both answers: a replacement takes over the old name and adds no second file beside
    // it.
    EXPECT_EQ(MusicNames(), (std::vector<std::string>{"song.mp3", "taken.mp3"}));
  }
}

// A player file that is a link leading off the player is never written
// through, and the message names the file, not its folder.
TEST_F(SendMusicJobTest, APlayerFileThatLinksOffThePlayerIsNotReplaced) {
  const fs::path flac = MakeAudioFile(pc_.Path(), "taken.flac", "-c:a flac", 1.0);
  const fs::path mp3 = MakeAudioFile(pc_.Path(), "song.mp3", "-c:a libmp3lame", 1.0);
  for (const char* name : {"taken.mp3", "song.mp3"}) {
    WriteFileBytes(pc_.Path() / ("outside " + std::string(name)), std::string("off the player"));
    // The target lies in the computer's folder, so writing through the link would change a file
    // off the player.
    fs::create_symlink(pc_.Path() / ("outside " + std::string(name)), player_.Music(name));
  }
  // The user agrees to replace, so the refusal can come only from the link.
  prompts_.replace = true;
  const SendSummary summary = Run(list_, {flac, mp3});
  EXPECT_EQ(Outcomes(summary), (Sent{kFailed, kFailed})) << PrintToString(summary);
  for (const auto& file : summary.files) {
    EXPECT_EQ(file.message, "the file on the player is a link that leads off it") << PrintToString(summary);
    EXPECT_EQ(file.failure, SendFailure::kOffPlayer);
  }
  EXPECT_TRUE(RowPaths(list_).empty());
  // Reading the targets shows that neither the conversion nor the copy went through its link.
  for (const char* name : {"taken.mp3", "song.mp3"})
    EXPECT_EQ(ReadFileBytes(pc_.Path() / ("outside " + std::string(name))), "off the player") << name;
}

TEST_F(SendMusicJobTest, ABatchThatDoesNotFitIsRefusedWhole) {
  const auto small = SmallPlayer("300k");
  if (!small) GTEST_SKIP() << "mounting a tmpfs needs root";
  // Two 10-second conversions at 192 kbit/s come to about 480 kB.
  const std::vector<fs::path> files = {MakeAudioFile(pc_.Path(), "a.flac", "-c:a flac", 10.0),
                                       MakeAudioFile(pc_.Path(), "b.mp3", "-c:a libmp3lame", 1.0),
                                       MakeAudioFile(pc_.Path(), "c.wav", "", 10.0)};

  SendMusicJob job(session_, list_, files, prompts_);
  QSignalSpy finished(&job, &SendMusicJob::finished);
  const SendStart start = job.Start();
  EXPECT_EQ(start.status, SendStartStatus::kNotEnoughSpace);
  // The two conversions alone come to 2 * 10 * 192000 / 8 = 480000 bytes, against at most 300 *
  // 1024 = 307200 on the player.
  EXPECT_GT(start.neededBytes, 2 * 10 * 192'000 / 8);
  EXPECT_GT(start.neededBytes, start.freeBytes);
  EXPECT_LE(start.freeBytes, 300u * 1024u);
  // Gives a queued finished signal the chance to arrive; without this the count would be zero even
  // if one were on its way.
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 0) << "a refused batch does not run";
  EXPECT_TRUE(MusicNames().empty());
  EXPECT_TRUE(RowPaths(list_).empty());
  // The refusal also reaches callers that use only RunToCompletion, through the summary's start.
  EXPECT_EQ(job.RunToCompletion().start.status, SendStartStatus::kNotEnoughSpace);
}

// The tags go into the converted file before it takes its name. On a player
// with room for the file but not for the tag library's rewrite of it, the
// tag write fails: the file never shows under its name, untagged, nor in the
// list, and the failure is reported.
TEST_F(SendMusicJobTest, AFailedTagWriteLeavesNoTrackBehind) {
  // Ten seconds at 192 kbit/s take about 240 kB. That fits in 400 * 1024 = 409600 bytes once, but
  // a second copy made while writing the tags would bring it to about 480 kB.
  const auto small = SmallPlayer("400k");
  if (!small) GTEST_SKIP() << "mounting a tmpfs needs root";
  const fs::path flac =
      MakeAudioFile(pc_.Path(), "tagged.flac", "-c:a flac", 10.0, FixtureTags{"Title", "Artist", "Album", "3"}, true);

  const SendSummary summary = Run(list_, {flac});
  EXPECT_EQ(Outcomes(summary), Sent{kFailed}) << PrintToString(summary);
  EXPECT_NE(summary.files.at(0).message.find("tags"), std::string::npos) << summary.files.at(0).message;
  EXPECT_EQ(summary.files.at(0).failure, SendFailure::kTagsNotWritten);
  EXPECT_TRUE(RowPaths(list_).empty());
  // Music must be empty altogether, so the temporary file has to be gone as well.
  EXPECT_EQ(MusicNames(), std::vector<std::string>{});
}

TEST_F(SendMusicJobTest, CancelHalfWayKeepsWhatWasSentAndLeavesNoTemporaryFile) {
  std::vector<fs::path> files = LongSources(6, "flac");
  files.push_back(MakeAudioFile(pc_.Path(), "last.mp3", "-c:a libmp3lame", 1.0));
  SendMusicJob job(session_, list_, files, prompts_);
  QSignalSpy finished(&job, &SendMusicJob::finished);
  QObject::connect(&job, &SendMusicJob::progress, [&](const convert::BatchProgress& progress) {
    // A fifth of the batch is far enough for conversions to be under way and too early for all to
    // be done.
    if (progress.fraction > 0.2) job.Cancel();
  });
  ASSERT_TRUE(job.Start().Started());
  ASSERT_TRUE(finished.wait(kWaitMs));

  const SendSummary& summary = job.Summary();
  EXPECT_TRUE(summary.cancelled);
  // At least the copy and one of the conversions.
  EXPECT_GE(summary.Count(kCancelled), 2u);
  EXPECT_EQ(summary.files.back().outcome, kCancelled) << "the copy after the conversions is not made";
  const std::vector<std::string> names = MusicNames();
  EXPECT_TRUE(std::none_of(names.begin(), names.end(), IsTemporary)) << PrintToString(names);
  // The only copy was cancelled, so every file in Music must come from a finished conversion.
  EXPECT_EQ(names.size(), summary.Count(kConverted));
  EXPECT_EQ(RowPaths(list_).size(), names.size()) << "every file made is listed";
  // Checked in both directions: a listed file exists on the player, and one that is not listed has
  // left nothing at its path.
  for (std::size_t i = 0; i < summary.files.size(); ++i)
    EXPECT_EQ(summary.Listed(i), fs::exists(player_.Native(summary.files[i].playerPath))) << i;
}

TEST_F(SendMusicJobTest, BadFilesAreReportedAndTheRestSent) {
  const std::vector<fs::path> files = {
      MakeAudioFile(pc_.Path(), "good.flac", "-c:a flac", 1.0),
      CutInHalf(MakeAudioFile(pc_.Path(), "cut.flac", "-c:a flac", 4.0)),
      [&] {
        WriteFileBytes(pc_.Path() / "garbage.flac", std::string(20000, '\x5a'));
        return pc_.Path() / "garbage.flac";
      }(),
      pc_.Path() / "missing.wav",
      MakeAudioFile(pc_.Path(), "fine.wav", "", 1.0),
  };
  const SendSummary summary = Run(list_, files);
  // The outcomes stay in input order, and the last file is still sent after three failures in a
  // row.
  EXPECT_EQ(Outcomes(summary), (Sent{kConverted, kFailed, kFailed, kFailed, kConverted}))
      << PrintToString(summary);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(summary.files[i].message.empty()) << i;
  // Each failure has its kind, for the window to say in its own words.
  EXPECT_EQ(summary.files[1].failure, SendFailure::kSourceUnreadable);
  // The exact kind is left open for a file of meaningless bytes; it only has to be more specific
  // than kOther.
  EXPECT_NE(summary.files[2].failure, SendFailure::kOther) << summary.files[2].message;
  EXPECT_EQ(summary.files[3].failure, SendFailure::kSourceMissing);
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer("good.mp3"), OnPlayer("fine.mp3")}));
  EXPECT_EQ(MusicNames(), (std::vector<std::string>{"fine.mp3", "good.mp3"}));
}

TEST_F(SendMusicJobTest, PullingThePlayerOutCancelsTheJob) {
  SendMusicJob job(session_, list_, LongSources(4), prompts_);
  QSignalSpy finished(&job, &SendMusicJob::finished);
  QObject::connect(&job, &SendMusicJob::progress, [&] {
    // The session has no lists once it has learned of the removal, so later progress signals do
    // nothing and the player is pulled out just once.
    if (session_.ListCount() == 0) return;
    // The player goes first and the notice second, so the session finds it gone when it handles
    // the message.
    player_.Unplug();
    session_.DeviceChanged(kDbtDeviceRemoveComplete);
  });
  ASSERT_TRUE(job.Start().Started());
  ASSERT_TRUE(finished.wait(kWaitMs));
  EXPECT_EQ(session_.ListCount(), 0);
  EXPECT_TRUE(job.Summary().cancelled);
  // All four were still converting, so none may be reported as failed or converted.
  EXPECT_EQ(job.Summary().Count(kCancelled), 4u);
  const std::vector<std::string> names = MusicNames();
  EXPECT_TRUE(std::none_of(names.begin(), names.end(), IsTemporary)) << PrintToString(names);
}

TEST_F(SendMusicJobTest, DestroyingARunningJobStopsItAndLeavesNoTemporaryFile) {
  auto job = std::make_unique<SendMusicJob>(session_, list_, LongSources(2), prompts_);
  ASSERT_TRUE(job->Start().Started());
  // Runs the event loop for a moment, so that the job is destroyed in the middle of its
  // conversions and not before they begin.
  QTest::qWait(100);
  job.reset();
  // Anything the job had queued before it was destroyed is handled now, and must neither add a row
  // nor reach the dead object.
  QCoreApplication::processEvents();
  const std::vector<std::string> names = MusicNames();
  EXPECT_TRUE(std::none_of(names.begin(), names.end(), IsTemporary)) << PrintToString(names);
  EXPECT_TRUE(RowPaths(list_).empty());
}

}  // namespace
}  // namespace decklist::core::send::testing
