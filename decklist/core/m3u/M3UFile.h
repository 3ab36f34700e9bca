#pragma once
// One extended-M3U playlist file in memory. Lines are GBK bytes taken and
// written as they are (no conversion, no byte-order mark), every line ending
// in CR LF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decklist {

struct TM3uItem {
  int32_t Duration = -1;  // number of the #EXTINF line; -1 when there is none
  std::string Title;      // title of the #EXTINF line; empty when there is none
  std::string Path;       // the path line, exactly as read or to be written

  bool operator==(const TM3uItem&) const = default;
};

class TM3uFile {
 public:
  // Loads the file when a name is given (the result is ignored).
  explicit TM3uFile(std::string fileName = {});

  std::string FileName;
  std::vector<TM3uItem> Items;

  // Sets FileName (an empty one too), then loads.
  bool LoadFromFile(std::string_view fileName);
  bool Load();
  // Sets FileName only when the name is not empty, then saves.
  bool SaveToFile(std::string_view fileName);
  bool Save() const;
  void Clear() { Items.clear(); }

  // The file's bytes for the current entries.
  std::string Serialize() const;
  // Replaces the entries with those of a file's bytes.
  void Parse(std::string_view bytes);
};

}  // namespace decklist
