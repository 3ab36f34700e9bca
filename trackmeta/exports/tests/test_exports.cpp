// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "trackmeta/TrackMeta.h"
#include "trackmeta/testsupport/RecordChecks.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using trackmeta::testing::ExpectResetRecord;
using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;

std::string StereoWav() {
  // RIFF size 1,764,036: ten seconds of 16-bit stereo at 44100 Hz.
  // Literals split where a hex escape would swallow the next letters.
  using namespace std::string_literals;
  // The data size is 10 * 176400 = 1,764,000 bytes, and the RIFF size adds 36. The s suffix keeps
  // the embedded zero bytes; a plain C string would end after seven bytes.
  const std::string h = "RIFF\xC4\xEA\x1A\x00" "WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xAC\x00\x00"
                        "\x10\xB1\x02\x00\x04\x00\x10\x00" "data\xA0\xEA\x1A\x00"s;
  // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header; no samples follow.
  EXPECT_EQ(h.size(), 44u);
  return h;
}

TEST(Exports, GettersBeforeAnyOpenAreEmptyAndZero) {
  testsupport::TempDir dir;
  TrackMetaLibrary fresh(dir.Path());  // a private copy: untouched state
  ExpectResetRecord(fresh, "");
  TrackMetaSession session(fresh);
  ExpectResetRecord(fresh, "");
}

TEST(Exports, UnknownExtensionAfterAValidFileResetsTheRecord) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "a.wav", StereoWav());
  // The same valid bytes under an extension that has no branch: the name decides, not the content.
  testsupport::WriteFileBytes(dir.Path() / "a.mpeg", StereoWav());
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  ASSERT_TRUE(lib.OpenMusicFile(dir.File("a.wav").c_str()));
  EXPECT_EQ(lib.GetMusic_SampleRate(), 44100);
  EXPECT_FALSE(lib.OpenMusicFile(dir.File("a.mpeg").c_str()));
  // The expected text is "0" once an open has run, but "" before the first one.
  ExpectResetRecord(lib, "0");
  EXPECT_FALSE(lib.OpenMusicFile(nullptr));
  EXPECT_FALSE(lib.SaveMusicFile(dir.File("a.mpeg").c_str()));
}

TEST(Exports, SettersCopyTheirTextAndNullIsEmpty) {
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  std::string title = "\xD6\xD0\xCE\xC4";
  lib.SetMusic_Title(title.c_str());
  // Changing the caller's buffer afterwards would show through if the setter had kept the pointer.
  title[0] = 'x';
  EXPECT_STREQ(lib.GetMusic_Title(), "\xD6\xD0\xCE\xC4");
  lib.SetMusic_Artist("A");
  lib.SetMusic_Album("B");
  lib.SetMusic_Track("3");
  EXPECT_STREQ(lib.GetMusic_Artist(), "A");
  EXPECT_STREQ(lib.GetMusic_Album(), "B");
  EXPECT_STREQ(lib.GetMusic_Track(), "3");
  lib.SetMusic_Title(nullptr);
  EXPECT_STREQ(lib.GetMusic_Title(), "");
}

TEST(Exports, RepeatedInitAndReleaseAreHarmless) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "a.wav", StereoWav());
  TrackMetaLibrary lib;
  lib.DllEnterPoint(1);
  lib.DllEnterPoint(2);  // a second init keeps the objects (no leak)
  ASSERT_TRUE(lib.OpenMusicFile(dir.File("a.wav").c_str()));
  lib.DllEnterPoint(42);  // ignored
  EXPECT_TRUE(lib.SaveMusicFile(dir.File("a.wav").c_str()));
  lib.DllEnterPoint(0);
  lib.DllEnterPoint(3);  // a second release does not free twice
  // Released: calls answer false instead of touching freed objects, and say why.
  for (auto call : {lib.OpenMusicFile, lib.SaveMusicFile})
    EXPECT_THAT(lib.RaisedBy(call, dir.File("a.wav").c_str()), ::testing::HasSubstr("DllEnterPoint(1)"));
  lib.DllEnterPoint(1);
  EXPECT_TRUE(lib.OpenMusicFile(dir.File("a.wav").c_str()));
  lib.DllEnterPoint(0);
}

TEST(Exports, SaveRefusesAPathOtherThanTheOneOpenedLast) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "a.wav", StereoWav());
  testsupport::WriteFileBytes(dir.Path() / "b.wav", StereoWav());
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  ASSERT_TRUE(lib.OpenMusicFile(dir.File("a.wav").c_str()));
  EXPECT_FALSE(lib.SaveMusicFile(dir.File("b.wav").c_str()));
  EXPECT_FALSE(lib.SaveMusicFile(dir.File("b.wav").c_str()));  // still not the opened file
  EXPECT_FALSE(lib.SaveMusicFile((dir.File("a.wav") + " ").c_str()));  // byte for byte
  EXPECT_TRUE(lib.SaveMusicFile(dir.File("a.wav").c_str()));
  // A new open, after saves named other files, makes its own path the one.
  EXPECT_FALSE(lib.SaveMusicFile(dir.File("b.wav").c_str()));
  ASSERT_TRUE(lib.OpenMusicFile(dir.File("b.wav").c_str()));
  EXPECT_FALSE(lib.SaveMusicFile(dir.File("a.wav").c_str()));
  EXPECT_TRUE(lib.SaveMusicFile(dir.File("b.wav").c_str()));
  EXPECT_TRUE(lib.SaveMusicFile(dir.File("b.wav").c_str()));
}

TEST(Exports, AMissingFileAnswersFalseWithTrackZero) {
  testsupport::TempDir dir;
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  // The record is reset before the branch looks for the file, so Track reads "0" even though
  // nothing was read.
  EXPECT_FALSE(lib.OpenMusicFile(dir.File("missing.mp3").c_str()));
  EXPECT_STREQ(lib.GetMusic_Track(), "0");
}

// An error ends its call with false and no exception; its text lasts until
// the next call that can fail, which clears it when it succeeds or answers a
// plain no, and puts the cause there when a save wrote nothing.
TEST(Exports, AnErrorIsAFalseAnswerWithATextThatTheNextCallReplaces) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "a.wav", StereoWav());
  testsupport::WriteFileBytes(dir.Path() / "a.mpeg", StereoWav());
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  const std::string missing = dir.File("missing.ogg");
  struct Next {
    bool (*call)(const char*);
    std::string path;
    bool result;
    std::string error;
  };
  for (const Next& next : {Next{lib.OpenMusicFile, dir.File("a.wav"), true, ""},
                           Next{lib.OpenMusicFile, dir.File("a.mpeg"), false, ""},
                           Next{lib.SaveMusicFile, missing, false, TRACKMETA_SAVE_GONE ": " + missing}}) {
    SCOPED_TRACE(next.path);
    EXPECT_FALSE(lib.OpenMusicFile(missing.c_str()));
    EXPECT_THAT(lib.GetMusic_LastError(), ::testing::HasSubstr("missing.ogg"));
    EXPECT_EQ(next.call(next.path.c_str()), next.result);
    EXPECT_EQ(std::string(lib.GetMusic_LastError()), next.error);
  }
}

}  // namespace
