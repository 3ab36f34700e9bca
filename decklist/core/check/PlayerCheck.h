// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player check: which rows of the playlists name no file, which music
// files on the player no list names, and how full the drive is. One walk of
// the music folder and hash look-ups, so tens of thousands of files and
// rows take a fraction of a second; names compare as on FAT, without regard
// to the case of ASCII letters. No window and no Qt: the program runs it off
// the user-interface thread and may cancel it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core::check {

// One playlist as the program holds it: its name and the paths of its rows
// with the drive ("T:\Music\a.mp3"), and what its file names besides
// (entries that got no row, such as WAV files, or the entries of a file too
// large to be a list): those files count as listed, though no row is
// judged for them. A list whose file could not be read at all may name any
// file: while there is one, no music counts as in no list.
struct ListRows {
  std::string name;
  std::vector<AnsiPath> paths;
  std::vector<AnsiPath> alsoNamed{};
  bool namesUnknown = false;
  // Its file is still to be read for alsoNamed: the one at unreadFile, or
  // at namelessFile when that is set.
  bool unread = false;
  AnsiPath unreadFile{};
  // The file system's path of a list file whose name has no GBK form: it is
  // no list the program can show.
  std::string namelessFile{};
};

struct MissingRow {
  std::size_t index = 0;  // the row's position in its list, from 0
  AnsiPath path;          // as the list holds it
  bool operator==(const MissingRow&) const = default;
};

struct ListCheck {
  std::string name;
  std::vector<MissingRow> missing;  // in row order
  bool namesUnknown = false;        // its file could not be read
  std::string namelessFile{};       // as ListRows has it
};

struct UnlistedFile {
  std::filesystem::path path;  // native
  std::uint64_t size = 0;      // bytes
};

struct DriveCapacity {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;   // what an ordinary user may still write
  std::uint64_t musicBytes = 0;  // the sizes of the music files under the music folder
};

struct CheckResult {
  std::vector<ListCheck> lists;        // in the order given
  std::vector<UnlistedFile> unlisted;  // ordered by path; empty while a list's names are unknown
  DriveCapacity capacity;
  // Sub-folders of the music folder that could not be listed: rows there
  // are not judged missing, and their music is in no count.
  std::vector<std::filesystem::path> unsearched{};
  bool UnlistedJudged() const;
};

enum class CheckFailure {
  Canceled,
  DriveUnreadable,        // the drive root cannot be measured
  MusicFolderUnreadable,  // the music folder cannot be listed: no row can be judged
  MusicFolderOffPlayer,   // the music folder is a link that leads off the player
};

struct CheckFailed {
  CheckFailure failure = CheckFailure::Canceled;
  std::filesystem::path path;  // the folder that failed
  int systemError = 0;         // errno
};

using CheckOutcome = std::variant<CheckResult, CheckFailed>;

// The music files are the regular files with the extensions the player
// plays (.mp3 .mp2 .mp1 .wma .ogg .wav, any case) in `musicFolder` and its
// sub-folders; a missing music folder holds none. Rows resolve through the
// drive table; a row whose drive is unknown names no file, and one whose
// file cannot be looked at is not missing. Links to folders are not
// followed; a link to a file is no music file of the player's own, so it
// is neither counted nor offered as in no list. The program's leftover
// temporaries are removed first.
CheckOutcome CheckPlayer(const std::filesystem::path& musicFolder, const std::filesystem::path& driveRoot,
                         std::span<const ListRows> lists, std::stop_token stop = {});

// True when a row names no file, a music file is in no list, or a list's
// file could not be read or has a name with no GBK form.
bool HasProblems(const CheckResult& result);

}  // namespace decklist::core::check
