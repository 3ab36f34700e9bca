// SPDX-License-Identifier: GPL-3.0-or-later
// A track's row as the tag library reads it, and its missing mark, for each
// kind of thing a playlist entry can name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/tags/TagLibrarySession.h"
#include "core/testsupport/TempPlayer.h"
#include "core/tracks/TrackReader.h"
#include "testsupport/FileBytes.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;

TEST(ReadTrackRow, ReadsTagsAndMarksOnlyWhatNamesNothing) {
  testing::TempPlayer player('T');
  player.AddTrack("mpeg/cbr128_mpeg1_joint_44100.mp3", "a.mp3");
  testsupport::WriteFileBytes(player.Music("noise.mp3"), std::string(600, '\x55'));
  fs::create_directory(player.Music("folder.mp3"));
  ASSERT_EQ(::mkfifo(player.Music("pipe.mp3").c_str(), 0600), 0);
  fs::create_symlink(player.Music("a.mp3"), player.Music("link.mp3"));
  fs::create_symlink(player.Music("gone.mp3"), player.Music("dangling.mp3"));
  fs::create_symlink("/dev/zero", player.Music("zero.mp3"));
  fs::create_symlink("loop.mp3", player.Music("loop.mp3"));
  struct Case {
    const char* path;
    bool read;  // the library read it: a duration, and the title is not the file name
    bool missing;
  };
  const Case cases[] = {
      {"T:\\Music\\a.mp3", true, false},
      {"T:\\Music\\link.mp3", true, false},
      {"T:\\Music\\noise.mp3", false, false},  // there, but no track the library reads
      {"T:\\Music\\gone.mp3", false, true},
      {"T:\\Music\\dangling.mp3", false, true},
      {"T:\\Music\\loop.mp3", false, true},  // a link to itself leads nowhere
      {"T:\\Music\\folder.mp3", false, false},  // what is there is no track, but it is there
      {"T:\\Music\\pipe.mp3", false, false},
      {"T:\\Music\\zero.mp3", false, false},
      {"Q:\\Music\\a.mp3", false, true},  // a drive the table does not know
  };
  const TagLibrarySession tags;
  for (const Case& c : cases) {
    const TrackRow row = ReadTrackRow(tags, 7, AnsiPath(c.path));
    EXPECT_EQ(row.number, 7) << c.path;
    EXPECT_EQ(row.path.Bytes(), c.path);
    EXPECT_EQ(row.durationMs.has_value(), c.read) << c.path;
    if (!c.read) {
      EXPECT_EQ(row.title, std::string(c.path).substr(9)) << c.path;
    }
    EXPECT_EQ(row.missing, c.missing) << c.path;
  }
}

}  // namespace
}  // namespace decklist::core
