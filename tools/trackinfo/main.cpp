// SPDX-License-Identifier: GPL-3.0-or-later
// trackinfo: what the tag library reads from music files, or from every
// track of every playlist on a player drive. Texts print as UTF-8.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <trackmeta/TrackMeta.h>

#include "cli/StandardOutput.h"
#include "core/m3u/M3UFile.h"
#include "platform/AnsiFile.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"
#include "version/ProjectVersion.h"

namespace {

// Turns the command line into calls on the tag library and prints the answers. Run parses the
// arguments and hands the files to PrintFiles or the drive letter to PrintDrive; both pass each
// track to ShowTrack, which checks that the file exists before PrintTrack opens it. The library's
// getters take no file argument, so a track must be opened before they are asked about it. A track
// that fails sets the status to 1 without stopping the tracks after it.
constexpr int kExitFailed = 1;  // some file could not be read
constexpr int kExitUsage = 2;   // wrong arguments, unknown drive

constexpr std::string_view kUsage =
    "usage: trackinfo FILE...\n"
    "       trackinfo --drive LETTER\n"
    "       trackinfo --help | --version\n"
    "\n"
    "Prints what the tag library reads from each music file (MP1/MP2/MP3,\n"
    "WMA, OGG, WAV): title, artist, album, track, duration, bit rate, sample\n"
    "rate and channels. With --drive, does so for every track of every\n"
    "playlist in the System folder of a player drive; drive letters come from\n"
    "TUNELET_DRIVES (e.g. TUNELET_DRIVES=\"T=/path/to/player\") and from\n"
    "mounted USB mass-storage volumes. A track that cannot be read is named\n"
    "on standard error, and the exit status is then 1; wrong arguments or an\n"
    "unknown drive give 2.\n";

std::string Utf8(std::string_view ansi) {
  const std::u16string utf16 = platform::AnsiToUtf16Lossy(ansi);
  // When the UTF-16 cannot be converted, the whole text becomes a single "?", so callers have
  // something to print.
  return platform::Utf16ToUtf8(utf16).value_or("?");
}

// Returns the status so that a caller can write `return UsageError(...)`. The usage goes to
// standard error here, while --help puts the same text on standard output.
int UsageError(std::string_view message) {
  std::cerr << "trackinfo: " << message << "\n" << kUsage;
  return kExitUsage;
}

// Reads one file through the library; on failure the reason, else nullopt.
std::optional<std::string> PrintTrack(const std::string& ansiPath, std::string_view shownName) {
  if (!OpenMusicFile(ansiPath.c_str())) {
    // Fetched and copied before any other library call can replace it.
    const std::string error = GetMusic_LastError();
    // The fixed text stands in for an empty error, so a failure is printed with a reason.
    return error.empty() ? std::string("not a music file the library can read") : Utf8(error);
  }
  // The library's texts live until its next call: each is printed at once.
  std::cout << shownName << "\n";
  std::cout << "  title:       " << Utf8(GetMusic_Title()) << "\n";
  std::cout << "  artist:      " << Utf8(GetMusic_Artist()) << "\n";
  std::cout << "  album:       " << Utf8(GetMusic_Album()) << "\n";
  std::cout << "  track:       " << Utf8(GetMusic_Track()) << "\n";
  std::cout << "  duration:    " << GetMusic_Duration() << " ms\n";
  std::cout << "  bit rate:    " << GetMusic_BitRate() << " kbit/s\n";
  std::cout << "  sample rate: " << GetMusic_SampleRate() << " Hz\n";
  std::cout << "  channels:    " << GetMusic_Channels() << "\n";
  // Empty means success here: ShowTrack takes a value as the reason for failure.
  return std::nullopt;
}

// One track by its GBK path: what the library reads on standard output, or
// why it cannot on standard error (and 1).
int ShowTrack(const std::string& ansiPath, std::string_view shownName) {
  // The native path serves only the check below; the library still gets the GBK path.
  const auto native = platform::ResolveAnsiPath(ansiPath);
  std::error_code ec;
  std::optional<std::string> failure;
  // A path that does not resolve skips the file system call, leaves `ec` clear and ends as "no
  // such file". A file that is merely missing does not set `ec` either.
  const bool exists = native && std::filesystem::exists(*native, ec);
  // Tested before `exists`, which is false after an error too and would turn it into "no such
  // file".
  if (ec)
    failure = ec.message();  // a link that leads back to itself, a folder that cannot be searched
  else if (!exists)
    failure = "no such file";
  else
    failure = PrintTrack(ansiPath, shownName);
  if (!failure) return 0;
  std::cerr << "trackinfo: " << shownName << ": " << *failure << "\n";
  return kExitFailed;
}

int PrintFiles(const std::vector<std::string>& files) {
  int status = 0;
  for (const auto& file : files) {
    // The library takes GBK paths; T:\Music\a.mp3 names a file on a player drive.
    const auto ansi = platform::Utf8ToAnsi(file);
    if (!ansi) {
      std::cerr << "trackinfo: " << file << ": the name has no GBK form, which the library needs\n";
      status = kExitFailed;
    } else if (ShowTrack(*ansi, file) != 0) {
      // The status is raised and never lowered, so a good last file does not hide an earlier
      // failure.
      status = kExitFailed;
    }
  }
  return status;
}

int PrintDrive(std::string_view letterText) {
  std::string letter(letterText);
  // "T:" becomes "T"; "TT" keeps both letters and fails the next test.
  if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
  // The size test comes first, so an empty value is refused before letter[0] is judged. The cast
  // is needed because isalpha is undefined for negative char values.
  if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
    return UsageError("--drive wants a drive letter, e.g. --drive T");
  const char upper = platform::UpperAscii(letter[0]);
  const auto root = platform::DriveTable::Instance().RootOf(upper);
  if (!root) {
    std::cerr << "trackinfo: drive " << upper << ": is not known; name it in TUNELET_DRIVES, e.g. "
              << "TUNELET_DRIVES=\"" << upper << "=/path/to/player\"\n";
    return kExitUsage;
  }
  // Braces make a string of these two characters, "T:". Parentheses would take the first as a
  // count: 84 colons for 'T'.
  const std::string drive{upper, ':'};
  const std::string folder = drive + "\\System\\";
  // Tells a missing folder, status 1, from a folder without playlists, which prints nothing and
  // gives 0.
  if (!platform::DirectoryExists(folder)) {
    std::cerr << "trackinfo: drive " << drive << " (" << root->string() << ") has no System folder\n";
    return kExitFailed;
  }
  int status = 0;
  platform::FileFinder finder(folder + "*.m3u");
  while (auto found = finder.Next()) {
    // A folder whose name ends in .m3u matches the pattern too.
    if (found->attributes & platform::kFileAttributeDirectory) continue;
    decklist::core::TM3uFile list(decklist::core::AnsiPath(folder + found->name));
    std::cout << "== " << Utf8(found->name) << " (" << list.Items.size() << " tracks)\n";
    // Stored paths lack the drive; the current drive goes in front.
    for (const auto& item : list.Items) {
      // "T:" and "\Music\a.mp3" give "T:\Music\a.mp3".
      const std::string path = drive + item.Path;
      if (ShowTrack(path, Utf8(path)) != 0) status = kExitFailed;
    }
  }
  return status;
}

// The options' values; --opt VALUE and --opt=VALUE both work, "--" ends them.
struct Arguments {
  std::vector<std::string> files;
  // nullopt when the option is absent; "--drive=" gives an empty string, which PrintDrive refuses.
  std::optional<std::string> drive;
  bool help = false;
  bool version = false;
};

// Gives the parsed arguments, or the message for the first mistake found, where parsing stops.
std::variant<Arguments, std::string> ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // The rest are files even if they look like options: after "--", "--help" is a file name.
      parsed.files.insert(parsed.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (arg == "--drive" || arg.starts_with("--drive=")) {
      if (parsed.drive) return std::string("--drive is given twice");
      // "--drive" has 7 characters, so a longer argument here has the "=" and its value starts at
      // index 8. For "--drive=" alone, substr(8) is an empty string, not an error.
      if (arg.size() > 7)
        parsed.drive = arg.substr(8);
      else if (i + 1 < args.size())
        parsed.drive = args[++i];
      else
        return std::string("--drive wants a drive letter");
    } else if (arg.size() > 1 && arg[0] == '-') {
      // Cuts the value off: "--frob=1" is reported as "--frob". Without "=", find gives npos and
      // the whole argument stays.
      return "unknown option " + arg.substr(0, arg.find('='));
    } else {
      // A lone "-" also lands here and counts as a file name.
      parsed.files.push_back(arg);
    }
  }
  return parsed;
}

