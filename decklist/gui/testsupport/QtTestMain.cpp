// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for window tests: one QApplication for the whole run, on
// the offscreen platform unless the environment names another.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The user's own settings never steer a test; a test that needs a
  // settings file names its own folder.
  setenv("XDG_CONFIG_HOME", "/nonexistent/decklist-test-config", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
