// SPDX-License-Identifier: GPL-3.0-or-later
// The ".WMA" branch when the runtime is missing, lacks its export, or fails:
// a private copy of the library in a folder with no runtime, or with a fake
// one that fails where the test says.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "trackmeta/testsupport/RecordChecks.h"
#include "trackmeta/testsupport/RuntimeFolder.h"
#include "testsupport/WmaFixtures.h"
#include "platform/MessageBox.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace {

using trackmeta::testing::TrackMetaLibrary;
using trackmeta::wma::testing::RuntimeFolder;

const std::string kLoadFailure = "Could not Load Library ($0).";

void ExpectLoadFailureBox(const trackmeta::wma::testing::ShownBox& box) {
  EXPECT_EQ(box.text, kLoadFailure);
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.flags, platform::kMbOk | platform::kMbIconError);
}

// Sets the fake runtime's failure for one test.
class FakeFailure {
 public:
  explicit FakeFailure(const char* step) { setenv("FAKE_WMVCORE_FAILURE", step, 1); }
  ~FakeFailure() { unsetenv("FAKE_WMVCORE_FAILURE"); }
};

class WmaRuntimeTest : public ::testing::Test {
 protected:
  std::string Copy(const std::string& fixture) { return testsupport::wma::CopyFixture(dir_, fixture); }
  testsupport::TempDir dir_;
};

// While the runtime is missing every open looks for it again, shows the box
// and gives nothing of an earlier file; once found it is loaded and kept
// for the library's initialised life.
TEST_F(WmaRuntimeTest, WithoutTheRuntimeOpenShowsTheBoxUntilItIsThereAndThenKeepsIt) {
  RuntimeFolder folder({});
  TrackMetaLibrary& lib = folder.Library();
  for (int open = 1; open <= 2; ++open) {
    EXPECT_FALSE(lib.OpenMusicFile(testsupport::wma::Fixture("wmav1_mono_22050.wma").c_str()));
    ASSERT_EQ(folder.Boxes().size(), static_cast<size_t>(open));
    ExpectLoadFailureBox(folder.Boxes().back());
    trackmeta::testing::ExpectResetRecord(lib);
  }

  folder.InstallRuntime(trackmeta::wma::testing::RuntimeLibrary());
  ASSERT_TRUE(lib.OpenMusicFile(testsupport::wma::Fixture("wmav2_stereo_44100.wma").c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), "Stereo Title");
  folder.RemoveRuntime();
  ASSERT_TRUE(lib.OpenMusicFile(testsupport::wma::Fixture("wmav1_mono_22050.wma").c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), "Mono Title");
  EXPECT_EQ(folder.Boxes().size(), 2u);
}

TEST_F(WmaRuntimeTest, WithoutTheRuntimeSaveAnswersFalseAndLeavesTheFile) {
  RuntimeFolder folder({});
  TrackMetaLibrary& lib = folder.Library();
  const std::string path = Copy("wmav1_mono_22050.wma");
  const std::string before = testsupport::ReadFileBytes(path);
  EXPECT_FALSE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title("Not Written");
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
  ASSERT_EQ(folder.Boxes().size(), 2u);
  ExpectLoadFailureBox(folder.Boxes()[1]);
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);

  // The runtime found at the save after a failed open: the save cannot tell
  // what changed (nothing was read), so it writes nothing.
  folder.InstallRuntime(trackmeta::wma::testing::RuntimeLibrary());
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
}

TEST_F(WmaRuntimeTest, RuntimeWithoutTheExportCountsAsNotLoadable) {
  RuntimeFolder folder(FAKE_WMVCORE_NO_EXPORT_PATH);
  TrackMetaLibrary& lib = folder.Library();
  EXPECT_FALSE(lib.OpenMusicFile(testsupport::wma::Fixture("wmav1_mono_22050.wma").c_str()));
  ASSERT_EQ(folder.Boxes().size(), 1u);
  ExpectLoadFailureBox(folder.Boxes()[0]);
}

struct RaisedCase {
  const char* failure;
  const char* text;
  friend void PrintTo(const RaisedCase& c, std::ostream* os) { *os << c.failure; }
};

class WmaRuntimeErrorTest : public WmaRuntimeTest, public ::testing::WithParamInterface<RaisedCase> {};

