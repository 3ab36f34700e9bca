// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What outside tools (ffprobe from ffmpeg, mutagen) read from a file, so that
// tests check the project's readers and writers against a reader that shares
// none of their code.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};
CommandResult RunCommand(const std::string& command);

// The path quoted for the shell.
std::string ShellQuoted(const std::filesystem::path& path);

// One number ffprobe reports, for the first audio stream ("stream=sample_rate")
// or the container ("format=duration"); nullopt when ffprobe gives none.
std::optional<double> ProbeNumber(const std::filesystem::path& file, const std::string& entry);

// The container's tags as ffprobe reads them, keys in lower case ("title",
// "wm_lyrics"; ffprobe writes "/" as "_").
std::map<std::string, std::string> ProbeTags(const std::filesystem::path& file);
std::optional<std::string> ProbeTag(const std::filesystem::path& file, const std::string& key);

// True when ffmpeg decodes every packet of the file without an error.
bool AudioDecodes(const std::filesystem::path& file);

// The ID3v2 tag at the start of a file, as mutagen reads it.
struct MutagenId3Tag {
  int version = 0;   // minor version: 3 for 2.3
  int64_t size = 0;  // header included
  // Mutagen's key of each frame ("TIT2", "COMM::eng", "TXXX:user") and its
  // value: the text (texts joined by NUL), the URL or the data. Latin-1 text
  // comes back as the bytes stored (GBK text is written so), Unicode as UTF-8.
  std::map<std::string, std::string> frames;
};
// nullopt when mutagen finds no tag (or fails on it: the test output says why).
std::optional<MutagenId3Tag> ReadId3WithMutagen(const std::filesystem::path& file);

// Copies `source` to `out` and tags the copy with mutagen the way real taggers
// do; `tagging` names the set of tags (see mutagen_tags.py). False (and a
// test failure saying why) when mutagen fails.
bool TagWithMutagen(const std::string& tagging, const std::filesystem::path& source, const std::filesystem::path& out);
// Every tag value mutagen reads from a file, one line each, sorted; empty
// (and a test failure) when mutagen fails.
std::vector<std::string> DumpWithMutagen(const std::filesystem::path& file);

}  // namespace testsupport
