// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/WmaFixtures.h"

#include "testsupport/TestData.h"

#include <gtest/gtest.h>

namespace testsupport::wma {

std::filesystem::path Fixture(const std::string& name) { return TestDataPath("wma/" + name); }

// Throws if dir already holds a file of that name, since copy_file does not overwrite by default.
std::string CopyFixture(const TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  std::filesystem::copy_file(Fixture(name), path);
  return path;
}

// Runs set_values.py with the source, the output, the name and then one argument per value; with
// no values the command ends at the name. A non-zero exit fails the test without stopping it, and
// returns false.
bool CopyWithValues(const std::filesystem::path& source, const std::filesystem::path& out, const std::string& name,
                    const std::vector<std::string>& values) {
  // Appended word by word: prepending a literal to a temporary string trips a false
  // overlap warning in GCC's optimiser.
  std::string command = "/usr/bin/python3";
  for (const std::string& word : {ShellQuoted(Fixture("set_values.py")), ShellQuoted(source), ShellQuoted(out),
                                  ShellQuoted(name)}) {
    command += ' ';
    command += word;
  }
  for (const std::string& value : values) {
    command += ' ';
    command += ShellQuoted(value);
  }
  const CommandResult result = RunCommand(command);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return result.exitCode == 0;
}

// Returns the values in dump order, empty when the name is absent. For "Genre", the line "Genre
// Hard Rock 0" has its last space at 15, so substr(6, 9) gives "Hard Rock", inner space kept. The
// space added to the name stops "Genre" from matching "GenreID".
std::vector<std::string> MutagenValues(const std::filesystem::path& file, const std::string& name) {
  // Dump lines are "NAME VALUE TYPE", sorted.
  std::vector<std::string> values;
  for (const std::string& line : DumpWithMutagen(file)) {
    if (line.rfind(name + " ", 0) != 0) continue;
    const size_t typeStart = line.rfind(' ');
    values.push_back(line.substr(name.size() + 1, typeStart - name.size() - 1));
  }
  return values;
}

// Overwrites an existing file. ASSERT_EQ leaves only this function, so a caller that needs the
// file must check for a fatal failure itself.
void MakeSilentWma(const std::filesystem::path& file, int seconds) {
  const CommandResult encode = RunCommand(
      "ffmpeg -v error -y -f lavfi -i anullsrc=r=8000:cl=mono -t " + std::to_string(seconds) +
      " -c:a wmav1 -b:a 24k -fflags +bitexact -metadata title=Long " + ShellQuoted(file));
  ASSERT_EQ(encode.exitCode, 0) << encode.output;
}

}  // namespace testsupport::wma
