// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the main window, drawn in code.
#include <QIcon>
#include <QPixmap>

#include "gui/common/ProgramIcon.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

QPixmap DrawBanner(int width, int height);  // the top banner with the logo
QPixmap DrawFooter(int width, int height);  // the strip along the bottom
QIcon TabImage();             // every tab's image, 33 x 30

}  // namespace decklist::gui
