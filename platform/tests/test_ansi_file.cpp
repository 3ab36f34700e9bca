// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/AnsiFile.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test works through the drive letter P, which the fixture maps to a fresh temporary folder,
// so the ANSI paths in the calls land on real files there. Some checks go through the platform
// functions again, while the first test reads the native file directly to see which name and bytes
// reached the disk.
class AnsiFileTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::DriveTable::Instance().Map('P', dir_.Path()); }
  // The drive table is one instance for the whole process, so an empty root takes P out again
  // before dir_ is destroyed; otherwise later tests would find the letter still mapped.
  void TearDown() override { platform::DriveTable::Instance().Map('P', {}); }
  testsupport::TempDir dir_;
};

// The name is the GBK pair CE D2, which must appear on disk as the UTF-8 bytes E6 88 91.
TEST_F(AnsiFileTest, WritesReadsSeeksAndTruncatesThroughADriveLetter) {
  auto file = platform::AnsiFile::Open("P:\\\xCE\xD2.bin", platform::OpenMode::Create);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->Write("0123456789"));
  EXPECT_EQ(file->Size(), 10);
  ASSERT_TRUE(file->Seek(4));
  char two[2];
  ASSERT_TRUE(file->ReadExact(two, 2));
  EXPECT_EQ(std::string(two, 2), "45");
  // The position is 6 here, so the reads take "67" and "89", and the third fails at the end of the
  // file.
  EXPECT_FALSE(file->ReadExact(two, 2) && file->ReadExact(two, 2) && file->ReadExact(two, 2));
  // Asking for 100 bytes at offset 8 of 10 gives the two that exist, not a failure.
  EXPECT_EQ(file->ReadAt(8, 100), (std::vector<uint8_t>{'8', '9'}));
  ASSERT_TRUE(file->Seek(3));
  // The cut falls at the current position, so Seek(3) leaves "012".
  ASSERT_TRUE(file->TruncateHere());
  file->Close();
  EXPECT_EQ(testsupport::ReadFileBytes(dir_.Path() / "\xE6\x88\x91.bin"), "012");
  EXPECT_TRUE(platform::FileExists("P:\\\xCE\xD2.bin"));
}

// A read at an offset leaves the position where it was: the next Read and
// Write go on from there.
TEST_F(AnsiFileTest, AReadAtAnOffsetKeepsThePosition) {
  auto file = platform::AnsiFile::Open("P:\\at.bin", platform::OpenMode::Create);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->Write("0123456789"));
  ASSERT_TRUE(file->Seek(2));
  char buffer[4];
  EXPECT_EQ(file->ReadAt(6, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // A short read returns its count, a start past the end returns 0, and only the negative offset
  // gives -1.
  EXPECT_EQ(file->ReadAt(8, buffer, sizeof buffer), 2);
  EXPECT_EQ(file->ReadAt(12, buffer, sizeof buffer), 0);
  EXPECT_EQ(file->ReadAt(-1, buffer, sizeof buffer), -1);
  EXPECT_EQ(file->Position(), 2);
  ASSERT_TRUE(file->ReadExact(buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "23");
  EXPECT_EQ(file->Position(), 4);
}

// Opening in place closes what the object held; a refused open leaves it
// closed with the cause in errno, as Open's nullopt would.
TEST_F(AnsiFileTest, OpensInPlaceOverWhatItHeld) {
  ASSERT_TRUE(platform::WriteWholeFile("P:\\a.bin", "aaaa"));
  ASSERT_TRUE(platform::WriteWholeFile("P:\\b.bin", "bb"));
  std::string native;
  platform::AnsiFile file;
  ASSERT_TRUE(file.OpenInPlace("P:\\a.bin", platform::OpenMode::Read, native));
  EXPECT_EQ(file.Size(), 4);
  ASSERT_TRUE(file.OpenInPlace("P:\\b.bin", platform::OpenMode::Read, native));
  EXPECT_EQ(file.Size(), 2);
  ASSERT_TRUE(file.IdentityAtOpen());
  // The identity must be that of b.bin, with 2 bytes, not the 4 of a.bin opened before.
  EXPECT_EQ(file.IdentityAtOpen()->size, 2);
  char two[2];
  ASSERT_TRUE(file.ReadExact(two, 2));
  EXPECT_EQ(std::string(two, 2), "bb");

  struct Refusal {
    const char* path;
    int error;
  };
  for (const Refusal& r : {Refusal{"P:\\missing.bin", ENOENT}, Refusal{"P:\\", EISDIR}, Refusal{"", ENOENT}}) {
    // Each refusal starts from an open file, so the closed state below comes from the failed open
    // itself.
    ASSERT_TRUE(file.OpenInPlace("P:\\a.bin", platform::OpenMode::Read, native));
    // Cleared so that an error left by an earlier call cannot pass for the expected one.
    errno = 0;
    EXPECT_FALSE(file.OpenInPlace(r.path, platform::OpenMode::Read, native)) << r.path;
    EXPECT_EQ(errno, r.error) << r.path;
    EXPECT_FALSE(file.IsOpen()) << r.path;
    EXPECT_FALSE(file.IdentityAtOpen()) << r.path;
  }
}

TEST_F(AnsiFileTest, FailuresAreResultsNotExceptions) {
  EXPECT_FALSE(platform::AnsiFile::Open("P:\\missing.bin", platform::OpenMode::Read));
  EXPECT_FALSE(platform::AnsiFile::Open("P:\\", platform::OpenMode::Read));  // a folder
  EXPECT_FALSE(platform::AnsiFile::Open("Z:\\unmapped.bin", platform::OpenMode::Read));
  EXPECT_FALSE(platform::AnsiFile::Open("", platform::OpenMode::Read));
  EXPECT_FALSE(platform::ReadWholeFile("P:\\missing.bin"));
  EXPECT_FALSE(platform::WriteWholeFile("P:\\no\\such\\folder.bin", "x"));
  EXPECT_FALSE(platform::RenameFile("P:\\missing.bin", "P:\\b.bin"));
  EXPECT_FALSE(platform::DeleteFile("P:\\missing.bin"));
  EXPECT_FALSE(platform::FileExists("P:\\"));
  EXPECT_TRUE(platform::DirectoryExists("P:\\"));
}

TEST_F(AnsiFileTest, RenameReplacesAnExistingTarget) {
  ASSERT_TRUE(platform::WriteWholeFile("P:\\a.bin", "new"));
  ASSERT_TRUE(platform::WriteWholeFile("P:\\b.bin", "old"));
  ASSERT_TRUE(platform::RenameFile("P:\\a.bin", "P:\\b.bin"));
  EXPECT_EQ(platform::ReadWholeFile("P:\\b.bin"), "new");
  EXPECT_FALSE(platform::FileExists("P:\\a.bin"));
  ASSERT_TRUE(platform::DeleteFile("P:\\b.bin"));
  EXPECT_FALSE(platform::FileExists("P:\\b.bin"));
}

}  // namespace
