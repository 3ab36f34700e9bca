// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DecklistProgram.h"

#include "core/copy/PlayerTemporaries.h"
#include "core/glance/PlayerGlance.h"
#include "core/session/PlayerSession.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/dialogs/Unit_About.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/lyrics/Unit_LyricForm.h"
#include "gui/main/Unit_Main.h"
#include "gui/settings/SettingsWindow.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "gui/trackdialog/Unit_TrackMeta.h"
#include "app/AppNamespace.h"

namespace decklist::app {

DecklistProgram::DecklistProgram()
    : session_(std::make_unique<PlayerSession>()),
      glance_(std::make_unique<PlayerGlance>(*session_)),
      mainWindow_(std::make_unique<Tfrm_Main>(*session_)) {
  Tfrm_Main& main = *mainWindow_;
  main.SetPlayerGlance(glance_.get());
  session_->KeepWritersOff();
  main.FormCreate();
  // What a killed copy, conversion or save of an earlier run left on the player.
  RemovePlayerTemporariesOnDrive(session_->PlayerDrive());

  // The session follows devices and watches the player's drive; the watch
  // follows the drive as devices come and go, and the glance what it finds.
  // The add-to-list dialog offers the new files it finds; it belongs to no
  // other window, so it takes input whatever else is open.
  session_->WatchDevices();
  glance_->Follow(session_->Watch().Handler());
  addToListDialog_ = std::make_unique<TFrm_shnotify>(*session_, main.CopyPrompter());

  listNameDialog_ = std::make_unique<TFrm_SetTitle>(&main);
  main.SetListNameDialog(listNameDialog_.get());

  trackInfoDialog_ = std::make_unique<TFrm_TrackMeta>(*session_, &main);
  QObject::connect(&main, &Tfrm_Main::trackInfoRequested, trackInfoDialog_.get(),
                   [this](int list, QItemSelectionModel* rows) { trackInfoDialog_->ShowFor(list, rows); });

  settingsWindow_ = std::make_unique<gui::SettingsWindow>(&main);
  main.SetSettingsWindow(settingsWindow_.get());

  aboutBox_ = std::make_unique<TAboutMe>();
  main.SetAboutBox(aboutBox_.get());

  lyricsDialog_ = std::make_unique<TLyricForm>(&main);
  // Settings the user changed take effect at the next search.
  QObject::connect(settingsWindow_.get(), &QDialog::accepted, lyricsDialog_.get(),
                   [this] { lyricsDialog_->Session().SetEndpoint(LyricsEndpoint::FromSettings()); });
  QObject::connect(&main, &Tfrm_Main::lyricsRequested, lyricsDialog_.get(),
                   [this](int list, int row) { lyricsDialog_->ShowFor(*session_, list, row); });
}

// Dialogs go before the main window they belong to and watch, then the
// glance, the session last.
DecklistProgram::~DecklistProgram() {
  lyricsDialog_.reset();
  aboutBox_.reset();
  settingsWindow_.reset();
  trackInfoDialog_.reset();
  listNameDialog_.reset();
  addToListDialog_.reset();
  mainWindow_.reset();
  glance_.reset();
  session_.reset();
}

}  // namespace decklist::app
