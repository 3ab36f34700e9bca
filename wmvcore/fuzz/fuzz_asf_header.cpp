// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> the runtime's own ASF header reading, the layout check a save
// relies on, and the attribute list built from what was read.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "AsfHeaderReader.h"
#include "AsfInput.h"
#include "AsfLayout.h"
#include "AttributeList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wmvcore::MemoryAsfInput input({data, size});
  (void)wmvcore::ReadAsfLayout(input);
  if (auto header = wmvcore::ReadAsfHeaderValues(input)) {
    const wmvcore::AttributeList list = wmvcore::AttributeList::FromHeader(std::move(*header));
    // Every name and value as the editor hands them out.
    size_t sink = list.Count();
    for (size_t i = 0; i < list.Count(); ++i) {
      const wmvcore::AttributeEntry& entry = *list.At(i);
      std::vector<char16_t> name(list.NameLength(entry));
      std::vector<uint8_t> value(list.ValueSize(entry));
      list.CopyName(entry, name.data());
      list.CopyValue(entry, value.data());
      sink += name.size() + value.size();
    }
    volatile size_t kept = sink;
    (void)kept;
  }
  return 0;
}
