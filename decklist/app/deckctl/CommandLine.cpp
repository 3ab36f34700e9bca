// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "app/deckctl/CommandTable.h"
#include "app/deckctl/ExitStatus.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// Turns deckctl's arguments into an Invocation and writes the usage text. One table describes the
// options, and an option's bit serves three times: to notice a repeat, to pick the field that
// Store fills, and to check that the command accepts it. Options and operands may be mixed and may
// come before the command, so the scan only collects them; the command is looked up afterwards and
// its rules are applied last. The code after each BadArguments call relies on that call not
// returning.
constexpr unsigned kDriveOption = 1u << 8;  // every command takes it
// Used both when the value is missing and when DriveLetter refuses it.
constexpr std::string_view kDriveWanted = "--drive wants a drive letter, e.g. --drive T";

// Each bit has to be a single one that no other option uses, since the bits are combined in one
// mask and compared with the options mask of a CommandEntry.
struct OptionEntry {
  std::string_view name;
  unsigned bit;
  bool takesValue;
  std::string_view wants;  // what a missing value's message asks for
};

// A new option needs an entry here, a larger array size and a case in Store; without the case it
// would be accepted and then have no effect.
constexpr std::array<OptionEntry, 7> kOptionTable{{
    {"--drive", kDriveOption, true, kDriveWanted},
    {"--json", kJsonOption, false, ""},
    {"--replace", kReplaceOption, false, ""},
    {"--name", kNameOption, true, "--name wants a list name"},
    {"--to", kToOption, true, "--to wants a row number"},
    {"--by", kByOption, true, "--by wants title, artist, album, track, file or duration"},
    {"--reverse", kReverseOption, false, ""},
}};

// Only the full spelling matches, abbreviations do not. The pointer leads into the constant table
// and so stays valid; null means there is no such option.
const OptionEntry* FindOption(std::string_view name) {
  const auto found = std::find_if(kOptionTable.begin(), kOptionTable.end(),
                                  [name](const OptionEntry& option) { return option.name == name; });
  return found == kOptionTable.end() ? nullptr : &*found;
}

