// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime reads attributes from the ASF header objects itself, for
// speed; what it lists must be what TagLib's own reading lists, value for
// value, in the same order, on files written by ffmpeg and by mutagen. (The
// one difference, the order of one name's values spread over several
// objects, which TagLib keeps in file order, is tested with the editor.)
#include <gtest/gtest.h>
#include <taglib/asffile.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "AsfHeaderReader.h"
#include "AsfInput.h"
#include "AsfLayout.h"
#include "AttributeList.h"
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

}  // namespace
