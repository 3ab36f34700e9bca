// SPDX-License-Identifier: GPL-3.0-or-later
// The trackinfo command as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built trackinfo program as a child process and checks its exit status and what it wrote
// to each stream. Each test goes through Trackinfo, which sends the child's streams to files,
// waits for it to end and reads the files back into a CommandRun. The music files come from the
// fixtures folder; drives, playlists and broken links are made in temporary folders. A drive
// exists for the child only as far as TUNELET_DRIVES or the machine's mounted volumes provide it.
const fs::path kFixtures = FIXTURES_DIR;
const std::string kMp3 = (kFixtures / "mpeg/cbr128_mpeg1_joint_44100.mp3").string();
const std::string kOgg = (kFixtures / "ogg/chinese_tags.ogg").string();
const std::string kWma = (kFixtures / "wma/wmav2_stereo_44100.wma").string();

struct CommandRun {
  // Stays -1 when the fork fails or a signal ends the child; an exit status is 0 to 255, so the
  // two cannot be confused.
  int status = -1;
  std::string out, err;
};

// Runs trackinfo with `args`; `drives` becomes TUNELET_DRIVES (unset when
// empty); standard output goes to `output` when one is given.
CommandRun Trackinfo(const std::vector<std::string>& args, const std::string& drives = {},
                     const std::string& output = {}) {
  testsupport::TempDir dir;
  const std::string outFile = output.empty() ? dir.File("out") : output, errFile = dir.File("err");
  const pid_t child = fork();
  if (child == 0) {
    // _exit leaves without flushing stdio buffers copied from the parent or running its exit
    // handlers. 126, like 127 below, is a status trackinfo itself does not use, so a failed set-up
    // shows.
    if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(126);
    if (drives.empty())
      unsetenv("TUNELET_DRIVES");
    else
      setenv("TUNELET_DRIVES", drives.c_str(), 1);
    // execv wants pointers to non-const char. The strings belong to `args`, which lives until the
    // new program takes over.
    std::vector<char*> argv{const_cast<char*>(TRACKINFO_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the list by this null.
    argv.push_back(nullptr);
    execv(TRACKINFO_PATH, argv.data());
    // Reached only when execv failed, since on success it does not return.
    _exit(127);
  }
  CommandRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  // A caller's own output is not read back: /dev/full would supply zero bytes without end.
  if (output.empty()) run.out = testsupport::ReadFileBytes(outFile);
  run.err = testsupport::ReadFileBytes(errFile);
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Trackinfo, PrintsWhatTheLibraryReadsFromEachFile) {
  const CommandRun run = Trackinfo({kMp3, kOgg, kWma});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // The name and the title label are matched as one piece, so the title must directly follow the
  // name it belongs to.
  EXPECT_TRUE(Has(run.out, kMp3 + "\n  title:")) << run.out;
  EXPECT_TRUE(Has(run.out, "  bit rate:    128 kbit/s\n  sample rate: 44100 Hz\n  channels:    2\n")) << run.out;
  EXPECT_TRUE(Has(run.out, kWma + "\n")) << run.out;
  // The Ogg fixture's title is Chinese; it must come out as UTF-8.
  EXPECT_TRUE(Has(run.out, kOgg + "\n  title:       夜曲\n  artist:      周杰伦\n")) << run.out;
}

TEST(Trackinfo, ErrorsGoToStandardErrorWithANonZeroStatus) {
  struct Case {
    std::vector<std::string> args;
    std::string drives;
    int status;
    std::string errorPart;
  };
  const testsupport::TempDir dir;
  const fs::path loop = dir.Path() / "loop.mp3";
  // The target is the link's own file name, relative to its folder, so the link leads to itself.
  // Looking it up is then an error, not a plain "does not exist".
  fs::create_symlink(loop.filename(), loop);
  // Usage mistakes expect 2, tracks that fail expect 1. The cases with "given twice" and "not
  // both" need no drive T, because they are refused before the drive is looked up.
  const std::vector<Case> cases = {
      {{}, "", 2, "usage:"},
      {{"--frobnicate"}, "", 2, "unknown option --frobnicate"},
      {{"--drive"}, "", 2, "--drive wants a drive letter"},
      {{"--drive", "TT"}, "", 2, "--drive wants a drive letter"},
      {{"--drive", "Q"}, "", 2, "drive Q: is not known"},
      {{"--drive=Q"}, "", 2, "drive Q: is not known"},
      {{"--drive="}, "", 2, "--drive wants a drive letter"},
      {{"--drive=T", "--drive", "T"}, "", 2, "--drive is given twice"},
      {{"--frob=1"}, "", 2, "unknown option --frob\n"},
      {{"--drive", "T", kMp3}, "", 2, "not both"},
      {{"/no/such/track.mp3"}, "", 1, "/no/such/track.mp3: no such file"},
      {{kMp3, "/no/such/track.mp3"}, "", 1, "no such file"},
      {{loop.string()}, "", 1, "loop.mp3: Too many levels of symbolic links"},  // there, but not to be read
      {{FIXTURES_DIR "/mpeg/make_fixtures.sh"}, "", 1, "not a music file"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Trackinfo(c.args, c.drives);
    // Adds the child's error text to a failure below, which would otherwise not show which case it
    // came from.
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(Has(run.err, c.errorPart));
  }
}

TEST(Trackinfo, HelpPrintsUsageAndVersionTheRelease) {
  const CommandRun run = Trackinfo({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.out, "usage: trackinfo FILE...")) << run.out;
  const CommandRun version = Trackinfo({"--version"});
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only there, so this tests how the text starts.
  EXPECT_EQ(version.out.rfind("trackinfo ", 0), 0u) << version.out;
  EXPECT_GT(version.out.find_first_of("0123456789"), 0u) << version.out;
}

TEST(Trackinfo, OutputThatCannotBeWrittenExitsOne) {
  // Both commands give 0 when their output can be written, so the 1 comes from the output alone.
  for (const auto& args : {std::vector<std::string>{kMp3}, {"--help"}}) {
    // Writes to /dev/full fail with "No space left on device".
    const CommandRun run = Trackinfo(args, {}, "/dev/full");
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_TRUE(Has(run.err, "trackinfo: cannot write to standard output: No space left on device")) << run.err;
  }
}

TEST(Trackinfo, ListsThePlaylistsOfADrive) {
  testsupport::TempDir player;
  fs::create_directories(player.Path() / "System");
  fs::create_directories(player.Path() / "Music");
  fs::copy_file(kMp3, player.Path() / "Music" / "a.mp3");
  // "我的播放列表.m3u" in GBK, with a drive-less path and a missing track.
  testsupport::WriteFileBytes(player.Path() / "System" / "\xE6\x88\x91\xE7\x9A\x84\xE6\x92\xAD\xE6\x94\xBE\xE5\x88\x97\xE8\xA1\xA8.m3u",
                              std::string("#EXTM3U\r\n\\Music\\a.mp3\r\n\\Music\\gone.mp3\r\n"));
  // The lower-case letter and the "=" form must still find the drive that is set up as T.
  const CommandRun run = Trackinfo({"--drive=t"}, "T=" + player.Path().string());
  // The missing track is named on standard error, and makes the status 1.
  EXPECT_EQ(run.status, 1) << run.err;
  // Compared whole, so a complaint about a.mp3 or a second line would fail the test.
  EXPECT_EQ(run.err, "trackinfo: T:\\Music\\gone.mp3: no such file\n");
  // The count is of playlist entries, so it includes the missing gone.mp3.
  EXPECT_TRUE(Has(run.out, "== \xE6\x88\x91\xE7\x9A\x84\xE6\x92\xAD\xE6\x94\xBE\xE5\x88\x97\xE8\xA1\xA8.m3u (2 tracks)\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "T:\\Music\\a.mp3\n  title:")) << run.out;
  EXPECT_FALSE(Has(run.out, "gone.mp3")) << run.out;
}

}  // namespace
