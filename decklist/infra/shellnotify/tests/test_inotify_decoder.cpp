// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder over records built here byte for byte, as the kernel lays them
// out: how moves pair up across reads, when a created file counts, and what
// an overflow leaves behind.
#include <sys/inotify.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "infra/shellnotify/InotifyDecoder.h"

namespace decklist::infra::shellnotify {
namespace {

using Kind = FsChange::Kind;

// Lays out one record as read() returns it: the fixed header, then `len` bytes of name. The name
// is padded with NULs to a multiple of 16 and keeps at least one NUL: "a.mp3" (5 bytes) takes 16,
// a 16-byte name would take 32, and an empty name takes none.
std::vector<std::byte> Record(int wd, uint32_t mask, uint32_t cookie, const std::string& name) {
  const size_t padded = name.empty() ? 0 : (name.size() / 16 + 1) * 16;
  inotify_event header{};
  header.wd = wd;
  header.mask = mask;
  header.cookie = cookie;
  header.len = static_cast<uint32_t>(padded);
  // The vector starts zeroed, so the bytes after the copied name are already its terminator and
  // padding.
  std::vector<std::byte> bytes(sizeof header + padded);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, name.data(), name.size());
  return bytes;
}

// Puts records back to back, as a single read delivers several, so that one Feed call stands for
// one read.
std::vector<std::byte> Join(std::initializer_list<std::vector<std::byte>> records) {
  std::vector<std::byte> all;
  for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// The watched folders nest: 3 lies in 2, and 2 in 1. Records name a watch and a file within it, so
// every expected path below is one of these folders plus the record's name.
class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    decoder.AddWatch(1, "/p");
    decoder.AddWatch(2, "/p/Music");
    decoder.AddWatch(3, "/p/Music/Old");
  }
  InotifyDecoder decoder;
};

// The delete comes after an unmatched move, so it is held back too; handing it out first would
// change the order in which things happened.
TEST_F(DecoderTest, MoveSplitAcrossReadsHoldsLaterChangesUntilItsPartnerComes) {
  decoder.Feed(Join({Record(2, IN_MOVED_FROM, 7, "a.mp3"), Record(2, IN_DELETE, 0, "b.mp3")}));
  EXPECT_TRUE(decoder.HasPendingMoves());
  EXPECT_TRUE(decoder.TakeReady().empty());

  // The cookie 7 makes the pair, not the watch: the second half arrives on watch 1, so the new
  // path is built from "/p".
  decoder.Feed(Record(1, IN_MOVED_TO, 7, "a2.mp3"));
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kMoved, false, "/p/Music/a.mp3", "/p/a2.mp3"},
                                                         {Kind::kDeleted, false, "/p/Music/b.mp3", {}}}));
  EXPECT_FALSE(decoder.HasPendingMoves());
}

TEST_F(DecoderTest, UnpairedHalvesAreMovesOutAndIn) {
  // Cookies 7 and 9 differ, so neither half is the other's partner even though they stand side by
  // side.
  decoder.Feed(Join({Record(2, IN_MOVED_FROM, 7, "gone.mp3"), Record(2, IN_MOVED_TO, 9, "came.mp3")}));
  EXPECT_TRUE(decoder.TakeReady().empty());
  // Taken between the two feeds, so the move with cookie 8 is newer than the mark and has to
  // survive the expiry below.
  const uint64_t mark = decoder.RecordsSeen();
  decoder.Feed(Record(2, IN_MOVED_FROM, 8, "just-now.mp3"));

  decoder.ExpirePendingMoves(mark);  // only what was waiting at the mark
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kDeleted, false, "/p/Music/gone.mp3", {}},
                                                         {Kind::kCreated, false, "/p/Music/came.mp3", {}}}));
  EXPECT_TRUE(decoder.HasPendingMoves());
  // The half that outlived the expiry still pairs up and comes out as a move, not as a delete and
  // a create.
  decoder.Feed(Record(1, IN_MOVED_TO, 8, "there.mp3"));
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kMoved, false, "/p/Music/just-now.mp3", "/p/there.mp3"}}));
}

