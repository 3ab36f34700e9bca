// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "FakeFatVolume.h"
#include "platform/DriveTable.h"
#include "platform/AnsiFile.h"
#include "platform/FileAttributes.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using platformtest::FakeFatVolume;

// Checks Windows-style attribute calls made through a drive letter against two kinds of storage: a
// fake FAT volume that keeps attribute bits itself, and an ordinary folder where the permission
// bits stand in for them. The fixture maps P: to a fresh temporary folder, so tests create files
// by host path and then ask for them by "P:\\" path. Where a test declares a FakeFatVolume, the
// FAT behaviour is expected while that object lives, so its scope matters. The last tests cover
// the folder search and the wildcard match it depends on.
class FileAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override { DriveTable::Instance().Map('P', dir_.Path()); }
  // The drive table is shared by the whole process, so P: is unmapped again; otherwise it would go
  // on naming a folder that is deleted with the fixture.
  void TearDown() override { DriveTable::Instance().Map('P', {}); }
  testsupport::TempDir dir_;
};

// On FAT the stored bits are the answer, whatever the permission bits say.
TEST_F(FileAttributesTest, OnFatTheStoredBitsAreReportedAsTheyAre) {
  testsupport::WriteFileBytes(dir_.Path() / "song.mp3", "x");
  fs::create_directory(dir_.Path() / "System");
  FakeFatVolume fat;
  fat.Put(dir_.Path() / "song.mp3", kFileAttributeReadOnly | kFileAttributeHidden | kFileAttributeSystem);
  fat.Put(dir_.Path() / "System", kFileAttributeDirectory | kFileAttributeHidden);

  EXPECT_EQ(GetFileAttributes("P:\\song.mp3"), kFileAttributeReadOnly | kFileAttributeHidden | kFileAttributeSystem);
  EXPECT_EQ(GetFileAttributes("P:\\System"), kFileAttributeDirectory | kFileAttributeHidden);
  EXPECT_EQ(GetFileAttributes("P:\\missing.mp3"), kInvalidFileAttributes);

  // Comparing the whole map checks that the search reports the same bits as the direct query, and
  // that no extra entry such as "." or ".." turns up.
  std::map<std::string, uint32_t> found;
  FileFinder finder("P:\\*");
  while (auto entry = finder.Next()) found[entry->name] = entry->attributes;
  EXPECT_EQ(found, (std::map<std::string, uint32_t>{
                       {"song.mp3", kFileAttributeReadOnly | kFileAttributeHidden | kFileAttributeSystem},
                       {"System", kFileAttributeDirectory | kFileAttributeHidden}}));
}

// The kernel takes read-only, hidden, system and archive; it refuses a
// change of the directory bit, so a folder keeps it and a file never gets it.
// The permission bits are left alone.
TEST_F(FileAttributesTest, OnFatOnlyTheSettableBitsAreSetAndFoldersKeepTheirBit) {
  testsupport::WriteFileBytes(dir_.Path() / "song.mp3", "x");
  fs::create_directory(dir_.Path() / "System");
  const auto permissionsBefore = fs::status(dir_.Path() / "song.mp3").permissions();
  // `requested` is what the caller passes; `asked` is what must reach the volume and also what
  // must be read back afterwards.
  struct Case {
    const char* path;
    uint32_t requested;
    uint32_t asked;
  };
  // The rows run in order on the same two entries, and a set replaces the bits instead of adding
  // to them: the second row leaves hidden, system and archive on the song, and the third, with
  // nothing settable in it, must bring it down to 0. Normal is never passed on, so read-only with
  // normal arrives as read-only alone.
  const Case cases[] = {
      {"P:\\song.mp3", kFileAttributeReadOnly | kFileAttributeNormal, kFileAttributeReadOnly},
      {"P:\\song.mp3", kFileAttributeHidden | kFileAttributeSystem | kFileAttributeArchive,
       kFileAttributeHidden | kFileAttributeSystem | kFileAttributeArchive},
      {"P:\\song.mp3", kFileAttributeDirectory | 0x100, 0},
      {"P:\\System", kFileAttributeHidden, kFileAttributeDirectory | kFileAttributeHidden},
      {"P:\\System", kFileAttributeNormal, kFileAttributeDirectory},
  };
  FakeFatVolume fat;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.requested));
    ASSERT_TRUE(SetFileAttributes(c.path, c.requested));
    // Asked() lists the requests so far, and back() on an empty list would be undefined, so the
    // test stops here if nothing was asked.
    ASSERT_FALSE(fat.Asked().empty());
    EXPECT_EQ(fat.Asked().back(), c.asked);
    EXPECT_EQ(GetFileAttributes(c.path), c.asked);
  }
  // The first row asked for read-only, which off FAT would have cleared the write bits.
  EXPECT_EQ(fs::status(dir_.Path() / "song.mp3").permissions(), permissionsBefore);
}

