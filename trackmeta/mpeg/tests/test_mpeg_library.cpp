// SPDX-License-Identifier: GPL-3.0-or-later
// MP1/MP2/MP3 files through libTrackMeta.so loaded with dlopen, the way the
// program uses it: properties of encoded fixtures, which tag is reported,
// and edit round trips on copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "trackmeta/testsupport/ID3TagBytes.h"
#include "trackmeta/testsupport/MpegTestData.h"
#include "platform/testsupport/ScratchVolume.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "ID3v1.h"
#include "ID3v2.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace mpegdata = trackmeta::mpeg::testing;
namespace id3bytes = trackmeta::id3::testing;

namespace {

using namespace std::string_literals;
using mpegdata::Fixture;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;

// GBK bytes of 中文标题, 歌手 and 专辑.
const std::string kGbkTitle = "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2";
const std::string kGbkArtist = "\xB8\xE8\xCA\xD6";
const std::string kGbkAlbum = "\xD7\xA8\xBC\xAD";
// UTF-8 bytes of 中文标题.
const std::string kUtf8Title = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE9\xA2\x98";

// Carries no tag of its own, which the tests rely on: the tags in a copy are then exactly those
// that Copy adds in front and behind.
const std::string kStereoFixture = "cbr64_mpeg1_stereo_44100.mp3";

// The text frames of the file's ID3v2 tag as mutagen reads them (GBK text
// comes back as its bytes); empty when mutagen finds no tag.
std::map<std::string, std::string> MutagenTextFrames(const std::string& path, std::initializer_list<const char*> ids) {
  // A frame that the tag lacks is left out of the map instead of entered as empty text, so
  // comparing whole maps also catches a missing frame. Frames not named in `ids` go unnoticed.
  std::map<std::string, std::string> frames;
  const auto tag = testsupport::ReadId3WithMutagen(path);
  if (!tag) return frames;
  for (const char* id : ids) {
    const auto found = tag->frames.find(id);
    if (found != tag->frames.end()) frames[id] = found->second;
  }
  return frames;
}

class MpegLibraryTest : public ::testing::Test {
 protected:
  // Must stay declared before session_, which is constructed from it: members are initialised in
  // the order of their declaration.
  TrackMetaLibrary& lib = TrackMetaLibrary::Shared();

  // A copy of `fixture` with `front` before and `back` behind its bytes.
  std::string Copy(const std::string& fixture, const std::string& front = {},
                   const std::string& back = {}, const std::string& name = "track.mp3") {
    // Tests edit such copies, so the fixtures stay as they are. Two calls with the same name in
    // one test write to the same path, the second replacing the first.
    const std::string path = dir_.File(name);
    WriteFileBytes(path, front + ReadFileBytes(Fixture(fixture)) + back);
    return path;
  }

  // Changes only the values the library holds; the file gets them with SaveMusicFile. The track is
  // passed as text and is not checked until then.
  void SetTags(const char* title, const char* artist, const char* album, const char* track) {
    lib.SetMusic_Title(title);
    lib.SetMusic_Artist(artist);
    lib.SetMusic_Album(album);
    lib.SetMusic_Track(track);
  }

  // Texts are compared as raw bytes, GBK for Chinese. A file without a track number gives "0", not
  // an empty text.
  void ExpectTags(const std::string& title, const std::string& artist, const std::string& album,
                  const std::string& track) {
    EXPECT_EQ(lib.GetMusic_Title(), title);
    EXPECT_EQ(lib.GetMusic_Artist(), artist);
    EXPECT_EQ(lib.GetMusic_Album(), album);
    EXPECT_EQ(lib.GetMusic_Track(), track);
  }

