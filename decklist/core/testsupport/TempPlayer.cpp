// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/testsupport/TempPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/AnsiPath.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestData.h"
#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

// Sets up a throwaway player on disk and ties it to a drive letter, so a test can reach one file
// both by its native path and by its ANSI drive path. Construction makes the folders, then maps
// the letter in the shared DriveTable; Unplug and PlugIn change only that mapping and leave the
// files where they are.
std::filesystem::path Fixture(const std::string& belowTestData) {
  return testsupport::TestDataPath(belowTestData);
}

TempPlayer::TempPlayer(char letter) : letter_(letter) {
  std::filesystem::create_directory(Root() / "System");
  std::filesystem::create_directory(Root() / "Music");
  PlugIn();
}

// The body runs before dir_ is destroyed, so the letter is unmapped while the folder's owner still
// exists.
TempPlayer::~TempPlayer() { Unplug(); }

void TempPlayer::PlugIn() { platform::DriveTable::Instance().Map(letter_, Root()); }
void TempPlayer::Unplug() { platform::DriveTable::Instance().Map(letter_, {}); }

std::string TempPlayer::AddTrack(const std::string& fixture, const std::string& utf8Name) {
  // With overwrite_existing a test can add the same name again; plain copy_file reports an error
  // when the target exists.
  std::filesystem::copy_file(Fixture(fixture), Music(utf8Name), std::filesystem::copy_options::overwrite_existing);
  return PlayerLayout::MusicFile(Drive(), Gbk(utf8Name)).Bytes();
}

std::filesystem::path TempPlayer::Native(const std::string& ansiPath) const {
  const auto native = platform::ResolveAnsiPath(ansiPath);
  // EXPECT marks the test failed but lets it run on, so the next line still needs a value to
  // return.
  EXPECT_TRUE(native.has_value()) << ansiPath;
  return native.value_or(std::filesystem::path());
}

std::vector<std::string> TempPlayer::MusicEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Root() / "Music")) names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order; sorting lets tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

void TempPlayer::WriteList(const std::string& utf8Name, const std::vector<std::string>& ansiLines) const {
  std::string bytes = "#EXTM3U\r\n";
  for (const auto& line : ansiLines) bytes += line + "\r\n";
  testsupport::WriteFileBytes(System(utf8Name), bytes);
}

std::string TempPlayer::ReadList(const std::string& utf8Name) const { return testsupport::ReadFileBytes(System(utf8Name)); }

}  // namespace decklist::core::testing