// A FAT volume that refuses the ioctls: a set reports the failure, a get
// falls back to what the permission bits say.
TEST_F(FileAttributesTest, OnFatARefusedIoctlFailsTheSetAndGetFallsBack) {
  testsupport::WriteFileBytes(dir_.Path() / "song.mp3", "x");
  FakeFatVolume fat;
  fat.Put(dir_.Path() / "song.mp3", kFileAttributeHidden);
  fat.Refuse();
  EXPECT_FALSE(SetFileAttributes("P:\\song.mp3", kFileAttributeReadOnly));
  EXPECT_EQ(fat.BitsOf(dir_.Path() / "song.mp3"), kFileAttributeHidden);
  // The stored bit is hidden but the answer is archive alone, so the fallback takes nothing from
  // the volume that refused.
  EXPECT_EQ(GetFileAttributes("P:\\song.mp3"), kFileAttributeArchive);
  // A refused set must not turn to the permission bits instead: the owner can still write.
  EXPECT_NE(fs::status(dir_.Path() / "song.mp3").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(FileAttributesTest, OffFatReadOnlyMapsToTheWriteBits) {
  ASSERT_TRUE(WriteWholeFile("P:\\r.bin", "x"));
  EXPECT_EQ(GetFileAttributes("P:\\r.bin"), kFileAttributeArchive);
  ASSERT_TRUE(SetFileAttributes("P:\\r.bin", kFileAttributeReadOnly));
  EXPECT_EQ(GetFileAttributes("P:\\r.bin"), kFileAttributeArchive | kFileAttributeReadOnly);
  EXPECT_EQ(fs::status(dir_.Path() / "r.bin").permissions() & fs::perms::owner_write, fs::perms::none);
  // Normal carries no read-only bit, so this set gives the write permission back.
  ASSERT_TRUE(SetFileAttributes("P:\\r.bin", kFileAttributeNormal));
  EXPECT_EQ(GetFileAttributes("P:\\r.bin"), kFileAttributeArchive);
  EXPECT_EQ(GetFileAttributes("P:\\"), kFileAttributeDirectory);
  EXPECT_EQ(GetFileAttributes("P:\\missing"), kInvalidFileAttributes);
}

// A file the caller has open takes its attributes through its descriptor,
// also once the drive letter it was opened by is gone.
TEST_F(FileAttributesTest, AnOpenFileTakesItsAttributesThroughItsDescriptor) {
  ASSERT_TRUE(WriteWholeFile("P:\\r.bin", "x"));
  // Made read-only before it is opened, so that the first set through the descriptor has a visible
  // change to make.
  ASSERT_TRUE(SetFileAttributes("P:\\r.bin", kFileAttributeReadOnly));
  auto file = AnsiFile::Open("P:\\r.bin", OpenMode::Read);
  ASSERT_TRUE(file);
  // From here no "P:" path resolves, so the sets below can only succeed through the open file.
  DriveTable::Instance().Map('P', {});
  const auto ownerWrite = [&] { return fs::status(dir_.Path() / "r.bin").permissions() & fs::perms::owner_write; };

  ASSERT_TRUE(SetFileAttributes(*file, kFileAttributeNormal));
  EXPECT_NE(ownerWrite(), fs::perms::none);
  // Hidden has no counterpart in the permission bits; the call still succeeds and applies the
  // read-only part.
  ASSERT_TRUE(SetFileAttributes(*file, kFileAttributeReadOnly | kFileAttributeHidden));
  EXPECT_EQ(ownerWrite(), fs::perms::none);
  {
    // The file was opened before the fake volume existed, and its sets must still go to the volume
    // now. Comparing the whole list shows that exactly one request was made, without the normal
    // bit.
    FakeFatVolume fat;
    ASSERT_TRUE(SetFileAttributes(*file, kFileAttributeHidden | kFileAttributeNormal));
    EXPECT_EQ(fat.Asked(), std::vector<uint32_t>{kFileAttributeHidden});
    EXPECT_EQ(fat.BitsOf(dir_.Path() / "r.bin"), kFileAttributeHidden);
  }
  // An AnsiFile that has no file open gives a plain failure.
  EXPECT_FALSE(SetFileAttributes(AnsiFile{}, kFileAttributeNormal));
}

// The first name is written to disk as the UTF-8 bytes E6 88 91 and must come back as the GBK
// bytes CE D2. The pattern is lower case but has to find "B.M3U", while "d.m3u8" must not match,
// because the pattern has to cover the name to its end. A folder whose name fits is listed like a
// file.
TEST_F(FileAttributesTest, FinderListsMatchesCaseInsensitivelyWithGbkNames) {
  fs::create_directory(dir_.Path() / "System");
  for (const char* name : {"\xE6\x88\x91.m3u", "B.M3U", "c.txt", "d.m3u8"})
    testsupport::WriteFileBytes(dir_.Path() / "System" / name, "#EXTM3U\r\n");
  fs::create_directory(dir_.Path() / "System" / "e.m3u");

  std::set<std::string> names;
  FileFinder finder("P:\\System\\*.m3u");
  while (auto found = finder.Next()) {
    names.insert(found->name);
    if (found->name == "e.m3u") {
      EXPECT_EQ(found->attributes, kFileAttributeDirectory);
    }
    if (found->name == "B.M3U") {
      // "#EXTM3U" is 7 bytes, and with CR and LF the file has 9.
      EXPECT_EQ(found->size, 9);
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"\xCE\xD2.m3u", "B.M3U", "e.m3u"}));
  // A folder that does not exist gives an empty search on the first call.
  EXPECT_FALSE(FileFinder("P:\\Missing\\*.*").Next());
}

TEST(Wildcard, MatchesLikeFindFirstFile) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // "?" takes exactly one character, so "a?" fits "ab" but not "a". "*" may take none, as the last
  // one in "a*c*" does for "abc", and it may run across dots, as "*.z" must for "x.y.z".
  const Case cases[] = {
      {"a.mp3", "*.mp3", true}, {"A.MP3", "*.mp3", true}, {"a.mp3x", "*.mp3", false},
      {"ab", "a?", true},       {"a", "a?", false},       {"anything", "*", true},
      {"x.y.z", "*.z", true},   {"abc", "a*c*", true},    {"", "*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

}  // namespace
