// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace testsupport {

// Reads and writes whole files byte for byte for tests; a failure is reported to gtest, which
// fails the running test without stopping it.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << path;
  // If the open failed, the range is empty and so is the result.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace testsupport