// "T", "t" or "T:" as the upper-case letter.
char DriveLetter(std::string_view text) {
  // Only one colon after one letter is dropped: "t:" becomes 'T', while "T:/" has three characters
  // and is refused. The casts matter because isalpha and toupper are undefined for negative
  // values, which bytes of non-ASCII text can be.
  if (text.size() == 2 && text[1] == ':') text.remove_suffix(1);
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) BadArguments(std::string(kDriveWanted));
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// For options without a value the string passed in is empty and is not looked at. The text of --to
// and --by is stored as given, without a check of its meaning.
void Store(Invocation& invocation, const OptionEntry& option, const std::string& value) {
  switch (option.bit) {
    case kDriveOption:
      invocation.drive = DriveLetter(value);
      break;
    case kJsonOption:
      invocation.json = true;
      break;
    case kReplaceOption:
      invocation.replace = true;
      break;
    case kNameOption:
      invocation.listName = value;
      break;
    case kToOption:
      invocation.to = value;
      break;
    case kByOption:
      invocation.by = value;
      break;
    case kReverseOption:
      invocation.reverse = true;
      break;
  }
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

Invocation ParseCommandLine(std::span<const std::string> args) {
  Invocation invocation;
  std::vector<std::string> positional;
  unsigned given = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Everything after "--" is positional, even words that begin with a dash. If no command came
    // before it, the first of those words is taken as the command.
    if (arg == "--") {
      positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // Help discards whatever was read so far and returns a default Invocation. Arguments are
    // judged from left to right, so "--help --bogus" gives help but "--bogus --help" fails on the
    // unknown option.
    if (IsHelp(arg)) return Invocation{};
    if (arg == "--version") {
      Invocation version;
      version.version = true;
      return version;
    }
    // A lone "-" counts as an operand, because add and export use it for the standard streams; an
    // empty argument is kept as an operand too.
    if (arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    // Splits at the first '=', so "--name=a=b" gives the value "a=b". Without one, find returns
    // npos and substr yields the whole argument.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionEntry* option = FindOption(name);
    if (option == nullptr) BadArguments("unknown option " + name);
    if (given & option->bit) BadArguments(name + " is given twice");
    given |= option->bit;
    // Absent and empty are kept apart: "--json=" is refused because a value is present, "--name="
    // because its value is empty. A separate value is taken whatever it looks like, so "--name -h"
    // names a list "-h", and advancing i keeps that word from being read again.
    std::optional<std::string> value;
    if (equals != std::string::npos)
      value = arg.substr(equals + 1);
    else if (option->takesValue && i + 1 < args.size())
      value = args[++i];
    if (option->takesValue && (!value || value->empty())) BadArguments(std::string(option->wants));
    if (!option->takesValue && value) BadArguments(name + " takes no value");
    Store(invocation, *option, value.value_or(""));
  }

  if (positional.empty()) BadArguments("no command given");
  invocation.command = FindCommand(positional.front());
  if (invocation.command == nullptr) BadArguments("unknown command " + positional.front());
  const CommandEntry& command = *invocation.command;
  invocation.operands.assign(positional.begin() + 1, positional.end());
  // Possible only now that the command is known. The loop follows the table, so of several
  // unsuitable options the first in the table is reported, not the first typed.
  for (const OptionEntry& option : kOptionTable)
    if ((given & option.bit) && option.bit != kDriveOption && !(command.options & option.bit))
      BadArguments(std::string(command.name) + " does not take " + std::string(option.name));
  if (invocation.operands.size() < command.minOperands || invocation.operands.size() > command.maxOperands)
    BadArguments("wrong arguments for " + std::string(command.name) + "; it takes " + std::string(command.synopsis));
  return invocation;
}

// The command lines come from the command table and follow its changes, whereas the option
// descriptions are fixed text to be kept in step with kOptionTable by hand.
std::string UsageText() {
  constexpr std::size_t kSynopsisWidth = 32;
  std::string text =
      "usage: deckctl COMMAND [ARGUMENT...] [--drive LETTER]\n"
      "       deckctl --help | --version\n"
      "\n"
      "commands:\n";
  for (const CommandEntry& command : Commands()) {
    std::string synopsis = std::string(command.name) + " " + std::string(command.synopsis);
    // Pads to a column but never cuts: a synopsis of 20 characters grows to 32, one of 40 grows to
    // 41, so at least one space always precedes the summary.
    synopsis.resize(std::max(synopsis.size() + 1, kSynopsisWidth), ' ');
    text += "  " + synopsis + std::string(command.summary) + "\n";
  }
  text +=
      "\n"
      "--drive LETTER  the player's drive; letters come from TUNELET_DRIVES\n"
      "                (e.g. TUNELET_DRIVES=\"T=/path/to/player\") and from mounted\n"
      "                USB volumes. Without it, the player the device probe finds.\n"
      "--json          JSON (UTF-8) instead of tab-separated lines\n"
      "--replace       a file of the same name on the player is replaced, not kept\n"
      "--name LIST     the imported list's name instead of the playlist's\n"
      "--to N          move: the moved rows become rows N, N+1, ...\n"
      "--by KEY        sort: title, artist, album (then track number), track,\n"
      "                file, duration; Chinese by pinyin, numbers as numbers\n"
      "--reverse       sort: descending\n"
      "\n"
      "lyrics searches the lyrics service of the settings (DECKLIST_LYRICS_HOST\n"
      "overrides it) for each track's title and artist, four requests at most at\n"
      "a time, and saves the best hit as the .lrc file beside the track; a track\n"
      "with one is skipped. It prints OUTCOME PATH [WHY] per track and a summary.\n"
      "\n"
      "show prints NUMBER TITLE ARTIST ALBUM MS KBIT/S PATH, tab-separated.\n"
      "LIST is a list's name as `deckctl lists` prints it; ROW is a row's place\n"
      "in the list, 1 for the first row show prints. FILE - for add reads\n"
      "file names from standard input, one a line; OUT - for export writes to\n"
      "standard output. The commands that write the lists refuse to run\n"
      "while Decklist or another writing deckctl, of any user, holds the\n"
      "player's lists. Exit status: 0 fine,\n"
      "1 something failed or was found wrong, 2 wrong arguments, unknown drive\n"
      "or unknown list, 130 interrupted (Ctrl-C) after what was sent is saved.\n";
  return text;
}

}  // namespace decklist::app::deckctl
