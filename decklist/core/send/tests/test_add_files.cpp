// SPDX-License-Identifier: GPL-3.0-or-later
// The session's one road for adding files: the road chosen once per add
// from the files and where they come from, each road run to one result, the
// rows of an add one step of the list's history.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SendFixtures.h"
#include "core/send/AddJob.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestData.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send::testing {
namespace {

// Drives PlayerSession::AddFiles with real files and checks the job it returns. Each test puts
// files on the computer side or the player, starts an add through the fixture's Add, and compares
// the road told to the prompts, the result and the list's rows. An add on the kAddEach road has
// finished when AddFiles returns; a batch or an import that could start needs the event loop,
// through RunToCompletion or a signal spy. Undo and redo then show which rows share one step of
// the history.
constexpr char kMp3[] = "mpeg/cbr128_mpeg1_joint_44100.mp3";

// Answers as AnsweringPrompts does and remembers every road told and every
// list name asked.
class RecordingPrompts : public AddPrompts {
 public:
  bool ConfirmCreateFolder(const std::string& folderName) override { return copy.ConfirmCreateFolder(folderName); }
  bool ConfirmReplace(const std::string& fileName) override { return copy.ConfirmReplace(fileName); }
  void CopyStarted(const std::string& source, const AnsiPath& destination) override {
    copy.CopyStarted(source, destination);
  }
  bool CopyProgress(int64_t copied, int64_t total) override { return copy.CopyProgress(copied, total); }
  void CopyFinished() override {}
  void RoadChosen(AddRoute route) override { roads.push_back(route); }
  void FileTried(const FileToAdd& file, const AddFileResult&) override { tried.push_back(file); }
  std::optional<std::string> AskListName(const std::string& proposalAnsi) override {
    namesAsked.push_back(proposalAnsi);
    // Without a set answer the proposal is accepted as it stands, so this never returns nullopt.
    return listName ? listName : proposalAnsi;
  }

  // Holds the answers the overrides above forward to; questions about replacing are therefore
  // found in `copy.replaceAsked`.
  AnsweringPrompts copy;
  std::vector<AddRoute> roads;
  std::vector<std::string> namesAsked;
  std::vector<FileToAdd> tried;  // told one by one while adding each
  std::optional<std::string> listName;  // the answer to the name question, GBK
};

class AddFilesTest : public SendFixture {
 protected:
  fs::path PcMp3(const std::string& name) {
    const fs::path file = pc_.Path() / name;
    fs::copy_file(testsupport::TestDataPath(kMp3), file);
    return file;
  }
  fs::path Playlist(const std::string& name, const std::string& text) {
    const fs::path file = pc_.Path() / name;
    testsupport::WriteFileBytes(file, text);
    return file;
  }
  // An AddOrigin converts to AddOptions on its own, which is why the tests can pass just the
  // origin.
  std::unique_ptr<AddJob> Add(ListId list, std::vector<FileToAdd> files, AddOptions options) {
    return session_.AddFiles(list, std::move(files), prompts_, std::move(options));
  }

