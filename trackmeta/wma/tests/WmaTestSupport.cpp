#include "WmaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace wmatest {
namespace {

// Undoes ffprobe's "flat" escaping inside a quoted value.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
  }
  return out;
}

}  // namespace

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(WMA_FIXTURE_DIR) / name; }

std::string CopyFixture(const testsupport::TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  std::filesystem::copy_file(Fixture(name), path);
  return path;
}

std::filesystem::path RuntimeLibrary() { return WMVCORE_LIBRARY_PATH; }

std::map<std::string, std::string> ProbeTags(const std::filesystem::path& file) {
  const CommandResult probe = RunCommand("ffprobe -v error -show_entries format_tags -of flat " + testsupport::ShellQuoted(file));
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  std::map<std::string, std::string> tags;
  std::istringstream lines(probe.output);
  const std::string prefix = "format.tags.";
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (line.rfind(prefix, 0) != 0 || equals == std::string::npos) continue;
    std::string key = line.substr(prefix.size(), equals - prefix.size());
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    tags[key] = Unescape(value);
  }
  return tags;
}

std::optional<std::string> ProbeTag(const std::filesystem::path& file, const std::string& key) {
  const auto tags = ProbeTags(file);
  const auto found = tags.find(key);
  if (found == tags.end()) return std::nullopt;
  return found->second;
}

bool AudioDecodes(const std::filesystem::path& file) {
  const CommandResult decode = RunCommand("ffmpeg -v error -i " + testsupport::ShellQuoted(file) + " -f null -");
  return decode.exitCode == 0 && decode.output.empty();
}

void MakeSilentWma(const std::filesystem::path& file, int seconds) {
  const CommandResult encode =
      RunCommand("ffmpeg -v error -y -f lavfi -i anullsrc=r=8000:cl=mono -t " + std::to_string(seconds) +
                 " -c:a wmav1 -b:a 24k -fflags +bitexact -metadata title=Long " + testsupport::ShellQuoted(file));
  ASSERT_EQ(encode.exitCode, 0) << encode.output;
}

}  // namespace wmatest
