#pragma once
// The pictures of the main window, drawn in code, and the program's icon.
#include <QIcon>
#include <QPixmap>

namespace decklist {

QIcon ProgramIcon();          // the icon of the window, the tray and the desktop entry
QPixmap DrawBanner(int width, int height);  // the top banner with the logo
QPixmap DrawFooter(int width, int height);  // the strip along the bottom
QIcon TabImage();             // every tab's image, 33 x 30

}  // namespace decklist
