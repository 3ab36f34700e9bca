// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program: the player session, then the main window over it (whose
// creation runs start-up), then each dialog once, hidden, in a fixed order.
// Every window lives as long as this object; the session outlives them all.
#include <memory>
#include "core/glance/PlayerGlance.h"
#include "core/session/PlayerSession.h"
#include "gui/dialogs/Unit_About.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/lyrics/Unit_LyricForm.h"
#include "gui/main/Unit_Main.h"
#include "gui/settings/SettingsWindow.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "gui/trackdialog/Unit_TrackMeta.h"
#include "app/AppNamespace.h"

namespace decklist::app {


class DecklistProgram {
 public:
  DecklistProgram();
  ~DecklistProgram();
  DecklistProgram(const DecklistProgram&) = delete;
  DecklistProgram& operator=(const DecklistProgram&) = delete;

  PlayerSession& Session() { return *session_; }
  PlayerGlance& Glance() { return *glance_; }
  Tfrm_Main& MainWindow() { return *mainWindow_; }
  TFrm_shnotify& AddToListDialog() { return *addToListDialog_; }
  TFrm_TrackMeta& TrackInfoDialog() { return *trackInfoDialog_; }
  TLyricForm& LyricsDialog() { return *lyricsDialog_; }

 private:
  std::unique_ptr<PlayerSession> session_;
  std::unique_ptr<PlayerGlance> glance_;
  std::unique_ptr<Tfrm_Main> mainWindow_;
  std::unique_ptr<TFrm_shnotify> addToListDialog_;
  std::unique_ptr<TFrm_SetTitle> listNameDialog_;
  std::unique_ptr<TFrm_TrackMeta> trackInfoDialog_;
  std::unique_ptr<TAboutMe> aboutBox_;
  std::unique_ptr<gui::SettingsWindow> settingsWindow_;
  std::unique_ptr<TLyricForm> lyricsDialog_;
};

}  // namespace decklist::app
