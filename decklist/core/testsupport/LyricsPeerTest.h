// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lyrics tests against a capturing peer start from: a temporary
// player as drive T:, the peer on 127.0.0.1, and message boxes recorded.
#include <gtest/gtest.h>

#include <string>

#include "infra/testsupport/CapturingPeer.h"
#include "core/lyrics/LyricsSettings.h"
#include "core/testsupport/LyricsTestSupport.h"
#include "core/testsupport/TempPlayer.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

class LyricsPeerTest : public ::testing::Test {
 protected:
  // Long enough for a loaded machine; a test that wants a time-out sets its own.
  static constexpr int kReplyWaitMs = 5000;

  LyricsEndpoint PeerEndpoint(const std::string& referer = {}) const {
    return LyricsEndpoint{"127.0.0.1", peer.Port(), referer};
  }

  TempPlayer drive;
  CapturingPeer peer;
  BoxRecorder boxes;
};

}  // namespace decklist::core::testing