// The runtime's failures end OpenMusicFile and SaveMusicFile with false and
// an error text with the code in eight upper-case hexadecimal digits; the
// runtime is released, so the next call works again.
TEST_P(WmaRuntimeErrorTest, RuntimeFailureIsRaisedWithItsCode) {
  RuntimeFolder folder(FAKE_WMVCORE_PATH);
  TrackMetaLibrary& lib = folder.Library();
  const std::string path = Copy("wmav2_stereo_44100.wma");
  {
    FakeFailure failure(GetParam().failure);
    for (auto call : {lib.OpenMusicFile, lib.SaveMusicFile}) EXPECT_EQ(lib.RaisedBy(call, path.c_str()), GetParam().text);
  }
  EXPECT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_LastError(), "");
  EXPECT_TRUE(folder.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Failures, WmaRuntimeErrorTest,
                         ::testing::Values(RaisedCase{"create", "Could not create Metadata Editor ($80004005)."},
                                           RaisedCase{"query", "Could not QI for IWMHeaderInfo3 ($80004002)."}),
                         [](const auto& info) { return std::string(info.param.failure); });

TEST_F(WmaRuntimeTest, FileTheRuntimeCannotOpenFailsOpenAndSave) {
  RuntimeFolder folder(FAKE_WMVCORE_PATH);
  TrackMetaLibrary& lib = folder.Library();
  const std::string path = Copy("wmav2_stereo_44100.wma");
  FakeFailure failure("open");
  EXPECT_FALSE(lib.OpenMusicFile(path.c_str()));
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
}

TEST_F(WmaRuntimeTest, FailedFlushFailsTheSave) {
  RuntimeFolder folder(FAKE_WMVCORE_PATH);
  TrackMetaLibrary& lib = folder.Library();
  const std::string path = Copy("wmav2_stereo_44100.wma");
  FakeFailure failure("flush");
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  // The fake has no attributes; the stream properties still come from the file.
  EXPECT_STREQ(lib.GetMusic_Title(), "");
  EXPECT_EQ(lib.GetMusic_SampleRate(), 44100);
  EXPECT_EQ(lib.GetMusic_Channels(), 2);
  lib.SetMusic_Title("Title");
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
}

// The tag editor takes the attributes where this runtime holds them; from
// a runtime that gives them one by one only, it reads the same record: on
// the fixtures, on values mutagen spreads over the header's objects, and
// on values too large for the room the first call for each offers.
TEST_F(WmaRuntimeTest, ARuntimeGivingAttributesOneByOneGivesTheSameRecord) {
  std::vector<std::string> files;
  for (const char* fixture : {"wmav1_mono_22050.wma", "wmav2_stereo_44100.wma", "lyrics.wma",
                              "lowercase_numeric_track.wma"})
    files.push_back(testsupport::wma::Fixture(fixture).string());
  const std::string extended = dir_.File("extended.wma");
  ASSERT_TRUE(testsupport::TagWithMutagen("extended", testsupport::wma::Fixture("wmav2_stereo_44100.wma"), extended));
  files.push_back(extended);
  const std::string large = dir_.File("large.wma");
  ASSERT_TRUE(testsupport::wma::CopyWithValues(testsupport::wma::Fixture("lyrics.wma"), large, "WM/AlbumTitle",
                                               {std::string(2500, 'a') + "z"}));
  files.push_back(large);

  auto records = [&](const std::filesystem::path& runtime) {
    RuntimeFolder folder(runtime);
    TrackMetaLibrary& lib = folder.Library();
    std::vector<std::string> read;
    for (const std::string& file : files) {
      EXPECT_TRUE(lib.OpenMusicFile(file.c_str())) << file;
      read.push_back(std::string(lib.GetMusic_Title()) + "|" + lib.GetMusic_Artist() + "|" + lib.GetMusic_Album() +
                     "|" + lib.GetMusic_Track() + "|" + std::to_string(lib.GetMusic_Duration()) + "|" +
                     std::to_string(lib.GetMusic_BitRate()) + "|" + std::to_string(lib.GetMusic_SampleRate()) + "|" +
                     std::to_string(lib.GetMusic_Channels()));
    }
    EXPECT_TRUE(folder.Boxes().empty());
    return read;
  };
  const std::vector<std::string> held = records(trackmeta::wma::testing::RuntimeLibrary());
  const std::vector<std::string> oneByOne = records(BY_INDEX_WMVCORE_PATH);
  EXPECT_EQ(held, oneByOne);
  ASSERT_EQ(held.size(), files.size());
  EXPECT_NE(held.back().find(std::string(2500, 'a') + "z|"), std::string::npos) << held.back();
  EXPECT_NE(held.front().find("Mono Title"), std::string::npos) << held.front();
}

}  // namespace
