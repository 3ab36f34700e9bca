// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttributeList.h"

#include <taglib/asfproperties.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace wmvcore {
namespace {

using TagLib::ASF::Attribute;
using TagLib::ASF::Tag;

// Turns a parsed header into the editor's list, applies edits to it and puts the result back into
// a TagLib tag. Both factories end in Assign, which takes over the header's byte store and lays
// the entries out as derived, then content description, then extended; Add relies on that order to
// find its insertion point. Edits append new bytes to the store and point the entry at them.
// ApplyTo rebuilds the tag from the entries and from the attributes of other streams that Assign
// set aside.
struct ContentField {
  std::u16string_view name;
  TagLib::String (Tag::*get)() const;
  void (Tag::*set)(const TagLib::String&);
};

// The position here is also the index into AsfHeaderValues::content, so both must keep the same
// order.
static constexpr std::array<ContentField, 4> kContentFields{{
    {u"Title", &Tag::title, &Tag::setTitle},
    {u"Author", &Tag::artist, &Tag::setArtist},
    {u"Copyright", &Tag::copyright, &Tag::setCopyright},
    {u"Description", &Tag::comment, &Tag::setComment},
}};

// Assign addresses these by position: `derived(0..3)` and `entries_[3]` for the VBR flag.
// Reordering the names means changing it too.
static constexpr std::array<std::u16string_view, 4> kDerivedNames{u"Duration", u"Bitrate", u"FileSize", u"IsVBR"};

// The names the list gives its derived and content-description entries,
// stored in one piece behind the file's bytes: derived names first.
constexpr size_t kListedNameCount = kDerivedNames.size() + kContentFields.size();
// Indices 0 to 3 give the derived names, 4 to 7 the content-description names.
constexpr std::u16string_view ListedName(size_t i) {
  return i < kDerivedNames.size() ? kDerivedNames[i] : kContentFields[i - kDerivedNames.size()].name;
}
// The derived names take 8 + 7 + 8 + 5 units and the content names 5 + 6 + 9 + 11, so the block
// has 59.
constexpr size_t kListedNameUnits = [] {
  size_t units = 0;
  for (size_t i = 0; i < kListedNameCount; ++i) units += ListedName(i).size();
  return units;
}();
constexpr std::array<char16_t, kListedNameUnits> kListedNameBlock = [] {
  std::array<char16_t, kListedNameUnits> block{};
  size_t at = 0;
  for (size_t i = 0; i < kListedNameCount; ++i)
    for (char16_t unit : ListedName(i)) block[at++] = unit;
  return block;
}();
// Start of each name in the block, in UTF-16 units rather than bytes: 0, 8, 15, 23, 28, 33, 39,
// 48. Assign doubles them to get byte offsets.
constexpr std::array<uint32_t, kListedNameCount> kListedNameOffsets = [] {
  std::array<uint32_t, kListedNameCount> offsets{};
  uint32_t at = 0;
  for (size_t i = 0; i < kListedNameCount; ++i) {
    offsets[i] = at;
    at += static_cast<uint32_t>(ListedName(i).size());
  }
  return offsets;
}();

// The content-description names differ in length: the one of each length.
constexpr size_t kLongestContentName = 11;
// Lengths 5, 6, 9 and 11 give fields 0 to 3; every other length gives -1. A lookup then needs at
// most one text comparison.
constexpr std::array<int, kLongestContentName + 1> kContentFieldByLength = [] {
  std::array<int, kLongestContentName + 1> fields{};
  fields.fill(-1);
  for (size_t i = 0; i < kContentFields.size(); ++i) {
    // Reaching the throw during constant evaluation is a compile error, so a new name of an
    // already used length cannot go unnoticed.
    if (fields[kContentFields[i].name.size()] != -1) throw "two content names of one length";
    fields[kContentFields[i].name.size()] = static_cast<int>(i);
  }
  return fields;
}();

// Index into kContentFields of a content-description name of `length`
// code units, any letter case.
template <typename Name>
std::optional<size_t> ContentFieldOf(size_t length, const Name& matches) {
  // The bound is tested first because `length` comes from the file or the caller and indexes the
  // table next.
  if (length > kLongestContentName || kContentFieldByLength[length] < 0) return std::nullopt;
  const auto field = static_cast<size_t>(kContentFieldByLength[length]);
  if (!matches(kContentFields[field].name)) return std::nullopt;
  return field;
}

// The content description, the extended content description and the
// metadata objects count a name or a string in 16 bits, its terminating null
// included. A longer name fits nowhere. A longer value of an extended
// attribute goes into the metadata library (32-bit lengths), where TagLib
// puts it; the content description has no such place, and readers take its
// fields from it alone, so a longer value there is refused.
constexpr size_t kMaxShortLengthBytes = 0xFFFF;

// The longest text that passes has 32766 units: 65532 bytes plus the null make 65534, while one
// unit more would need 65536.
bool FitsShortLength(size_t utf16Bytes) { return utf16Bytes + 2 <= kMaxShortLengthBytes; }

bool IsDerivedName(std::u16string_view name) {
  return std::any_of(kDerivedNames.begin(), kDerivedNames.end(),
                     [&](std::u16string_view derived) { return SameAttributeName(name, derived); });
}

}  // namespace

