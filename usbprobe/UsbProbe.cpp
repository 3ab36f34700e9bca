// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbprobe/UsbProbe.h"

#include <string>
#include <string_view>

#include "platform/AnsiFile.h"
#include "platform/DriveTable.h"

const char* GetUSBStorageLetters() {
  // The table holds only USB volumes and explicitly named player folders.
  auto& table = platform::DriveTable::Instance();
  table.Refresh();
  // One buffer per thread keeps the returned pointer valid after the function ends, without
  // threads overwriting each other's letters.
  thread_local std::string letters;
  letters.clear();
  for (const auto& entry : table.Entries()) letters.push_back(entry.letter);
  return letters.c_str();
}

unsigned char IsItTunelet(const char* drive) {
  if (drive == nullptr) return 0;
  const std::string_view text(drive);
  // The size test comes first, so text[1] is read only when it exists; "P:\" has three characters
  // and fails.
  const bool driveForm = text.size() == 2 && text[1] == ':' &&
                         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (!driveForm) return 0;
  // "P:" is looked up as "P:\System".
  return platform::DirectoryExists(std::string(text) + "\\System") ? 1 : 0;
}
