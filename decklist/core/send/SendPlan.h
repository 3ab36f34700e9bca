// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deciding, before anything is written, what becomes of each file of a
// batch: copied as the session's AddFile copies, converted into the Music
// folder, listed as it is (already on the player), or settled at once
// (skipped or failed). Runs on the session's thread: it asks the user
// before replacing a conversion's output.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/copy/CopyPrompts.h"
#include "core/send/SendOptions.h"
#include "core/send/SendSummary.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

enum class SendAction {
  kSettled,  // the outcome is known already
  kCopy,     // through PlayerSession::CopyAndAddFile, to `line.playerPath`
  kList,     // the file is on the player: a row is appended (outcome kReused)
  kConvert,  // into `line.playerPath`
};

struct PlannedFile {
  SendAction action = SendAction::kSettled;
  SentFile line;
  std::filesystem::path nativeSource;  // absolute
  AnsiPath sourcePath;       // the source as the tag library names it; empty when it has no GBK form
  bool replace = false;      // for kConvert: the user agreed to replace the file there
  std::uint64_t bytes = 0;   // what it is expected to write onto the player
};

class SendPlanner {
 public:
  SendPlanner(const PlayerSession& session, ListId list, CopyPrompts& prompts, const SendOptions& options);

  // The plan for the next file of the batch. A player path planned by an
  // earlier file of the batch counts as listed.
  PlannedFile Plan(const std::filesystem::path& source);

 private:
  PlannedFile PlanCopy(PlannedFile planned, const std::filesystem::path& source);
  PlannedFile PlanConversion(PlannedFile planned, const std::filesystem::path& source);
  // False (and the file settled) when the list holds the path or the batch took it.
  bool TakePlayerPath(PlannedFile& planned);
  // Names the file "<stem><extension>" in Music or, when another file of the
  // batch took that name, "<stem> (2)<extension>" and so on, the stem
  // shortened where the name would be too long; then takes it. A name not
  // the file's own (`renamed`, or shortened) is told in the file's line.
  bool TakeFreePlayerPath(PlannedFile& planned, const std::string& stemAnsi, const std::string& extension,
                          const std::filesystem::path& source, bool renamed);

  const PlayerSession& session_;
  ListId list_;
  CopyPrompts& prompts_;
  const SendOptions& options_;
  // The batch's player paths, ASCII case folded, and the source that took each.
  std::unordered_map<std::string, std::filesystem::path> taken_;
};

// Why the conversions cannot be written: the player's Music folder is
// missing and the user declined to create it (kSkippedDeclined), or it could
// not be created (kFailed).
struct FolderProblem {
  SendOutcome outcome = SendOutcome::kFailed;
  std::string message;
  int systemError = 0;  // kFailed: why the folder could not be made
};
// Asks before the folder is created, as a copy does; nullopt when it is there.
// What a computer file is to the player: one it plays (copied as it is),
// one FFmpeg decodes (converted), or neither. Decided by the stream inside,
// not the name alone: an ".ogg" file holding Opus or FLAC is converted.
enum class SourceKind { kPlayerPlays, kConverts, kNeither };
SourceKind KindOfSource(const std::filesystem::path& native);
// The file must be converted before the player plays it.
bool NeedsConversion(const std::filesystem::path& native);

std::optional<FolderProblem> EnsureMusicFolder(const std::string& drive, CopyPrompts& prompts);

}  // namespace decklist::core::send
