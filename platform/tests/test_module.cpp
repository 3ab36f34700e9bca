// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/Module.h"

namespace {

// Checks how Windows module names become shared library names, with ".dll" dropped in either case
// and the rest kept as spelled, and what loaded and missing modules report.
TEST(Module, MapsWindowsNamesAndReportsAMissingModule) {
  EXPECT_EQ(platform::ModuleFileName("WMVCORE.DLL"), "libWMVCORE.so.1");
  EXPECT_EQ(platform::ModuleFileName("wmvcore.dll"), "libwmvcore.so.1");
  EXPECT_EQ(platform::ModuleFileName("UsbProbe"), "libUsbProbe.so.1");
  // Its address lies in this test program, which tells Load who is asking.
  static int anchor;
  platform::Module missing = platform::Module::Load("NoSuchModule.dll", &anchor);
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(missing.HandleValue(), 0u);
  EXPECT_EQ(missing.Symbol("anything"), nullptr);

  // A module beside the asking library: libplatform.so asking for "platform.dll".
  platform::Module self = platform::Module::Load("platform.dll", reinterpret_cast<const void*>(&platform::ShowMessageBox));
  EXPECT_TRUE(self.IsLoaded());
  EXPECT_NE(self.HandleValue(), 0u);
}

}  // namespace
