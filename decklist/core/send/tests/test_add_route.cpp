// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/send/AddRoute.h"
#include "infra/testsupport/ConvertFixtures.h"
#include "testsupport/HostileNames.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

namespace fs = std::filesystem;

// Checks how ChooseAddRoute picks between adding each file, sending a batch and importing a
// playlist, given the files and where they came from. A table fixes the choice for mixed and
// single files, then a loop tries the names in kHostileNames under both origins. The paths
// mix.m3u8 and notes.txt are never created on disk, so their cases rest on the path alone.
std::vector<FileToAdd> Files(const std::vector<fs::path>& natives) { return {natives.begin(), natives.end()}; }

TEST(AddRoute, OneDecisionForEveryBatch) {
  testsupport::TempDir pc;
  const fs::path mp3 = testsupport::TestDataPath("mpeg/cbr128_mpeg1_joint_44100.mp3");
  const fs::path flac = convert::testing::MakeAudioFile(pc.Path(), "b.flac", "-c:a flac", 0.5);
  const fs::path playlist = pc.Path() / "mix.m3u8";
  const fs::path text = pc.Path() / "notes.txt";
  struct Case {
    const char* name;
    std::vector<fs::path> files;
    AddOrigin origin;
    AddRoute route;
  };
  // One file to convert turns the whole add into a batch: {mp3, flac} gives kSendBatch although
  // the mp3 alone would not. The playlist is imported only when dropped by itself; an mp3 beside
  // it or the dialog as origin gives kAddEach.
  const Case cases[] = {
      {"music the player plays", {mp3, mp3}, AddOrigin::kDrop, AddRoute::kAddEach},
      {"neither music nor a playlist", {text}, AddOrigin::kDrop, AddRoute::kAddEach},
      {"a file to convert among them", {mp3, flac}, AddOrigin::kDrop, AddRoute::kSendBatch},
      {"the same from the dialog", {flac}, AddOrigin::kFileDialog, AddRoute::kSendBatch},
      {"a dropped playlist", {playlist}, AddOrigin::kDrop, AddRoute::kImportPlaylist},
      {"a playlist among other files", {playlist, mp3}, AddOrigin::kDrop, AddRoute::kAddEach},
      {"a playlist from the dialog", {playlist}, AddOrigin::kFileDialog, AddRoute::kAddEach},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseAddRoute(Files(c.files), c.origin), c.route) << c.name;

  // Music whose name the player cannot hold goes as a batch, whose summary
  // tells of the name it gets there; its folders do not count.
  fs::create_directories(pc.Path() / testsupport::kHostileFolder);
  for (const testsupport::HostileName& hostile : testsupport::kHostileNames) {
    const fs::path file = pc.Path() / hostile.source;
    fs::copy_file(mp3, file);
    // The plain mp3 sent along gives kAddEach on its own, so only the second file's name can tip
    // the choice.
    const AddRoute route = hostile.renamed ? AddRoute::kSendBatch : AddRoute::kAddEach;
    for (const AddOrigin origin : {AddOrigin::kDrop, AddOrigin::kFileDialog})
      EXPECT_EQ(ChooseAddRoute(Files({mp3, file}), origin), route) << hostile.source;
  }
}

}  // namespace
}  // namespace decklist::core::send
