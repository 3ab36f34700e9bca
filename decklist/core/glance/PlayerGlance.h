#pragma once
// Keeps the missing marks of a session's lists current. At load a row is
// marked from its file's existence (ReadTrackRow); the player check marks
// rows whose file went while nobody watched; and what the shell watch
// reports is looked at again here: a file that appears under a path some
// row holds clears that row's mark, and a row left naming a path whose file
// went (a rename the lists could not follow) is marked. Owns the player
// check job, which it restarts when files change under a check running, so
// that a verdict older than the change is never applied.
#include <QObject>

#include "core/glance/PlayerCheckJob.h"
#include "core/session/PlayerSession.h"
#include "core/shellwatch/ShellChangeHandler.h"

namespace decklist {

class PlayerGlance : public QObject {
  Q_OBJECT
 public:
  explicit PlayerGlance(PlayerSession& session, QObject* parent = nullptr);

  PlayerCheckJob& Check() { return check_; }

  // Makes `handler` report every outcome to this glance (replacing the
  // observer it had) for as long as the glance lives.
  void Follow(ShellChangeHandler& handler);
  // What the shell watch did, as ShellChangeHandler::ApplyReports returned it.
  void ApplyShellOutcome(const ShellChangeHandler::Outcome& outcome);

 signals:
  // Files came or went on the player, or the watch missed changes: what the
  // last check found (music no list names, the capacity) may be out of date.
  void playerFilesChanged();

 private:
  PlayerSession& session_;
  PlayerCheckJob check_;
};

}  // namespace decklist
