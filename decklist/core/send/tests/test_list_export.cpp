// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting a player list as M3U8 for desktop players, and reading it back
// in as a new list.
#include <gtest/gtest.h>

#include <variant>

#include "SendFixtures.h"
#include "core/import/DesktopPlaylist.h"
#include "core/send/ListExport.h"
#include "core/send/PlaylistImportJob.h"
#include "core/send/SendMusicJob.h"
#include "platform/AnsiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send::testing {
namespace {

// Sends two tracks to the player, exports their list as M3U8, reads the file back and imports it
// again, so that writer, reader and importer are checked against one another. A second test walks
// through the refusals of ExportListToM3u8: an unknown list, a path on an unknown drive and a
// target that cannot be created.
class ListExportTest : public SendFixture {};

TEST_F(ListExportTest, RoundTripsThroughADesktopPlaylist) {
  const std::vector<fs::path> files = {
      MakeAudioFile(pc_.Path(), "a.mp3", "-c:a libmp3lame", 1.0, FixtureTags{"月光", "歌手", "专辑", "1"}),
      MakeAudioFile(pc_.Path(), "b.flac", "-c:a flac", 2.0, FixtureTags{"Bee", "Artist", "Album", "2"})};
  SendMusicJob send(session_, list_, files, prompts_);
  ASSERT_EQ(send.RunToCompletion().Count(kFailed), 0u);
  const std::vector<TrackRow> rows = Rows(list_);
  ASSERT_EQ(rows.size(), 2u);

  const fs::path out = pc_.Path() / "export.m3u8";
  const ListExportResult exported = ExportListToM3u8(session_, list_, out);
  ASSERT_TRUE(exported.Written()) << static_cast<int>(exported.write.status);
  auto read = desktop::ReadDesktopPlaylist(out);
  ASSERT_TRUE(std::holds_alternative<desktop::DesktopPlaylist>(read));
  const auto& playlist = std::get<desktop::DesktopPlaylist>(read);
  EXPECT_EQ(playlist.name, "我的播放列表");
  ASSERT_EQ(playlist.entries.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(playlist.entries[i].path, player_.Native(rows[i].path.Bytes()));
    // Row titles are held in the player's encoding and the playlist's in UTF-8, so they are
    // compared only after converting.
    EXPECT_EQ(playlist.entries[i].title, platform::AnsiToUtf8(rows[i].title));
    ASSERT_TRUE(rows[i].durationMs.has_value());
    // The exported duration is in whole seconds, rounded to the nearest: 1045 ms gives 1545 / 1000
    // = 1 and is read back as 1000 ms, while 1500 ms would give 2000 ms.
    const auto seconds = (*rows[i].durationMs + 500) / 1000;
    EXPECT_EQ(playlist.entries[i].duration, std::chrono::milliseconds(seconds * 1000));
  }

  PlaylistImportJob import(session_, out, prompts_);
  const ImportSummary summary = import.RunToCompletion();
  EXPECT_EQ(summary.listName, Gbk("我的播放列表 (2)"));
  // The exported entries point at files already on the player, so the import copies and converts
  // nothing. The first list still holds its name, hence the (2).
  EXPECT_EQ(Outcomes(summary.sent), (Sent{kReused, kReused})) << PrintToString(summary.sent);
  EXPECT_EQ(RowPaths(*summary.list), RowPaths(list_));
}

TEST_F(ListExportTest, RefusesWhatItCannotName) {
  const fs::path out = pc_.Path() / "export.m3u8";
  EXPECT_EQ(ExportListToM3u8(session_, 999, out).status, ListExportStatus::kListGone);
  session_.Model(list_)->AppendRow(TrackRow{1, "t", {}, {}, {}, {}, AnsiPath(player_.Drive() + "\\Music\\a.mp3")});
  // Row 0 is on the player's own drive and passes; this one is on a drive the player does not
  // have, so the result names row 1, counted from zero.
  session_.Model(list_)->AppendRow(TrackRow{2, "t", {}, {}, {}, {}, AnsiPath("Q:\\Music\\a.mp3")});
  const ListExportResult unknownDrive = ExportListToM3u8(session_, list_, out);
  EXPECT_EQ(unknownDrive.status, ListExportStatus::kUnresolvedPath);
  EXPECT_EQ(unknownDrive.row, 1u);
  // With the bad row gone the paths resolve, and the export gets as far as the write, where the
  // missing folder stops it.
  session_.Model(list_)->RemoveRowAt(1);
  const ListExportResult noFolder = ExportListToM3u8(session_, list_, pc_.Path() / "none" / "export.m3u8");
  EXPECT_EQ(noFolder.status, ListExportStatus::kWriteFailed);
  EXPECT_EQ(noFolder.write.status, desktop::ExportStatus::CannotCreate);
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace decklist::core::send::testing
