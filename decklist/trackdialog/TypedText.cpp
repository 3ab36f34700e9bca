/*
 * Compares in Unicode, because converting back could lose bytes shown as "?".
 */
#include "TypedText.h"

#include "QtAnsi.h"

namespace decklist {

std::string TypedAnsi(const QString& shown, const std::string& loadedAnsi) {
  return shown == FromAnsi(loadedAnsi) ? loadedAnsi : ToAnsi(shown);
}

}  // namespace decklist
