// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary player for tests: a folder with System and Music, named as a
// drive letter in the drive table for the object's life, with real tracks
// copied from the committed fixtures.
#include <filesystem>
#include <string>
#include <vector>

#include "core/text/AnsiPath.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

// A committed fixture by its path below the shared testdata folder,
// e.g. "mpeg/cbr128_mpeg1_joint_44100.mp3".
std::filesystem::path Fixture(const std::string& belowTestData);

class TempPlayer {
 public:
  explicit TempPlayer(char letter = 'T');
  ~TempPlayer();
  TempPlayer(const TempPlayer&) = delete;
  TempPlayer& operator=(const TempPlayer&) = delete;

  std::string Drive() const { return std::string{letter_, ':'}; }
  const std::filesystem::path& Root() const { return dir_.Path(); }
  std::filesystem::path System(const std::string& utf8Name) const { return Root() / "System" / utf8Name; }
  std::filesystem::path Music(const std::string& utf8Name) const { return Root() / "Music" / utf8Name; }
  // The names in Music, sorted: what a save or download left there.
  std::vector<std::string> MusicEntries() const;

  // Copies a fixture into Music under `utf8Name`; returns its ANSI path on the drive.
  std::string AddTrack(const std::string& fixture, const std::string& utf8Name);
  // The file system's path of an ANSI path on the drive.
  std::filesystem::path Native(const std::string& ansiPath) const;
  std::filesystem::path Native(const AnsiPath& path) const { return Native(path.Bytes()); }
  // Writes a playlist file: the header and the given lines, CR LF ended.
  void WriteList(const std::string& utf8Name, const std::vector<std::string>& ansiLines) const;
  std::string ReadList(const std::string& utf8Name) const;
  // Takes the letter out of the drive table (the player is pulled out) or puts it back.
  void Unplug();
  void PlugIn();

 private:
  char letter_;
  testsupport::TempDir dir_;
};

}  // namespace decklist::core::testing
