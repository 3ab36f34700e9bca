// SPDX-License-Identifier: GPL-3.0-or-later
// Safe removal against a fake UDisks2 on a private bus (the runner script
// starts it); the tests for a system without UDisks2 run on a bus without it.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <cstdlib>

#include "core/eject/SafeRemoval.h"
#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "infra/device/UDisks2.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

using testing::TempPlayer;

// Exercises EjectPlayer and EjectDrive over the system bus and checks both the returned status and
// the D-Bus calls that reached the fake. The fixture resets the fake and registers the folder of a
// TempPlayer as its volume; CallMock sends the control calls and CallsOf reads the call log back.
// DECKLIST_FAKE_UDISKS2 decides what runs: the fixture's tests skip without it, the test for a bus
// without UDisks2 skips with it, and the last test runs either way. The two object paths must
// match the objects the fake creates, or the counts cannot be read.
constexpr const char* kBlock = "/org/freedesktop/UDisks2/block_devices/sdx1";
constexpr const char* kDrive = "/org/freedesktop/UDisks2/drives/Korvex_Tunelet_R7";
constexpr const char* kMockInterface = "org.freedesktop.DBus.Mock";

bool FakeRunning() { return std::getenv("DECKLIST_FAKE_UDISKS2") != nullptr; }

QDBusMessage CallMock(const QString& path, const QString& method, const QVariantList& arguments = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.UDisks2"), path,
                                                     QString::fromLatin1(kMockInterface), method);
  call.setArguments(arguments);
  // The call blocks until the reply is there. A failure comes back as an error message and not as
  // an exception, so callers that depend on the call compare the reply's type.
  return QDBusConnection::systemBus().call(call);
}

// How often the fake's object at `path` was asked for `method`.
int CallsOf(const char* path, const char* method) {
  const QDBusMessage reply = CallMock(QString::fromLatin1(path), QStringLiteral("GetMethodCalls"), {QString::fromLatin1(method)});
  // With -1 a log that could not be read fails the checks that expect 0 calls as well as those
  // that expect 1.
  if (reply.type() != QDBusMessage::ReplyMessage) return -1;
  const QDBusArgument calls = reply.arguments().value(0).value<QDBusArgument>();
  int count = 0;
  calls.beginArray();
  // Each entry is extracted only to move the reader on: atEnd turns true once the whole array has
  // been consumed, so a loop that counted without extracting would not end.
  while (!calls.atEnd()) {
    QVariant entry;
    calls >> entry;
    ++count;
  }
  calls.endArray();
  return count;
}

class SafeRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test reaches the bus without
    // the fake.
    if (!FakeRunning()) GTEST_SKIP() << "runs against the fake UDisks2 (run_with_fake_udisks2.sh)";
    // The fake serves one test after another, so each starts from a reset one; the call counts
    // below rely on that.
    ASSERT_EQ(CallMock(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("Reset")).type(),
              QDBusMessage::ReplyMessage);
    AddPlayer(true);
  }
  void AddPlayer(bool canPowerOff) {
    const QDBusMessage added =
        CallMock(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("AddPlayer"),
                 {QString::fromStdString(player_.Root().string()), QStringLiteral("Korvex"),
                  QStringLiteral("Tunelet R7"), QStringLiteral("TUNELET"), canPowerOff});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
  }

  // Declared before the session, so the player is there first and is destroyed last.
  TempPlayer player_{'T'};
  PlayerSession session_;
};

TEST_F(SafeRemovalTest, NamesTheDriveByVendorModelAndLabel) {
  const auto identity = udisks::UDisks2::IdentityOf(player_.Root().string());
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->vendor, "Korvex");
  EXPECT_EQ(identity->model, "Tunelet R7");
  EXPECT_EQ(identity->label, "TUNELET");
  EXPECT_EQ(identity->Text(), "Korvex Tunelet R7 “TUNELET”");
  // A path the fake was never told of gives no identity at all, not one with empty fields.
  EXPECT_FALSE(udisks::UDisks2::IdentityOf("/nonexistent/elsewhere").has_value());
}