  // Hides the member of the same name in SendFixture, so the tests of this class use the recording
  // prompts.
  RecordingPrompts prompts_;
};

TEST_F(AddFilesTest, TheRoadIsChosenOncePerAddFromTheFilesAndTheirOrigin) {
  const fs::path mp3 = PcMp3("a.mp3");
  const fs::path flac = MakeAudioFile(pc_.Path(), "b.flac", "-c:a flac", 0.5);
  const fs::path playlist = Playlist("mix.m3u8", "#EXTM3U\na.mp3\n");
  const AnsiPath onPlayer(player_.AddTrack(kMp3, "p.mp3"));
  fs::create_directories(pc_.Path() / "CD2");
  // Differs from "a.mp3" in folder and letter case alone. The player's names are compared with
  // ASCII case folded, so the two would claim one place in Music.
  const fs::path sameName = pc_.Path() / "CD2" / "A.MP3";
  fs::copy_file(mp3, sameName);
  struct Case {
    const char* name;
    std::vector<FileToAdd> files;
    AddOrigin origin;
    AddRoute road;
  };
  // Shows which inputs turn the choice. One FLAC file is enough to send a whole drop as a batch,
  // yet with kSingleFiles it stays on kAddEach. A playlist is imported when it is dropped alone or
  // comes with kImport; beside another file, or from the dialog, it is tried like any other file.
  // The last case spells one path in two ways: that is one source, not two files of one name, so
  // no batch is needed to find a free name.
  const Case cases[] = {
      {"music the player plays, from the computer and on the player", {mp3, onPlayer}, AddOrigin::kDrop,
       AddRoute::kAddEach},
      {"a file to convert among them", {mp3, flac}, AddOrigin::kDrop, AddRoute::kSendBatch},
      {"the same from the dialog", {flac}, AddOrigin::kFileDialog, AddRoute::kSendBatch},
      {"one by one: never converted", {flac, onPlayer}, AddOrigin::kSingleFiles, AddRoute::kAddEach},
      {"deckctl's batch, with nothing to convert", {mp3}, AddOrigin::kBatch, AddRoute::kSendBatch},
      {"a dropped playlist", {playlist}, AddOrigin::kDrop, AddRoute::kImportPlaylist},
      {"the import command", {playlist}, AddOrigin::kImport, AddRoute::kImportPlaylist},
      {"a playlist from the dialog is no music", {playlist}, AddOrigin::kFileDialog, AddRoute::kAddEach},
      {"a playlist among other files", {playlist, mp3}, AddOrigin::kDrop, AddRoute::kAddEach},
      {"two files of one name", {mp3, sameName}, AddOrigin::kDrop, AddRoute::kSendBatch},
      {"the same file twice", {mp3, pc_.Path() / "." / "a.mp3"}, AddOrigin::kFileDialog, AddRoute::kAddEach},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.roads.clear();
    // A fresh list for every case, "case 1", "case 2" and so on, so rows left by an earlier case
    // cannot make a file count as listed already.
    const ListId list = NewList("case " + std::to_string(++number));
    const std::unique_ptr<AddJob> job = Add(list, c.files, c.origin);
    EXPECT_EQ(prompts_.roads, std::vector<AddRoute>{c.road}) << "told once, before it runs";
    EXPECT_EQ(job->Route(), c.road);
    EXPECT_EQ(job->Finished(), c.road == AddRoute::kAddEach) << "only adding each ends at once";
    // Also called on jobs that have finished already, where it must hand back the result without
    // choosing a road again.
    const AddResult result = job->RunToCompletion();
    EXPECT_EQ(result.route, c.road);
    EXPECT_TRUE(result.Started());
    EXPECT_EQ(prompts_.roads.size(), 1u) << "running it chose nothing again";
  }
}

TEST_F(AddFilesTest, AMixedBatchEndsInOneResultWithALinePerFileAndTheRowsItAdded) {
  // Takes row 0 before the add, so the batch's own rows start at 1 and its fourth file meets a
  // path the list already holds.
  session_.ListTrack(list_, AnsiPath(player_.AddTrack(kMp3, "first.mp3")));
  const fs::path mp3 = PcMp3("copied.mp3");
  const fs::path flac = MakeAudioFile(pc_.Path(), "月光.flac", "-c:a flac", 0.5);
  const fs::path text = Playlist("notes.txt", "no music");
  const std::unique_ptr<AddJob> job = Add(list_, {mp3, text, flac, AnsiPath(OnPlayer("first.mp3"))}, AddOrigin::kDrop);
  // The spy must be connected before the event loop runs. The check below confirms the job is
  // still open, so the signal cannot have been missed.
  QSignalSpy finished(job.get(), &AddJob::finished);
  ASSERT_FALSE(job->Finished());
  // Rows another list takes meanwhile are steps of their own.
  const ListId other = NewList("other");
  session_.ListTrack(other, AnsiPath(player_.AddTrack(kMp3, "x.mp3")));
  session_.ListTrack(other, AnsiPath(player_.AddTrack(kMp3, "y.mp3")));
  // Spins the event loop in which the batch does its work, and gives up after kWaitMs.
  ASSERT_TRUE(finished.wait(kWaitMs));
  EXPECT_EQ(finished.count(), 1);

  const AddResult& result = job->Result();
  EXPECT_EQ(result.route, AddRoute::kSendBatch);
  EXPECT_EQ(result.list, std::optional<ListId>(list_));
  EXPECT_TRUE(result.each.empty());
  EXPECT_EQ(Outcomes(result.batch.sent), (Sent{kCopied, kFailed, kConverted, kSkippedListed}))
      << PrintToString(result.batch.sent);
  // The FLAC file is listed under its converted name, with the extension .mp3; the text file and
  // the repeated track leave no row.
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer("first.mp3"), OnPlayer("copied.mp3"),
                                                       OnPlayer("月光.mp3")}));
  EXPECT_EQ(result.rows, (std::vector<int>{1, 2}));
  EXPECT_FALSE(result.cancelled);
  EXPECT_TRUE(prompts_.tried.empty()) << "a batch tells its files in its summary";

  ASSERT_TRUE(session_.Edits().Undo(list_));
  EXPECT_EQ(RowPaths(list_), std::vector<std::string>{OnPlayer("first.mp3")}) << "the batch goes back as one";
  // The two tracks listed here were separate steps, so one undo takes away y.mp3 and keeps x.mp3.
  ASSERT_TRUE(session_.Edits().Undo(other));
  EXPECT_EQ(RowPaths(other), std::vector<std::string>{OnPlayer("x.mp3")});
}

