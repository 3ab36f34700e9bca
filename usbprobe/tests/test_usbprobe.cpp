// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "usbprobe/UsbProbe.h"

namespace {

using platform::DriveTable;

class UsbProbeTest : public ::testing::Test {
 protected:
  // The drive table is shared by the whole process, so mappings left behind would show up in later
  // tests. This runs before the fixture's members are destroyed, so the letters are unmapped while
  // both folders' objects still exist.
  void TearDown() override {
    DriveTable::Instance().Map('P', {});
    DriveTable::Instance().Map('Q', {});
  }
  testsupport::TempDir player_;
  testsupport::TempDir stick_;
};

TEST_F(UsbProbeTest, NamedDrivesAreListedInLetterOrder) {
  // Q is mapped before P, so the order checked below cannot simply be the order of mapping.
  DriveTable::Instance().Map('Q', stick_.Path());
  DriveTable::Instance().Map('P', player_.Path());
  // Copied into a string because the second call below reuses the buffer behind the pointer.
  const std::string letters = GetUSBStorageLetters();
  const auto p = letters.find('P');
  const auto q = letters.find('Q');
  ASSERT_NE(p, std::string::npos);
  ASSERT_NE(q, std::string::npos);
  EXPECT_LT(p, q);

  DriveTable::Instance().Map('P', {});
  EXPECT_EQ(std::string(GetUSBStorageLetters()).find('P'), std::string::npos);
}

TEST_F(UsbProbeTest, ThePlayerIsTheDriveWithASystemFolder) {
  std::filesystem::create_directory(player_.Path() / "System");
  // Q: is mapped and not empty, yet must fail for lack of the right folder.
  std::filesystem::create_directory(stick_.Path() / "Music");
  DriveTable::Instance().Map('P', player_.Path());
  DriveTable::Instance().Map('Q', stick_.Path());

  EXPECT_NE(IsItTunelet("P:"), 0);
  EXPECT_NE(IsItTunelet("p:"), 0);
  EXPECT_EQ(IsItTunelet("Q:"), 0);
  EXPECT_EQ(IsItTunelet("Z:"), 0) << "a letter the table does not know";
  // "1:" has the right length and colon, so only the letter check rejects it.
  for (const char* malformed : {"", "P", "P:\\", "PP", "1:"}) EXPECT_EQ(IsItTunelet(malformed), 0) << malformed;
  EXPECT_EQ(IsItTunelet(nullptr), 0);
}

TEST_F(UsbProbeTest, AFileNamedSystemIsNotAPlayer) {
  testsupport::WriteFileBytes(player_.Path() / "System", std::string("not a folder"));
  DriveTable::Instance().Map('P', player_.Path());
  EXPECT_EQ(IsItTunelet("P:"), 0);
}

}  // namespace
