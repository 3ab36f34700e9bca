#pragma once
// A main window started on a temporary player (drive T), with its list-name
// dialog and about box, and helpers to read what the tabs show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/tracklist/FileDragListView.h"
#include "core/testing/TempPlayer.h"
#include "gui/dialogs/Unit_About.h"
#include "gui/main/Unit_Main.h"
#include "gui/dialogs/Unit_SetTitle.h"

namespace decklist::testing {

inline const std::string kMp3 = "mpeg/tests/data/cbr128_mpeg1_joint_44100.mp3";
inline const std::string kOgg = "ogg/tests/data/chinese_tags.ogg";
inline const std::string kWma = "wma/tests/data/wmav2_stereo_44100.wma";
inline const std::string kDefaultFile = "我的播放列表.m3u";

class MainWindowTest : public ::testing::Test {
 protected:
  ~MainWindowTest() override;
  // Starts the program's window; with no player, answers the notice and
  // keeps its caption and text.
  void Start();
  void UnplugPlayer();

  std::vector<std::string> Captions() const;
  std::vector<std::string> Numbers(int tab) const;
  std::vector<std::string> Paths(int tab) const;
  void SelectRow(int tab, int row) const;
  // Clicks tab `tab` with a mouse button as the user would.
  void ClickTab(int tab, Qt::MouseButton button) const;
  // Types `name` into the list-name dialog and confirms, when it shows.
  void AnswerListName(const QString& name);

  std::unique_ptr<TempPlayer> player_ = std::make_unique<TempPlayer>('T');
  std::unique_ptr<Tfrm_Main> window_;
  TFrm_SetTitle listName_;
  TAboutMe about_;
  QString noticeTitle_;
  QString noticeText_;
};

}  // namespace decklist::testing
