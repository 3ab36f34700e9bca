// SPDX-License-Identifier: GPL-3.0-or-later
// The ASF header walk that finds sample rate and channels: real files, and
// headers built byte by byte for the cases encoders do not make.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/WmaFixtures.h"
#include "Errors.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "WmaStreamInfo.h"

namespace {

using Bytes = std::vector<uint8_t>;
using trackmeta::WalkAsfHeader;

const Bytes kHeaderGuid{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                        0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const Bytes kStreamPropertiesGuid{0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                  0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
// Any other object (this one is the File Properties Object).
const Bytes kOtherGuid{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                       0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

// Stores the low byte first: 44100 is 0xAC44, so four bytes at offset 82 become 44 AC 00 00. The
// buffer is not grown, so offset plus byteCount must lie within it.
void PutLE(Bytes& out, size_t offset, uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// An object of `length` bytes whose size field says `declaredSize`.
Bytes Object(const Bytes& guid, size_t length, uint64_t declaredSize) {
  // The length must be at least 24, because the 16-byte GUID and the 8-byte size field after it
  // are written without a check. The declared size is independent of the real length, which lets a
  // case lie about it.
  Bytes object(length, 0);
  std::copy(guid.begin(), guid.end(), object.begin());
  PutLE(object, 16, declaredSize, 8);
  return object;
}
Bytes Object(const Bytes& guid, size_t length) { return Object(guid, length, length); }

// A Stream Properties Object with a WAVEFORMATEX of 18 bytes.
Bytes StreamProperties(uint16_t channels, uint32_t sampleRate) {
  // The 96 bytes are 24 of object header, 54 of stream data and 18 of format. The format therefore
  // starts at offset 78, with channels 2 bytes into it and the sample rate 4 bytes into it.
  Bytes object = Object(kStreamPropertiesGuid, 96);
  PutLE(object, 78, 0x0161, 2);
  PutLE(object, 80, channels, 2);
  PutLE(object, 82, sampleRate, 4);
  PutLE(object, 86, 8000, 4);
  return object;
}

// The count is stored as given, not taken from the objects, so a case can claim more or fewer than
// it holds. A count of -1 goes in as FF FF FF FF.
Bytes Header(int32_t count, const std::vector<Bytes>& objects) {
  Bytes header(30, 0);
  std::copy(kHeaderGuid.begin(), kHeaderGuid.end(), header.begin());
  PutLE(header, 24, static_cast<uint32_t>(count), 4);
  for (const Bytes& object : objects) header.insert(header.end(), object.begin(), object.end());
  // Written last, since the total is known only once the objects are appended: one
  // StreamProperties object gives 30 + 96 = 126.
  PutLE(header, 16, header.size(), 8);
  return header;
}

struct WalkCase {
  const char* name;
  Bytes bytes;
  int32_t sampleRate;
  uint16_t channels;
  // Makes gtest print the case name in its messages instead of dumping the header bytes.
  friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class AsfHeaderWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Every case in this suite expects a result. Finding no stream properties, or not being ASF at
// all, is reported as 0 and 0; an empty optional is kept for the short reads tested further down.
TEST_P(AsfHeaderWalkTest, FindsTheLastStreamPropertiesWithinTheCountedObjects) {
  const auto found = WalkAsfHeader(GetParam().bytes);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->sampleRate, GetParam().sampleRate);
  EXPECT_EQ(found->channels, GetParam().channels);
}

// The sizes are chosen at the edges. 23 is one less than the 24-byte object header. 0x1'0000'0028
// has 40 in its low 32 bits, the object's real length, so the next object is found only if the
// high bits are ignored. A size of 1000000 leads past the end, so the third object is not reached
// and the values already found stand.
INSTANTIATE_TEST_SUITE_P(
    Headers, AsfHeaderWalkTest,
    ::testing::Values(
        WalkCase{"AudioStream", Header(2, {Object(kOtherGuid, 104), StreamProperties(2, 44100)}), 44100, 2},
        // Whatever comes last wins, audio or not.
        WalkCase{"SecondStreamWins", Header(2, {StreamProperties(2, 44100), StreamProperties(7, 1234)}), 1234, 7},
        WalkCase{"NoStreamProperties", Header(1, {Object(kOtherGuid, 104)}), 0, 0},
        WalkCase{"ZeroCount", Header(0, {StreamProperties(2, 44100)}), 0, 0},
        WalkCase{"NegativeCount", Header(-1, {StreamProperties(2, 44100)}), 0, 0},
        WalkCase{"UncountedObjectIgnored", Header(1, {StreamProperties(1, 22050), StreamProperties(2, 48000)}),
                 22050, 1},
        WalkCase{"NotAsf", Bytes(64, 0x49), 0, 0},
        // A size of 0 would make every step read the same object again; the
        // walk stops there, with a count that would take two billion steps.
        WalkCase{"ZeroSizeStopsTheWalk",
                 Header(0x7FFFFFFF, {StreamProperties(1, 22050), Object(kOtherGuid, 40, 0)}), 22050, 1},
        WalkCase{"SizeBelowObjectHeaderStops",
                 Header(0x7FFFFFFF, {StreamProperties(1, 22050), Object(kOtherGuid, 40, 23)}), 22050, 1},
        WalkCase{"StreamPropertiesBelowObjectHeaderIgnored",
                 Header(2, {StreamProperties(1, 22050), Object(kStreamPropertiesGuid, 96, 20)}), 22050, 1},
        WalkCase{"SizePastTheEndStops",
                 Header(3, {StreamProperties(1, 8000), Object(kOtherGuid, 40, 1000000), StreamProperties(2, 44100)}),
                 8000, 1},
        WalkCase{"HighSizeBitsNeverRead",
                 Header(2, {Object(kOtherGuid, 40, 0x1'0000'0028ULL), StreamProperties(2, 32000)}), 32000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortCase {
  const char* name;
  Bytes bytes;
  friend void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }
};

class AsfHeaderShortReadTest : public ::testing::TestWithParam<ShortCase> {};

// A missing optional must stay distinct from a result of 0 and 0, which means the walk ended
// normally without finding a stream.
TEST_P(AsfHeaderShortReadTest, FailsWhenAReadComesUpShort) {
  EXPECT_FALSE(WalkAsfHeader(GetParam().bytes).has_value());
}

// Works on its own copy of the bytes. A length above the current size would pad with zeros instead
// of cutting, so callers pass a smaller one.
Bytes Truncated(Bytes bytes, size_t length) {
  bytes.resize(length);
  return bytes;
}

// The cuts in numbers: 26 bytes keep only two of the four count bytes at offset 24. With two
// objects counted and one present, the second would begin at 126, exactly the end. A 40-byte
// object ends at 30 + 40 = 70, while its channel field would be at 30 + 80 = 110.
INSTANTIATE_TEST_SUITE_P(
    Headers, AsfHeaderShortReadTest,
    ::testing::Values(ShortCase{"Empty", {}}, ShortCase{"PartOfTheGuid", Truncated(kHeaderGuid, 10)},
                      ShortCase{"NoObjectCount", Truncated(Header(1, {}), 26)},
                      // More objects counted than there are.
                      ShortCase{"CountBeyondTheObjects", Header(2, {StreamProperties(2, 44100)})},
                      // An object small enough to end inside the file whose
                      // format fields lie past the end.
                      ShortCase{"FormatFieldsPastTheEnd", Header(1, {Object(kStreamPropertiesGuid, 40)})}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
  const char* fixture;
  int32_t sampleRate;
  uint16_t channels;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.fixture; }
};

class WmaStreamInfoFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(WmaStreamInfoFileTest, ReadsEncodedFiles) {
  int32_t sampleRate = -1;
  uint16_t channels = 99;
  trackmeta::ReadWmaStreamInfo(testsupport::wma::Fixture(GetParam().fixture).string(), sampleRate, channels);
  EXPECT_EQ(sampleRate, GetParam().sampleRate);
  EXPECT_EQ(channels, GetParam().channels);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WmaStreamInfoFileTest,
                         ::testing::Values(FileCase{"wmav1_mono_22050.wma", 22050, 1},
                                           FileCase{"wmav2_stereo_44100.wma", 44100, 2},
                                           FileCase{"lowercase_numeric_track.wma", 22050, 1},
                                           FileCase{"mp3_named.wma", 0, 0}));

// With the header already read, the walk reads the file only where it goes
// past the header: here a header that counts one object more than it holds,
// whose walk ends in the object that follows it in the file.
TEST(WmaStreamInfoFirstBytesTest, ReadsTheFileOnlyPastTheFirstBytes) {
  testsupport::TempDir dir;
  const std::string path = dir.File("more.wma");
  const Bytes header = Header(3, {Object(kOtherGuid, 104), StreamProperties(2, 44100)});
  Bytes file = header;
  const Bytes following = StreamProperties(1, 8000);
  file.insert(file.end(), following.begin(), following.end());
  testsupport::WriteFileBytes(path, std::string(file.begin(), file.end()));
  const auto size = static_cast<int64_t>(file.size());

  int32_t sampleRate = -1;
  uint16_t channels = 99;
  trackmeta::ReadWmaStreamInfo(header, size, path, sampleRate, channels);
  EXPECT_EQ(sampleRate, 8000);
  EXPECT_EQ(channels, 1);
  trackmeta::ReadWmaStreamInfo(path, sampleRate, channels);
  EXPECT_EQ(sampleRate, 8000);

  // Without the file: a walk within the header needs none, one past it fails.
  std::filesystem::remove(path);
  const Bytes counted = Header(2, {Object(kOtherGuid, 104), StreamProperties(2, 44100)});
  trackmeta::ReadWmaStreamInfo(counted, static_cast<int64_t>(counted.size()), path, sampleRate, channels);
  EXPECT_EQ(sampleRate, 44100);
  EXPECT_EQ(channels, 2);
  EXPECT_THROW(trackmeta::ReadWmaStreamInfo(header, size, path, sampleRate, channels), trackmeta::EReadError);
  EXPECT_EQ(sampleRate, 44100);
}

TEST(WmaStreamInfoFailureTest, MissingFileRaisesOpenErrorAndDeliversNothing) {
  testsupport::TempDir dir;
  const std::string path = dir.File("missing.wma");
  int32_t sampleRate = -1;
  uint16_t channels = 99;
  // A try block instead of EXPECT_THROW, because the message is compared too. ADD_FAILURE does not
  // end the test, so the outputs are still checked when nothing is thrown.
  try {
    trackmeta::ReadWmaStreamInfo(path, sampleRate, channels);
    ADD_FAILURE() << "no error raised";
  } catch (const trackmeta::EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + path + "\"");
  }
  EXPECT_EQ(sampleRate, -1);
  EXPECT_EQ(channels, 99);
}

TEST(WmaStreamInfoFailureTest, TruncatedFileRaisesReadErrorAndDeliversNothing) {
  testsupport::TempDir dir;
  const std::string path = dir.File("cut.wma");
  const std::string whole = testsupport::ReadFileBytes(testsupport::wma::Fixture("wmav2_stereo_44100.wma"));
  // Cut inside the first object's header, which the walk must read.
  testsupport::WriteFileBytes(path, whole.substr(0, 40));
  int32_t sampleRate = -1;
  uint16_t channels = 99;
  EXPECT_THROW(trackmeta::ReadWmaStreamInfo(path, sampleRate, channels), trackmeta::EReadError);
  EXPECT_EQ(sampleRate, -1);
  EXPECT_EQ(channels, 99);
}

}  // namespace