  // Destroyed after session_, because members are destroyed in reverse order; the folder therefore
  // outlasts the session.
  testsupport::TempDir dir_;
  TrackMetaSession session_{lib};
};

struct PropertiesCase {
  const char* file;
  // In kbit/s, which is the same as bits per millisecond; the duration check below relies on that.
  int32_t bitRate;
  int32_t sampleRate;
  int32_t channels;
  double seconds;  // length of the encoded tone
};

void PrintTo(const PropertiesCase& c, std::ostream* os) { *os << c.file; }

// MpegLibraryTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class MpegPropertiesTest : public MpegLibraryTest,
                           public ::testing::WithParamInterface<PropertiesCase> {};

// Constant bit rate: duration = file length x 8 / bit rate (no tags, first
// frame at 0), a little more than the tone for the encoder's padding.
TEST_P(MpegPropertiesTest, ConstantBitRateFixture) {
  const PropertiesCase& c = GetParam();
  const std::filesystem::path path = Fixture(c.file);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_BitRate(), c.bitRate);
  EXPECT_EQ(lib.GetMusic_SampleRate(), c.sampleRate);
  EXPECT_EQ(lib.GetMusic_Channels(), c.channels);
  const double bytes = static_cast<double>(std::filesystem::file_size(path));
  // Bytes x 8 / kbit/s gives milliseconds: 8000 bytes at 64 kbit/s would be 64000 / 64 = 1000 ms.
  // The library has to round to the nearest millisecond, not cut.
  EXPECT_EQ(lib.GetMusic_Duration(), std::lround(bytes * 8 / c.bitRate));
  // Checks against the known length of the tone, so an error shared by the library and the formula
  // above would still show.
  EXPECT_NEAR(lib.GetMusic_Duration(), c.seconds * 1000, 200);
}

// Dual channel counts as two channels. The fixture with an "Info" frame belongs here because that
// frame is not taken for a Xing header, so its duration comes from the file length too.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MpegPropertiesTest,
    ::testing::Values(PropertiesCase{"cbr128_mpeg1_joint_44100.mp3", 128, 44100, 2, 1},
                      PropertiesCase{"cbr64_mpeg1_stereo_44100.mp3", 64, 44100, 2, 1},
                      PropertiesCase{"cbr64_mpeg1_dual_44100.mp3", 64, 44100, 2, 1},
                      PropertiesCase{"cbr64_mpeg1_mono_44100.mp3", 64, 44100, 1, 1},
                      PropertiesCase{"cbr64_mpeg1_info_frame_44100.mp3", 64, 44100, 2, 1},
                      PropertiesCase{"cbr32_mpeg2_22050.mp3", 32, 22050, 2, 2},
                      PropertiesCase{"cbr16_mpeg25_8000.mp3", 16, 8000, 2, 2},
                      PropertiesCase{"layer2_mpeg1_mono_48000.mp2", 64, 48000, 1, 1},
                      PropertiesCase{"layer2_mpeg2_mono_24000.mp2", 32, 24000, 1, 2}),
    [](const auto& info) {
      // GoogleTest allows no dots in parameter names, so "cbr16_mpeg25_8000.mp3" becomes
      // "cbr16_mpeg25_8000_mp3".
      std::string name = info.param.file;
      for (char& ch : name) if (ch == '.') ch = '_';
      return name;
    });

// The frame count of the Xing header, read straight from the file.
int32_t XingFrameCount(const std::string& file) {
  // The header is the four letters, four flag bytes and then the frame count, big-endian, at
  // offsets 8 to 11. For instance, the bytes 00 00 01 02 give 1 x 256 + 2 = 258.
  const size_t at = file.find("Xing");
  // A missing or cut header gives 0, which the caller's ASSERT_GT turns into a failure.
  if (at == std::string::npos || at + 12 > file.size()) return 0;
  int32_t frames = 0;
  // Without the cast, a byte of 0x80 or more would be negative where char is signed, and its sign
  // bits would overwrite the bytes already shifted in.
  for (size_t i = at + 8; i < at + 12; ++i) frames = (frames << 8) | static_cast<uint8_t>(file[i]);
  return frames;
}

TEST_F(MpegLibraryTest, VariableBitRateDurationFromXingFrameCount) {
  for (const char* name : {"vbr_xing_mpeg1_joint_44100.mp3", "vbr_xing_mpeg1_mono_44100.mp3"}) {
    const std::filesystem::path path = Fixture(name);
    const int32_t frames = XingFrameCount(ReadFileBytes(path));
    ASSERT_GT(frames, 0) << name;
    ASSERT_TRUE(lib.OpenMusicFile(path.c_str())) << name;
    // An MPEG-1 Layer III frame holds 1152 samples. With 77 frames that is 77 x 1152 x 1000 /
    // 44100 = 2011.4, so 2011 ms.
    EXPECT_EQ(lib.GetMusic_Duration(), std::lround(frames * 1152 * 1000.0 / 44100)) << name;
    EXPECT_NEAR(lib.GetMusic_Duration(), 2000, 100) << name;
    EXPECT_EQ(lib.GetMusic_SampleRate(), 44100) << name;
    // The average rate depends on what the encoder chose, so only a plausible range is checked.
    EXPECT_GE(lib.GetMusic_BitRate(), 8) << name;
    EXPECT_LE(lib.GetMusic_BitRate(), 128) << name;
  }
}