// A file added to the list while a batch runs on it is a step of its own:
// undoing the batch's later rows leaves it, and undoing it leaves the
// batch's rows.
TEST_F(AddFilesTest, AnAddWhileABatchRunsOnTheSameListIsAStepOfItsOwn) {
  std::vector<FileToAdd> batch;
  for (const char* name : {"b0.mp3", "b1.mp3", "b2.mp3"}) batch.emplace_back(PcMp3(name));
  const AnsiPath dropped(player_.AddTrack(kMp3, "dropped.mp3"));
  const std::unique_ptr<AddJob> job = Add(list_, batch, AddOrigin::kBatch);
  RecordingPrompts dropPrompts;
  // Lives outside the lambda, which captures it by reference, so the job started there is kept
  // after the lambda returns.
  std::unique_ptr<AddJob> drop;
  // After the batch's first row, before its second.
  QObject::connect(session_.Model(list_), &TrackModel::rowsInserted, job.get(), [&] {
    // Later rows, the dropped file's own among them, raise the signal again; the test on `drop`
    // keeps this to one add. The queued connection runs it from the event loop, not in the middle
    // of the row insertion that raised the signal.
    if (!drop) drop = session_.AddFiles(list_, {dropped}, dropPrompts, AddOrigin::kSingleFiles);
  }, Qt::QueuedConnection);
  job->RunToCompletion();
  ASSERT_TRUE(drop);
  // The dropped file lands between b0 and b1, which splits the batch into two steps: b0 before it,
  // b1 and b2 after it. The history thus holds three steps, undone newest first below.
  const std::vector<std::string> all{OnPlayer("b0.mp3"), dropped.Bytes(), OnPlayer("b1.mp3"), OnPlayer("b2.mp3")};
  ASSERT_EQ(RowPaths(list_), all);

  ASSERT_TRUE(session_.Edits().Undo(list_));
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{all[0], all[1]})) << "the batch's rows after the add";
  ASSERT_TRUE(session_.Edits().Undo(list_));
  EXPECT_EQ(RowPaths(list_), std::vector<std::string>{all[0]}) << "the add alone";
  ASSERT_TRUE(session_.Edits().Undo(list_));
  EXPECT_TRUE(RowPaths(list_).empty());
  // Two redos bring back b0 and then the dropped file; the third step, b1 with b2, stays undone.
  ASSERT_TRUE(session_.Edits().Redo(list_));
  ASSERT_TRUE(session_.Edits().Redo(list_));
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{all[0], all[1]}));
}

