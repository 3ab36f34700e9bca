// SPDX-License-Identifier: GPL-3.0-or-later
// The copy without its window: complete copies only, nothing left behind
// when cancelled or failed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "infra/copy/CopyJob.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using decklist::infra::shell::CopyFileReplacing;
using decklist::infra::shell::CopyOutcome;
using decklist::infra::shell::kCopyChunkBytes;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Runs real copies between two temporary folders and checks the outcome, the bytes at the
// destination and how many entries are left beside it. The fixture writes a fresh source of
// several chunks before each test, so the progress callback runs more than once in a full copy.
// That callback is also the tests' way into a running copy: it returns false to cancel, or changes
// the source between two chunks. Counting the destination folder's entries is what would reveal a
// forgotten temporary file.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  // The values repeat every 251 bytes (0, 131, 11, ...), which does not divide the chunk size: the
  // second chunk starts with 48, not 0. A chunk written twice or in the wrong place therefore
  // shows in the comparison.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  return bytes;
}

// Counts direct entries only, so a folder counts as one whatever it holds.
size_t EntryCount(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The folders are declared first because source is built from one of them while the members are
// initialised.
struct CopyJobTest : ::testing::Test {
  testsupport::TempDir from, to;
  const std::string source = from.File("track.mp3");
  const std::string bytes = Pattern(3 * kCopyChunkBytes + 17);
  void SetUp() override { WriteFileBytes(source, bytes); }
};

TEST_F(CopyJobTest, CopiesInChunksAndReportsProgressUpToTheSize) {
  std::vector<int64_t> seen;
  const auto result = CopyFileReplacing(source, to.File("track.mp3"), [&](int64_t copied, int64_t total) {
    EXPECT_EQ(total, static_cast<int64_t>(bytes.size()));
    seen.push_back(copied);
    return true;
  });
  EXPECT_EQ(result.outcome, CopyOutcome::Done);
  EXPECT_TRUE(ReadFileBytes(to.File("track.mp3")) == bytes);
  // 3 * 262144 + 17 = 786449 bytes make three full chunks and one of 17 bytes, hence four calls.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.back(), static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(EntryCount(to.Path()), 1u);
}

// The temporary file is private to its name, not to its mode: the copy ends
// up with the mode any new file of the process gets.
TEST_F(CopyJobTest, TheCopyGetsTheModeOfANewFile) {
  // The umask belongs to the whole process, so it is put back before the first ASSERT, which could
  // leave the test early. A new file's 0666 without the bits of 027 gives 0640.
  const mode_t saved = ::umask(027);
  const auto result = CopyFileReplacing(source, to.File("track.mp3"), nullptr);
  ::umask(saved);
  ASSERT_EQ(result.outcome, CopyOutcome::Done);
  EXPECT_EQ(std::filesystem::status(to.File("track.mp3")).permissions(),
            std::filesystem::perms(0640));
}

TEST_F(CopyJobTest, CancelLeavesNoFileAndKeepsAnOldDestination) {
  const auto cancelAfterFirstChunk = [](int64_t, int64_t) { return false; };
  EXPECT_EQ(CopyFileReplacing(source, to.File("new.mp3"), cancelAfterFirstChunk).outcome, CopyOutcome::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(to.File("new.mp3")));

  WriteFileBytes(to.File("old.mp3"), std::string("old contents"));
  EXPECT_EQ(CopyFileReplacing(source, to.File("old.mp3"), cancelAfterFirstChunk).outcome, CopyOutcome::Cancelled);
  EXPECT_EQ(ReadFileBytes(to.File("old.mp3")), "old contents");
  // The one entry is old.mp3; neither cancelled copy added anything.
  EXPECT_EQ(EntryCount(to.Path()), 1u);
}

// The rename at the end fails onto a non-empty folder: the temporary copy
// must not stay behind.
TEST_F(CopyJobTest, FailedRenameRemovesTheTemporaryCopy) {
  std::filesystem::create_directories(to.Path() / "busy" / "inside");
  const auto result = CopyFileReplacing(source, to.Path() / "busy", nullptr);
  EXPECT_EQ(result.outcome, CopyOutcome::Failed);
  EXPECT_NE(result.error, 0);
  // The one entry is the folder "busy" itself.
  EXPECT_EQ(EntryCount(to.Path()), 1u);
}

TEST_F(CopyJobTest, RefusesWhatIsNotARegularFile) {
  EXPECT_EQ(CopyFileReplacing(from.File("missing.mp3"), to.File("a.mp3"), nullptr).outcome, CopyOutcome::Failed);
  EXPECT_EQ(CopyFileReplacing(from.Path(), to.File("b.mp3"), nullptr).outcome, CopyOutcome::Failed);
  EXPECT_EQ(EntryCount(to.Path()), 0u);
}

TEST_F(CopyJobTest, ReplacesThroughASymbolicLink) {
  WriteFileBytes(to.File("target.mp3"), std::string("old"));
  std::filesystem::create_symlink(to.File("target.mp3"), to.File("link.mp3"));
  EXPECT_EQ(CopyFileReplacing(source, to.File("link.mp3"), nullptr).outcome, CopyOutcome::Done);
  // The link must survive as a link, with the new bytes in the file it points at.
  EXPECT_TRUE(std::filesystem::is_symlink(to.File("link.mp3")));
  EXPECT_TRUE(ReadFileBytes(to.File("target.mp3")) == bytes);
}

// What was read while the source changed is neither its old nor its new
// contents: the copy fails at the source and the destination keeps its old
// bytes, with no temporary file left beside it.
TEST_F(CopyJobTest, ASourceThatChangesDuringTheCopyFailsIt) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
  };
  // Each change comes after the first chunk. Cutting to one chunk plus 5 bytes leaves what was
  // already read intact, so only the rest goes missing.
  const std::vector<Case> cases = {
      {"cut short", [](const fs::path& file) { fs::resize_file(file, kCopyChunkBytes + 5); }},
      {"grown", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) + 100); }},
      {"rewritten at its size",
       [](const fs::path& file) {
         WriteFileBytes(file, std::string(fs::file_size(file), 'x'));
         // The size stays the same, so the time is moved on explicitly: a quick rewrite could
         // otherwise land on the same timestamp.
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
       }},
      {"replaced under its name",
       [this](const fs::path& file) {
         // The replacement holds the same bytes, so only the file's identity tells it from the
         // first source.
         WriteFileBytes(from.File("other.mp3"), bytes);
         fs::rename(from.File("other.mp3"), file);
       }},
  };
  for (const Case& c : cases) {
    // Both files are written anew because the case before has altered the source.
    WriteFileBytes(source, bytes);
    WriteFileBytes(to.File("track.mp3"), std::string("old contents"));
    bool changed = false;
    const auto result = CopyFileReplacing(source, to.File("track.mp3"), [&](int64_t, int64_t) {
      // The change is made once only; later callbacks would otherwise grow or replace the file
      // again.
      if (!changed) c.change(source);
      changed = true;
      return true;
    });
    EXPECT_EQ(result.outcome, CopyOutcome::Failed) << c.name;
    EXPECT_EQ(result.error, decklist::infra::shell::kSourceChangedError) << c.name;
    EXPECT_TRUE(result.atSource) << c.name;
    EXPECT_EQ(ReadFileBytes(to.File("track.mp3")), "old contents") << c.name;
    EXPECT_EQ(EntryCount(to.Path()), 1u) << c.name;
  }
}

}  // namespace
