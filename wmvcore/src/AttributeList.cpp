/*
 * Builds the ordered attribute list of a file, edits it in memory and puts it back into a TagLib
 * tag. FromFile gathers what TagLib parsed into the same structure the direct header reader fills,
 * so both ways end in FromHeader, which does the merging. Entries stand in three runs, derived,
 * content description and extended, and the edits keep that order. Indices are plain positions, so
 * an insertion or deletion moves the entries behind it. ApplyTo leaves out the derived entries and
 * restores the other streams' attributes set aside by FromHeader.
 */
#include "AttributeList.h"

#include <taglib/asfproperties.h>

#include <algorithm>
#include <array>

#include "AttributeValue.h"

namespace wmvcore {
namespace {

using TagLib::ASF::Attribute;
using TagLib::ASF::Tag;

struct ContentField {
  std::u16string_view name;
  TagLib::String (Tag::*get)() const;
  void (Tag::*set)(const TagLib::String&);
};

// The order must match AsfHeaderValues::content, since the two arrays are read with the same
// index.
static constexpr std::array<ContentField, 4> kContentFields{{
    {u"Title", &Tag::title, &Tag::setTitle},
    {u"Author", &Tag::artist, &Tag::setArtist},
    {u"Copyright", &Tag::copyright, &Tag::setCopyright},
    {u"Description", &Tag::comment, &Tag::setComment},
}};

// Add refuses these names; they must stay the same as the ones FromHeader puts at the head of the
// list.
static constexpr std::array<std::u16string_view, 4> kDerivedNames{u"Duration", u"Bitrate", u"FileSize", u"IsVBR"};

// Index into kContentFields of a content-description name, any letter case.
std::optional<size_t> ContentFieldOf(std::u16string_view name) {
  for (size_t i = 0; i < kContentFields.size(); ++i)
    if (SameAttributeName(name, kContentFields[i].name)) return i;
  return std::nullopt;
}

bool IsDerivedName(std::u16string_view name) {
  return std::any_of(kDerivedNames.begin(), kDerivedNames.end(),
                     [&](std::u16string_view derived) { return SameAttributeName(name, derived); });
}

// The VBR flag as an encoder stored it; files without one are taken as
// constant bit rate, which is what WMA encoders write by default.
bool StoredVbrFlag(const std::vector<std::pair<std::u16string, Attribute>>& attributes) {
  // The first match in stream 0 decides; an IsVBR attribute of another type or stream is passed
  // over.
  for (const auto& [name, attribute] : attributes)
    if (SameAttributeName(name, u"IsVBR") && attribute.stream() == 0 && attribute.type() == Attribute::BoolType)
      return attribute.toBool() != 0;
  return false;
}

}  // namespace

AttributeList AttributeList::FromFile(TagLib::ASF::File& file) {
  AsfHeaderValues header;
  Tag& tag = *file.tag();
  const TagLib::ASF::Properties* properties = file.audioProperties();
  header.milliseconds = properties != nullptr ? properties->lengthInMilliseconds() : 0;
  header.kilobits = properties != nullptr ? properties->bitrate() : 0;
  // A negative length becomes 0 here; cast directly, -1 would turn into the largest 64-bit value.
  header.fileLength = static_cast<uint64_t>(std::max<long long>(file.length(), 0));
  for (size_t i = 0; i < kContentFields.size(); ++i) header.content[i] = (tag.*kContentFields[i].get)();
  for (const auto& [name, attributes] : tag.attributeListMap())
    for (const Attribute& attribute : attributes) header.attributes.emplace_back(ToUtf16(name), attribute);
  return FromHeader(header);
}

AttributeList AttributeList::FromHeader(const AsfHeaderValues& header) {
  AttributeList list;
  // One millisecond is 10000 units of 100 ns, so 1500 ms gives 15000000.
  list.entries_.push_back({u"Duration", AttributeKind::Derived, Attribute(header.milliseconds * 10000ULL)});
  list.entries_.push_back({u"Bitrate", AttributeKind::Derived, Attribute(header.kilobits * 1000U)});
  list.entries_.push_back({u"FileSize", AttributeKind::Derived, Attribute(static_cast<unsigned long long>(header.fileLength))});
  list.entries_.push_back({u"IsVBR", AttributeKind::Derived, Attribute(StoredVbrFlag(header.attributes))});

  // Works on a copy because attributes can fill empty fields. With an empty Author and the stored
  // attributes Author "A" and Author "B", "A" fills the field and "B", now different, goes to the
  // extended entries.
  std::array<TagLib::String, kContentFields.size()> content = header.content;
  // Held back until the loop ends: even the last attribute may fill a content field, and those
  // fields are listed first.
  std::vector<AttributeEntry> extended;
  for (const auto& [wideName, attribute] : header.attributes) {
    const std::optional<size_t> field = ContentFieldOf(wideName);
    // Tested before the names, so a Title that belongs to another stream is never folded into the
    // file's own Title.
    if (attribute.stream() != 0) {
      list.otherStreams_.emplace_back(FromUtf16(wideName), attribute);
    } else if (field && attribute.type() == Attribute::UnicodeType &&
               (content[*field].isEmpty() || content[*field] == attribute.toString())) {
      // A copy of the content-description field, or its stand-in.
      content[*field] = attribute.toString();
    } else {
      extended.push_back({wideName, AttributeKind::Extended, attribute});
    }
  }

  for (size_t i = 0; i < kContentFields.size(); ++i)
    if (!content[i].isEmpty())
      list.entries_.push_back({std::u16string(kContentFields[i].name), AttributeKind::ContentDescription, Attribute(content[i])});
  for (AttributeEntry& entry : extended) {
    // With at most 0xFFFF entries the highest index is 0xFFFE, and the count itself still fits 16
    // bits.
    if (list.entries_.size() >= kMaxCount) break;
    list.entries_.push_back(std::move(entry));
  }
  return list;
}

const AttributeEntry* AttributeList::At(size_t index) const {
  return index < entries_.size() ? &entries_[index] : nullptr;
}

std::vector<uint16_t> AttributeList::IndicesOf(std::u16string_view name, const uint16_t* language) const {
  std::vector<uint16_t> indices;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const AttributeEntry& entry = entries_[i];
    if (!SameAttributeName(entry.name, name)) continue;
    // A null language matches entries of any language.
    if (language != nullptr && entry.value.language() != *language) continue;
    indices.push_back(static_cast<uint16_t>(i));
  }
  return indices;
}