// Two songs of one name from two folders, dropped together, both join the
// list: the second under a free name.
TEST_F(AddFilesTest, TwoSongsOfOneNameDroppedTogetherBothJoinTheList) {
  fs::create_directories(pc_.Path() / "CD1");
  fs::create_directories(pc_.Path() / "CD2");
  const fs::path first = pc_.Path() / "CD1" / "01.mp3";
  const fs::path second = pc_.Path() / "CD2" / "01.mp3";
  fs::copy_file(testsupport::TestDataPath(kMp3), first);
  // A different recording from the first, so comparing bytes below proves that "01 (2).mp3" holds
  // the second song and not another copy of the first.
  fs::copy_file(testsupport::TestDataPath("mpeg/cbr64_mpeg1_stereo_44100.mp3"), second);
  // The job is a temporary that is gone after this statement, so the result is kept as a value,
  // not a reference.
  const AddResult result = Add(list_, {first, second}, AddOrigin::kDrop)->RunToCompletion();
  EXPECT_EQ(result.route, AddRoute::kSendBatch);
  EXPECT_EQ(result.rows, (std::vector<int>{0, 1}));
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer("01.mp3"), OnPlayer("01 (2).mp3")}));
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("01 (2).mp3")), testsupport::ReadFileBytes(second));
  EXPECT_TRUE(prompts_.copy.replaceAsked.empty()) << "the first is not offered for replacing";
}

TEST_F(AddFilesTest, AddingEachEndsAtOnceWithAResultPerFileAndItsRowsAsOneStep) {
  const fs::path mp3 = PcMp3("a.mp3");
  const AnsiPath onPlayer(player_.AddTrack(kMp3, "p.mp3"));
  const fs::path text = Playlist("notes.txt", "no music");
  // The track on the player is given twice: the first is listed where it lies, the second is
  // refused because its path is then in the list. The text file is refused without stopping the
  // files after it.
  const std::unique_ptr<AddJob> job = Add(list_, {mp3, text, onPlayer, onPlayer}, AddOrigin::kDrop);
  ASSERT_TRUE(job->Finished());
  const AddResult& result = job->Result();
  ASSERT_EQ(result.each.size(), 4u);
  EXPECT_EQ(result.each[0].status, AddFileStatus::kAdded);
  EXPECT_EQ(result.each[1].status, AddFileStatus::kRefused) << "no music";
  EXPECT_EQ(result.each[2].status, AddFileStatus::kAdded);
  EXPECT_EQ(result.each[3].status, AddFileStatus::kRefused) << "listed already";
  // Row numbers in the list, not positions in the input: the files at 0 and 2 became rows 0 and 1.
  EXPECT_EQ(result.rows, (std::vector<int>{0, 1}));
  EXPECT_EQ(RowPaths(list_), (std::vector<std::string>{OnPlayer("a.mp3"), onPlayer.Bytes()}));
  EXPECT_EQ(prompts_.tried, (std::vector<FileToAdd>{mp3, text, onPlayer, onPlayer})) << "each told as it was tried";

  ASSERT_TRUE(session_.Edits().Undo(list_));
  EXPECT_TRUE(RowPaths(list_).empty()) << "the add goes back as one";
}

