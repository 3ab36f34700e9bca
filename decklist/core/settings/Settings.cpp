// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/Settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include "core/CoreNamespace.h"

namespace decklist::core::settings {
namespace {

std::mutex reportsMutex;
std::set<std::string> reported;  // the unusable values (and file paths) already told about

// Looking up and recording are one step under the lock, so of two threads with the same text only
// one gets true. Entries are never removed, which is what limits a message to once per run.
bool FirstReport(const std::string& what) {
  std::lock_guard lock(reportsMutex);
  return reported.insert(what).second;
}

// Leaves `text` unset when the file lacks the key, so that Read can tell a missing value from a
// stored empty one. A file that does not exist yet is no error to QSettings; it simply has no
// keys.
QSettings::Status ReadFile(const Setting& setting, std::optional<std::string>& text) {
  QSettings file(QString::fromStdString(SettingsFilePath()), QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return file.status();
  const QVariant value = file.value(QString::fromLatin1(setting.key));
  if (value.isValid()) text = value.toString().toStdString();
  return QSettings::NoError;
}

}  // namespace

std::string SettingsFilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (folder + QStringLiteral("/Decklist/decklist.conf")).toStdString();
}

bool Overridden(const Setting& setting) { return std::getenv(setting.variable) != nullptr; }

// An unreadable file, a missing key and a stored empty text all come back as the empty string, and
// nothing is reported.
std::string StoredText(const Setting& setting) {
  std::optional<std::string> text;
  if (ReadFile(setting, text) != QSettings::NoError) return {};
  return text.value_or(std::string());
}

SettingText Read(const Setting& setting) {
  // A variable set to the empty string still counts as set: it wins over the file, which is then
  // not opened.
  if (const char* variable = std::getenv(setting.variable)) return {variable, Source::kEnvironment};
  std::optional<std::string> text;
  if (ReadFile(setting, text) != QSettings::NoError) {
    const std::string path = SettingsFilePath();
    if (FirstReport(path))
      std::fprintf(stderr, "%s: the settings file %s cannot be read; the defaults are used\n", program_invocation_short_name,
                   path.c_str());
    // The source stays kUnset, so ReadOr takes its default without a second message from
    // ReportUnusable.
    return {};
  }
  if (!text) return {};
  return {*text, Source::kFile};
}

bool Store(const Setting& setting, std::string_view text) {
  QSettings file(QString::fromStdString(SettingsFilePath()), QSettings::IniFormat);
  file.setValue(QString::fromLatin1(setting.key), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // setValue changes only the copy in memory. sync writes it out, so a failed write shows in the
  // status before the result is returned.
  file.sync();
  return file.status() == QSettings::NoError;
}

bool Remove(const Setting& setting) {
  QSettings file(QString::fromStdString(SettingsFilePath()), QSettings::IniFormat);
  file.remove(QString::fromLatin1(setting.key));
  file.sync();
  return file.status() == QSettings::NoError;
}

void ReportUnusable(const Setting& setting, const SettingText& value) {
  const std::string from = value.source == Source::kEnvironment
                               ? std::string("the environment variable ") + setting.variable
                               : "the setting " + std::string(setting.key) + " in " + SettingsFilePath();
  // The key joins origin and text, so a different bad value for the same setting is reported anew,
  // as is the same value from the other source.
  if (!FirstReport(from + '\n' + value.text)) return;
  std::fprintf(stderr, "%s: %s holds \"%s\", which is not a valid value; the default is used\n",
               program_invocation_short_name, from.c_str(), value.text.c_str());
}

}  // namespace decklist::core::settings
