#pragma once
// The program's command line: --help and --version answered before any
// window exists (no display needed), and what remains once Qt has taken
// its own options (-platform, -style, ...) checked.
#include <QStringList>
#include <optional>

namespace decklist {

// --help or --version among the arguments: prints the answer and gives the
// exit status; nullopt when the program is to run.
std::optional<int> AnswerInformationRequest(int argc, const char* const* argv);

// The arguments without the program's name, after Qt removed its own: an
// option the program does not know, or an operand, is reported on
// standard error and gives exit status 2; nullopt when there is none.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments);

}  // namespace decklist
