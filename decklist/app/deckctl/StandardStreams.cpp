#include "app/deckctl/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/deckctl/ExitStatus.h"

namespace deckctl {

std::vector<std::string> WithNamesFromStandardInput(std::span<const std::string> operands) {
  std::vector<std::string> names;
  bool inputRead = false;
  for (const std::string& operand : operands) {
    if (operand != kStandardStream) {
      names.push_back(operand);
      continue;
    }
    if (inputRead) BadArguments("- (standard input) is given twice");
    inputRead = true;
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) names.push_back(line);
    }
    if (std::cin.bad()) Fail("cannot read file names from standard input");
  }
  return names;
}

int ConcludeStandardOutput(int status) {
  errno = 0;
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (written) return status;
  const int error = errno;
  PrintError(std::string("cannot write to standard output") + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
  return status == kExitFine ? kExitFailed : status;
}

}  // namespace deckctl
