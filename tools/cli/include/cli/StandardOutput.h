// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last word of a command-line program on its standard output: output
// that could not be written (a full disk, a closed pipe) never ends in 0.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace cli {

// Flushes standard output; when that or an earlier write failed, prints
// "PROGRAM: cannot write to standard output: REASON" on standard error and
// turns a successful `status` into 1.
inline int ConcludeStandardOutput(std::string_view program, int status) {
  errno = 0;
  std::cout.flush();
  if (std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  const int error = errno;
  std::cerr << program << ": cannot write to standard output"
            << (error != 0 ? ": " + std::string(std::strerror(error)) : std::string()) << "\n";
  return status == 0 ? 1 : status;
}

}  // namespace cli
