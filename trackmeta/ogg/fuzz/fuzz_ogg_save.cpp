// SPDX-License-Identifier: GPL-3.0-or-later
// Read-modify-write on a temporary copy of arbitrary bytes. A save that
// reports success must leave a file that reads back with the new values; a
// save that reports failure must leave the file byte for byte as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

#include "OggVorbis.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this run's own, removed when the run ends.
struct WorkFolder {
  WorkFolder() : dir(std::filesystem::temp_directory_path() / ("fuzz_ogg_save_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir);
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

const std::string& WorkFile() {
  static const WorkFolder folder;
  static const std::string path = (folder.dir / "track.ogg").string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = WorkFile();
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(original.data(), original.size());

  trackmeta::TOggVorbis ogg;
  if (!ogg.ReadFromFile(path)) return 0;
  ogg.SetTitle("New title");
  ogg.SetTrack(5);
  const bool saved = ogg.SaveTag(path);

  trackmeta::TOggVorbis reread;
  const bool readBack = reread.ReadFromFile(path);
  if (saved && (!readBack || reread.Title() != "New title" || reread.Track() != 5)) std::abort();
  if (!saved && ReadAll(path) != original) std::abort();
  if (std::filesystem::exists(path + "~")) std::abort();
  return 0;
}
