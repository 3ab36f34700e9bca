// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of sending share: a temporary player with its session
// started, a folder standing for the computer, prompts that answer as told
// and remember what they were asked, and a look at a list's rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "infra/testsupport/ConvertFixtures.h"
#include "core/copy/CopyPrompts.h"
#include "core/send/SendSummary.h"
#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
// Outcomes print by name, and a summary's lines with their messages.
void PrintTo(SendOutcome outcome, std::ostream* out);
void PrintTo(const SendSummary& summary, std::ostream* out);
}  // namespace decklist::core::send

namespace decklist::core::send::testing {

// The names every test of sending uses.
namespace fs = std::filesystem;
using enum SendOutcome;
using ::testing::PrintToString;
using convert::testing::FixtureTags;
using convert::testing::MakeAudioFile;

// How long a test waits for a job to finish: far more than its few seconds.
inline constexpr int kWaitMs = 120'000;

class AnsweringPrompts : public CopyPrompts {
 public:
  bool ConfirmCreateFolder(const std::string& folderName) override;
  bool ConfirmReplace(const std::string& fileName) override;
  void CopyStarted(const std::string& source, const AnsiPath& destination) override;
  bool CopyProgress(int64_t copied, int64_t total) override;
  void CopyFinished() override {}

  bool replace = true;
  std::vector<std::string> replaceAsked;  // UTF-8 names, in order
  int copiesStarted = 0;
};

// The tags of a row as the program shows them (GBK): title, artist, album
// from the row, the track number as the track dialog reads it.
struct ShownTags {
  std::string title;
  std::string artist;
  std::string album;
  std::string track;
  bool operator==(const ShownTags&) const = default;
};
ShownTags TagsShown(const PlayerSession& session, const TrackRow& row);

// The outcomes of a summary's files, in order.
using Sent = std::vector<SendOutcome>;
Sent Outcomes(const SendSummary& summary);
std::string Gbk(const std::string& utf8);

// A file's identity and modification time: unchanged when it was not written.
struct FileStamp {
  unsigned long long inode = 0;
  long long mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

// The first half of an encoded file: the header promises more than is there.
std::filesystem::path CutInHalf(const std::filesystem::path& file);

class SendFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  // The rows of `list` (none, and a test failure, when it is gone).
  std::vector<TrackRow> Rows(ListId list) const;
  std::vector<std::string> RowPaths(ListId list) const;
  // "T:\Music\<utf8Name>" in GBK.
  std::string OnPlayer(const std::string& utf8Name) const;
  ListId NewList(const std::string& utf8Name);
  // Puts the player on a tmpfs of `size` ("400k") with empty System and
  // Music folders and plugs it in again; nullptr without the right to mount.
  std::unique_ptr<convert::testing::SmallTmpfs> SmallPlayer(const std::string& size);

  decklist::core::testing::TempPlayer player_{'T'};
  PlayerSession session_;
  AnsweringPrompts prompts_;
  testsupport::TempDir pc_;
  ListId list_ = 0;  // the default list
};

}  // namespace decklist::core::send::testing
