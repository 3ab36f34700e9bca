// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime reads attributes from the ASF header objects itself, for
// speed; what it lists must be what TagLib's own reading lists, value for
// value, in the same order, on files written by ffmpeg and by mutagen. (The
// one difference, the order of one name's values spread over several
// objects, which TagLib keeps in file order, is tested with the editor.)
#include <gtest/gtest.h>
#include <taglib/asffile.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "AsfHeaderReader.h"
#include "AsfInput.h"
#include "AsfLayout.h"
#include "AttributeList.h"
#include "AsfObjects.h"
#include "AttributeValue.h"
#include "testsupport/WmaFixtures.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace {

using namespace wmvcore;
using testsupport::wma::Fixture;

std::string Describe(const AttributeList& list) {
  std::string out;
  for (size_t i = 0; i < list.Count(); ++i) {
    const AttributeEntry& entry = *list.At(i);
    const std::u16string name = list.Name(entry);
    std::string value(list.ValueSize(entry), '\0');
    list.CopyValue(entry, reinterpret_cast<uint8_t*>(value.data()));
    out += std::string(name.begin(), name.end()) + " kind " + std::to_string(static_cast<int>(entry.kind)) +
           " type " + std::to_string(static_cast<int>(entry.stored.type)) + " lang " +
           std::to_string(entry.stored.language) + " bytes " + value + "\n";
  }
  return out;
}

class AsfHeaderReaderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AsfHeaderReaderTest, ListsWhatTagLibLists) {
  testsupport::TempDir dir;
  const std::string path = dir.File("tagged.wma");
  const std::string name = GetParam();
  if (name.rfind("mutagen:", 0) == 0) {
    ASSERT_TRUE(testsupport::TagWithMutagen(name.substr(8), Fixture("wmav2_stereo_44100.wma"), path));
  } else {
    std::filesystem::copy_file(Fixture(name), path);
  }
  TagLib::ASF::File tagLibFile(path.c_str());
  ASSERT_TRUE(tagLibFile.isValid());
  const AttributeList byTagLib = AttributeList::FromFile(tagLibFile);

  auto file = platform::AnsiFile::Open(path, platform::OpenMode::Read);
  ASSERT_TRUE(file);
  auto header = ReadAsfHeaderValues(*file);
  ASSERT_TRUE(header);
  EXPECT_EQ(Describe(AttributeList::FromHeader(std::move(*header))), Describe(byTagLib));

  // The same bytes in memory read the same (the fuzz target reads them so).
  const std::string bytes = testsupport::ReadFileBytes(path);
  MemoryAsfInput memory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  auto fromMemory = ReadAsfHeaderValues(memory);
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(Describe(AttributeList::FromHeader(std::move(*fromMemory))), Describe(byTagLib));
  const auto layout = ReadAsfLayout(*file);
  const auto layoutFromMemory = ReadAsfLayout(memory);
  ASSERT_TRUE(layout && layoutFromMemory);
  EXPECT_EQ(layoutFromMemory->headerSize, layout->headerSize);
  EXPECT_EQ(layoutFromMemory->fileSizeField, layout->fileSizeField);
}

