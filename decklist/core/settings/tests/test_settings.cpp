// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/lyrics/LyricsSession.h"
#include "core/lyrics/LyricsSettings.h"
#include "core/send/ConversionChoice.h"
#include "core/settings/DesktopSettings.h"
#include "core/settings/Settings.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core::settings {
namespace {

// A settings folder of the test's own, and no overriding variables.
class SettingsTest : public ::testing::Test {
 protected:
  // QStandardPaths takes the config folder from XDG_CONFIG_HOME, so SettingsFilePath points into
  // the temporary folder and the user's own settings stay untouched. Overrides inherited from the
  // calling shell would beat the stored values, so they are cleared first.
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    for (const Setting* setting : kAll) unsetenv(setting->variable);
  }
  // The environment belongs to the whole process, so an override left set here would reach
  // whichever test runs next.
  void TearDown() override {
    for (const Setting* setting : kAll) unsetenv(setting->variable);
  }
  // A new setting has to be added here as well, or an override from outside could change the
  // results of tests that read it.
  static constexpr const Setting* kAll[] = {&kConversion, &kLyricsHost,  &kLyricsReferer,
                                           &kLyricsTimeout, &kCloseAction, &kLanguage};
  testsupport::TempDir config_;
};

TEST_F(SettingsTest, StoredInTheUsersConfigFolder) {
  EXPECT_EQ(SettingsFilePath(), (config_.Path() / "Decklist/decklist.conf").string());
  ASSERT_TRUE(Store(kLyricsHost, "lyrics.example"));
  // Reading through a separate QSettings checks the file's real place, format and key; a round
  // trip through Read would also pass if Store and Read shared a wrong key.
  QSettings file(QString::fromStdString(SettingsFilePath()), QSettings::IniFormat);
  EXPECT_EQ(file.value(QStringLiteral("lyrics/host")).toString(), QStringLiteral("lyrics.example"));
}

// Each reader: the default, the stored value, the environment over it, and a
// bad value giving way to the default.
TEST_F(SettingsTest, ReadersTakeTheEnvironmentOverTheFileAndTheDefaultOverBadValues) {
  // In each row `stored` and `fromEnvironment` differ, so the result shows which of the two was
  // used. The values are compared as text, so each reader turns its setting back into a string.
  struct Case {
    const Setting& setting;
    std::function<std::string()> read;
    std::string defaultValue, stored, fromEnvironment, bad;
  };
  const auto conversion = [] { return send::ConversionChoiceText(send::ConversionChoiceFromSettings()); };
  const auto host = [] { return LyricsEndpoint::FromSettings().host; };
  const auto timeout = [] { return std::to_string(LyricsEndpoint::FromSettings().timeoutMs); };
  const auto close = [] { return std::string(CloseActionText(CloseActionSetting())); };
  const auto language = [] { return std::string(LanguageText(LanguageSetting())); };
  const Case cases[] = {
      {kConversion, conversion, "mp3:192", "ogg:6", "mp3:320", "flac:5"},
      {kConversion, conversion, "mp3:192", "mp3:128", "ogg:3", "mp3:100"},
      {kLyricsHost, host, "127.0.0.1", "lyrics.example", "10.0.0.7", ""},
      {kLyricsTimeout, timeout, "30000", "1234", "5000", "soon"},
      {kLyricsTimeout, timeout, "30000", "1234", "5000", "0"},
      {kCloseAction, close, "hide", "quit", "hide", "vanish"},
      {kLanguage, language, "auto", "en", "zh", "klingon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.key);
    // The previous row leaves its bad value in the file. The second kConversion row would
    // otherwise start with "flac:5" stored instead of with nothing.
    ASSERT_TRUE(Remove(c.setting));
    EXPECT_EQ(c.read(), c.defaultValue);
    ASSERT_TRUE(Store(c.setting, c.stored));
    EXPECT_EQ(c.read(), c.stored);
    setenv(c.setting.variable, c.fromEnvironment.c_str(), 1);
    EXPECT_EQ(c.read(), c.fromEnvironment);
    EXPECT_TRUE(Overridden(c.setting));
    // StoredText must keep showing the file's value while the variable hides it from the reader.
    EXPECT_EQ(StoredText(c.setting), c.stored);
    // A bad override leads to the default, not back to the file: with "quit" stored and
    // DECKLIST_CLOSE set to "vanish", the reader gives "hide".
    setenv(c.setting.variable, c.bad.c_str(), 1);
    EXPECT_EQ(c.read(), c.defaultValue);
    unsetenv(c.setting.variable);
    // The variable is gone by now, so this time the bad value is reached through the file.
    ASSERT_TRUE(Store(c.setting, c.bad));
    EXPECT_EQ(c.read(), c.defaultValue);
  }
}

TEST_F(SettingsTest, ABadValueIsReportedOncePerRun) {
  // Reports are remembered for the whole process, so this text must be one that no other test
  // stores for the setting; otherwise nothing would be printed here.
  ASSERT_TRUE(Store(kCloseAction, "explode"));
  ::testing::internal::CaptureStderr();
  CloseActionSetting();
  CloseActionSetting();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("window/close"), std::string::npos) << told;
  EXPECT_NE(told.find("\"explode\""), std::string::npos) << told;
  // The first and last occurrence coincide, so the key was printed exactly once although the
  // setting was read twice. The check above rules out that both are npos.
  EXPECT_EQ(told.find("window/close"), told.rfind("window/close")) << told;
}

TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaults) {
  // A folder where the file should be cannot be read as settings.
  std::filesystem::create_directories(SettingsFilePath());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LyricsEndpoint::FromSettings().host, kDefaultLyricsHost);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("cannot be read"), std::string::npos) << told;
  // Writing fails on the same obstacle, and Store has to say so through its result.
  EXPECT_FALSE(Store(kLyricsHost, "lyrics.example"));
}

TEST_F(SettingsTest, AnEmptyRefererVariableSendsNone) {
  ASSERT_TRUE(Store(kLyricsReferer, "http://vendor.example/"));
  EXPECT_EQ(LyricsEndpoint::FromSettings().referer, "http://vendor.example/");
  // For this setting an empty text is a valid choice, unlike the empty host above, which gives way
  // to the default. The stored referer must not show through.
  setenv(kLyricsReferer.variable, "", 1);
  EXPECT_EQ(LyricsEndpoint::FromSettings().referer, "");
}

TEST_F(SettingsTest, ALyricsSessionMadeEarlierTakesChangedSettings) {
  LyricsSession session(LyricsEndpoint::FromSettings());
  // Establishes that the session began with the default, so the 4500 below can only come from
  // SetEndpoint.
  EXPECT_EQ(session.Http().TimeoutMs(), http::kDefaultTimeoutMs);
  ASSERT_TRUE(Store(kLyricsTimeout, "4500"));
  ASSERT_TRUE(Store(kLyricsHost, "lyrics.example"));
  session.SetEndpoint(LyricsEndpoint::FromSettings());
  EXPECT_EQ(session.Http().TimeoutMs(), 4500);
  EXPECT_EQ(session.Endpoint().host, "lyrics.example");
}

// Needs no fixture: LanguageOfLocale works from its argument alone and reads neither the
// environment nor the file.
TEST(InterfaceLanguageTest, ChineseForChineseAndUnsetLocalesEnglishForOthers) {
  const std::pair<const char*, Language> cases[] = {
      {"", Language::kChinese},           {"C", Language::kChinese},
      {"C.UTF-8", Language::kChinese},    {"POSIX", Language::kChinese},
      {"zh_CN.UTF-8", Language::kChinese}, {"zh_TW", Language::kChinese},
      {"en_US.UTF-8", Language::kEnglish}, {"de_DE.UTF-8", Language::kEnglish},
      {"fr", Language::kEnglish},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

TEST_F(SettingsTest, TheSettingOverridesTheLocaleAndLcAllComesFirst) {
  // The two variables disagree on purpose: LC_ALL gives English and LANG Chinese, so the English
  // result shows that LC_ALL was asked first. The stored "zh" then wins while LC_ALL is still
  // German.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(InterfaceLanguage(), Language::kEnglish);
  ASSERT_TRUE(Store(kLanguage, "zh"));
  EXPECT_EQ(InterfaceLanguage(), Language::kChinese);
  // TearDown clears only the variables of the settings in kAll, so the locale ones are removed
  // here.
  unsetenv("LC_ALL");
  unsetenv("LANG");
}

}  // namespace
}  // namespace decklist::core::settings
