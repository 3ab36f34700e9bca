/*
 * Supplies test input, either from the compile-time fixture folder or freshly encoded by ffmpeg.
 */
#include "WmaTestSupport.h"

#include <gtest/gtest.h>

namespace trackmeta::wma::testing {

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(WMA_FIXTURE_DIR) / name; }

std::string CopyFixture(const testsupport::TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  // Throws if the same fixture was already copied into this folder.
  std::filesystem::copy_file(Fixture(name), path);
  return path;
}

std::filesystem::path RuntimeLibrary() { return WMVCORE_LIBRARY_PATH; }

void MakeSilentWma(const std::filesystem::path& file, int seconds) {
  const testsupport::CommandResult encode = testsupport::RunCommand(
      "ffmpeg -v error -y -f lavfi -i anullsrc=r=8000:cl=mono -t " + std::to_string(seconds) +
      " -c:a wmav1 -b:a 24k -fflags +bitexact -metadata title=Long " + testsupport::ShellQuoted(file));
  // A failed ASSERT returns from this helper only; the calling test carries on without a usable
  // file.
  ASSERT_EQ(encode.exitCode, 0) << encode.output;
}

}  // namespace trackmeta::wma::testing
