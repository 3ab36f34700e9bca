// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "gui/common/StockTexts.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Finds the translations relative to the program's own folder and installs one language for the
// texts and the default locale together. A failed English load falls through to the Chinese setup,
// so a locale is set on either path.
QString TranslationsFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/decklist/translations"));
}

bool InstallInterfaceLanguage(QCoreApplication& app, settings::Language language) {
  if (language == settings::Language::kEnglish) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("decklist_en"), TranslationsFolder()) &&
        QCoreApplication::installTranslator(translator)) {
      QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
      return true;
    }
    // The application owns it as parent and would otherwise keep the unused translator until exit.
    delete translator;
    std::fprintf(stderr, "decklist: the English translation is not in %s; the interface stays Chinese\n",
                 qPrintable(TranslationsFolder()));
  }
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  InstallChineseStockTexts(app);
  // False only when English was asked for, since success returned earlier.
  return language != settings::Language::kEnglish;
}

}  // namespace decklist::gui
