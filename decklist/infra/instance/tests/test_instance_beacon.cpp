// SPDX-License-Identifier: GPL-3.0-or-later
// A second start asks the running copy to show itself through the beacon.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <fstream>

#include "infra/instance/InstanceBeacon.h"
#include "testsupport/TempDir.h"

namespace decklist::infra {
namespace {

TEST(InstanceBeaconTest, ASecondStartReachesTheRunningCopy) {
  testsupport::TempDir folder;
  InstanceBeacon running(folder.Path(), QStringLiteral("Korvex Tunelet"));
  ASSERT_TRUE(running.Listen());
  QSignalSpy shown(&running, &InstanceBeacon::showRequested);

  const InstanceBeacon second(folder.Path(), QStringLiteral("Korvex Tunelet"));
  EXPECT_TRUE(second.AskToShow());
  EXPECT_TRUE(shown.wait(5000));
  EXPECT_EQ(shown.count(), 1);
}

TEST(InstanceBeaconTest, WithoutARunningCopyNobodyAnswers) {
  testsupport::TempDir folder;
  const InstanceBeacon alone(folder.Path(), QStringLiteral("Korvex Tunelet"));
  EXPECT_FALSE(alone.AskToShow(200));
}

TEST(InstanceBeaconTest, AStaleSocketOfAKilledCopyIsTakenOver) {
  testsupport::TempDir folder;
  {
    InstanceBeacon killed(folder.Path(), QStringLiteral("x"));
    ASSERT_TRUE(killed.Listen());
  }
  std::ofstream(folder.Path() / "x.show") << "";  // left behind
  InstanceBeacon next(folder.Path(), QStringLiteral("x"));
  EXPECT_TRUE(next.Listen());
}

// The files a second start was given reach the running copy in their order,
// before it is asked to show itself.
TEST(InstanceBeaconTest, TheFilesOfASecondStartReachTheRunningCopy) {
  testsupport::TempDir folder;
  InstanceBeacon running(folder.Path(), QStringLiteral("x"));
  ASSERT_TRUE(running.Listen());
  QSignalSpy opened(&running, &InstanceBeacon::openRequested);
  QSignalSpy shown(&running, &InstanceBeacon::showRequested);
  const QStringList files{QStringLiteral("/pc/夜曲.ogg"), QStringLiteral("/pc/a b.m3u8")};
  EXPECT_TRUE(InstanceBeacon(folder.Path(), QStringLiteral("x")).AskToOpen(files));
  ASSERT_TRUE(shown.wait(5000));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.front().front().toStringList(), files);
  // A name with a line break cannot be handed over: nothing is sent.
  EXPECT_FALSE(InstanceBeacon(folder.Path(), QStringLiteral("x")).AskToOpen({QStringLiteral("/pc/a\nshow")}));
  EXPECT_FALSE(shown.wait(300));
}

// What is not a request of ours does nothing, however it is cut.
TEST(InstanceBeaconTest, ALineThatIsNoRequestDoesNothing) {
  testsupport::TempDir folder;
  InstanceBeacon running(folder.Path(), QStringLiteral("x"));
  ASSERT_TRUE(running.Listen());
  QSignalSpy opened(&running, &InstanceBeacon::openRequested);
  QSignalSpy shown(&running, &InstanceBeacon::showRequested);
  for (const QByteArray& bytes : {QByteArray("open /a\nshut\n"), QByteArray("open /a\n") + QByteArray(5000, 'x'),
                                  QByteArray("shows\n")}) {
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString((folder.Path() / "x.show").string()));
    ASSERT_TRUE(peer.waitForConnected(2000));
    QSignalSpy ended(&peer, &QLocalSocket::disconnected);
    peer.write(bytes);
    ASSERT_TRUE(peer.waitForBytesWritten(2000));
    EXPECT_TRUE(ended.wait(2000)) << "the running copy kept the connection: " << bytes.left(20).toStdString();
  }
  EXPECT_FALSE(shown.wait(300));
  EXPECT_EQ(opened.count(), 0);
}

}  // namespace
}  // namespace decklist::infra
