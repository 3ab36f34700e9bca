// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: author lines and the version, over a drawn background.
// Shown without being modal; clicking the small picture at the bottom right
// or closing the window hides it for the next showing.
#include <QWidget>
#include "gui/GuiNamespace.h"

class QLabel;
class QLineEdit;

namespace decklist::gui {

class TAboutMe : public QWidget {
  Q_OBJECT
 public:
  explicit TAboutMe(QWidget* parent = nullptr);

  void Image2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* background_ = nullptr;           // "Image1"
  QLabel* closePicture_ = nullptr;         // "Image2", clicking it closes the box
  QLineEdit* authorEdit_ = nullptr;        // "Edit1"
  QLineEdit* messengerEdit_ = nullptr;     // "Edit2"
  QLineEdit* emailEdit_ = nullptr;         // "Edit3"
  QLineEdit* lyricsThanksEdit_ = nullptr;  // "Edit4"
  QLineEdit* usersThanksEdit_ = nullptr;   // "Edit5"
  QLineEdit* versionEdit_ = nullptr;       // "Edit6"
};

}  // namespace decklist::gui
