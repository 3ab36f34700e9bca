// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport/TestData.h"

namespace testsupport {

// Pass a relative path: an absolute one would replace TESTDATA_DIR entirely.
std::filesystem::path TestDataPath(const std::string& belowTestData) {
  return std::filesystem::path(TESTDATA_DIR) / belowTestData;
}

}  // namespace testsupport
