// SPDX-License-Identifier: GPL-3.0-or-later
// Leftover temporaries go from the player's System and Music folders, at
// every depth of Music, but nothing off the player and nothing a running
// writer holds; the check clears them before it looks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/check/PlayerCheck.h"
#include "core/copy/PlayerTemporaries.h"
#include "platform/TemporaryFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFileBytes;

// Builds a small player tree in a temporary directory, plants files named like temporaries in it,
// runs the cleanup and looks at what survived. The cleanup is run directly in two tests and
// through CheckPlayer in the third. Each test makes its own Player, so no files carry over between
// them.
struct Player {
  testsupport::TempDir dir;
  // Initialised from dir, so it has to be declared after it.
  fs::path root = dir.Path();
  Player() {
    fs::create_directories(root / "System");
    fs::create_directories(root / "Music" / "Album");
  }
};

// Covers both sides of the rule in one run: three files that must go, and three that must stay
// because of their folder, their name or their lock.
TEST(PlayerTemporaries, LeftoversInSystemAndAnywhereUnderMusicGo) {
  Player player;
  const fs::path leftovers[] = {player.root / "System" / ".~tmaaaa1111", player.root / "Music" / ".~cvbbbb2222",
                                player.root / "Music" / "Album" / ".~tmcccc3333"};
  for (const fs::path& file : leftovers) WriteFileBytes(file, "partial");
  // Only the player's own folders are the program's to clean.
  WriteFileBytes(player.root / ".~tmdddd4444", "not in a player folder");
  // The marker stands in the middle of this name, not at its start, so the file must survive even
  // inside System.
  WriteFileBytes(player.root / "System" / "Album.~tmeeee5555", "a name beside the rule");
  fs::path held;
  // The descriptor stays open until after the checks: the file stands for one a running conversion
  // is still writing.
  const int heldFd = platform::CreateLockedTemporary(player.root / "Music", platform::TemporaryKind::Conversion,
                                                     O_WRONLY, 0600, held);
  ASSERT_GE(heldFd, 0);

  // The exact count also shows that none of the three files meant to stay was removed.
  EXPECT_EQ(decklist::core::RemovePlayerTemporaries(player.root), 3u);
  for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(player.root / ".~tmdddd4444"));
  EXPECT_TRUE(fs::exists(player.root / "System" / "Album.~tmeeee5555"));
  ::close(heldFd);
}

TEST(PlayerTemporaries, AMusicFolderThatLeadsOffThePlayerIsLeftAlone) {
  Player player;
  testsupport::TempDir elsewhere;
  WriteFileBytes(elsewhere.Path() / ".~tmaaaa1111", "someone else's file");
  fs::remove_all(player.root / "Music");
  // Music is now a link whose real path lies outside the root, while the file behind it has a name
  // that would be removed on the player.
  fs::create_directory_symlink(elsewhere.Path(), player.root / "Music");

  EXPECT_EQ(decklist::core::RemovePlayerTemporaries(player.root), 0u);
  EXPECT_TRUE(fs::exists(elsewhere.Path() / ".~tmaaaa1111"));
}

TEST(PlayerTemporaries, TheCheckClearsLeftoversFirst) {
  Player player;
  WriteFileBytes(player.root / "Music" / "Album" / ".~cvaaaa1111", "partial");
  // Only the side effect matters here: the outcome must be a CheckResult, and the leftover must be
  // gone once the check returns.
  const auto outcome = decklist::core::check::CheckPlayer(player.root / "Music", player.root, {});
  ASSERT_TRUE(std::holds_alternative<decklist::core::check::CheckResult>(outcome));
  EXPECT_FALSE(fs::exists(player.root / "Music" / "Album" / ".~cvaaaa1111"));
}

}  // namespace
