// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <system_error>

namespace testsupport {

// mkdtemp fills in the X's inside pattern itself, so path_ must be taken from it afterwards. A
// failure is only recorded: the constructor still returns, with no folder behind path_.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "decklist-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed for " << pattern;
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only files behind; make them removable first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The walk yields a folder before entering it, so a locked folder is opened up in time for its
    // contents to be listed.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

// An empty name keeps the source's own file name.
TempCopy::TempCopy(const std::filesystem::path& source, const std::string& name) {
  path_ = dir_.File(name.empty() ? source.filename().string() : name);
  std::error_code ec;
  std::filesystem::copy_file(source, path_, ec);
  if (ec) ADD_FAILURE() << "cannot copy " << source << ": " << ec.message();
  // The copy can inherit a read-only mode from its source, and tests need to write to it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ec);
}

}  // namespace testsupport
