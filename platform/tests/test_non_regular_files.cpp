// SPDX-License-Identifier: GPL-3.0-or-later
// A FIFO, a device or a folder where the program expects a file: asking for
// its attributes never blocks on it, and nothing reads, writes or replaces
// it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "HangGuard.h"
#include "platform/AnsiFile.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacement.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

class NonRegularFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    DriveTable::Instance().Map('P', dir_.Path());
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0644), 0);
  }
  void TearDown() override {
    DriveTable::Instance().Map('P', {});
    // Nothing replaced or removed it.
    struct stat st {};
    EXPECT_EQ(::lstat(fifo_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
  bool ReturnsWithoutBlocking(std::function<void()> call) const {
    return platformtest::ReturnsWithoutBlocking(fifo_, std::move(call));
  }

  testsupport::TempDir dir_;
  const fs::path fifo_ = dir_.Path() / "x.m3u";
};

TEST_F(NonRegularFiles, AttributesOfAFifoAreAnsweredWithoutOpeningIt) {
  uint32_t attributes = 0;
  EXPECT_TRUE(ReturnsWithoutBlocking([&] { attributes = GetFileAttributes("P:\\x.m3u"); }));
  EXPECT_EQ(attributes, kFileAttributeArchive);

  std::set<std::string> found;
  EXPECT_TRUE(ReturnsWithoutBlocking([&] {
    FileFinder finder("P:\\*.m3u");
    while (auto entry = finder.Next()) {
      found.insert(entry->name);
      EXPECT_EQ(entry->attributes, kFileAttributeArchive);
      EXPECT_EQ(entry->size, 0);
    }
  }));
  EXPECT_EQ(found, std::set<std::string>{"x.m3u"});

  bool set = false;
  EXPECT_TRUE(ReturnsWithoutBlocking([&] { set = SetFileAttributes("P:\\x.m3u", kFileAttributeReadOnly); }));
  EXPECT_TRUE(set);
  EXPECT_EQ(fs::status(fifo_).permissions() & fs::perms::owner_write, fs::perms::none);

  bool exists = false;
  EXPECT_TRUE(ReturnsWithoutBlocking([&] { exists = FileExists("P:\\x.m3u") && !DirectoryExists("P:\\x.m3u"); }));
  EXPECT_TRUE(exists);
}

// Every way of reading, writing or replacing a file refuses the FIFO, with
// EINVAL where errno tells why.
TEST_F(NonRegularFiles, AFifoIsNeitherReadNorWrittenNorReplaced) {
  testsupport::WriteFileBytes(dir_.Path() / "a.m3u", "#EXTM3U\r\n");
  struct Case {
    const char* what;
    std::function<bool()> refused;  // true when the call refused the FIFO
    bool setsErrno;
  };
  const Case cases[] = {
      {"open to read", [] { return !AnsiFile::Open("P:\\x.m3u", OpenMode::Read); }, true},
      {"open to read and write", [] { return !AnsiFile::Open("P:\\x.m3u", OpenMode::ReadWrite); }, true},
      {"open to create", [] { return !AnsiFile::Open("P:\\x.m3u", OpenMode::Create); }, true},
      {"read whole", [] { return !ReadWholeFile("P:\\x.m3u"); }, true},
      {"write whole", [] { return !WriteWholeFile("P:\\x.m3u", "#EXTM3U\r\n"); }, true},
      {"replace", [] { return !FileReplacement::Begin("P:\\x.m3u"); }, true},
      {"write anew", [] { return !FileReplacement::BeginWriting("P:\\x.m3u"); }, true},
      {"identify", [] { return !IdentifyFile("P:\\x.m3u"); }, false},
      {"rename onto", [] { return !RenameFile("P:\\a.m3u", "P:\\x.m3u"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool refused = false;
    int error = 0;
    EXPECT_TRUE(ReturnsWithoutBlocking([&] {
      errno = 0;
      refused = c.refused();
      error = errno;
    }));
    EXPECT_TRUE(refused);
    if (c.setsErrno) {
      EXPECT_EQ(error, EINVAL);
    }
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir_.Path() / "a.m3u"), "#EXTM3U\r\n");
}

TEST_F(NonRegularFiles, FoldersAndDevicesAreNotFilesEither) {
  fs::create_directory(dir_.Path() / "folder.m3u");
  struct Case {
    const char* path;
    int error;
  };
  const Case cases[] = {{"P:\\folder.m3u", EISDIR}, {"/dev/null", EINVAL}};
  for (const auto& c : cases) {
    for (const OpenMode mode : {OpenMode::Read, OpenMode::ReadWrite, OpenMode::Create}) {
      SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(static_cast<int>(mode)));
      errno = 0;
      EXPECT_FALSE(AnsiFile::Open(c.path, mode));
      EXPECT_EQ(errno, c.error);
    }
  }
}

// The open is made without blocking so that a FIFO can be refused. A file
// opened to be written is handed out blocking; one opened to be read may
// keep O_NONBLOCK, which does not stop its reads from waiting for the data.
TEST_F(NonRegularFiles, ARegularFileReadsAndWritesInFullAfterTheNonBlockingOpen) {
  const std::string content(256 * 1024, 'x');
  testsupport::WriteFileBytes(dir_.Path() / "a.m3u", content);
  for (const OpenMode mode : {OpenMode::ReadWrite, OpenMode::Create}) {
    auto file = AnsiFile::Open("P:\\a.m3u", mode);
    ASSERT_TRUE(file);
    EXPECT_EQ(::fcntl(file->Descriptor(), F_GETFL) & O_NONBLOCK, 0) << static_cast<int>(mode);
    ASSERT_TRUE(file->Write(content)) << static_cast<int>(mode);
  }
  auto file = AnsiFile::Open("P:\\a.m3u", OpenMode::Read);
  ASSERT_TRUE(file);
  std::string read(content.size() + 1, '\0');
  EXPECT_EQ(file->Read(read.data(), read.size()), static_cast<int64_t>(content.size()));
  read.resize(content.size());
  EXPECT_EQ(read, content);
}

}  // namespace
