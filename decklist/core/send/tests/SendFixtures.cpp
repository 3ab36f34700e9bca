// SPDX-License-Identifier: GPL-3.0-or-later
#include "SendFixtures.h"

#include <sys/stat.h>

#include "core/text/AnsiPath.h"
#include "testsupport/FileBytes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Gives the tests of sending their player, their canned answers and their ways of looking at
// results. SetUp starts the session and takes its first list before a test body runs; the helpers
// then read rows and paths through that session. The printers let a failed comparison show
// outcomes by name.
void PrintTo(SendOutcome outcome, std::ostream* out) { *out << OutcomeName(outcome); }

void PrintTo(const SendSummary& summary, std::ostream* out) {
  for (const SentFile& file : summary.files)
    *out << "\n  " << file.source.filename().string() << ": " << OutcomeName(file.outcome) << " " << file.message;
}

}  // namespace decklist::core::send

namespace decklist::core::send::testing {

bool AnsweringPrompts::ConfirmCreateFolder(const std::string&) { return true; }

bool AnsweringPrompts::ConfirmReplace(const std::string& fileName) {
  // Noted before the answer is given, so a question answered with no is remembered too.
  replaceAsked.push_back(fileName);
  return replace;
}

void AnsweringPrompts::CopyStarted(const std::string&, const AnsiPath&) { ++copiesStarted; }

bool AnsweringPrompts::CopyProgress(int64_t, int64_t) { return true; }

ShownTags TagsShown(const PlayerSession& session, const TrackRow& row) {
  // The track number is read through the session's tags at the row's path; the other three come
  // from the row itself.
  return {row.title, row.artist, row.album, session.Tags().Read(row.path).info.track};
}

Sent Outcomes(const SendSummary& summary) {
  Sent outcomes;
  for (const SentFile& file : summary.files) outcomes.push_back(file.outcome);
  return outcomes;
}

std::string Gbk(const std::string& utf8) { return decklist::core::Gbk(utf8); }

FileStamp StampOf(const std::filesystem::path& file) {
  struct stat status {};
  // EXPECT, since ASSERT cannot be used in a function that returns a value; after a failure the
  // zeroed struct gives a stamp of zeros.
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  // 2 s and 5 ns become 2'000'000'005.
  return {static_cast<unsigned long long>(status.st_ino),
          static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

std::filesystem::path CutInHalf(const std::filesystem::path& file) {
  const std::string bytes = testsupport::ReadFileBytes(file);
  // Integer division rounds down: 1001 bytes leave 500. The file itself is overwritten.
  testsupport::WriteFileBytes(file, bytes.substr(0, bytes.size() / 2));
  return file;
}

void SendFixture::SetUp() {
  ASSERT_TRUE(session_.Start());
  list_ = session_.IdAt(0);
}

std::unique_ptr<convert::testing::SmallTmpfs> SendFixture::SmallPlayer(const std::string& size) {
  auto small = std::make_unique<convert::testing::SmallTmpfs>(player_.Root(), size);
  // Without a mount the player is left as it was, not plugged in again.
  if (!small->Mounted()) return nullptr;
  fs::create_directory(player_.Root() / "System");
  fs::create_directory(player_.Root() / "Music");
  player_.PlugIn();  // the drive's root is the tmpfs now
  return small;
}

std::vector<TrackRow> SendFixture::Rows(ListId list) const {
  const TrackModel* model = session_.Model(list);
  EXPECT_NE(model, nullptr) << "list " << list << " is gone";
  // EXPECT lets the test go on, so the null model is caught again here.
  return model ? model->Rows() : std::vector<TrackRow>{};
}

std::vector<std::string> SendFixture::RowPaths(ListId list) const {
  std::vector<std::string> paths;
  for (const TrackRow& row : Rows(list)) paths.push_back(row.path.Bytes());
  return paths;
}

std::string SendFixture::OnPlayer(const std::string& utf8Name) const {
  return player_.Drive() + "\\Music\\" + Gbk(utf8Name);
}

ListId SendFixture::NewList(const std::string& utf8Name) {
  EXPECT_EQ(session_.CreateList(Gbk(utf8Name)), PlaylistCollection::NameResult::Done) << utf8Name;
  // Takes the new list to be the last one; had the creation failed, this would be the id of an
  // older list.
  return session_.IdAt(session_.ListCount() - 1);
}

}  // namespace decklist::core::send::testing
