// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device probe the program asks for the player's drive.
//
// GetUSBStorageLetters: one capital letter per USB mass-storage drive of the
// drive table, in the order to be tried, no separators. Drives named
// explicitly (TUNELET_DRIVES or a mapping made by the process) count as USB
// mass-storage drives, so a player folder named that way is found. The text
// stays valid until the next call from the same thread.
//
// IsItTunelet: non-zero when the drive given as "X:" is the player, that is
// its root holds a folder named System.

#define USBPROBE_EXPORT extern "C" __attribute__((visibility("default")))

USBPROBE_EXPORT const char* GetUSBStorageLetters();
USBPROBE_EXPORT unsigned char IsItTunelet(const char* drive);
