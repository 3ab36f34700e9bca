#pragma once
// What the lyrics tests share: message boxes recorded instead of shown, GBK
// literals written as UTF-8, and a player folder mapped as drive T:.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "platform/MessageBox.h"
#include "testsupport/TempDir.h"

namespace decklist::testing {

inline std::string Gbk(std::string_view utf8) { return platform::Utf8ToAnsi(utf8).value(); }

struct RecordedBox {
  std::string text, caption;  // GBK
  unsigned flags;
};

// Records every message box while it lives.
class BoxRecorder {
 public:
  BoxRecorder() {
    platform::SetMessageBoxHook([this](std::string_view text, std::string_view caption, unsigned flags) {
      boxes.push_back({std::string(text), std::string(caption), flags});
      return 1;
    });
  }
  ~BoxRecorder() { platform::SetMessageBoxHook(nullptr); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<RecordedBox> boxes;
};

// A temporary player folder with a Music folder, mapped as drive T:.
class PlayerDrive {
 public:
  PlayerDrive() {
    std::filesystem::create_directories(dir_.Path() / "Music");
    platform::DriveTable::Instance().Map('T', dir_.Path());
  }
  ~PlayerDrive() { platform::DriveTable::Instance().Map('T', {}); }
  PlayerDrive(const PlayerDrive&) = delete;
  PlayerDrive& operator=(const PlayerDrive&) = delete;

  std::filesystem::path Music() const { return dir_.Path() / "Music"; }
  // Names of the entries of the Music folder, sorted.
  std::vector<std::string> MusicEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Music())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  testsupport::TempDir dir_;
};

}  // namespace decklist::testing
