// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/playlists/PlayerDrive.h"

#include "usbprobe/UsbProbe.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Asks the probe about each reported letter in turn and stops at the first one it accepts; a null
// letter list counts as empty.
std::string FindPlayerDrive() {
  const char* letters = GetUSBStorageLetters();
  const std::string candidates = letters ? letters : "";  // copied at once
  for (const char letter : candidates) {
    const std::string drive{letter, ':'};
    if (IsItTunelet(drive.c_str()) != 0) return drive;
  }
  return {};
}

}  // namespace decklist::core
