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

namespace decklist::check {

// One playlist as the program holds it: its name and the GBK paths of its
// rows with the drive ("T:\Music\a.mp3").
struct ListRows {
  std::string name;
  std::vector<std::string> paths;
};

struct MissingRow {
  std::size_t index = 0;  // the row's position in its list, from 0
  std::string path;       // as the list holds it
  bool operator==(const MissingRow&) const = default;
};

struct ListCheck {
  std::string name;
  std::vector<MissingRow> missing;  // in row order
};

struct UnlistedFile {
  std::filesystem::path path;  // native
  std::uint64_t size = 0;      // bytes
};

struct DriveCapacity {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;   // what an ordinary user may still write
  std::uint64_t musicBytes = 0;  // the sizes of every file under the music folder
};

struct CheckResult {
  std::vector<ListCheck> lists;        // in the order given
  std::vector<UnlistedFile> unlisted;  // ordered by path
  DriveCapacity capacity;
};

enum class CheckFailure {
  Canceled,
  DriveUnreadable,        // the drive root cannot be measured
  MusicFolderUnreadable,  // a folder under music cannot be listed: rows there cannot be judged
};

struct CheckFailed {
  CheckFailure failure = CheckFailure::Canceled;
  std::filesystem::path path;  // the folder that failed
  int systemError = 0;         // errno
};

using CheckOutcome = std::variant<CheckResult, CheckFailed>;

// The music files are those with the extensions the player plays (.mp3 .mp2
// .mp1 .wma .ogg .wav, any case) in `musicFolder` and its sub-folders; a
// missing music folder holds none. Rows resolve through the drive table; a
// row whose drive is unknown names no file. Links to folders are not
// followed. The program's leftover temporaries are removed first.
CheckOutcome CheckPlayer(const std::filesystem::path& musicFolder, const std::filesystem::path& driveRoot,
                         std::span<const ListRows> lists, std::stop_token stop = {});

// True when a row names no file or a music file is in no list.
bool HasProblems(const CheckResult& result);

}  // namespace decklist::check
