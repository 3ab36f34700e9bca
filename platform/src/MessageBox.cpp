// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <iostream>
#include <mutex>

#include "platform/AnsiText.h"

namespace platform {
namespace {

// Shows a message through an installed hook or, without one, as a line on standard error. The
// mutex guards just the hook variable.
std::mutex gHookMutex;
MessageBoxHook gHook;

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard lock(gHookMutex);
  gHook = std::move(hook);
}

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  MessageBoxHook hook;
  {
    std::lock_guard lock(gHookMutex);
    hook = gHook;
  }
  // The copy runs with the lock released, so a hook may itself call SetMessageBoxHook without
  // deadlocking.
  if (hook) return hook(text, caption, flags);
  const auto toUtf8 = [](std::string_view ansi) { return AnsiToUtf8(ansi).value_or(std::string(ansi)); };
  std::cerr << toUtf8(caption) << ": " << toUtf8(text) << std::endl;
  return 1;
}

}  // namespace platform