TEST_F(DecoderTest, CreatedFileCountsOnceClosedAfterWriting) {
  // "new.mp3" is created but not yet closed, and "old.mp3" is closed without a creation having
  // been seen.
  decoder.Feed(Join({Record(2, IN_CREATE, 0, "new.mp3"), Record(2, IN_CLOSE_WRITE, 0, "old.mp3")}));
  EXPECT_TRUE(decoder.TakeReady().empty()) << "neither the open new file nor a rewritten old one counts";
  // The first close completes the creation; the second is then an ordinary rewrite, so a single
  // change is expected.
  decoder.Feed(Join({Record(2, IN_CLOSE_WRITE, 0, "new.mp3"), Record(2, IN_CLOSE_WRITE, 0, "new.mp3")}));
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kCreated, false, "/p/Music/new.mp3", {}}}));
}

// The unfinished creation has to follow the file through the rename: the close arrives for
// "song.mp3", a name that never had an IN_CREATE of its own.
TEST_F(DecoderTest, FileRenamedWhileBeingWrittenCountsUnderItsNewName) {
  decoder.Feed(Join({Record(2, IN_CREATE, 0, "part.tmp"), Record(2, IN_MOVED_FROM, 4, "part.tmp"),
                     Record(2, IN_MOVED_TO, 4, "song.mp3"), Record(2, IN_CLOSE_WRITE, 0, "song.mp3")}));
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kMoved, false, "/p/Music/part.tmp", "/p/Music/song.mp3"},
                                                         {Kind::kCreated, false, "/p/Music/song.mp3", {}}}));
}

// An inotify watch stays with its folder when that is renamed, so descriptor 3 goes on reporting.
// The decoder has to rewrite the stored path, or the delete of "x.mp3" would come out under the
// old folder.
TEST_F(DecoderTest, FolderMoveCarriesTheWatchesBelowIt) {
  decoder.Feed(Join({Record(2, IN_MOVED_FROM | IN_ISDIR, 5, "Old"), Record(2, IN_MOVED_TO | IN_ISDIR, 5, "New"),
                     Record(3, IN_DELETE, 0, "x.mp3")}));
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kMoved, true, "/p/Music/Old", "/p/Music/New"},
                                                         {Kind::kDeleted, false, "/p/Music/New/x.mp3", {}}}));
  EXPECT_EQ(decoder.WatchesUnder("/p/Music/New"), std::vector<int>{3});
  EXPECT_TRUE(decoder.WatchesUnder("/p/Music/Old").empty());
}

// The partner of cookie 7 may be among the records the kernel dropped, so the half is discarded
// and kLost reported. The delete decoded before the overflow still comes out, ahead of kLost.
TEST_F(DecoderTest, OverflowDropsHalfSeenMovesInsteadOfGuessingDeletes) {
  decoder.Feed(Join({Record(2, IN_DELETE, 0, "a.mp3"), Record(2, IN_MOVED_FROM, 7, "b.mp3"),
                     Record(-1, IN_Q_OVERFLOW, 0, "")}));
  EXPECT_FALSE(decoder.HasPendingMoves());
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kDeleted, false, "/p/Music/a.mp3", {}},
                                                         {Kind::kLost, false, {}, {}}}));
}

TEST_F(DecoderTest, MalformedRecordsAreSkippedWithinTheirBytes) {
  // The name is 13 bytes, padded to 16, so the header still announces 16 bytes when only 15
  // follow. The cut record has to be the last one joined, or the next record's bytes would fill
  // the gap.
  auto cut = Record(2, IN_DELETE, 0, "cut-short.mp3");
  cut.resize(cut.size() - 1);
  // The first record's name leads out of its folder and the second's watch 9 was never added.
  // "ok.mp3" behind them shows that a skipped record is still stepped over by its full length.
  decoder.Feed(Join({Record(2, IN_DELETE, 0, "../escape.mp3"), Record(9, IN_DELETE, 0, "unwatched.mp3"),
                     Record(2, IN_DELETE, 0, "ok.mp3"), cut}));
  EXPECT_EQ(decoder.TakeReady(), (std::vector<FsChange>{{Kind::kDeleted, false, "/p/Music/ok.mp3", {}}}));
}

// The kernel sends IN_IGNORED when a watch is gone. A later record for descriptor 3 therefore has
// no folder to belong to, and two of the three watches remain.
TEST_F(DecoderTest, IgnoredRecordEndsTheWatch) {
  decoder.Feed(Record(3, IN_IGNORED, 0, ""));
  decoder.Feed(Record(3, IN_DELETE, 0, "late.mp3"));
  EXPECT_TRUE(decoder.TakeReady().empty());
  EXPECT_EQ(decoder.WatchCount(), 2u);
}

}  // namespace
}  // namespace decklist::infra::shellnotify
