#pragma once
// Conversions between TagLib's ASF attribute values and the runtime's typed
// byte form (data type plus little-endian bytes), and between TagLib
// strings and UTF-16.
#include <taglib/asfattribute.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wmvcore/WmvCore.h"

namespace wmvcore {

struct EncodedValue {
  AttrDataType type = AttrDataType::Binary;
  std::vector<uint8_t> bytes;  // strings end with a UTF-16 null
};

EncodedValue EncodeAttribute(const TagLib::ASF::Attribute& attribute);

// nullopt when the bytes do not fit the type (wrong size, odd string
// length) or the type cannot be stored (GUID). A string may or may not
// carry its terminating null.
std::optional<TagLib::ASF::Attribute> DecodeAttribute(AttrDataType type, const uint8_t* bytes,
                                                      uint32_t length);

std::u16string ToUtf16(const TagLib::String& text);
TagLib::String FromUtf16(std::u16string_view text);

// Names compare with ASCII letters folded, as attribute names do.
bool SameAttributeName(std::u16string_view a, std::u16string_view b);

}  // namespace wmvcore
