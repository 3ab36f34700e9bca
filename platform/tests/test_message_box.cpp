// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/MessageBox.h"

namespace {

// Checks that ShowMessageBox hands text, caption and flags to an installed hook and returns the
// hook's answer, here 7, and that it returns 1 once the hook is cleared.
TEST(MessageBox, HookReceivesTextCaptionAndFlags) {
  std::string seen;
  platform::SetMessageBoxHook([&](std::string_view text, std::string_view caption, unsigned flags) {
    seen = std::string(caption) + "|" + std::string(text) + "|" + std::to_string(flags);
    return 7;
  });
  EXPECT_EQ(platform::ShowMessageBox("body", "Error", platform::kMbIconError), 7);
  EXPECT_EQ(seen, "Error|body|16");
  // The hook refers to the local `seen`, so it must not outlive this test.
  platform::SetMessageBoxHook(nullptr);
  EXPECT_EQ(platform::ShowMessageBox("to stderr", "Note", 0), 1);
}

}  // namespace
