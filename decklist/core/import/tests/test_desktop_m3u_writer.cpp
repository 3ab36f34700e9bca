// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting a list as M3U8: the bytes written, reading them back, and that a
// refused or failed export leaves the destination as it was and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/import/DesktopM3uWriter.h"
#include "core/import/DesktopPlaylist.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using decklist::core::desktop::DesktopPlaylist;
using decklist::core::desktop::ExportStatus;
using decklist::core::desktop::PlaylistEntry;
using decklist::core::desktop::WriteDesktopM3u8;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Exports lists into a temporary folder and checks the status, the exact bytes and the folder's
// content afterwards. The success case also goes through ReadDesktopPlaylist, so writer and reader
// are held to the same format. The refusal and failure cases start from an existing list.m3u8 and
// expect its old bytes back. Names are sorted here because a directory iterator gives them in no
// set order, and a leftover temporary file would show up as an extra name.
std::vector<std::string> FolderContent(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DesktopM3uWriterTest : public ::testing::Test {
 protected:
  // Creates a real file, since a path to a missing one would be read back as unresolved instead of
  // as an entry.
  fs::path Track(const std::string& name) {
    const fs::path path = dir_.Path() / "music" / name;
    fs::create_directories(path.parent_path());
    WriteFileBytes(path, std::string("track"));
    return path;
  }

  testsupport::TempDir dir_;
};

TEST_F(DesktopM3uWriterTest, WritesExtendedM3u8ThatReadsBackAsTheSameList) {
  // Covers title and duration together, each alone and neither, along with a repeated path and a
  // title that holds a line break.
  const std::vector<PlaylistEntry> entries = {
      {Track("月亮 代表.mp3"), "歌手 - 月亮", 241'400ms},
      {Track("b.ogg"), "Title only, with a comma", std::nullopt},
      {Track("c.wav"), std::nullopt, 60'600ms},
      {Track("d.wma"), std::nullopt, std::nullopt},
      {Track("b.ogg"), "twice\r\nover two lines", std::nullopt},
  };
  const fs::path out = dir_.Path() / "export" / "list.m3u8";
  fs::create_directories(out.parent_path());
  const auto result = WriteDesktopM3u8(out, "我的播放列表", entries);
  ASSERT_TRUE(result.Written()) << static_cast<int>(result.status);

  const std::string music = (dir_.Path() / "music").string();
  // Durations are rounded to whole seconds: 241'400ms gives 241 and 60'600ms gives 61. A title
  // without a duration gets -1, and an entry with neither has no #EXTINF line. CR and LF each turn
  // into a space, hence the two spaces in "twice  over".
  EXPECT_EQ(ReadFileBytes(out), "#EXTM3U\n"
                                "#PLAYLIST:我的播放列表\n"
                                "#EXTINF:241,歌手 - 月亮\n" + music + "/月亮 代表.mp3\n"
                                "#EXTINF:-1,Title only, with a comma\n" + music + "/b.ogg\n"
                                "#EXTINF:61,\n" + music + "/c.wav\n"
                                + music + "/d.wma\n"
                                "#EXTINF:-1,twice  over two lines\n" + music + "/b.ogg\n");
  EXPECT_EQ(FolderContent(out.parent_path()), std::vector<std::string>{"list.m3u8"});

  const auto read = decklist::core::desktop::ReadDesktopPlaylist(out);
  ASSERT_TRUE(std::holds_alternative<DesktopPlaylist>(read));
  const auto& list = std::get<DesktopPlaylist>(read);
  EXPECT_EQ(list.name, "我的播放列表");
  EXPECT_TRUE(list.unresolved.empty());
  ASSERT_EQ(list.entries.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(list.entries[i].path, entries[i].path) << i;
    // Only the presence is compared, as rounding changes the value: 60'600ms cannot come back from
    // "61". It also shows that -1 is read as no duration.
    EXPECT_EQ(list.entries[i].duration.has_value(), entries[i].duration.has_value()) << i;
  }
  EXPECT_EQ(list.entries[0].title, "歌手 - 月亮");
  EXPECT_EQ(list.entries[0].duration, 241s);
  EXPECT_EQ(list.entries[1].title, "Title only, with a comma");
}

TEST_F(DesktopM3uWriterTest, RefusedEntriesLeaveTheDestinationAsItWas) {
  const fs::path out = dir_.Path() / "list.m3u8";
  WriteFileBytes(out, std::string("#EXTM3U\nold\n"));
  const fs::path good = Track("a.mp3");
  struct Case {
    const char* name;
    PlaylistEntry bad;
  };
  // In the last two cases D4 opens a two-byte UTF-8 sequence, but C2 is no continuation byte, so
  // the text is invalid.
  const std::vector<Case> cases = {
      {"relative path", {"music/a.mp3", std::nullopt, std::nullopt}},
      {"line break in the path", {dir_.Path() / "a\nb.mp3", std::nullopt, std::nullopt}},
      {"path not UTF-8", {dir_.Path() / "\xD4\xC2.mp3", std::nullopt, std::nullopt}},
      {"title not UTF-8", {good, "\xD4\xC2", std::nullopt}},
  };
  for (const Case& c : cases) {
    // The good entry comes first, so the refusal has to name index 1 and a writer that had already
    // begun the file would be caught.
    const std::vector<PlaylistEntry> entries = {{good, std::nullopt, std::nullopt}, c.bad};
    const auto result = WriteDesktopM3u8(out, "list", entries);
    EXPECT_EQ(result.status, ExportStatus::InvalidEntry) << c.name;
    EXPECT_EQ(result.entry, 1u) << c.name;
  }
  // With no entries, the name is all that can be refused.
  EXPECT_EQ(WriteDesktopM3u8(out, "\xFF", {}).status, ExportStatus::InvalidName);
  // Checked once after all the calls, so any one of them that touched the file would fail the
  // test.
  EXPECT_EQ(ReadFileBytes(out), "#EXTM3U\nold\n");
  EXPECT_EQ(FolderContent(dir_.Path()), (std::vector<std::string>{"list.m3u8", "music"}));
}

TEST_F(DesktopM3uWriterTest, FailuresLeaveNothingBehind) {
  // The file name alone is 27 bytes, so 200 entries take at least 5400 bytes, well past the limit
  // of 1024 set below.
  const std::vector<PlaylistEntry> entries(200, PlaylistEntry{Track("a long name for a track.mp3"), "title", 1s});

  const auto noFolder = WriteDesktopM3u8(dir_.Path() / "absent" / "list.m3u8", "list", entries);
  EXPECT_EQ(noFolder.status, ExportStatus::CannotCreate);
  // ENOENT because the parent folder "absent" was never made; the writer is expected not to create
  // it.
  EXPECT_EQ(noFolder.systemError, ENOENT);

  const fs::path out = dir_.Path() / "list.m3u8";
  WriteFileBytes(out, std::string("#EXTM3U\nold\n"));
  {
    // Held in a block of its own so that the limit covers this export and not the checks after it.
    const testsupport::FileSizeLimit limit(1024);
    const auto full = WriteDesktopM3u8(out, "list", entries);
    EXPECT_EQ(full.status, ExportStatus::WriteFailed);
    EXPECT_EQ(full.systemError, EFBIG);
  }
  EXPECT_EQ(ReadFileBytes(out), "#EXTM3U\nold\n");
  EXPECT_EQ(FolderContent(dir_.Path()), (std::vector<std::string>{"list.m3u8", "music"}));
}

}  // namespace