int Run(const std::vector<std::string>& args) {
  const auto parsed = ParseArguments(args);
  if (const auto* message = std::get_if<std::string>(&parsed)) return UsageError(*message);
  const Arguments& arguments = std::get<Arguments>(parsed);
  // Comes before the checks on files and drive, so "--help a.mp3" prints the usage and gives 0. A
  // parse error still wins over it.
  if (arguments.help) {
    std::cout << kUsage;
    return 0;
  }
  if (arguments.version) {
    std::cout << "trackinfo " << kProjectVersion << "\n";
    return 0;
  }
  if (!arguments.drive && arguments.files.empty()) return UsageError("no file given");
  if (arguments.drive && !arguments.files.empty()) return UsageError("give either files or --drive, not both");

  // Attached only once the arguments are settled, so the early returns above owe no detach.
  DllEnterPoint(kDllProcessAttach);
  const int status = arguments.drive ? PrintDrive(*arguments.drive) : PrintFiles(arguments.files);
  DllEnterPoint(kDllProcessDetach);
  return status;
}

}  // namespace

// The status passes through ConcludeStandardOutput after Run has printed everything, so that
// output which could not be written can still change the exit status.
int main(int argc, char** argv) {
  return cli::ConcludeStandardOutput("trackinfo", Run(std::vector<std::string>(argv + 1, argv + argc)));
}
