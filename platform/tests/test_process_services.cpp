/*
 * Exercises three process-wide services in one binary: named mutexes, the message box hook and
 * module loading. The tests share no fixture, so each one has to undo what it leaves in process
 * state, as the message box test does with its hook.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/MessageBox.h"
#include "platform/Module.h"
#include "platform/NamedMutex.h"

namespace {

TEST(NamedMutex, SecondHolderLearnsThatItExists) {
  const std::string name = "decklist-test-mutex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  {
    platform::NamedMutex first(name);
    EXPECT_FALSE(first.AlreadyExists());
    // Both holders live in one process, so the name has to be detected there too, not just between
    // processes.
    platform::NamedMutex second(name);
    EXPECT_TRUE(second.AlreadyExists());
  }
  platform::NamedMutex again(name);  // released with its holder
  EXPECT_FALSE(again.AlreadyExists());
}

TEST(MessageBox, HookReceivesTextCaptionAndFlags) {
  std::string seen;
  platform::SetMessageBoxHook([&](std::string_view text, std::string_view caption, unsigned flags) {
    seen = std::string(caption) + "|" + std::string(text) + "|" + std::to_string(flags);
    return 7;
  });
  // The hook's 7 differs from the default result of 1, which proves that the value came from the
  // hook.
  EXPECT_EQ(platform::ShowMessageBox("body", "Error", platform::kMbIconError), 7);
  EXPECT_EQ(seen, "Error|body|16");
  platform::SetMessageBoxHook(nullptr);
  EXPECT_EQ(platform::ShowMessageBox("to stderr", "Note", 0), 1);
}

TEST(Module, MapsWindowsNamesAndReportsAMissingModule) {
  EXPECT_EQ(platform::ModuleFileName("WMVCORE.DLL"), "libWMVCORE.so");
  EXPECT_EQ(platform::ModuleFileName("wmvcore.dll"), "libwmvcore.so");
  EXPECT_EQ(platform::ModuleFileName("UsbProbe"), "libUsbProbe.so");
  static int anchor;
  platform::Module missing = platform::Module::Load("NoSuchModule.dll", &anchor);
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(missing.HandleValue(), 0u);
  EXPECT_EQ(missing.Symbol("anything"), nullptr);

  // A module beside the asking library: libplatform.so asking for "platform.dll".
  platform::Module self = platform::Module::Load("platform.dll", reinterpret_cast<const void*>(&platform::ShowMessageBox));
  // The function's address passed to Load lies in the library itself, so the lookup starts from
  // that library's folder.
  EXPECT_TRUE(self.IsLoaded());
  EXPECT_NE(self.HandleValue(), 0u);
}

}  // namespace
