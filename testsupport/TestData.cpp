#include "testsupport/TestData.h"

namespace testsupport {

std::filesystem::path TestDataPath(const std::string& belowTestData) {
  return std::filesystem::path(TESTDATA_DIR) / belowTestData;
}

}  // namespace testsupport
