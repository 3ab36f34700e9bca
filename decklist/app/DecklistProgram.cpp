#include "DecklistProgram.h"

#include <QTreeWidget>

#include "ShellNotify.h"
#include "Unit_About.h"
#include "Unit_LyricForm.h"
#include "Unit_Main.h"
#include "Unit_SetTitle.h"
#include "Unit_TrackMeta.h"
#include "Unit_shnotify.h"

namespace decklist {

DecklistProgram::DecklistProgram() : mainWindow_(std::make_unique<Tfrm_Main>()) {
  Tfrm_Main& main = *mainWindow_;

  // The add-to-list dialog starts the watch over the player's drive; the
  // watch follows the drive as devices come and go.
  addToListDialog_ = std::make_unique<TFrm_shnotify>(main);
  QObject::connect(&main, &Tfrm_Main::devicesChanged, &main, [] { shellnotify::ShChangeNotifyRescanDrives(); });

  listNameDialog_ = std::make_unique<TFrm_SetTitle>(&main);
  main.SetListNameDialog(listNameDialog_.get());

  trackInfoDialog_ = std::make_unique<TFrm_TrackMeta>(&main);
  main.showTrackInfo = [this](QTreeWidget* list) { trackInfoDialog_->ShowFor(list); };

  aboutBox_ = std::make_unique<TAboutMe>();
  main.SetAboutBox(aboutBox_.get());

  lyricsDialog_ = std::make_unique<TLyricForm>(&main);
  main.showLyrics = [this](QTreeWidget* list) { lyricsDialog_->ShowFor(list); };
}

// Dialogs go before the main window they belong to and watch.
DecklistProgram::~DecklistProgram() {
  lyricsDialog_.reset();
  aboutBox_.reset();
  trackInfoDialog_.reset();
  listNameDialog_.reset();
  addToListDialog_.reset();
  mainWindow_.reset();
}

}  // namespace decklist
