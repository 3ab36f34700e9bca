// SPDX-License-Identifier: GPL-3.0-or-later
// What a save through the library must never do to a user's file, in every
// format that rewrites files: report a failure as success, leave the file
// changed or a temporary file behind after a failure, follow or replace a
// link, lose the file's mode or owner, write into a file that changed since
// it was opened, or hang on something that is not a file; and a failed
// save always says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "trackmeta/TrackMeta.h"
#include "trackmeta/testsupport/MpegTestData.h"
#include "trackmeta/testsupport/RuntimeFolder.h"
#include "platform/testsupport/ScratchVolume.h"
#include "testsupport/WmaFixtures.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

struct FormatCase {
  const char* name;
  fs::path fixture;
  const char* extension;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// A title long enough that every format's file must grow by more than a
// page to hold it (an MP3 without an ID3v2 tag grows by 4 KiB anyway).
const std::string kLongTitle(6000, 't');

class SaveSafetyTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  SaveSafetyTest() : runtime_(trackmeta::wma::testing::RuntimeLibrary()), lib_(runtime_.Library()) {}

  std::string Place(const fs::path& folder, const std::string& stem = "track") {
    const fs::path path = folder / (stem + GetParam().extension);
    fs::copy_file(GetParam().fixture, path);
    return path.string();
  }

  bool SaveTitle(const std::string& path, const std::string& title) {
    if (!lib_.OpenMusicFile(path.c_str())) return false;
    lib_.SetMusic_Title(title.c_str());
    return lib_.SaveMusicFile(path.c_str());
  }

  std::string TitleOf(const std::string& path) {
    return lib_.OpenMusicFile(path.c_str()) ? lib_.GetMusic_Title() : "<cannot open>";
  }

  testsupport::TempDir dir_;
  trackmeta::wma::testing::RuntimeFolder runtime_;
  trackmeta::testing::TrackMetaLibrary& lib_;
};

TEST_P(SaveSafetyTest, OnAFullVolumeTheSaveFailsAndLeavesTheFileAsItWas) {
  std::string whyNot;
  const auto size = fs::file_size(GetParam().fixture);
  auto volume = platformtest::ScratchVolume::Mount(4 * size + (1 << 20), whyNot);
  if (!volume) GTEST_SKIP() << whyNot;
  const std::string path = Place(volume->Path());
  const std::string before = ReadFileBytes(path);
  ASSERT_TRUE(lib_.OpenMusicFile(path.c_str()));
  lib_.SetMusic_Title(kLongTitle.c_str());
  // Room for a copy of the file, not for a grown one.
  volume->FillLeaving(size);

  EXPECT_FALSE(lib_.SaveMusicFile(path.c_str()));
  EXPECT_EQ(std::string(lib_.GetMusic_LastError()), TRACKMETA_SAVE_NO_SPACE ": " + path);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(platformtest::FolderListing(volume->Path()), "filler\ntrack" + std::string(GetParam().extension) + "\n");
}

TEST_P(SaveSafetyTest, InAFolderThatTakesNoNewEntriesTheSaveFailsAndLeavesTheFile) {
  const std::string path = Place(dir_.Path());
  const std::string before = ReadFileBytes(path);
  ASSERT_TRUE(lib_.OpenMusicFile(path.c_str()));
  lib_.SetMusic_Title(kLongTitle.c_str());
  std::string whyNot;
  auto lock = platformtest::LockedFolder::Lock(dir_.Path(), whyNot);
  if (!lock) GTEST_SKIP() << whyNot;

  EXPECT_FALSE(lib_.SaveMusicFile(path.c_str()));
  EXPECT_EQ(std::string(lib_.GetMusic_LastError()), TRACKMETA_SAVE_READ_ONLY ": " + path);
  lock.reset();
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(platformtest::FolderListing(dir_.Path()), "track" + std::string(GetParam().extension) + "\n");
}

TEST_P(SaveSafetyTest, ASaveThroughASymlinkChangesItsTargetAndKeepsModeAndOwner) {
  fs::create_directory(dir_.Path() / "real");
  const std::string target = Place(dir_.Path() / "real");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0) << "the suite runs as root";
  const fs::path link = dir_.Path() / ("link" + std::string(GetParam().extension));
  fs::create_symlink(target, link);

  ASSERT_TRUE(SaveTitle(link.string(), "Through the link"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TitleOf(target), "Through the link");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(platformtest::FolderListing(dir_.Path() / "real"), "track" + std::string(GetParam().extension) + "\n");
}

TEST_P(SaveSafetyTest, ALinkAtTheOldTemporaryNameIsNeverWrittenThrough) {
  const std::string path = Place(dir_.Path());
  const fs::path victim = dir_.Path() / "victim";
  WriteFileBytes(victim, "keep me");
  fs::create_symlink(victim, path + "~");

  ASSERT_TRUE(SaveTitle(path, "New"));
  EXPECT_EQ(ReadFileBytes(victim), "keep me");
  EXPECT_EQ(TitleOf(path), "New");
}

TEST_P(SaveSafetyTest, AFileReplacedSinceTheOpenIsNotWritten) {
  const std::string path = Place(dir_.Path());
  ASSERT_TRUE(lib_.OpenMusicFile(path.c_str()));
  lib_.SetMusic_Title("New");
  const std::string other = "RIFF" + std::string(5000, 'w');
  WriteFileBytes(dir_.Path() / "other", other);
  fs::rename(dir_.Path() / "other", path);

  EXPECT_FALSE(lib_.SaveMusicFile(path.c_str()));
  EXPECT_EQ(std::string(lib_.GetMusic_LastError()), TRACKMETA_SAVE_CHANGED ": " + path);
  EXPECT_EQ(ReadFileBytes(path), other);
  fs::remove(path);
  EXPECT_FALSE(lib_.SaveMusicFile(path.c_str()));
  EXPECT_EQ(std::string(lib_.GetMusic_LastError()), TRACKMETA_SAVE_GONE ": " + path);
}

TEST_P(SaveSafetyTest, AFifoWithTheExtensionIsRefusedWithoutWaitingForAWriter) {
  const std::string fifo = (dir_.Path() / ("pipe" + std::string(GetParam().extension))).string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The Ogg branch reports a file it cannot open as the open error.
  auto open = std::async(std::launch::async, [&] { return lib_.OpenMusicFile(fifo.c_str()); });
  if (open.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the open blocked on the FIFO";
    ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets it go
  }
  EXPECT_FALSE(open.get());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SaveSafetyTest,
    ::testing::Values(FormatCase{"mp3", trackmeta::mpeg::testing::Fixture("cbr64_mpeg1_stereo_44100.mp3"), ".mp3"},
                      FormatCase{"ogg", fs::path(OGG_FIXTURE_DIR) / "stereo_44100_q3.ogg", ".ogg"},
                      FormatCase{"wma", testsupport::wma::Fixture("wmav2_stereo_44100.wma"), ".wma"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
