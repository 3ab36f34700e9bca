// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of every window: Chinese (the program's own texts, with Qt's
// Chinese stock texts) or English (the program's English translation),
// as the settings and the locale choose.
#include <QString>

#include "core/settings/DesktopSettings.h"
#include "gui/GuiNamespace.h"

class QCoreApplication;

namespace decklist::gui {

// The folder of the program's translations: share/decklist/translations
// beside the folder that holds the program.
QString TranslationsFolder();

// Installs the texts of `language` on the application and makes its locale
// the default one (dates and sizes follow it). False when the English
// translation is missing: the interface then stays Chinese.
bool InstallInterfaceLanguage(QCoreApplication& app, settings::Language language);

}  // namespace decklist::gui