// The same stream is stored under every name: the extension only selects the MPEG branch, and the
// layer comes from the frame header. Even the .mP1 copy must therefore report 64 kbit/s.
TEST_F(MpegLibraryTest, EveryCaseOfTheExtensionReachesTheBranch) {
  for (const char* name : {"a.mp3", "b.MP3", "c.Mp3", "d.mP1", "e.Mp2"}) {
    const std::string path = Copy(kStereoFixture, {}, {}, name);
    EXPECT_TRUE(lib.OpenMusicFile(path.c_str())) << name;
    EXPECT_EQ(lib.GetMusic_BitRate(), 64) << name;
  }
}

TEST_F(MpegLibraryTest, UntaggedFileHasTrackZeroAndEmptyTexts) {
  ASSERT_TRUE(lib.OpenMusicFile(Copy(kStereoFixture).c_str()));
  ExpectTags("", "", "", "0");
}

TEST_F(MpegLibraryTest, NotMpegAudioIsRejected) {
  const std::string path = dir_.File("noise.mp3");
  // The byte 'x' is 0x78, so no 0xFF sync byte occurs anywhere and the frame search cannot
  // succeed.
  WriteFileBytes(path, std::string(20000, 'x'));
  EXPECT_FALSE(lib.OpenMusicFile(path.c_str()));
  ExpectTags("", "", "", "0");
  // After a rejected open there is nothing to save: the call answers false and must leave the
  // file's bytes alone.
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(ReadFileBytes(path), std::string(20000, 'x'));
}

// Has no TALB frame, so the album reads as empty, and "4/9" reads as track 4. The padding decides
// how a save works: 500 spare bytes take a longer text in place, while 0 forces a rebuild of the
// file.
std::string V2Tag(const std::string& title, const std::string& artist, size_t padding = 500) {
  return id3bytes::Tag(3,
                      id3bytes::Frame23("TIT2", id3bytes::AnsiText(title)) +
                          id3bytes::Frame23("TPE1", id3bytes::AnsiText(artist)) +
                          id3bytes::Frame23("TRCK", id3bytes::AnsiText("4/9")),
                      padding);
}

TEST_F(MpegLibraryTest, ID3v1WinsOverID3v2) {
  const std::string v1 = mpegdata::ID3v1Tag("V1 title", "V1 artist", "V1 album", 3);
  ASSERT_TRUE(lib.OpenMusicFile(Copy(kStereoFixture, V2Tag("V2 title", "V2 artist"), v1).c_str()));
  ExpectTags("V1 title", "V1 artist", "V1 album", "3");

  // The second copy lacks the ID3v1 tag. The empty album also shows that "V1 album" from the
  // previous open does not linger.
  ASSERT_TRUE(lib.OpenMusicFile(Copy(kStereoFixture, V2Tag("V2 title", "V2 artist")).c_str()));
  ExpectTags("V2 title", "V2 artist", "", "4");
}

// The tag-less stretch of a tagged file: behind the ID3v2 tag and before
// the ID3v1 tag.
std::string AudioOf(const std::string& file, bool hasID3v1) {
  const size_t front = mpegdata::ID3v2SizeOf(file);
  const size_t back = hasID3v1 ? 128 : 0;
  // The sizes are unsigned, so for a file shorter than its tags the subtraction would wrap; an
  // empty string makes the comparison fail cleanly instead.
  return file.size() >= front + back ? file.substr(front, file.size() - front - back) : std::string();
}

struct RoundTripCase {
  const char* what;
  bool id3v2;
  bool id3v1;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.what; }

