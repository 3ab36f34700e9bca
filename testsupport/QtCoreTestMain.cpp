// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that need Qt's event loop but no window: one
// QCoreApplication for the whole run.
#include <QCoreApplication>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // The user's own settings never steer a test; a test that needs a
  // settings file names its own folder.
  setenv("XDG_CONFIG_HOME", "/nonexistent/decklist-test-config", 1);
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
