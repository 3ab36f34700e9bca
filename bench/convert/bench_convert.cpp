// SPDX-License-Identifier: GPL-3.0-or-later
// Converts every file of a folder to MP3 with the conversion batch and prints
// the wall time, for bench/convert/run.sh to set against the ffmpeg command.
//   bench_convert [--workers N] [--bitrate KBPS] SOURCE_FOLDER OUTPUT_FOLDER
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "infra/convert/ConversionBatch.h"

namespace {

using decklist::infra::convert::ConversionBatch;
using decklist::infra::convert::ConversionJob;
using decklist::infra::convert::ConversionSettings;

struct Options {
  std::size_t workers = 0;  // the batch's own choice
  int bitrateKbps = 192;
  std::filesystem::path sources;
  std::filesystem::path outputs;
};

// Flags and folders may come in any order: whatever is not a flag with its value is collected, and
// exactly two such arguments must remain, source first, then output.
bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--workers" || argument == "--bitrate") && i + 1 < argc) {
      // The increment consumes the value so that it is not collected as a folder. strtol gives 0
      // for text that does not begin with a number, so the test below rejects that along with zero
      // and negative values.
      const long value = std::strtol(argv[++i], nullptr, 10);
      if (value <= 0) return false;
      if (argument == "--workers") options.workers = static_cast<std::size_t>(value);
      if (argument == "--bitrate") options.bitrateKbps = static_cast<int>(value);
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) return false;
  options.sources = positional[0];
  options.outputs = positional[1];
  return true;
}

// Takes the regular files directly in the source folder, whatever their extension; subfolders are
// not entered.
std::vector<ConversionJob> JobsFor(const Options& options) {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(options.sources)) {
    if (entry.is_regular_file()) sources.push_back(entry.path());
  }
  // A directory iterator has no specified order; sorting gives every run the same job order.
  std::sort(sources.begin(), sources.end());
  ConversionSettings settings;
  settings.mp3BitrateKbps = options.bitrateKbps;
  settings.overwriteExisting = true;
  std::vector<ConversionJob> jobs;
  for (const auto& source : sources) {
    // filename() returns a copy, so the source path keeps its extension: in/a.flac becomes
    // out/a.mp3.
    jobs.push_back({source, options.outputs / source.filename().replace_extension(".mp3"), settings});
  }
  return jobs;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: bench_convert [--workers N] [--bitrate KBPS] SOURCE_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  std::filesystem::create_directories(options.outputs);
  const std::vector<ConversionJob> jobs = JobsFor(options);

  // Listing the folder is already done here, while constructing the batch counts towards the time.
  const auto start = std::chrono::steady_clock::now();
  ConversionBatch batch(jobs, options.workers);
  const auto results = batch.RunToCompletion();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  int failures = 0;
  // Results are matched to jobs by index, so jobs must stay unchanged after the batch is made.
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].Succeeded()) continue;
    ++failures;
    std::fprintf(stderr, "%s: %s\n", jobs[i].source.c_str(), results[i].message.c_str());
  }
  // The count includes failed files.
  std::printf("%zu files on %zu workers in %.3f s\n", jobs.size(), batch.Workers(), elapsed.count());
  return failures == 0 ? 0 : 1;
}