class MpegRoundTripTest : public MpegLibraryTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(MpegRoundTripTest, EditedTagsComeBackAndAudioStays) {
  const RoundTripCase& c = GetParam();
  const std::string audio = ReadFileBytes(Fixture(kStereoFixture));
  const std::string path = Copy(kStereoFixture, c.id3v2 ? V2Tag("Old", "Old") : "",
                                c.id3v1 ? mpegdata::ID3v1Tag("Old", "Old", "Old", 1) : "");
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  SetTags(kGbkTitle.c_str(), kGbkArtist.c_str(), kGbkAlbum.c_str(), "7");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  // Opening again makes the library read the values from the file, so the checks below do not just
  // see what the setters stored.
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  ExpectTags(kGbkTitle, kGbkArtist, kGbkAlbum, "7");
  EXPECT_EQ(lib.GetMusic_BitRate(), 64);
  const std::string saved = ReadFileBytes(path);
  // The audio must be the same byte for byte, whether the tag in front was added, edited in place
  // or never there.
  EXPECT_EQ(AudioOf(saved, c.id3v1), audio);
  // A file with an ID3v1 tag alone keeps it alone when the tag holds the
  // values whole: nothing goes into an ID3v2 tag.
  const size_t v2Size = c.id3v2 ? V2Tag("Old", "Old").size() : c.id3v1 ? 0u : 4096u;
  // The old tag's padding has room for the edit, so its size stays the same; an untagged file gets
  // the full 4096 bytes.
  EXPECT_EQ(mpegdata::ID3v2SizeOf(saved), v2Size);
  if (v2Size > 0) {
    // Mutagen is a reader independent of the library, so a mistake made alike in the library's
    // reading and writing still shows. TALB is new in a tag built by V2Tag, and "7" replaces "4/9"
    // as a whole.
    EXPECT_EQ(MutagenTextFrames(path, {"TIT2", "TPE1", "TALB", "TRCK"}),
              (std::map<std::string, std::string>{
                  {"TIT2", kGbkTitle}, {"TPE1", kGbkArtist}, {"TALB", kGbkAlbum}, {"TRCK", "7"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Tags, MpegRoundTripTest,
                         ::testing::Values(RoundTripCase{"untagged", false, false},
                                           RoundTripCase{"id3v2_only", true, false},
                                           RoundTripCase{"id3v1_only", false, true},
                                           RoundTripCase{"both", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A file without tags keeps the edit in a new ID3v2 tag of 4096 bytes.
TEST_F(MpegLibraryTest, UntaggedFileGainsAnID3v2TagWithTheEdit) {
  const std::string path = Copy(kStereoFixture);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  SetTags("Song", "Singer", "Record", "12");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  const std::string saved = ReadFileBytes(path);
  ASSERT_EQ(saved.compare(0, 3, "ID3"), 0);
  // The 4096 bytes include the tag header and padding, and the audio follows directly behind them.
  EXPECT_EQ(saved.size(), 4096 + ReadFileBytes(Fixture(kStereoFixture)).size());
  EXPECT_EQ(MutagenTextFrames(path, {"TIT2", "TPE1", "TALB", "TRCK"}),
            (std::map<std::string, std::string>{
                {"TIT2", "Song"}, {"TPE1", "Singer"}, {"TALB", "Record"}, {"TRCK", "12"}}));
}

// What a save gives an MP3 with an ID3v1 tag alone, and what ends up in it.
struct ID3v1OnlyCase {
  const char* what;
  std::string oldV1;
  std::string title, artist, album, track;  // set, all four
  trackmeta::TID3v1 v1;                     // the fields expected in the ID3v1 tag
  bool gainsID3v2;
  trackmeta::TID3v2 v2;  // the fields expected in the new ID3v2 tag
};

void PrintTo(const ID3v1OnlyCase& c, std::ostream* os) { *os << c.what; }

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}
// GBK 歌 and 专.
const std::string kGbkGe = kGbkArtist.substr(0, 2);
const std::string kGbkZhuan = kGbkAlbum.substr(0, 2);
// 33 bytes: an "x" and sixteen GBK characters. ID3v1 keeps fourteen: the
// fifteenth would end at byte 31.
const std::string kGbkArtist33 = "x" + Repeated(kGbkGe, 16);
const std::string kGbkArtist29 = "x" + Repeated(kGbkGe, 14);
// 30 bytes of GBK characters, which fit.
const std::string kGbkAlbum30 = Repeated(kGbkZhuan, 15);
const std::string kOldID3v1 = mpegdata::ID3v1Tag("Old", "Old", "Old", 1);
// An ID3v1.0 tag whose comment takes all 30 bytes.
const std::string kComment30 = "A comment of thirty bytes, ok.";
const std::string kOldID3v1Comment30 = mpegdata::ID3v1Tag("Old", "Old", "Old", 0).replace(97, 30, kComment30);

template <typename Tag>
Tag Fields(const std::string& title, const std::string& artist, const std::string& album, uint16_t track,
           const std::string& comment = {}) {
  Tag tag;
  tag.SetTitle(title);
  tag.SetArtist(artist);
  tag.SetAlbum(album);
  tag.SetTrack(static_cast<decltype(tag.Track())>(track));
  tag.SetComment(comment);
  return tag;
}

class MpegID3v1OnlyTest : public MpegLibraryTest, public ::testing::WithParamInterface<ID3v1OnlyCase> {};

// ID3v1 takes what it can, never half a GBK character; a changed value it
// cannot hold whole goes, with the other changed ones, into a new ID3v2
// tag, so that nothing typed is lost.
TEST_P(MpegID3v1OnlyTest, ValuesID3v1CannotHoldGoIntoANewID3v2Tag) {
  const ID3v1OnlyCase& c = GetParam();
  const std::string audio = ReadFileBytes(Fixture(kStereoFixture));
  const std::string path = Copy(kStereoFixture, {}, c.oldV1);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  SetTags(c.title.c_str(), c.artist.c_str(), c.album.c_str(), c.track.c_str());
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const std::string saved = ReadFileBytes(path);
  EXPECT_EQ(AudioOf(saved, true), audio);
  trackmeta::TID3v1 v1;
  ASSERT_TRUE(v1.ReadFromFile(path));
  EXPECT_EQ(v1.Title(), c.v1.Title());
  EXPECT_EQ(v1.Artist(), c.v1.Artist());
  EXPECT_EQ(v1.Album(), c.v1.Album());
  EXPECT_EQ(v1.Track(), c.v1.Track());
  EXPECT_EQ(v1.Comment(), c.v1.Comment());

  EXPECT_EQ(mpegdata::ID3v2SizeOf(saved), c.gainsID3v2 ? 4096u : 0u);
  trackmeta::TID3v2 v2;
  ASSERT_TRUE(v2.ReadFromFile(path));
  EXPECT_EQ(v2.Exists(), c.gainsID3v2);
  EXPECT_EQ(v2.Title(), c.v2.Title());
  EXPECT_EQ(v2.Artist(), c.v2.Artist());
  EXPECT_EQ(v2.Album(), c.v2.Album());
  EXPECT_EQ(v2.Track(), c.v2.Track());
  EXPECT_EQ(v2.Comment(), c.v2.Comment());

  // A reader that takes ID3v2 first and ID3v1 for the rest shows all of it.
  EXPECT_EQ(MutagenTextFrames(path, {"TIT2", "TPE1", "TALB", "TRCK"}),
            (std::map<std::string, std::string>{
                {"TIT2", c.title}, {"TPE1", c.artist}, {"TALB", c.album}, {"TRCK", c.track}}));
}

using trackmeta::TID3v1;
using trackmeta::TID3v2;

INSTANTIATE_TEST_SUITE_P(
    Cases, MpegID3v1OnlyTest,
    ::testing::Values(
        ID3v1OnlyCase{"everything_fits", kOldID3v1, std::string(30, 'T'), "Old", kGbkAlbum30, "255",
                      Fields<TID3v1>(std::string(30, 'T'), "Old", kGbkAlbum30, 255), false, {}},
        ID3v1OnlyCase{"title_of_32_bytes", kOldID3v1, std::string(32, 'T'), "Old", "Old", "1",
                      Fields<TID3v1>(std::string(30, 'T'), "Old", "Old", 1), true,
                      Fields<TID3v2>(std::string(32, 'T'), "", "", 0)},
        ID3v1OnlyCase{"gbk_artist_cut_between_characters", kOldID3v1, "New", kGbkArtist33, "Old", "1",
                      Fields<TID3v1>("New", kGbkArtist29, "Old", 1), true,
                      Fields<TID3v2>("New", kGbkArtist33, "", 0)},
        ID3v1OnlyCase{"track_beyond_a_byte", kOldID3v1, "Old", "Old", "Old", "300",
                      Fields<TID3v1>("Old", "Old", "Old", 0), true, Fields<TID3v2>("", "", "", 300)},
        // A track number takes the comment's last two bytes.
        ID3v1OnlyCase{"comment_crowded_by_a_track", kOldID3v1Comment30, "Old", "Old", "Old", "5",
                      Fields<TID3v1>("Old", "Old", "Old", 5, kComment30.substr(0, 28)), true,
                      Fields<TID3v2>("", "", "", 5, kComment30)}),
    [](const auto& info) { return std::string(info.param.what); });

// The ID3v2 tag a save added is the file's from then on: a second save
// without a new open writes into it.
TEST_F(MpegLibraryTest, ASecondSaveUpdatesTheID3v2TagTheFirstAdded) {
  const std::string path = Copy(kStereoFixture, {}, kOldID3v1);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title(std::string(40, 'L').c_str());
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  lib.SetMusic_Title("Short");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  EXPECT_EQ(mpegdata::ID3v2SizeOf(ReadFileBytes(path)), 4096u);
  trackmeta::TID3v2 v2;
  ASSERT_TRUE(v2.ReadFromFile(path));
  EXPECT_EQ(v2.Title(), "Short");
  trackmeta::TID3v1 v1;
  ASSERT_TRUE(v1.ReadFromFile(path));
  EXPECT_EQ(v1.Title(), "Short");
}

// With both tags, both get the edit, so a player reading either shows it;
// ID3v2 values the caller did not change (longer than ID3v1 can hold) stay
// whole. Both tags have room, so the file keeps its length.
TEST_F(MpegLibraryTest, BothTagsGetTheEditInPlace) {
  const std::string longTitle = "A title longer than thirty bytes, kept whole";
  const std::string frames =
      id3bytes::Frame23("TIT2", id3bytes::AnsiText(longTitle)) + id3bytes::Frame23("TPE1", id3bytes::AnsiText("Old"));
  // The padding fills the tag to exactly 2048 bytes: the 10-byte header, the frames and the rest
  // as zeros. This leaves room for the new TRCK frame.
  const std::string v2 = id3bytes::Tag(3, frames, 2048 - 10 - frames.size());
  // An ID3v1 title field has 30 bytes, so this tag holds "A title longer than thirty byt", the cut
  // form of the same title.
  const std::string v1 = mpegdata::ID3v1Tag(longTitle.substr(0, 30), "Old", "Old", 1);
  const std::string path = Copy(kStereoFixture, v2, v1);
  const auto lengthBefore = std::filesystem::file_size(path);

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_Title(), longTitle.substr(0, 30));
  // The title is deliberately not set. The library reported its 30-byte form, and the save must
  // not write that over the full title in the ID3v2 tag.
  lib.SetMusic_Artist(kGbkArtist.c_str());
  lib.SetMusic_Track("5");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(std::filesystem::file_size(path), lengthBefore);

  // Without its ID3v1 tag the file shows what its ID3v2 tag now holds.
  std::string saved = ReadFileBytes(path);
  EXPECT_EQ(mpegdata::ID3v2SizeOf(saved), 2048u);
  EXPECT_EQ(MutagenTextFrames(path, {"TIT2", "TPE1", "TRCK"}),
            (std::map<std::string, std::string>{{"TIT2", longTitle}, {"TPE1", kGbkArtist}, {"TRCK", "5"}}));
  const std::string v2Only = dir_.File("v2only.mp3");
  // Dropping the last 128 bytes removes the ID3v1 tag, which would otherwise win over the ID3v2
  // tag when the file is opened.
  WriteFileBytes(v2Only, saved.substr(0, saved.size() - 128));
  ASSERT_TRUE(lib.OpenMusicFile(v2Only.c_str()));
  // The album stays empty: "Old" stood only in the ID3v1 tag and was not changed, so the save did
  // not carry it over.
  ExpectTags(longTitle, kGbkArtist, "", "5");
}

// Year, genre and comment have no setter: a save writes back what the open
// read, in either tag.
TEST_F(MpegLibraryTest, FieldsWithoutSetterSurviveASave) {
  // The comment fills all 28 bytes that ID3v1.1 leaves once the track number takes the last two of
  // 30. A save that wrote one byte too many or too few would damage the comment or the track.
  const std::string v1Path =
      Copy(kStereoFixture, {}, mpegdata::ID3v1Tag("T", "A", "B", 2, 17, "A comment of 28 bytes, full."), "v1.mp3");
  // The COMM content is an encoding byte, the language "eng", an empty description ended by a
  // zero, and then the text. The s suffix matters: a plain literal would end at its first zero
  // byte.
  const std::string v2Path = Copy(
      kStereoFixture,
      id3bytes::Tag(3,
                   id3bytes::Frame23("TIT2", id3bytes::AnsiText("T")) + id3bytes::Frame23("TYER", id3bytes::AnsiText("1999")) +
                       id3bytes::Frame23("TCON", id3bytes::AnsiText("(17)Rock")) +
                       id3bytes::Frame23("COMM", "\0eng\0"s + kGbkTitle + " and a comment longer than thirty bytes"),
                   400),
      {}, "v2.mp3");
  for (const std::string& path : {v1Path, v2Path}) {
    ASSERT_TRUE(lib.OpenMusicFile(path.c_str())) << path;
    lib.SetMusic_Title("Edited");
    ASSERT_TRUE(lib.SaveMusicFile(path.c_str())) << path;
  }

  // Both files are checked with the tag classes directly, since year, genre and comment are wanted
  // here. The year 2001 is the one ID3v1Tag writes.
  trackmeta::TID3v1 v1;
  ASSERT_TRUE(v1.ReadFromFile(v1Path));
  EXPECT_EQ(v1.Title(), "Edited");
  EXPECT_EQ(v1.Year(), "2001");
  EXPECT_EQ(v1.GenreID(), 17);
  EXPECT_EQ(v1.Track(), 2);
  EXPECT_EQ(v1.Comment(), "A comment of 28 bytes, full.");

  trackmeta::TID3v2 v2;
  ASSERT_TRUE(v2.ReadFromFile(v2Path));
  EXPECT_EQ(v2.Title(), "Edited");
  EXPECT_EQ(v2.Year(), "1999");
  // The genre reads back without its number: "(17)Rock" gives "Rock".
  EXPECT_EQ(v2.Genre(), "Rock");
  EXPECT_EQ(v2.Comment(), kGbkTitle + " and a comment longer than thirty bytes");
}

TEST_F(MpegLibraryTest, PictureFrameSurvivesByteForByte) {
  // An APIC frame starts with the encoding, the MIME type and its zero, the picture type 3 and an
  // empty description; the PNG signature follows. The zeros inside again need the s suffix.
  std::string picture = "\0image/png\0\x03\0\x89PNG\r\n\x1a\n"s;
  // Since 7 is odd, i * 7 modulo 256 runs through all 256 byte values, so zeros and 0xFF bytes
  // occur in the picture data too.
  for (int i = 0; i < 700; ++i) picture += static_cast<char>(i * 7);
  const std::string apic = id3bytes::Frame23("APIC", picture);
  const std::string path =
      Copy(kStereoFixture, id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("Cover")) + apic, 300));

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title(kGbkTitle.c_str());
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  const std::string saved = ReadFileBytes(path);
  // The search covers the whole frame, header included, but only within the tag. The frame may
  // move, as the new title is longer than "Cover", but its bytes may not change.
  EXPECT_NE(saved.substr(0, mpegdata::ID3v2SizeOf(saved)).find(apic), std::string::npos);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_Title(), kGbkTitle);
}

TEST_F(MpegLibraryTest, Utf8TitleOfID3v24ReadsAndSurvivesAnArtistEdit) {
  // The leading byte 3 marks the text as UTF-8, an encoding that ID3v2.4 introduced.
  const std::string path =
      Copy(kStereoFixture, id3bytes::Tag(4, id3bytes::Frame24("TIT2", "\x03" + kUtf8Title), 200));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  // The library hands out GBK, so the UTF-8 title must come back converted. After the artist edit
  // it must still read the same.
  EXPECT_EQ(lib.GetMusic_Title(), kGbkTitle);
  lib.SetMusic_Artist("Someone");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  ExpectTags(kGbkTitle, "Someone", "", "0");
}

// An untagged file would gain a tag with the track number, so its track
// text must be a number as well.
TEST_F(MpegLibraryTest, NonNumericTrackThrowsAndWritesNothing) {
  struct Case {
    bool tagged;
    const char* track;
  };
  for (const Case& c : {Case{true, "abc"}, Case{true, "7x"}, Case{true, ""}, Case{false, "abc"}}) {
    const std::string path = Copy(kStereoFixture, c.tagged ? V2Tag("T", "A") : "",
                                  c.tagged ? mpegdata::ID3v1Tag("T", "A", "B", 2) : "");
    const std::string before = ReadFileBytes(path);
    ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
    lib.SetMusic_Title("New");
    lib.SetMusic_Track(c.track);
    EXPECT_EQ(lib.RaisedBy(lib.SaveMusicFile, path.c_str()),
              std::string("'").append(c.track).append("' is not a valid integer value"));
    EXPECT_EQ(ReadFileBytes(path), before) << c.track;
  }
}

// A tag write that fails makes the save answer false.
TEST_F(MpegLibraryTest, FailedTagWriteIsReported) {
  const std::string gone = Copy(kStereoFixture, {}, mpegdata::ID3v1Tag("T", "A", "B", 2));
  ASSERT_TRUE(lib.OpenMusicFile(gone.c_str()));
  // The file disappears between open and save, so the save has no file to write the tag to and
  // must answer false.
  std::filesystem::remove(gone);
  EXPECT_FALSE(lib.SaveMusicFile(gone.c_str()));

  // The rebuild's temporary file cannot be created: the folder takes no new
  // entries. The ID3v1 tag, which could be written in place, is not either.
  const std::string blocked =
      Copy(kStereoFixture, V2Tag("Old", "Old", 0), mpegdata::ID3v1Tag("Old", "Old", "Old", 1), "blocked.mp3");
  const std::string before = ReadFileBytes(blocked);
  ASSERT_TRUE(lib.OpenMusicFile(blocked.c_str()));
  // The ID3v2 tag was built with no padding, so this title cannot fit in place and the save has to
  // rebuild the file.
  lib.SetMusic_Title("A title longer than the old tag has room for");
  std::string whyNot;
  // The folder is locked only after the open, so the save alone meets the failure. Where locking
  // is not possible, the rest of the test is skipped with the reason; the deleted-file part above
  // has already run by then.
  auto lock = platformtest::LockedFolder::Lock(std::filesystem::path(blocked).parent_path(), whyNot);
  if (!lock) GTEST_SKIP() << whyNot;
  EXPECT_FALSE(lib.SaveMusicFile(blocked.c_str()));
  lock.reset();
  // With both tags present, the ID3v2 write has to succeed before the ID3v1 tag is touched;
  // otherwise the two would disagree after a failed save.
  EXPECT_EQ(ReadFileBytes(blocked), before);
}

}  // namespace

// A save compares the record with what the file held when it was opened, or
// when it was last saved: an edit made before another file's open belongs
// to no save, and a value set back after a save is written back.
TEST_F(MpegLibraryTest, ASaveComparesWithTheFileAsLastOpenedOrSaved) {
  auto tagged = [this](const std::string& title, const std::string& artist, const char* name) {
    return Copy(kStereoFixture,
                id3bytes::Tag(3,
                              id3bytes::Frame23("TIT2", id3bytes::AnsiText(title)) +
                                  id3bytes::Frame23("TPE1", id3bytes::AnsiText(artist)),
                              200),
                {}, name);
  };
  const std::string first = tagged("First", "Same artist", "first.mp3");
  const std::string second = tagged("Second", "Other artist", "second.mp3");

  ASSERT_TRUE(lib.OpenMusicFile(first.c_str()));
  lib.SetMusic_Title("Never saved");
  ASSERT_TRUE(lib.OpenMusicFile(second.c_str()));
  lib.SetMusic_Artist("Same artist");
  ASSERT_TRUE(lib.SaveMusicFile(second.c_str()));
  trackmeta::TID3v2 v2;
  ASSERT_TRUE(v2.ReadFromFile(second));
  EXPECT_EQ(v2.Artist(), "Same artist");

  lib.SetMusic_Artist("Other artist");
  ASSERT_TRUE(lib.SaveMusicFile(second.c_str()));
  lib.SetMusic_Title("Second");  // as saved: nothing to write
  ASSERT_TRUE(lib.SaveMusicFile(second.c_str()));
  ASSERT_TRUE(v2.ReadFromFile(second));
  EXPECT_EQ(v2.Title(), "Second");
  EXPECT_EQ(v2.Artist(), "Other artist");
  ASSERT_TRUE(v2.ReadFromFile(first));
  EXPECT_EQ(v2.Title(), "First");
}