// Copies what TagLib parsed into the same structure the direct header reader fills, so that Assign
// can treat both alike. Missing audio properties give zero duration and bit rate.
AttributeList AttributeList::FromFile(TagLib::ASF::File& file) {
  AsfHeaderValues header;
  Tag& tag = *file.tag();
  const TagLib::ASF::Properties* properties = file.audioProperties();
  header.milliseconds = properties != nullptr ? properties->lengthInMilliseconds() : 0;
  header.kilobits = properties != nullptr ? properties->bitrate() : 0;
  header.fileLength = static_cast<uint64_t>(std::max<long long>(file.length(), 0));
  for (size_t i = 0; i < kContentFields.size(); ++i)
    header.content[i] = header.bytes.AppendText(ToUtf16((tag.*kContentFields[i].get)()));
  for (const auto& [name, attributes] : tag.attributeListMap()) {
    // The name is stored once, and all values under it share the span.
    const StoredSpan storedName = header.bytes.AppendText(ToUtf16(name));
    for (const Attribute& attribute : attributes) {
      FoundAttribute found{storedName, AttrDataType::Binary, {}, static_cast<uint16_t>(attribute.language()),
                           static_cast<uint16_t>(attribute.stream()), 0};
      const std::optional<StoredSpan> value = header.bytes.AppendAttribute(attribute, found.type);
      if (!value) continue;
      found.value = *value;
      header.originals.push_back(attribute);
      // Taken after the push, so the first value gets 1 and 0 stays free to mean that there is no
      // original. ToTagLib subtracts the 1 again.
      found.original = static_cast<uint32_t>(header.originals.size());
      header.attributes.push_back(found);
    }
  }
  return FromHeader(std::move(header));
}

AttributeList AttributeList::FromHeader(AsfHeaderValues header) {
  AttributeList list;
  list.Assign(header);
  return list;
}

void AttributeList::Clear() {
  store_.Clear();
  originals_.clear();
  entries_.clear();
  otherStreams_.clear();
  changed_ = false;
}

