// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One extended-M3U playlist file in memory. Lines are GBK bytes taken and
// written as they are (no conversion, no byte-order mark), every line ending
// in CR LF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiFile.h"
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core {

struct TM3uItem {
  int32_t Duration = -1;  // number of the #EXTINF line; -1 when there is none
  std::string Title;      // title of the #EXTINF line; empty when there is none
  std::string Path;       // the path line, exactly as read or to be written

  bool operator==(const TM3uItem&) const = default;
};

// Why the last load gave no entries.
enum class M3uLoadError {
  kNone,
  kUnreadable,   // missing, not a regular file, or an I/O error
  kTooLarge,     // over kMaxM3uFileBytes
  kLineTooLong,  // a line over kMaxM3uLineBytes: no player path is that long
};

// A player's playlist of tens of thousands of tracks stays far below these;
// anything beyond them is not a playlist the player wrote, and reading it
// whole would cost memory and time without bound.
inline constexpr int64_t kMaxM3uFileBytes = 16 << 20;
inline constexpr size_t kMaxM3uLineBytes = 4096;
// A file refused by those bounds is still skimmed for the files it names,
// up to this size.
inline constexpr int64_t kMaxSkimmedM3uFileBytes = 256 << 20;

class TM3uFile {
 public:
  // Loads the file when a name is given (the result is ignored).
  explicit TM3uFile(AnsiPath fileName = {});

  AnsiPath FileName;
  std::vector<TM3uItem> Items;

  // Sets FileName (an empty one too), then loads.
  bool LoadFromFile(const AnsiPath& fileName);
  bool Load();
  // What a file beyond the bounds still names: its lines that fit, read as
  // Load reads them, the longer ones passed over (no path is that long).
  // False, with no entries, for a file that cannot be read or is over
  // kMaxSkimmedM3uFileBytes.
  bool LoadSkippingLongLines(const AnsiPath& fileName);
  // The same for a file named by its path in the file system (one whose
  // name has no GBK form); FileName is left empty.
  bool SkimNativeFile(const std::string& nativePath);
  // Sets FileName only when the name is not empty, then saves.
  bool SaveToFile(const AnsiPath& fileName);
  bool Save() const;
  void Clear() { Items.clear(); }

  // Why the last Load failed (kNone after a successful one).
  M3uLoadError LoadError() const { return loadError_; }
  // The identity of the file the last successful Load read, as it was when
  // opened; nullopt after any other load.
  const std::optional<platform::FileIdentity>& LoadedIdentity() const { return loadedIdentity_; }

  // The file's bytes for the current entries.
  std::string Serialize() const;
  // Replaces the entries with those of a file's bytes; false, with no
  // entries, when a line is longer than kMaxM3uLineBytes.
  bool Parse(std::string_view bytes);

 private:
  // `file` is null when it could not be opened.
  bool ReadBytes(platform::AnsiFile* file, int64_t limit, std::string& bytes);
  bool Skim(platform::AnsiFile* file);
  bool ParseLines(std::string_view bytes, bool skipLong);

  M3uLoadError loadError_ = M3uLoadError::kNone;
  std::optional<platform::FileIdentity> loadedIdentity_;
};

}  // namespace decklist::core
