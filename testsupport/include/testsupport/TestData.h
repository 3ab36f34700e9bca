// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared fixtures under the source tree's testdata folder (audio files
// and the scripts that made them), for any component's tests.
#include <filesystem>
#include <string>

namespace testsupport {

// A fixture by its path below testdata, e.g. "mpeg/cbr128_mpeg1_joint_44100.mp3".
std::filesystem::path TestDataPath(const std::string& belowTestData);

}  // namespace testsupport
