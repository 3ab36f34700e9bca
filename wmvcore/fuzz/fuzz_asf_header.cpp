// Bytes -> the runtime's own ASF header reading, the layout check a save
// relies on, and the attribute list built from what was read.
#include <cstddef>
#include <cstdint>

#include "AsfHeaderReader.h"
#include "AsfInput.h"
#include "AsfLayout.h"
#include "AttributeList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wmvcore::MemoryAsfInput input({data, size});
  (void)wmvcore::ReadAsfLayout(input);
  if (const auto header = wmvcore::ReadAsfHeaderValues(input)) {
    const wmvcore::AttributeList list = wmvcore::AttributeList::FromHeader(*header);
    volatile size_t sink = list.Count();
    (void)sink;
  }
  return 0;
}
