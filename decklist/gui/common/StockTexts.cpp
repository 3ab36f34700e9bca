// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/StockTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Loads the catalogue from Qt's own translations folder; the translator is a child of the
// application, so it outlives this call, and is deleted here if loading fails.
bool InstallChineseStockTexts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace decklist::gui
