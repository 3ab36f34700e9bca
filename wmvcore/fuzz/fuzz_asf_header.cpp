// Bytes -> temporary file -> the runtime's own ASF header reading, the layout
// check a save relies on, and the attribute list built from what was read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AsfHeaderReader.h"
#include "AsfLayout.h"
#include "AttributeList.h"

namespace {

const std::string& FuzzPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::atexit([] { std::remove(FuzzPath().c_str()); });
    return std::string(dir ? dir : "/tmp") + "/asffuzz-" + std::to_string(getpid()) + ".wma";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(FuzzPath().c_str(), "wb");
  if (!out) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
  auto file = platform::AnsiFile::Open(FuzzPath(), platform::OpenMode::Read);
  if (!file) return 0;
  (void)wmvcore::ReadAsfLayout(*file);
  if (const auto header = wmvcore::ReadAsfHeaderValues(*file)) {
    const wmvcore::AttributeList list = wmvcore::AttributeList::FromHeader(*header);
    volatile size_t sink = list.Count();
    (void)sink;
  }
  return 0;
}