HRESULT AttributeList::Modify(size_t index, Attribute value) {
  if (index >= entries_.size()) return E_INVALIDARG;
  AttributeEntry& entry = entries_[index];
  if (entry.kind == AttributeKind::Derived) return E_ACCESSDENIED;
  // Content fields must stay strings, because ApplyTo hands them to the tag's string setters.
  if (entry.kind == AttributeKind::ContentDescription && value.type() != Attribute::UnicodeType) return E_INVALIDARG;
  entry.SetValue(std::move(value));
  changed_ = true;
  return S_OK;
}

HRESULT AttributeList::Add(std::u16string name, Attribute value, size_t& index) {
  if (name.empty()) return E_INVALIDARG;
  if (IsDerivedName(name)) return E_ACCESSDENIED;
  if (entries_.size() >= kMaxCount) return E_FAIL;
  // True for the derived and content entries, which form the front of the list; partition_point
  // relies on that order.
  auto isHeadEntry = [](const AttributeEntry& e) { return e.kind != AttributeKind::Extended; };
  if (const std::optional<size_t> field = ContentFieldOf(name)) {
    // The content description holds each of its fields once.
    if (value.type() != Attribute::UnicodeType || !IndicesOf(name, nullptr).empty()) return E_INVALIDARG;
    // The new field goes behind the last head entry, so the extended entries move up by one. With
    // four derived entries and a Title, an added Author gets index 5.
    const auto position = std::partition_point(entries_.begin(), entries_.end(), isHeadEntry);
    index = static_cast<size_t>(position - entries_.begin());
    // Stores the table's spelling instead of the caller's, as ApplyTo looks for the field by exact
    // comparison.
    entries_.insert(position, {std::u16string(kContentFields[*field].name), AttributeKind::ContentDescription, std::move(value)});
  } else {
    index = entries_.size();
    entries_.push_back({std::move(name), AttributeKind::Extended, std::move(value)});
  }
  changed_ = true;
  return S_OK;
}

HRESULT AttributeList::Delete(size_t index) {
  if (index >= entries_.size()) return E_INVALIDARG;
  if (entries_[index].kind == AttributeKind::Derived) return E_ACCESSDENIED;
  // Later entries move down by one, so a caller that deletes several by index should start with
  // the highest.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  changed_ = true;
  return S_OK;
}

void AttributeList::ApplyTo(Tag& tag) const {
  // A field without an entry is set to an empty string, which clears what the tag held before.
  for (const ContentField& field : kContentFields) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const AttributeEntry& e) {
      return e.kind == AttributeKind::ContentDescription && e.name == field.name;
    });
    (tag.*field.set)(entry != entries_.end() ? entry->value.toString() : TagLib::String());
  }
  TagLib::ASF::AttributeListMap& map = tag.attributeListMap();
  // Emptying the map first is what removes deleted attributes and the folded copies of content
  // fields.
  map.clear();
  for (const auto& [name, attribute] : otherStreams_) map[name].append(attribute);
  // Appending keeps several values under one name, in list order and after those of other streams.
  for (const AttributeEntry& entry : entries_)
    if (entry.kind == AttributeKind::Extended) map[FromUtf16(entry.name)].append(entry.value);
}

}  // namespace wmvcore
