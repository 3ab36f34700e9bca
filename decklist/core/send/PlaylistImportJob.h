// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Importing a desktop playlist (M3U, M3U8, PLS, XSPF): a new player list
// named as the playlist (see ImportListName), or as the caller asks, holds
// its tracks in the playlist's order, each sent
// as SendMusicJob sends files. A track already in the player's Music folder
// is listed, not sent again, when the file there is the same track by
// content (SendOptions::reuseSameFile); a conversion whose output name is
// taken by another track asks to replace it, and declining skips it. A
// track named twice is listed
// once (the session allows no duplicate in a list): the second is reported
// skipped. Entries the reader could not resolve and files that failed are
// reported together at the end. The new list's file is written once, with
// its rows, when the sending ends: a killed import leaves no list; one whose
// every send failed keeps none.
//
// Threads as SendMusicJob: both signals arrive on the job's thread.
#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/import/DesktopPlaylist.h"
#include "core/send/ImportListName.h"
#include "core/send/ImportSummary.h"
#include "core/send/SendMusicJob.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

class PlaylistImportJob : public QObject {
  Q_OBJECT
 public:
  // `prompts` must outlive the job.
  PlaylistImportJob(PlayerSession& session, std::filesystem::path playlist, CopyPrompts& prompts,
                    convert::ConversionSettings conversion = {}, QObject* parent = nullptr);
  ~PlaylistImportJob() override;

  // The new list gets exactly this name (GBK), not numbered, whatever the
  // playlist is called.
  void SetListName(std::string nameAnsi) { listName_ = std::move(nameAnsi); }
  // Asked for the name when the playlist's own cannot name a list; without
  // one the name with its impossible characters replaced is taken. Must
  // outlive Start().
  void SetNamePrompt(ListNamePrompt* prompt) { namePrompt_ = prompt; }

  // Reads the playlist, creates the list and starts sending; `finished`
  // follows, once, exactly when this returns kStarted.
  ImportStart Start();
  // Stops the sending. With `keepPartial` the new list keeps what was sent
  // so far; without, the list is deleted (the files sent stay in Music).
  void Cancel(bool keepPartial = true);
  // Start() and wait in a local event loop until finished: for the command line.
  ImportSummary RunToCompletion();

  const ImportSummary& Summary() const { return summary_; }

 signals:
  void progress(const decklist::infra::convert::BatchProgress& progress);
  void finished(const decklist::core::send::ImportSummary& summary);

 private:
  ImportStart Refused(ImportStartStatus status);
  // The new list for `playlist`, or why there is none.
  std::variant<NewList, ImportStartStatus> CreateList(const desktop::DesktopPlaylist& playlist);
  void SendFinished(const SendSummary& sent);

  PlayerSession& session_;
  std::filesystem::path playlist_;
  CopyPrompts& prompts_;
  convert::ConversionSettings conversion_;
  std::optional<std::string> listName_;
  ListNamePrompt* namePrompt_ = nullptr;
  bool started_ = false;
  bool cancelled_ = false;
  bool keepPartial_ = true;
  bool finished_ = false;
  ImportSummary summary_;
  std::unique_ptr<SendMusicJob> send_;
};

}  // namespace decklist::core::send
