// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The WMA fixtures of testdata/wma and what mutagen stores and reads in a
// WMA file, for the tests of the tag library and of the runtime stand-in.
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace testsupport::wma {

std::filesystem::path Fixture(const std::string& name);
// A copy of a fixture in `dir`, for tests that write; its path.
std::string CopyFixture(const testsupport::TempDir& dir, const std::string& name);

// A copy of `source` at `out` whose attribute `name` holds `values` (UTF-8)
// as strings, stored by mutagen the way it stores repeated values. False
// (and a test failure saying why) when mutagen fails.
bool CopyWithValues(const std::filesystem::path& source, const std::filesystem::path& out, const std::string& name,
                    const std::vector<std::string>& values);
// The values mutagen reads for attribute `name`, as Python literals
// ('text', or a number), sorted.
std::vector<std::string> MutagenValues(const std::filesystem::path& file, const std::string& name);

// A silent mono WMA file of the given length at a low bit rate (ffmpeg).
void MakeSilentWma(const std::filesystem::path& file, int seconds);

}  // namespace testsupport::wma
