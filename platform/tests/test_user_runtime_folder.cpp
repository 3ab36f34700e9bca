// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "UserRuntimeFolderChecks.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::detail::UserRuntimeFolderFrom;

// Checks which folder UserRuntimeFolderFrom picks from an environment value and a temporary root,
// and what it refuses. The first test expects a private absolute folder back as it stands, and for
// other values a "decklist-" folder, named with the effective user id, under the root. The second
// puts something unsuitable at that name beforehand and expects no folder, with errno telling why.
TEST(UserRuntimeFolder, TakesAPrivateXdgRuntimeDirOrMakesAPrivateFolder) {
  testsupport::TempDir xdg, tmp;
  const fs::path fallback = tmp.Path() / ("decklist-" + std::to_string(::geteuid()));
  EXPECT_EQ(UserRuntimeFolderFrom(xdg.Path().c_str(), tmp.Path()), xdg.Path());
  EXPECT_FALSE(fs::exists(fallback));

  ASSERT_EQ(::chmod(xdg.Path().c_str(), 0770), 0);  // another may enter: not private
  // With no umask to narrow new modes, owner-only rights must come from the function itself.
  const mode_t umask = ::umask(0);
  // The first round creates the fallback, and the later ones must accept the folder already there.
  // The cast gives the list one element type.
  for (const char* variable : {static_cast<const char*>(nullptr), "", "relative/run", xdg.Path().c_str()}) {
    EXPECT_EQ(UserRuntimeFolderFrom(variable, tmp.Path()), fallback) << (variable ? variable : "unset");
    EXPECT_EQ(fs::symlink_status(fallback).permissions(), fs::perms::owner_all);
  }
  ::umask(umask);
}

// In a shared /tmp another user may have put something at the folder's name
// first: it is refused, never used.
TEST(UserRuntimeFolder, AFallbackThatIsNotTheUsersPrivateFolderIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> put;
    int error;
    bool needsRoot;
  };
  const Case cases[] = {
      {"a link to a private folder", [](const fs::path& folder, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, folder); }, ENOTDIR, false},
      {"a file", [](const fs::path& folder, const fs::path&) { std::fclose(std::fopen(folder.c_str(), "w")); }, ENOTDIR, false},
      {"a folder open to others",
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::owner_all | fs::perms::others_all);
       },
       EPERM, false},
      {"another user's folder",
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::owner_all);
         // ASSERT_EQ leaves only this lambda, not the test that calls it.
         ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
       },
       EPERM, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Giving a folder to another user takes root; other users skip the case.
    if (c.needsRoot && ::geteuid() != 0) continue;
    testsupport::TempDir tmp, elsewhere;
    const fs::path folder = tmp.Path() / ("decklist-" + std::to_string(::geteuid()));
    c.put(folder, elsewhere.Path());
    // Cleared so that a value left by the setup cannot pass for the function's own.
    errno = 0;
    EXPECT_FALSE(UserRuntimeFolderFrom(nullptr, tmp.Path()));
    EXPECT_EQ(errno, c.error);
  }
}

}  // namespace
