// A second start asks the running copy to show itself through the beacon.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <fstream>

#include "infra/instance/InstanceBeacon.h"
#include "testsupport/TempDir.h"

namespace decklist {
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

}  // namespace
}  // namespace decklist
