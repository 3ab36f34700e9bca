#pragma once
// The shell's copy of one file, as the program uses it to put music onto the
// player: a progress window with the given title (no file names shown), a
// question before an existing destination is replaced and before a missing
// destination folder is created. Paths are ANSI (GBK) with drive letters.
#include <QString>
#include <string>

class QWidget;

namespace decklist::shell {

// True only when the destination holds a complete copy of the source; false
// when the user declined a question or cancelled, or the copy failed (the
// shell's own error window has then told the user why).
bool CopyFileWithProgress(QWidget* owner, const std::string& sourceAnsi,
                          const std::string& destinationAnsi, const QString& progressTitle);

}  // namespace decklist::shell