TEST_F(SafeRemovalTest, SavesEveryListThenUnmountsAndPowersOff) {
  player_.AddTrack("mpeg/cbr128_mpeg1_joint_44100.mp3", "a.mp3");
  player_.WriteList("road.m3u", {});
  ASSERT_TRUE(session_.Start());
  // One is the default list, made at the start as no file for it was written; the other is
  // road.m3u.
  ASSERT_EQ(session_.ListCount(), 2);
  // An unsaved change in a list that is not the active one.
  session_.Model(session_.IdAt(1))->AppendRow(TrackRow{1, {}, {}, {}, {}, {}, AnsiPath("T:\\Music\\a.mp3")});

  const EjectResult result = EjectPlayer(session_);
  EXPECT_EQ(result.status, EjectStatus::kReady) << result.detail;
  EXPECT_TRUE(result.poweredOff);
  // The row was added as "T:\Music\a.mp3" and is written without its drive letter. Finding it in
  // the file proves that EjectPlayer saved the list, as the test itself never does.
  EXPECT_EQ(player_.ReadList("road.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  EXPECT_EQ(CallsOf(kBlock, "Unmount"), 1);
  EXPECT_EQ(CallsOf(kDrive, "PowerOff"), 1);
}

TEST_F(SafeRemovalTest, ADriveThatCannotPowerOffIsOnlyUnmounted) {
  // SetUp has already registered a player that can power off, so the fake is emptied before the
  // same folder is added again without that ability.
  ASSERT_EQ(CallMock(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("Reset")).type(),
            QDBusMessage::ReplyMessage);
  AddPlayer(false);
  const EjectResult result = EjectDrive(player_.Drive());
  EXPECT_EQ(result.status, EjectStatus::kReady);
  EXPECT_FALSE(result.poweredOff);
  EXPECT_EQ(CallsOf(kBlock, "Unmount"), 1);
  EXPECT_EQ(CallsOf(kDrive, "PowerOff"), 0);
}

TEST_F(SafeRemovalTest, ABusyVolumeSaysWhoAndStaysAsItWas) {
  ASSERT_TRUE(session_.Start());
  CallMock(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("SetBusy"),
           {QStringLiteral("Error unmounting /dev/sdx1: target is busy: held open by audacious (pid 4242)")});
  const EjectResult result = EjectPlayer(session_);
  EXPECT_EQ(result.status, EjectStatus::kBusy);
  // The word "audacious" occurs only in the text given to the fake, so finding it shows that the
  // message was passed through to detail.
  EXPECT_NE(result.detail.find("audacious"), std::string::npos) << result.detail;
  EXPECT_EQ(CallsOf(kDrive, "PowerOff"), 0) << "a busy drive is not powered off";
  EXPECT_TRUE(session_.ListsLoaded());
  EXPECT_EQ(session_.ListCount(), 1) << "the lists stay open";
}

TEST_F(SafeRemovalTest, AFolderUDisksDoesNotKnowIsLeftAlone) {
  // This folder is mapped as drive U: but never handed to AddPlayer. EjectDrive therefore gets
  // past its root lookup and the flush and learns from Remove that the volume is unknown, while
  // EjectPlayer learns it earlier, from PresenceOf.
  TempPlayer folder{'U'};
  const EjectResult result = EjectDrive(folder.Drive());
  EXPECT_EQ(result.status, EjectStatus::kNotRemovable);
  PlayerSession session([] { return std::string("U:"); });
  ASSERT_TRUE(session.Start());
  EXPECT_EQ(EjectPlayer(session).status, EjectStatus::kNotRemovable);
  // The block device belongs to the player on T:, which must not be unmounted in place of U:.
  EXPECT_EQ(CallsOf(kBlock, "Unmount"), 0);
}

TEST(SafeRemovalWithoutUDisks, SaysSoAndDoesNothing) {
  if (FakeRunning()) GTEST_SKIP() << "runs on a bus without UDisks2";
  TempPlayer player{'T'};
  PlayerSession session;
  ASSERT_TRUE(session.Start());
  // The row is left unsaved on purpose: had EjectPlayer saved, the file would hold more than its
  // header line.
  session.Model(session.IdAt(0))->AppendRow(TrackRow{1, {}, {}, {}, {}, {}, AnsiPath("T:\\Music\\a.mp3")});
  EXPECT_EQ(EjectPlayer(session).status, EjectStatus::kNoUDisks);
  EXPECT_EQ(player.ReadList("我的播放列表.m3u"), "#EXTM3U\r\n") << "not even the lists are saved";
  EXPECT_EQ(EjectDrive(player.Drive()).status, EjectStatus::kNoUDisks);
  EXPECT_FALSE(udisks::UDisks2::IdentityOf(player.Root().string()).has_value());
  EXPECT_TRUE(std::filesystem::exists(player.System("")));
}

TEST(SafeRemovalWithoutPlayer, NeedsAPlayer) {
  PlayerSession session;
  EXPECT_EQ(EjectPlayer(session).status, EjectStatus::kNoPlayer);
  // "Q:" has the right length but no root in the drive table, so this reaches kNoPlayer through
  // the lookup itself.
  EXPECT_EQ(EjectDrive("Q:").status, EjectStatus::kNoPlayer);
}

}  // namespace
}  // namespace decklist::core