// The store is swapped in unchanged and only appended to afterwards, so the offsets in
// `header.content` and `header.attributes` remain valid for this list. Clearing first means that
// the header gets back an emptied store and no old originals.
void AttributeList::Assign(AsfHeaderValues& header) {
  Clear();
  store_.swap(header.bytes);
  originals_.swap(header.originals);
  ByteStore& store = store_;
  // One append covers all eight names; each entry's name is then a slice of this block.
  const uint32_t names = store.AppendText({kListedNameBlock.data(), kListedNameBlock.size()}).offset;
  auto listedName = [&](size_t i) {
    return StoredSpan{names + 2 * kListedNameOffsets[i], static_cast<uint32_t>(2 * ListedName(i).size())};
  };
  auto derived = [&](size_t i, AttrDataType type, StoredSpan value) {
    entries_.push_back({{listedName(i), type, value, 0, 0, 0}, AttributeKind::Derived});
  };
  // The derived values in one piece: duration, bit rate, file size; the VBR
  // flag once the stored one is known.
  std::array<uint8_t, 20> numbers;
  // Writes the low `byteCount` bytes of `value`, least significant first.
  auto put = [&](size_t at, uint64_t value, size_t byteCount) {
    for (size_t i = 0; i < byteCount; ++i) numbers[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  // A millisecond is 10,000 units of 100 ns, so 3000 ms becomes 30,000,000. Likewise 128 kbit/s
  // becomes 128,000 bit/s below.
  put(0, header.milliseconds * 10000ULL, 8);
  put(8, header.kilobits * 1000ULL, 4);
  put(12, header.fileLength, 8);
  // The pieces sit at 0, 8 and 12 of the 20 bytes, matching the offsets used in the next three
  // calls.
  const uint32_t values = store.Append(numbers).offset;
  derived(0, AttrDataType::Qword, {values, 8});
  derived(1, AttrDataType::Dword, {values + 8, 4});
  derived(2, AttrDataType::Qword, {values + 12, 8});
  // Pushed without a value to hold position 3; the value is filled in after the loop has seen the
  // stored attributes.
  derived(3, AttrDataType::Bool, {});

  // The content-description entries come next; their places are held
  // while the attributes are gone through, and those left unused dropped.
  const size_t contentAt = entries_.size();
  entries_.resize(contentAt + kContentFields.size());
  std::array<StoredSpan, kContentFields.size()> content = header.content;
  // The VBR flag as an encoder stored it; files without one are taken as
  // constant bit rate, which is what WMA encoders write by default.
  std::optional<bool> vbr;
  for (const FoundAttribute& attribute : header.attributes) {
    // Kept aside so that no index refers to them, and ApplyTo can still write them back.
    if (attribute.stream != 0) {
      otherStreams_.push_back(attribute);
      continue;
    }
    // The first stored Bool of this name decides. The attribute itself also stays in the list as
    // an extended entry, since only strings can be folded below.
    if (attribute.type == AttrDataType::Bool && !vbr && SameAttributeName(store, attribute.name, u"IsVBR"))
      vbr = store.Bytes(attribute.value)[0] != 0;
    const std::optional<size_t> field =
        attribute.type != AttrDataType::String
            ? std::nullopt
            : ContentFieldOf(attribute.name.length / 2, [&](std::u16string_view name) {
                return SameAttributeName(store, attribute.name, name);
              });
    // With Author "A" in the content description, an extended Author "A" is folded and "B" becomes
    // an entry of its own. With an empty field, the first extended value takes its place and later
    // ones are compared with that.
    if (field && (content[*field].length == 0 || store.Equal(content[*field], attribute.value))) {
      // A copy of the content-description field, or its stand-in.
      content[*field] = attribute.value;
    } else {
      entries_.push_back({attribute, AttributeKind::Extended});
    }
  }
  // The runtime form of a BOOL is four bytes, hence the width.
  entries_[3].stored.value = store.AppendNumber(vbr.value_or(false) ? 1 : 0, 4);

  size_t used = contentAt;
  for (size_t i = 0; i < kContentFields.size(); ++i)
    if (content[i].length != 0)
      entries_[used++] = {{listedName(kDerivedNames.size() + i), AttrDataType::String, content[i], 0, 0, 0},
                          AttributeKind::ContentDescription};
  const auto unused = entries_.begin() + static_cast<std::ptrdiff_t>(used);
  entries_.erase(unused, unused + static_cast<std::ptrdiff_t>(contentAt + kContentFields.size() - used));
  // At 65535 entries the last index is 65534, which fits the 16-bit indices IndicesOf returns.
  if (entries_.size() > kMaxCount) entries_.resize(kMaxCount);
}

// A null `language` matches every language. The result is in list order and empty when nothing
// matches.
std::vector<uint16_t> AttributeList::IndicesOf(std::u16string_view name, const uint16_t* language) const {
  std::vector<uint16_t> indices;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const AttributeEntry& entry = entries_[i];
    if (!SameAttributeName(store_, entry.stored.name, name)) continue;
    if (language != nullptr && entry.stored.language != *language) continue;
    indices.push_back(static_cast<uint16_t>(i));
  }
  return indices;
}

// `out` needs room for NameLength(entry) units.
void AttributeList::CopyName(const AttributeEntry& entry, char16_t* out) const {
  store_.CopyText(entry.stored.name, out);
}

// `out` needs ValueSize(entry) bytes. Strings are stored without their null, so two zero bytes are
// added here; an empty string yields just those two.
void AttributeList::CopyValue(const AttributeEntry& entry, uint8_t* out) const {
  const std::span<const uint8_t> bytes = store_.Bytes(entry.stored.value);
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  if (entry.stored.type == AttrDataType::String) out[bytes.size()] = out[bytes.size() + 1] = 0;
}

// The value is validated before anything changes, so a failed call leaves the entry as it was. A
// content-description entry must remain a string that fits a 16-bit length, as its field has no
// other form.
HRESULT AttributeList::Modify(size_t index, AttrDataType type, uint16_t language, const uint8_t* value,
                              uint32_t length) {
  const std::optional<std::vector<uint8_t>> bytes = NormalisedValue(type, value, length);
  if (!bytes || index >= entries_.size()) return E_INVALIDARG;
  AttributeEntry& entry = entries_[index];
  if (entry.kind == AttributeKind::Derived) return E_ACCESSDENIED;
  if (entry.kind == AttributeKind::ContentDescription && (type != AttrDataType::String || !FitsShortLength(bytes->size())))
    return E_INVALIDARG;
  // The name span is kept and the new bytes go to the end of the store. Setting `original` to 0
  // matters: otherwise ToTagLib would return the value as first read and the edit would be lost on
  // saving.
  entry.stored = {entry.stored.name, type, store_.Append(*bytes), language, 0, 0};
  changed_ = true;
  return S_OK;
}

// `index` is set only on success. A content-description name goes in among the head entries, any
// other name at the end; duplicates are refused for the former and allowed for the latter.
HRESULT AttributeList::Add(std::u16string_view name, AttrDataType type, uint16_t language, const uint8_t* value,
                           uint32_t length, size_t& index) {
  const std::optional<std::vector<uint8_t>> bytes = NormalisedValue(type, value, length);
  if (!bytes) return E_INVALIDARG;
  if (name.empty() || !FitsShortLength(2 * name.size())) return E_INVALIDARG;
  if (IsDerivedName(name)) return E_ACCESSDENIED;
  if (entries_.size() >= kMaxCount) return E_FAIL;
  auto isHeadEntry = [](const AttributeEntry& e) { return e.kind != AttributeKind::Extended; };
  if (const std::optional<size_t> field =
          ContentFieldOf(name.size(), [&](std::u16string_view content) { return SameAttributeName(name, content); })) {
    // The content description holds each of its fields once.
    if (type != AttrDataType::String || !FitsShortLength(bytes->size()) || !IndicesOf(name, nullptr).empty())
      return E_INVALIDARG;
    // The binary search works because derived and content-description entries all precede the
    // extended ones. Inserting here raises the index of every extended entry by one, and a
    // re-added Title lands after an existing Author.
    const auto position = std::partition_point(entries_.begin(), entries_.end(), isHeadEntry);
    index = static_cast<size_t>(position - entries_.begin());
    // The name is stored in the spelling of the table, not in the caller's letter case.
    entries_.insert(position, {{store_.AppendText(kContentFields[*field].name), type, store_.Append(*bytes), language, 0, 0},
                               AttributeKind::ContentDescription});
  } else {
    index = entries_.size();
    entries_.push_back({{store_.AppendText(name), type, store_.Append(*bytes), language, 0, 0},
                        AttributeKind::Extended});
  }
  changed_ = true;
  return S_OK;
}

// Later entries move down by one, so indices obtained earlier no longer hold. The bytes of the
// deleted entry stay in the store, where other spans are unaffected.
HRESULT AttributeList::Delete(size_t index) {
  if (index >= entries_.size()) return E_INVALIDARG;
  if (entries_[index].kind == AttributeKind::Derived) return E_ACCESSDENIED;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  changed_ = true;
  return S_OK;
}

// A value unchanged since TagLib read it is returned as that original; others are built from their
// stored bytes, with language and stream set separately because the bytes do not carry them.
Attribute AttributeList::ToTagLib(const FoundAttribute& attribute) const {
  if (attribute.original != 0) return originals_[attribute.original - 1];
  // Every type the list holds without a TagLib original can be built.
  Attribute built = TagLibAttribute(attribute.type, store_.Bytes(attribute.value)).value_or(Attribute());
  built.setLanguage(attribute.language);
  built.setStream(attribute.stream);
  return built;
}

// A content field without an entry is set to an empty string, which is how a deleted Title
// disappears from the tag.
void AttributeList::ApplyTo(Tag& tag) const {
  for (const ContentField& field : kContentFields) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const AttributeEntry& e) {
      return e.kind == AttributeKind::ContentDescription && SameAttributeName(store_, e.stored.name, field.name);
    });
    (tag.*field.set)(entry != entries_.end() ? TagLibText(store_.Bytes(entry->stored.value)) : TagLib::String());
  }
  TagLib::ASF::AttributeListMap& map = tag.attributeListMap();
  // Emptied first, since deleted attributes and folded copies would otherwise survive in the map.
  map.clear();
  // Done before the listed entries, so under a shared name the values of other streams come first.
  for (const FoundAttribute& attribute : otherStreams_)
    map[TagLibText(store_.Bytes(attribute.name))].append(ToTagLib(attribute));
  // Derived entries are left out because they are computed anew on reading, and
  // content-description entries because they were set above.
  for (const AttributeEntry& entry : entries_)
    if (entry.kind == AttributeKind::Extended)
      map[TagLibText(store_.Bytes(entry.stored.name))].append(ToTagLib(entry.stored));
}

}  // namespace wmvcore
