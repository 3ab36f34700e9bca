// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/GuiNamespace.h"
// The texts Qt's own dialogs and buttons show ("OK", "Yes", the file
// dialog), in the program's language: Qt's Chinese translation.
class QCoreApplication;

namespace decklist::gui {

// Installs Qt's qtbase_zh_CN translation on the application; false when it
// is not installed on this machine (the stock texts then stay English).
bool InstallChineseStockTexts(QCoreApplication& app);

}  // namespace decklist::gui
