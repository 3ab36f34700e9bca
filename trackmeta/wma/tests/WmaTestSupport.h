#pragma once
// Fixtures and outside tools (ffmpeg, ffprobe) for the WMA tests.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace wmatest {

std::filesystem::path Fixture(const std::string& name);
// A copy of a fixture in `dir`, for tests that write; its path.
std::string CopyFixture(const testsupport::TempDir& dir, const std::string& name);

// The built runtime, libWMVCORE.so.
std::filesystem::path RuntimeLibrary();

using testsupport::CommandResult;
using testsupport::RunCommand;

// The container tags as ffprobe reads them, keys in lower case
// ("title", "wm_lyrics"; ffprobe writes "/" as "_").
std::map<std::string, std::string> ProbeTags(const std::filesystem::path& file);
std::optional<std::string> ProbeTag(const std::filesystem::path& file, const std::string& key);

// True when ffmpeg decodes every packet of the file without an error.
bool AudioDecodes(const std::filesystem::path& file);

// A silent mono WMA file of the given length at a low bit rate.
void MakeSilentWma(const std::filesystem::path& file, int seconds);

}  // namespace wmatest