INSTANTIATE_TEST_SUITE_P(Files, AsfHeaderReaderTest,
                         ::testing::Values("wmav1_mono_22050.wma", "wmav2_stereo_44100.wma", "lyrics.wma",
                                           "lowercase_numeric_track.wma", "mutagen:plain", "mutagen:extended"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "mutagen:plain" becomes "mutagen_plain". The names must also stay
                           // distinct after the replacement.
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(AsfHeaderReader, RefusesWhatItCannotReadWhole) {
  testsupport::TempDir dir;
  const std::string path = dir.File("cut.wma");
  std::string bytes = testsupport::ReadFileBytes(Fixture("wmav2_stereo_44100.wma"));
  const uint64_t tooLarge = bytes.size() + 1;  // the header claims more than the file has
  // An ASF object starts with a 16-byte GUID and then its size as a 64-bit little-endian number,
  // so bytes 16 to 23 are replaced, lowest first. A size of 0x0102 would store 02 01 and six
  // zeros.
  for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<char>(tooLarge >> (8 * i));
  testsupport::WriteFileBytes(path, bytes);
  auto file = platform::AnsiFile::Open(path, platform::OpenMode::Read);
  ASSERT_TRUE(file);
  EXPECT_FALSE(ReadAsfHeaderValues(*file));
  EXPECT_FALSE(ReadAsfLayout(*file));
  MemoryAsfInput memory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_FALSE(ReadAsfHeaderValues(memory));
  EXPECT_FALSE(ReadAsfLayout(memory));
}

// An ASF header in memory holding string attributes in an extended content
// description object and a metadata object, each given in file order.
struct HeaderAttribute {
  std::u16string name;
  bool inMetadata = false;
};

std::string HeaderWith(const std::vector<HeaderAttribute>& attributes) {
  auto number = [](std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
  };
  auto text = [](std::string& out, std::u16string_view units) {
    for (char16_t unit : units) out += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
  };
  auto object = [&](const asf::Guid& guid, const std::string& body) {
    std::string out(guid.begin(), guid.end());
    number(out, asf::kObjectHeaderSize + body.size(), 8);
    return out + body;
  };
  std::string extended, metadata;
  int extendedCount = 0, metadataCount = 0;
  for (size_t i = 0; i < attributes.size(); ++i) {
    const HeaderAttribute& a = attributes[i];
    const std::u16string value = u"v" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    if (a.inMetadata) {
      number(metadata, 0, 2);  // language
      number(metadata, 0, 2);  // stream
      number(metadata, 2 * a.name.size() + 2, 2);
      number(metadata, 0, 2);  // string
      number(metadata, 2 * value.size() + 2, 4);
      text(metadata, a.name), number(metadata, 0, 2);
      text(metadata, value), number(metadata, 0, 2);
      ++metadataCount;
    } else {
      number(extended, 2 * a.name.size() + 2, 2);
      text(extended, a.name), number(extended, 0, 2);
      number(extended, 0, 2);  // string
      number(extended, 2 * value.size() + 2, 2);
      text(extended, value), number(extended, 0, 2);
      ++extendedCount;
    }
  }
  std::string extendedBody, metadataBody;
  number(extendedBody, extendedCount, 2);
  number(metadataBody, metadataCount, 2);
  // The metadata object comes first in the file; a name's extended values
  // are listed before its metadata ones all the same.
  const std::string children = object(asf::kMetadata, metadataBody + metadata) +
                               object(asf::kExtendedContentDescription, extendedBody + extended);
  std::string header(asf::kHeaderObject.begin(), asf::kHeaderObject.end());
  number(header, asf::kHeaderObjectFixedSize + children.size(), 8);
  number(header, 2, 4);
  header += {'\x01', '\x02'};
  return header + children;
}

// Names sharing their first four units or all of them, differing in case
// only, holding a null inside, and repeated within and across the objects:
// listed by name in code-unit order, extended before metadata, file order
// within each, whether few or many.
TEST(AsfHeaderReader, ListsAttributesByNameThenObjectThenFileOrder) {
  std::vector<HeaderAttribute> few{
      {u"WM/Year"},       {u"WM/AlbumTitle", true}, {u"WM/AlbumArtist"}, {u"wm/albumtitle"},
      {u"WM/AlbumTitle"}, {u"WM/A"},                {std::u16string(u"WM/A\0B", 6), true},  {u"WM/AlbumTitle", true},
      {u"Author"},        {u"WM/AlbumTitle"},       {u"A"},              {u"WM/\x00E9"},
  };
  std::vector<HeaderAttribute> many = few;
  for (int i = 0; i < 30; ++i) many.push_back({u"WM/Alb" + std::u16string(1, static_cast<char16_t>(u'z' - i)), i % 3 == 0});
  many.push_back({u"WM/AlbumTitle", true});
  many.push_back({u"WM/AlbumTitle"});
  for (const std::vector<HeaderAttribute>* attributes : {&few, &many}) {
    SCOPED_TRACE(attributes->size());
    const std::string bytes = HeaderWith(*attributes);
    MemoryAsfInput input({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    const std::optional<AsfHeaderValues> values = ReadAsfHeaderValues(input);
    ASSERT_TRUE(values);
    std::vector<size_t> expected(attributes->size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
      const HeaderAttribute& x = (*attributes)[a];
      const HeaderAttribute& y = (*attributes)[b];
      return x.name != y.name ? x.name < y.name : !x.inMetadata && y.inMetadata;
    });
    ASSERT_EQ(values->attributes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const FoundAttribute& found = values->attributes[i];
      EXPECT_EQ(values->bytes.Text(found.name), (*attributes)[expected[i]].name) << i;
      EXPECT_EQ(values->bytes.Text(found.value), u"v" + std::u16string(1, static_cast<char16_t>(u'A' + expected[i])))
          << i;
    }
  }
}

}  // namespace
