// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <cstdlib>

#include "core/lyrics/LyricsSettings.h"
#include "core/send/ConversionChoice.h"
#include "core/settings/DesktopSettings.h"
#include "core/settings/Settings.h"
#include "gui/settings/SettingsWindow.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Checks the settings window by what ends up in the settings rather than in its fields, with a
// configuration folder of its own for each test. Each test calls Load before it changes a field,
// because Save compares the fields with what Load put there. Stored values are then read back
// through the settings functions.
class SettingsWindowTest : public ::testing::Test {
 protected:
  // The window is a member and so exists before this runs; only the Load in each test sees the
  // folder and variables set here.
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    unsetenv(settings::kLyricsHost.variable);
    unsetenv(settings::kConversion.variable);
  }
  // Environment variables outlive the test object, so the one a test sets is cleared for the tests
  // after it.
  void TearDown() override { unsetenv(settings::kLyricsHost.variable); }
  template <typename Field>
  Field* Find(const char* name) {
    auto* field = window_.findChild<Field*>(QString::fromLatin1(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
  }
  // For data the box does not hold, findData gives -1, which leaves the box with no choice.
  static void Choose(QComboBox& box, const QString& data) { box.setCurrentIndex(box.findData(data)); }

  testsupport::TempDir config_;
  SettingsWindow window_;
};

TEST_F(SettingsWindowTest, StoresWhatTheUserChoseAndOnlyThat) {
  window_.Load();
  Choose(*Find<QComboBox>("ConversionFormat"), QStringLiteral("ogg"));
  Choose(*Find<QComboBox>("ConversionQuality"), QStringLiteral("7"));
  // The blanks around the host are deliberate: the stored value is expected without them.
  Find<QLineEdit>("LyricsHost")->setText(QStringLiteral(" lyrics.example "));
  Find<QSpinBox>("LyricsTimeout")->setValue(12);
  Choose(*Find<QComboBox>("CloseAction"), QStringLiteral("quit"));
  Choose(*Find<QComboBox>("Language"), QStringLiteral("en"));
  ASSERT_TRUE(window_.Save());

  EXPECT_EQ(send::ConversionChoiceText(send::ConversionChoiceFromSettings()), "ogg:7");
  EXPECT_EQ(LyricsEndpoint::FromSettings().host, "lyrics.example");
  // The field counts seconds and the endpoint milliseconds, so 12 becomes 12000.
  EXPECT_EQ(LyricsEndpoint::FromSettings().timeoutMs, 12000);
  EXPECT_EQ(settings::CloseActionSetting(), settings::CloseAction::kQuit);
  EXPECT_EQ(settings::LanguageSetting(), settings::Language::kEnglish);
  EXPECT_EQ(settings::StoredText(settings::kLyricsReferer), "") << "an untouched field is not written";
}

TEST_F(SettingsWindowTest, ASettingTheEnvironmentDecidesIsShownButNotWritten) {
  ASSERT_TRUE(settings::Store(settings::kLyricsHost, "stored.example"));
  setenv(settings::kLyricsHost.variable, "from.environment", 1);
  window_.Load();
  QLineEdit* host = Find<QLineEdit>("LyricsHost");
  EXPECT_EQ(host->text(), QStringLiteral("from.environment"));
  EXPECT_FALSE(host->isEnabled());
  EXPECT_TRUE(host->toolTip().contains(QStringLiteral("DECKLIST_LYRICS_HOST")));
  // setText works on a disabled field too, so the text now differs from the loaded one and Save
  // still has to skip it.
  host->setText(QStringLiteral("typed.example"));
  ASSERT_TRUE(window_.Save());
  EXPECT_EQ(settings::StoredText(settings::kLyricsHost), "stored.example");
}

TEST_F(SettingsWindowTest, AFileThatCannotBeWrittenIsReported) {
  window_.Load();
  std::filesystem::create_directories(settings::SettingsFilePath());  // a folder in the file's place
  // Without a changed field Save would have nothing to write and could not fail.
  Find<QLineEdit>("LyricsHost")->setText(QStringLiteral("lyrics.example"));
  EXPECT_FALSE(window_.Save());
}

}  // namespace
}  // namespace decklist::gui
