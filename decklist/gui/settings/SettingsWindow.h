// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings window: what files the player cannot play become, where the
// lyrics service is, what closing the main window does and the interface
// language. A setting an environment variable decides is shown but cannot
// be changed here. Only what the user changed is written.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "core/settings/Settings.h"
#include "gui/GuiNamespace.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

namespace decklist::gui {

class SettingsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsWindow(QWidget* parent = nullptr);

  // Fills the fields from the settings as they are now.
  void Load();
  // Stores what changed since Load; false (and nothing more is written)
  // when the settings file refuses a value.
  bool Save();

  void accept() override;

 private:
  // One field bound to one setting: how it shows a value, what it holds.
  struct Binding {
    const settings::Setting* setting;
    QWidget* field;
    std::function<QString()> current;
    std::function<void()> load;
    QString loaded;
  };
  void Bind(const settings::Setting* setting, QWidget* field, std::function<void()> load, std::function<QString()> current);
  void FillQualities();

  QFormLayout* form_ = nullptr;
  QComboBox* format_ = nullptr;
  QComboBox* quality_ = nullptr;
  QLineEdit* lyricsHost_ = nullptr;
  QLineEdit* lyricsReferer_ = nullptr;
  QSpinBox* lyricsTimeout_ = nullptr;
  QComboBox* closeAction_ = nullptr;
  QComboBox* language_ = nullptr;
  std::vector<Binding> bindings_;
};

}  // namespace decklist::gui
