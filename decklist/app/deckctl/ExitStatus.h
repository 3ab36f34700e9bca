// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// deckctl's exit statuses and how a command ends with one: 0 when all went
// well, 1 when something failed or was found wrong, 2 for wrong arguments,
// an unknown drive or an unknown list. Messages go to standard error as
// "deckctl: ...".
#include <stdexcept>
#include <string>
#include <string_view>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

inline constexpr int kExitFine = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Ends a command early; main prints the message (and the usage text for a
// malformed command line) and exits with the status.
class CommandError : public std::runtime_error {
 public:
  CommandError(int status, const std::string& message, bool showUsage = false)
      : std::runtime_error(message), status_(status), showUsage_(showUsage) {}
  int Status() const { return status_; }
  bool ShowUsage() const { return showUsage_; }

 private:
  int status_;
  bool showUsage_;
};

// Something failed: exit 1.
[[noreturn]] void Fail(const std::string& message);
// The command line is malformed: exit 2 with the usage text.
[[noreturn]] void BadArguments(const std::string& message);
// An argument names nothing there or what cannot be (a drive, a list): exit 2.
[[noreturn]] void WrongArgument(const std::string& message);

// The command ran but found or left something wrong: the message on
// standard error, and 1 to return.
int ReportProblem(std::string_view message);

// "deckctl: <message>" on standard error.
void PrintError(std::string_view message);

}  // namespace decklist::app::deckctl