// Adding each onto a player that fills up half way: the copy that finds it
// full is told, the files after it are not tried, and every file has its result.
TEST_F(AddFilesTest, AddingEachStopsCopyingOnceThePlayerIsFull) {
  // Room for two of the files written below but not three: each is 150 KiB, so two take 300 of the
  // 400 KiB and the third finds at most 100 left.
  const auto small = SmallPlayer("400k");
  if (!small) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::vector<FileToAdd> files;
  for (int i = 0; i < 5; ++i) {
    const fs::path file = pc_.Path() / ("big" + std::to_string(i) + ".mp3");
    testsupport::WriteFileBytes(file, std::string(150 * 1024, static_cast<char>('a' + i)));
    files.emplace_back(file);
  }
  // Result() can be read without running the job, since adding each has ended by the time AddFiles
  // returns.
  const AddResult result = Add(list_, files, AddOrigin::kDrop)->Result();
  ASSERT_EQ(result.each.size(), files.size());
  EXPECT_EQ(result.rows, (std::vector<int>{0, 1}));
  EXPECT_EQ(prompts_.tried.size(), 3u) << "the copy that found the player full is the last one tried";
  // Index 2 is the copy that ran out of room. Indexes 3 and 4 were not tried, as the count of
  // three above shows, but carry the same status and ENOSPC.
  for (std::size_t i = 2; i < files.size(); ++i) {
    EXPECT_EQ(result.each[i].status, AddFileStatus::kCopyFailed) << i;
    EXPECT_EQ(result.each[i].copy.error, ENOSPC) << i;
  }
}

TEST_F(AddFilesTest, AnImportAsksItsNameThroughThePromptsAndReportsItsNewList) {
  // Lies beside the playlist, so its relative entry can be found; "gone.mp3" is never made and
  // becomes the one unresolved entry.
  PcMp3("b.mp3");
  const fs::path playlist = Playlist("Top 40: 2023.m3u8", "#EXTM3U\nb.mp3\ngone.mp3\n");
  prompts_.listName = Gbk("排行");
  const AddResult result = Add(list_, {playlist}, AddOrigin::kDrop)->RunToCompletion();
  // The proposal is the playlist's file name without its extension, with the colon, which Windows
  // file names cannot hold, turned into an underscore.
  EXPECT_EQ(prompts_.namesAsked, std::vector<std::string>{"Top 40_ 2023"});
  ASSERT_TRUE(result.list.has_value());
  // The import fills a list of its own, although the add was given `list_`.
  EXPECT_NE(*result.list, list_);
  EXPECT_EQ(result.batch.listName, Gbk("排行"));
  EXPECT_EQ(RowPaths(*result.list), std::vector<std::string>{OnPlayer("b.mp3")});
  EXPECT_EQ(result.rows, std::vector<int>{0});
  EXPECT_EQ(result.batch.unresolved.size(), 1u);
  // The saved list ends its lines with CRLF and leaves the drive letter out: "T:\Music\b.mp3" is
  // written as "\Music\b.mp3".
  EXPECT_EQ(player_.ReadList("排行.m3u"), "#EXTM3U\r\n\\Music\\b.mp3\r\n") << "saved with its rows";

  // Told to take a name, the import asks nothing.
  prompts_.namesAsked.clear();
  AddOptions named(AddOrigin::kImport);
  // Differs from the answer still set in the prompts, so the name found below can only have come
  // from the options.
  named.listName = Gbk("指定");
  const AddResult exact = Add(list_, {playlist}, named)->RunToCompletion();
  EXPECT_TRUE(prompts_.namesAsked.empty());
  EXPECT_EQ(exact.batch.listName, Gbk("指定"));
}

TEST_F(AddFilesTest, ARoadThatCannotStartEndsAtOnceAndSaysWhy) {
  // The road follows from the origin even though the playlist is not there; it fails on reading,
  // and the job is over without being run.
  const AddResult unreadable =
      Add(list_, {pc_.Path() / "missing.m3u8"}, AddOrigin::kImport)->Result();
  EXPECT_FALSE(unreadable.Started());
  EXPECT_EQ(unreadable.batch.start.status, ImportStartStatus::kUnreadable);

  // No list has this id. A batch reports why it could not start in `start.send.status`, while the
  // import above used `start.status`.
  const std::unique_ptr<AddJob> gone = Add(9999, {PcMp3("a.mp3")}, AddOrigin::kBatch);
  ASSERT_TRUE(gone->Finished());
  EXPECT_FALSE(gone->Result().Started());
  EXPECT_EQ(gone->Result().batch.start.send.status, SendStartStatus::kListGone);
}

}  // namespace
}  // namespace decklist::core::send::testing
