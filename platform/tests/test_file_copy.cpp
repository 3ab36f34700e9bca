// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/FileCopy.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using platform::CopyFileBytes;
using platform::kCopyToEnd;

// Checks copying a byte range from one open file into another. The constructor writes 150,000
// patterned bytes to from.bin, and Copy opens both files afresh, puts "head" into the target and
// hands back its final bytes. Each expected result therefore starts with "head", which shows that
// the copy goes in at the target's current position.
class FileCopyTest : public testing::Test {
 protected:
  // The i / 251 term shifts the pattern as it goes; i * 13 alone would repeat every 256 bytes and
  // hide a chunk copied from the wrong place.
  FileCopyTest() {
    // Longer than one copy chunk, and not a whole number of them.
    for (int i = 0; i < 150'000; ++i) source_.push_back(static_cast<char>(i * 13 + i / 251));
    testsupport::WriteFileBytes(dir_.File("from.bin"), source_);
  }

  // Copies into a fresh target that already holds "head"; returns the result
  // and leaves the target's bytes in `written`.
  bool Copy(int64_t offset, int64_t count, std::string& written) {
    auto from = platform::AnsiFile::Open(dir_.File("from.bin"), platform::OpenMode::Read);
    auto to = platform::AnsiFile::Open(dir_.File("to.bin"), platform::OpenMode::Create);
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the next line leaves.
    EXPECT_TRUE(from && to);
    if (!from || !to) return false;
    to->Write("head");
    const bool copied = CopyFileBytes(*from, offset, count, *to);
    to->Close();
    written = testsupport::ReadFileBytes(dir_.File("to.bin"));
    return copied;
  }

  testsupport::TempDir dir_;
  std::string source_;
};

TEST_F(FileCopyTest, CopiesARangeOrEverythingToTheEndBehindWhatIsThere) {
  struct Case {
    const char* name;
    int64_t offset;
    int64_t count;
    // For kCopyToEnd this is what remains after the offset: 150,000 - 1,000 = 149,000.
    size_t expectedLength;
  };
  const Case cases[] = {
      {"range inside one chunk", 10, 100, 100},
      {"range over several chunks", 5, 140'000, 140'000},
      {"nothing", 7, 0, 0},
      {"to the end", 1000, kCopyToEnd, 149'000},
      {"to the end from the end", 150'000, kCopyToEnd, 0},
  };
  for (const Case& c : cases) {
    std::string written;
    EXPECT_TRUE(Copy(c.offset, c.count, written)) << c.name;
    EXPECT_EQ(written, "head" + source_.substr(static_cast<size_t>(c.offset), c.expectedLength)) << c.name;
  }
}

TEST_F(FileCopyTest, SourceEndingBeforeTheCountOrAClosedFileFails) {
  std::string written;
  // The range would end at 150,010, so only 10 of the 20 bytes exist.
  EXPECT_FALSE(Copy(149'990, 20, written));
  EXPECT_EQ(written, "head" + source_.substr(149'990));  // what there was is copied

  auto from = platform::AnsiFile::Open(dir_.File("from.bin"), platform::OpenMode::Read);
  auto to = platform::AnsiFile::Open(dir_.File("to.bin"), platform::OpenMode::Create);
  ASSERT_TRUE(from && to);
  EXPECT_FALSE(CopyFileBytes(*from, -1, 10, *to));
  auto readOnlyTarget = platform::AnsiFile::Open(dir_.File("to.bin"), platform::OpenMode::Read);
  ASSERT_TRUE(readOnlyTarget);
  EXPECT_FALSE(CopyFileBytes(*from, 0, 10, *readOnlyTarget));
  // With kCopyToEnd there is no count to fall short of, so the failure has to come from the closed
  // source itself.
  from->Close();
  EXPECT_FALSE(CopyFileBytes(*from, 0, kCopyToEnd, *to));
}

}  // namespace
