// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window over a player session on a temporary player (drive T), with
// its list-name dialog and about box, and helpers to reach its controls by
// name and read what the tabs show.
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "gui/dialogs/Unit_About.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/main/PageControl.h"
#include "gui/main/Unit_Main.h"
#include "gui/tracklist/FileDragListView.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

inline const std::string kMp3 = "mpeg/cbr128_mpeg1_joint_44100.mp3";
inline const std::string kOgg = "ogg/chinese_tags.ogg";
inline const std::string kWma = "wma/wmav2_stereo_44100.wma";
inline const std::string kDefaultFile = "我的播放列表.m3u";

class MainWindowTest : public ::testing::Test {
 protected:
  ~MainWindowTest() override;
  // Builds the program's window and runs its start-up; with no player,
  // answers the notice and keeps its caption and text.
  void Start();
  void UnplugPlayer();

  PlayerSession& Session() const { return window_->Session(); }
  // A control of the window by its object name; fails the test when missing.
  template <typename Control>
  Control* Find(const char* name) const {
    auto* control = window_->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  gui::PageControl* Tabs() const { return Find<gui::PageControl>("PageControl1"); }
  QWidget* Panel() const { return Find<QWidget>("Panel1"); }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }

  std::vector<std::string> Captions() const;
  std::vector<std::string> Numbers(int tab) const;
  std::vector<std::string> Paths(int tab) const;
  void SelectRow(int tab, int row) const;
  // Adds a track to tab `tab`'s list as the user's commands do.
  bool AddFile(int tab, const std::string& pathAnsi) const;
  // Clicks tab `tab` with a mouse button as the user would.
  void ClickTab(int tab, Qt::MouseButton button) const;
  // Types `name` into the list-name dialog and confirms, when it shows.
  void AnswerListName(const QString& name);

  // Whether the window starts with its icon in a notification area, as the
  // program's own behaviour assumes; false for a desktop without one.
  bool withTray_ = true;
  std::unique_ptr<TempPlayer> player_ = std::make_unique<TempPlayer>('T');
  std::unique_ptr<PlayerSession> session_ = std::make_unique<PlayerSession>();  // the device probe finds T:
  std::unique_ptr<Tfrm_Main> window_;
  TFrm_SetTitle listName_;
  TAboutMe about_;
  QString noticeTitle_;
  QString noticeText_;
};

}  // namespace decklist::gui::testing
