// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One track of a playlist as its list shows it. Texts are GBK bytes, as the
// tag library returns them; duration and bit rate are absent when the
// library could not read the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core {

struct TrackRow {
  int number = 0;  // fixed when the row is added, never renumbered
  std::string title;
  std::string album;
  std::string artist;
  std::optional<int32_t> durationMs;
  std::optional<int32_t> bitRateKbps;
  AnsiPath path;  // the track's full path on the player: the row's identity
  bool missing = false;  // no file was at `path` when the row was last looked at
  std::string track = {};  // the tag's track number as text ("3", "3/12"); sorts an album
};

// The columns of every track list, in display order.
enum TrackColumn : int {
  kColNumber = 0,    // "序号"
  kColTitle = 1,     // "歌曲名称"
  kColAlbum = 2,     // "专辑"
  kColArtist = 3,    // "艺术家"
  kColDuration = 4,  // "时长", milliseconds in decimal
  kColBitRate = 5,   // "比特率", kbit/s in decimal
  kColPath = 6,      // "文件名", the full path on the player
  kTrackColumnCount = 7,
};

// The GBK text of one cell (milliseconds for the duration, as the list file
// and every interface keep it).
std::string CellText(const TrackRow& row, int column);
// A duration as people read it: "m:ss", from an hour "h:mm:ss"; empty for none.
std::string DurationText(std::optional<int32_t> milliseconds);

// Whether `path` ("T:\Music\a.mp3") names nothing now: its drive is
// unknown, its text is not GBK, there is no such file, or it is a link that
// leads nowhere. Whatever is there (a folder, a FIFO, a device) is not
// missing, and neither is a path that cannot be looked at (a folder on the
// way the user may not search). The file is never opened, so a FIFO cannot
// block it.
bool TrackFileMissing(const AnsiPath& path);

}  // namespace decklist::core
