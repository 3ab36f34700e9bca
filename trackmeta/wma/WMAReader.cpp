// SPDX-License-Identifier: GPL-3.0-or-later
#include "WMAReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "AttributeNames.h"
#include "Bytes.h"
#include "Conversions.h"
#include "platform/AnsiText.h"

namespace trackmeta {
namespace {

using wmvcore::AttrDataType;
using wmvcore::Failed;
using wmvcore::kFileLevelStream;

struct TextAttribute {
  std::string_view name;  // as written; read in any letter case
  std::u16string TTagsData::*field;
  bool written;
  bool readsNumber = false;  // a 32-bit number is read as its decimal text
};

// In the order WriteTags writes them.
static constexpr std::array<TextAttribute, 13> kTextAttributes{{
    {"WM/EncodedBy", &TTagsData::EncodedBy, true},
    {"WM/Genre", &TTagsData::Genre, true},
    {"Author", &TTagsData::Author, true},
    {"WM/Composer", &TTagsData::Composer, true},
    {"Title", &TTagsData::Title, true},
    {"WM/AlbumTitle", &TTagsData::AlbumTitle, true},
    {"WM/Year", &TTagsData::Year, true},
    {"WM/TrackNumber", &TTagsData::TrackNumber, true, true},
    {"WM/URL", &TTagsData::URL, true},
    {"Copyright", &TTagsData::Copyright, true},
    {"Description", &TTagsData::Description, true},
    {"WM/Lyrics", &TTagsData::Lyrics, true},
    {"WMFSDKVersion", &TTagsData::WMFSDKVersion, false},
}};
static_assert(kTextAttributes.size() <= 32, "a bit of TWMATagEditor::setFields_ per field");

// The attribute types a read takes as the field's text.
bool IsFieldValueType(const TextAttribute& attribute, AttrDataType type) {
  return type == AttrDataType::String || (attribute.readsNumber && type == AttrDataType::Dword);
}

constexpr size_t kNameBufferLength = 255;
// Values fetched only for the types read; larger strings are passed over
// rather than trusted as an allocation size.
constexpr uint32_t kMaxStringValueBytes = 16u << 20;
// The first call for an attribute offers this much room for its value, so
// that a usual value comes with its name in one call and a large one no
// field takes is never copied.
constexpr uint32_t kFirstCallValueRoom = 4096;

// A stored UTF-16 little-endian string, up to its first null, into `text`
// (whose room is reused).
void AssignStringValue(std::span<const uint8_t> value, std::u16string& text) {
  const size_t units = wma::UnitsBeforeNullLE(value.data(), value.size() / 2);
  text.resize(units);
  if constexpr (std::endian::native == std::endian::little) {
    if (units != 0) std::memcpy(text.data(), value.data(), 2 * units);
  } else {
    for (size_t i = 0; i < units; ++i) text[i] = bytes::U16LE(value.data() + 2 * i);
  }
}

// Where a read puts an attribute's value.
struct Destination {
  enum class Kind { None, Text, IsVbr, BitRate, FileSize, Duration } kind = Kind::None;
  const TextAttribute* text = nullptr;  // for Text
};

// Every name a read takes a value of, with the type it takes and where the
// value goes; a text field's name also with a 32-bit number where the field
// reads one.
struct ReadName {
  wma::FoldedName name;
  AttrDataType type = AttrDataType::String;
  Destination destination;
};

constexpr size_t kReadNameCount = kTextAttributes.size() + 1 + 4;
constexpr std::array<ReadName, kReadNameCount> kReadNames = [] {
  using Kind = Destination::Kind;
  std::array<ReadName, kReadNameCount> names{};
  size_t at = 0;
  for (const TextAttribute& attribute : kTextAttributes)
    names[at++] = {wma::FoldedName(attribute.name), AttrDataType::String, {Kind::Text, &attribute}};
  for (const TextAttribute& attribute : kTextAttributes)
    if (attribute.readsNumber)
      names[at++] = {wma::FoldedName(attribute.name), AttrDataType::Dword, {Kind::Text, &attribute}};
  names[at++] = {wma::FoldedName("BITRATE"), AttrDataType::Dword, {Kind::BitRate}};
  names[at++] = {wma::FoldedName("ISVBR"), AttrDataType::Bool, {Kind::IsVbr}};
  names[at++] = {wma::FoldedName("FILESIZE"), AttrDataType::Qword, {Kind::FileSize}};
  names[at++] = {wma::FoldedName("DURATION"), AttrDataType::Qword, {Kind::Duration}};
  return names;
}();

// The read names by length and the low five bits of their third code unit
// (the same for both letter cases of a letter), which tell the names of one
// length apart: a name is compared with the one read name of its slot only.
// Each slot holds the read name's first entry and the types it is read as.
constexpr size_t kShortestReadName = 5;
constexpr size_t kLengthSlots = wma::FoldedName::kCapacity + 1;
constexpr size_t kUnitSlots = 32;
constexpr size_t SlotOf(size_t units, char16_t thirdUnit) { return units * kUnitSlots + (thirdUnit & 0x1F); }
struct NameSlot {
  uint8_t name = 0;
  uint8_t types = 0;  // a bit per AttrDataType
};
constexpr uint8_t TypeBit(AttrDataType type) { return static_cast<uint8_t>(1u << static_cast<unsigned>(type)); }
static_assert(static_cast<unsigned>(AttrDataType::Qword) < 8, "a bit of NameSlot::types per type");
constexpr std::array<NameSlot, kLengthSlots * kUnitSlots> kNameSlots = [] {
  std::array<NameSlot, kLengthSlots * kUnitSlots> slots{};
  for (size_t i = 0; i < kReadNames.size(); ++i) {
    const wma::FoldedName& name = kReadNames[i].name;
    if (name.size < kShortestReadName) throw "read name shorter than the slots allow";
    NameSlot& slot = slots[SlotOf(name.size, name.lowered[2])];
    if (slot.types == 0) {
      slot.name = static_cast<uint8_t>(i);
    } else if (!(kReadNames[slot.name].name.lowered == name.lowered) ||
               kReadNames[slot.name].destination.kind != kReadNames[i].destination.kind ||
               kReadNames[slot.name].destination.text != kReadNames[i].destination.text) {
      throw "two read names share a slot";
    }
    slot.types |= TypeBit(kReadNames[i].type);
  }
  return slots;
}();

// The one place an attribute of this name (`units` code units of UTF-16LE
// bytes) and type goes, if any.
Destination DestinationOf(const uint8_t* name, size_t units, AttrDataType type) {
  if (units < kShortestReadName || units >= kLengthSlots || static_cast<unsigned>(type) >= 8) return {};
  const NameSlot& slot = kNameSlots[SlotOf(units, wma::UnitLE(name, 2))];
  if ((slot.types & TypeBit(type)) == 0) return {};
  const ReadName& read = kReadNames[slot.name];
  return wma::IsNameLE(name, units, read.name) ? read.destination : Destination{};
}

// The same for a name in the machine's order.
Destination DestinationOf(std::u16string_view name, AttrDataType type) {
  if constexpr (std::endian::native == std::endian::little) {
    return DestinationOf(reinterpret_cast<const uint8_t*>(name.data()), name.size(), type);
  } else {
    std::array<uint8_t, 2 * kNameBufferLength> encoded;
    const size_t units = std::min(name.size(), kNameBufferLength);
    for (size_t i = 0; i < units; ++i) bytes::PutU16LE(encoded.data() + 2 * i, name[i]);
    return DestinationOf(encoded.data(), units, type);
  }
}

// Stores an attribute's value where it goes.
void StoreValue(Destination destination, AttrDataType type, std::span<const uint8_t> value, TTagsData& tags) {
  using Kind = Destination::Kind;
  switch (destination.kind) {
    case Kind::Text:
      if (type == AttrDataType::String) {
        AssignStringValue(value, tags.*destination.text->field);
      } else if (value.size() >= 4) {
        tags.*destination.text->field = platform::AnsiToUtf16Lossy(TrackText(bytes::U32LE(value.data())));
      }
      break;
    case Kind::IsVbr:
      if (!value.empty()) tags.IsVBR = value[0] != 0;
      break;
    case Kind::BitRate:
      if (value.size() >= 4) tags.BitRate = bytes::U32LE(value.data());
      break;
    case Kind::FileSize:
      if (value.size() >= 8) tags.FileSize = static_cast<uint32_t>(bytes::U64LE(value.data()));
      break;
    case Kind::Duration:
      // 100-nanosecond units to milliseconds, the remainder dropped.
      if (value.size() >= 8) tags.Duration = static_cast<int32_t>(bytes::U64LE(value.data()) / 10000);
      break;
    case Kind::None:
      break;
  }
}

// Reads one file-level attribute into `tags`; an attribute the runtime fails
// to give, or one no field takes, is passed over. The first call gives the
// name, the type and a value that fits the room offered; a larger value a
// field takes is fetched with a second call, into `value` grown for it.
void ReadAttribute(wmvcore::IWMHeaderInfo3& headerInfo, uint16_t index, std::vector<uint8_t>& value,
                   TTagsData& tags) {
  // Not cleared first: the name is taken up to its null, within the length
  // the runtime reports for it.
  std::array<char16_t, kNameBufferLength> name;
  uint16_t stream = kFileLevelStream;
  uint16_t nameLength = kNameBufferLength;
  AttrDataType type{};
  // The buffer only grows: its bytes past the value are never looked at.
  if (value.size() < kFirstCallValueRoom) value.resize(kFirstCallValueRoom);
  uint32_t room = kFirstCallValueRoom;
  uint32_t valueLength = room;
  wmvcore::HRESULT result =
      headerInfo.GetAttributeByIndex(index, &stream, name.data(), &nameLength, &type, value.data(), &valueLength);
  bool fetched = !Failed(result);
  if (result == wmvcore::E_INSUFFICIENT_BUFFER) {
    stream = kFileLevelStream;
    nameLength = kNameBufferLength;
    result = headerInfo.GetAttributeByIndex(index, &stream, name.data(), &nameLength, &type, nullptr, &valueLength);
  }
  if (Failed(result)) return;
  const std::u16string_view wideName(name.data(),
                                     wma::UnitsBeforeNull(name.data(), std::min<size_t>(nameLength, name.size())));
  const Destination destination = DestinationOf(wideName, type);
  if (destination.kind == Destination::Kind::None) return;

  if (!fetched) {
    if (valueLength > kMaxStringValueBytes) return;
    if (value.size() < valueLength) value.resize(valueLength);
    room = valueLength;
    stream = kFileLevelStream;
    if (Failed(headerInfo.GetAttributeByIndex(index, &stream, nullptr, &nameLength, &type, value.data(),
                                              &valueLength)))
      return;
  }
  StoreValue(destination, type, std::span(value).first(std::min(valueLength, room)), tags);
}

// Reads the attributes into `tags` where the runtime holds them, as
// ReadAttribute reads each through its copies: the same names passed over,
// the same values taken. False when the runtime does not show them so.
bool ReadAttributeViews(wmvcore::IWMOpenedFile& opened, TTagsData& tags) {
  const wmvcore::AttributeView* views = nullptr;
  uint16_t count = 0;
  if (Failed(opened.GetAttributeViews(&views, &count)) || (views == nullptr && count != 0)) return false;
  for (const wmvcore::AttributeView& view : std::span(views, count)) {
    // A name that would not fit the name buffer with its null is passed over.
    const size_t units = view.nameBytes / 2;
    if (units >= kNameBufferLength) continue;
    const Destination destination =
        DestinationOf(view.name, wma::UnitsBeforeNullLE(view.name, units), view.type);
    const uint64_t size = uint64_t{view.valueBytes} + (view.type == AttrDataType::String ? 2 : 0);
    if (destination.kind == Destination::Kind::None || size > kMaxStringValueBytes)
      continue;
    StoreValue(destination, view.type, {view.value, view.valueBytes}, tags);
  }
  return true;
}

// What the runtime tells of the file it opened besides its attributes.
bool TakeFileAsRead(wmvcore::IWMOpenedFile& opened, WmaFileAsRead& read) {
  wmvcore::OpenedFileStatus status;
  const uint8_t* header = nullptr;
  uint32_t length = 0;
  if (Failed(opened.GetFileStatus(&status)) || Failed(opened.GetHeaderBytes(&header, &length)) || header == nullptr)
    return false;
  read.identity = {status.device, status.inode, status.size, status.modifiedNs};
  read.header.assign(header, header + length);
  return true;
}

// Indices of the attributes called `attribute.name` (in any letter case), in
// index order; with `fieldValuesOnly`, only those of a type the read takes
// as the field. nullopt when the runtime fails to tell.
std::optional<std::vector<uint16_t>> AttributeIndices(wmvcore::IWMHeaderInfo3& headerInfo,
                                                      const TextAttribute& attribute, bool fieldValuesOnly) {
  const std::u16string wideName = platform::AnsiToUtf16Lossy(attribute.name);
  uint16_t count = 0;
  if (Failed(headerInfo.GetAttributeIndices(wmvcore::kAnyStream, wideName.c_str(), nullptr, nullptr, &count)))
    return std::nullopt;
  std::vector<uint16_t> indices(count);
  if (count > 0 &&
      Failed(headerInfo.GetAttributeIndices(wmvcore::kAnyStream, wideName.c_str(), nullptr, indices.data(), &count)))
    return std::nullopt;
  indices.resize(std::min<size_t>(count, indices.size()));
  if (!fieldValuesOnly) return indices;
  std::vector<uint16_t> fieldValues;
  for (uint16_t index : indices) {
    uint16_t stream = kFileLevelStream;
    uint16_t nameLength = 0;
    AttrDataType type{};
    uint32_t valueLength = 0;
    if (Failed(headerInfo.GetAttributeByIndex(index, &stream, nullptr, &nameLength, &type, nullptr, &valueLength)))
      return std::nullopt;
    if (IsFieldValueType(attribute, type)) fieldValues.push_back(index);
  }
  return fieldValues;
}

// Sets one field's attribute so that a read gives `text`. The read takes the
// field from the last attribute of its name (a name may occur several
// times): a non-empty value replaces that one, or is added when there is
// none, and the others stay as they are; an empty value removes every one
// the read would take. The runtime's failure code when it fails or
// refuses a change (E_INVALIDARG for a text too long for its field).
wmvcore::HRESULT WriteAttribute(wmvcore::IWMHeaderInfo3& headerInfo, const TextAttribute& attribute, const std::u16string& text) {
  std::vector<uint8_t> value(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) bytes::PutU16LE(value.data() + 2 * i, text[i]);
  const auto length = static_cast<uint32_t>(value.size());

  const auto shown = AttributeIndices(headerInfo, attribute, true);
  if (!shown) return wmvcore::E_FAIL;
  if (text.empty()) {
    // From the highest index down: a deletion moves the later ones.
    for (auto index = shown->rbegin(); index != shown->rend(); ++index)
      if (const wmvcore::HRESULT deleted = headerInfo.DeleteAttribute(kFileLevelStream, *index); Failed(deleted)) return deleted;
    return wmvcore::S_OK;
  }
  // Without a value the read takes, one of another type makes room for it.
  const auto target = shown->empty() ? AttributeIndices(headerInfo, attribute, false) : shown;
  if (!target) return wmvcore::E_FAIL;
  if (!target->empty())
    return headerInfo.ModifyAttribute(kFileLevelStream, target->back(), AttrDataType::String, 0, value.data(), length);
  const std::u16string wideName = platform::AnsiToUtf16Lossy(attribute.name);
  uint16_t added = 0;
  return headerInfo.AddAttribute(kFileLevelStream, wideName.c_str(), &added, AttrDataType::String, 0, value.data(),
                                 length);
}

}  // namespace

namespace wma {

void ClearTags(TTagsData& tags) {
  for (const TextAttribute& attribute : kTextAttributes) (tags.*attribute.field).clear();
  tags.BitRate = 0;
  tags.FileSize = 0;
  tags.Duration = 0;
}

}  // namespace wma

bool TWMATagEditor::ReadTags(const std::u16string& fileName) {
  wma::WmaRuntime runtime(runtime_);
  // Without the runtime nothing of an earlier file may pass for this one's.
  wma::ClearTags(tags_);
  lastReadSucceeded_ = false;
  fileAsReadKnown_ = false;
  if (!runtime.Load()) return false;
  wmvcore::IWMMetadataEditor& editor = runtime.CreateEditor();
  const bool opened = !Failed(editor.Open(fileName.c_str()));
  wmvcore::IWMHeaderInfo3& headerInfo = runtime.QueryHeaderInfo();
  uint16_t count = 0;
  if (!opened || Failed(headerInfo.GetAttributeCount(kFileLevelStream, &count))) return false;
  // This runtime shows the attributes where it holds them; any other is
  // asked for each in turn. A name met again later overrides the earlier
  // value.
  wmvcore::InterfacePtr<wmvcore::IWMOpenedFile> openedFile;
  if (Failed(editor.QueryInterface(wmvcore::IID_IWMOpenedFile, openedFile.ReceiveVoid()))) openedFile.Reset();
  if (!openedFile || !ReadAttributeViews(*openedFile.Get(), tags_)) {
    for (uint16_t index = 0; index < count; ++index) ReadAttribute(headerInfo, index, valueBuffer_, tags_);
  }
  setFields_ = 0;
  lastReadSucceeded_ = true;
  fileAsReadKnown_ = openedFile && TakeFileAsRead(*openedFile.Get(), fileAsRead_);
  return true;
}

bool TWMATagEditor::WriteTags(const std::u16string& fileName) {
  lastWriteResult_ = wmvcore::E_FAIL;
  wma::WmaRuntime runtime(runtime_);
  if (!runtime.Load()) return false;
  wmvcore::IWMMetadataEditor& editor = runtime.CreateEditor();
  wmvcore::IWMHeaderInfo3& headerInfo = runtime.QueryHeaderInfo();
  if (!lastReadSucceeded_) return false;
  if (lastWriteResult_ = editor.Open(fileName.c_str()); Failed(lastWriteResult_)) return false;
  for (const TextAttribute& attribute : kTextAttributes) {
    const std::u16string& value = tags_.*attribute.field;
    const uint32_t bit = uint32_t{1} << static_cast<size_t>(&attribute - kTextAttributes.data());
    if (!attribute.written || (setFields_ & bit) == 0 || value == readTags_.*attribute.field) continue;
    if (lastWriteResult_ = WriteAttribute(headerInfo, attribute, value); Failed(lastWriteResult_)) return false;
  }
  if (lastWriteResult_ = editor.Flush(); Failed(lastWriteResult_)) return false;
  setFields_ = 0;
  return true;
}

void TWMATagEditor::Set(std::u16string TTagsData::*field, std::u16string_view value) {
  for (size_t i = 0; i < kTextAttributes.size(); ++i) {
    if (kTextAttributes[i].field != field) continue;
    const uint32_t bit = uint32_t{1} << i;
    if ((setFields_ & bit) == 0) readTags_.*field = tags_.*field;
    setFields_ |= bit;
  }
  tags_.*field = value;
}

}  // namespace trackmeta
