// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/IndependentReaders.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace testsupport {
namespace {

// Inspects and tags audio files through outside programs: ffprobe, ffmpeg and Python scripts for
// mutagen. Each call goes through RunCommand, which hands a line to the shell and returns its
// output and exit code, with file paths quoted by ShellQuoted. The other functions parse that text
// into numbers, maps or lists, and report output they cannot read to gtest.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    // Takes lowercase digits: "4a" gives 4 * 16 + 10 = 74, the letter J.
    const auto digit = [](char c) { return c >= 'a' ? c - 'a' + 10 : c - '0'; };
    bytes.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  }
  return bytes;
}

// Undoes ffprobe's "flat" escaping inside a quoted value.
std::string UnescapeFlat(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    // Any other escaped character stands for itself, such as a quote or a backslash.
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

CommandResult RunMutagenTags(const std::string& arguments) {
  const CommandResult result = RunCommand("/usr/bin/python3 " + ShellQuoted(MUTAGEN_TAGS_SCRIPT) + " " + arguments);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return result;
}

}  // namespace

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  // Error messages are merged into the output, so callers can show them or test for them.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t got = 0;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), got);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ShellQuoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote added
  // and the quoting reopened: it's becomes 'it'\''s'.
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<double> ProbeNumber(const std::filesystem::path& file, const std::string& entry) {
  const CommandResult probe = RunCommand("ffprobe -v error -select_streams a:0 -show_entries " + entry +
                                         " -of default=noprint_wrappers=1:nokey=1 " + ShellQuoted(file));
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  try {
    size_t used = 0;
    const double value = std::stod(probe.output, &used);
    // Only blanks and newlines may follow the number: "44100\n" passes, while "1\n2" is reported.
    // Text such as "N/A" makes stod throw and ends in the same failure.
    if (probe.output.find_first_not_of(" \n", used) == std::string::npos) return value;
  } catch (const std::exception&) {
  }
  ADD_FAILURE() << "ffprobe gave no number for " << entry << ": " << probe.output;
  return std::nullopt;
}

std::map<std::string, std::string> ProbeTags(const std::filesystem::path& file) {
  const CommandResult probe = RunCommand("ffprobe -v error -show_entries format_tags -of flat " + ShellQuoted(file));
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  std::map<std::string, std::string> tags;
  const std::string prefix = "format.tags.";
  for (const std::string& line : Lines(probe.output)) {
    const size_t equals = line.find('=');
    // The first equals sign divides the line, so format.tags.TITLE="A=B" gives the key "title" and
    // the value "A=B".
    if (line.rfind(prefix, 0) != 0 || equals == std::string::npos) continue;
    std::string key = line.substr(prefix.size(), equals - prefix.size());
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string value = line.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    tags[key] = UnescapeFlat(value);
  }
  return tags;
}

std::optional<std::string> ProbeTag(const std::filesystem::path& file, const std::string& key) {
  const auto tags = ProbeTags(file);
  // ProbeTags lowers its keys, so the key asked for must be lowercase.
  const auto found = tags.find(key);
  if (found == tags.end()) return std::nullopt;
  return found->second;
}

bool AudioDecodes(const std::filesystem::path& file) {
  const CommandResult decode = RunCommand("ffmpeg -v error -i " + ShellQuoted(file) + " -f null -");
  // ffmpeg can exit with 0 after reporting decoding errors, so the output must be empty too.
  return decode.exitCode == 0 && decode.output.empty();
}

std::optional<MutagenId3Tag> ReadId3WithMutagen(const std::filesystem::path& file) {
  const CommandResult read = RunCommand("/usr/bin/python3 " + ShellQuoted(MUTAGEN_ID3_SCRIPT) + " " + ShellQuoted(file));
  if (read.exitCode != 0) {
    // Exit code 3 gives an empty result without failing the test; any other nonzero code is a
    // failure.
    if (read.exitCode != 3) ADD_FAILURE() << "mutagen failed on " << file << ": " << read.output;
    return std::nullopt;
  }
  MutagenId3Tag tag;
  std::istringstream lines(read.output);
  for (std::string word; lines >> word;) {
    if (word == "version") {
      lines >> tag.version;
    } else if (word == "size") {
      lines >> tag.size;
    } else if (word == "frame") {
      std::string key, value;
      lines >> key;
      // Takes the rest of the line because a value may be empty; >> would then run on into the
      // next line.
      std::getline(lines, value);
      // On a blank rest the search returns npos, and erase clears it all.
      value.erase(0, value.find_first_not_of(' '));
      const auto keyBytes = FromHex(key), valueBytes = FromHex(value);
      if (!keyBytes || !valueBytes) {
        ADD_FAILURE() << "unreadable mutagen output: " << read.output;
        return std::nullopt;
      }
      // A repeated key keeps its last value.
      tag.frames[*keyBytes] = *valueBytes;
    } else {
      ADD_FAILURE() << "unexpected mutagen output: " << read.output;
      return std::nullopt;
    }
  }
  return tag;
}

bool TagWithMutagen(const std::string& tagging, const std::filesystem::path& source, const std::filesystem::path& out) {
  return RunMutagenTags("tag " + tagging + " " + ShellQuoted(source) + " " + ShellQuoted(out)).exitCode == 0;
}

std::vector<std::string> DumpWithMutagen(const std::filesystem::path& file) {
  const CommandResult dump = RunMutagenTags("dump " + ShellQuoted(file));
  // A failed dump has already been reported by RunMutagenTags, so its error text is not passed off
  // as tag lines.
  return dump.exitCode == 0 ? Lines(dump.output) : std::vector<std::string>{};
}

}  // namespace testsupport
