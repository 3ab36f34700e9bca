// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A guard for calls that must not block on a FIFO: the call runs on a thread
// of its own and the test fails when it has not returned within a few
// seconds. That is a limit on hanging, not a speed target.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>

namespace platformtest {

inline constexpr std::chrono::seconds kHangLimit{5};

// True when `call` returned in time. A call stuck in the FIFO's open is set
// free by opening and closing the FIFO's other end, so that the suite
// reports the failure instead of hanging; should that not free it either,
// the process ends with an error.
inline bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, std::function<void()> call) {
  auto done = std::async(std::launch::async, std::move(call));
  if (done.wait_for(kHangLimit) == std::future_status::ready) {
    done.get();
    return true;
  }
  constexpr int kReleaseAttempts = 50;
  for (int attempt = 0; attempt < kReleaseAttempts; ++attempt) {
    // Read and write end at once: a blocked reader and a blocked writer both
    // see their partner arrive.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    if (done.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) break;
  }
  if (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    std::fputs("a call blocked on a FIFO and could not be freed\n", stderr);
    std::_Exit(EXIT_FAILURE);
  }
  done.get();
  return false;
}

}  // namespace platformtest
