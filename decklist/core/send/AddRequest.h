// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an add asks of the session's one road (PlayerSession::AddFiles): the
// files, where they come from, what the user is asked on the way, and the
// batch's options. The road itself, its job and its result are in AddJob.h.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "core/copy/CopyPrompts.h"
#include "core/send/SendOptions.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
struct AddFileResult;
}

namespace decklist::core::send {

// A file to add, told apart by its type: a computer file by its native path
// (a drop, the add-music dialog, deckctl's operands), or a path as the lists
// hold it, GBK with the player's drive letter ("T:\Music\a.mp3"; the
// add-to-list dialog, music in no list, rows of another list). A GBK path
// off the player names a computer file as well.
using FileToAdd = std::variant<std::filesystem::path, AnsiPath>;

// The file on this machine; nullopt for a GBK path whose drive is not mapped.
std::optional<std::filesystem::path> NativeOf(const FileToAdd& file);

// Where the files come from; with the files it decides the road.
enum class AddOrigin {
  kDrop,         // dropped on a list or given to the program: a lone desktop playlist is imported
  kFileDialog,   // the add-music dialog: music only
  kSingleFiles,  // one by one as the list's AddFile takes them: never converted nor imported
  kBatch,        // one batch with one summary whatever the files are (deckctl add)
  kImport,       // the one file is a desktop playlist to import as a new list
};

enum class AddRoute {
  kAddEach,         // each file by the list's AddFile rules, at once
  kImportPlaylist,  // a new list holding the playlist's tracks, sent as a batch
  kSendBatch,       // one batch: copies and conversions, with progress and a summary
};

// Asked when an imported playlist's name cannot name a list: the name the
// user gives (GBK, a valid list name), `proposalAnsi` offered to edit;
// nullopt when the user declines to import.
class ListNamePrompt {
 public:
  virtual ~ListNamePrompt() = default;
  virtual std::optional<std::string> AskListName(const std::string& proposalAnsi) = 0;
};

// Everything the road asks of the user or tells while it runs; a window or
// deckctl implements it. It must outlive the add's job.
class AddPrompts : public CopyPrompts, public ListNamePrompt {
 public:
  // The road chosen, once per add and before anything runs: a window shows
  // a batch's progress window from here on.
  virtual void RoadChosen(AddRoute route) { (void)route; }
  // Adding each file: `file` has been tried, before the next one is (a
  // window tells a failed copy at once).
  virtual void FileTried(const FileToAdd& file, const AddFileResult& result) {
    (void)file;
    (void)result;
  }
  // Without a question of its own, the name with its impossible characters
  // replaced is taken.
  std::optional<std::string> AskListName(const std::string& proposalAnsi) override { return proposalAnsi; }
};

// An add's questions asked as a single copy asks them; an import takes the
// proposed name. For doors that only add files (on the player, mostly).
class CopyAddPrompts : public AddPrompts {
 public:
  explicit CopyAddPrompts(CopyPrompts& copy) : copy_(copy) {}
  bool ConfirmCreateFolder(const std::string& folderName) override { return copy_.ConfirmCreateFolder(folderName); }
  bool ConfirmReplace(const std::string& fileName) override { return copy_.ConfirmReplace(fileName); }
  void CopyStarted(const std::string& source, const AnsiPath& destination) override {
    copy_.CopyStarted(source, destination);
  }
  bool CopyProgress(int64_t copied, int64_t total) override { return copy_.CopyProgress(copied, total); }
  void CopyFinished() override { copy_.CopyFinished(); }

 private:
  CopyPrompts& copy_;
};

struct AddOptions {
  AddOptions() = default;
  AddOptions(AddOrigin from) : origin(from) {}  // NOLINT: an origin alone is the usual option

  AddOrigin origin = AddOrigin::kDrop;
  // What a file the player cannot play becomes; the user's settings when not given.
  std::optional<convert::ConversionSettings> conversion;
  // A batch lists the same track already in Music rather than send it
  // again (SendOptions::reuseSameFile); an import always does.
  bool reuseSameFile = false;
  // An import's new list gets exactly this name (GBK), not numbered.
  std::optional<std::string> listName;
};

}  // namespace decklist::core::send
