// Prints what the tag library reads from every track of every playlist on a
// player drive: trackinfo [LETTER]   (default: the first drive in the table).
// The library is loaded by name from ../lib, the way the program loads it.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "M3UFile.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"

namespace {

// The library's entry points, filled in by Resolve. The signatures must match the exports exactly,
// since nothing checks them after dlsym.
struct Library {
  void (*DllEnterPoint)(int32_t);
  bool (*OpenMusicFile)(const char*);
  const char* (*GetMusic_Title)();
  const char* (*GetMusic_Artist)();
  const char* (*GetMusic_Album)();
  const char* (*GetMusic_Track)();
  int32_t (*GetMusic_Duration)();
  int32_t (*GetMusic_BitRate)();
  int32_t (*GetMusic_SampleRate)();
  int32_t (*GetMusic_Channels)();
};

// F is deduced from the field being filled, so the untyped address is cast to that field's own
// signature.
template <typename F>
bool Resolve(void* handle, const char* name, F& target) {
  target = reinterpret_cast<F>(dlsym(handle, name));
  if (!target) std::cerr << "missing export " << name << "\n";
  return target != nullptr;
}

std::string Utf8(std::string_view ansi) { return platform::AnsiToUtf8(ansi).value_or("<not GBK>"); }

// The getters take no arguments and report on the file opened last, so they are called only after
// OpenMusicFile has returned true.
void PrintTrack(const Library& lib, const std::string& path) {
  std::cout << "  " << Utf8(path) << "\n";
  bool ok = false;
  try {
    ok = lib.OpenMusicFile(path.c_str());
  } catch (const std::exception& e) {
    // The exception's text is ANSI like the tags, so it is converted before printing.
    std::cout << "    error: " << Utf8(e.what()) << "\n";
    return;
  }
  if (!ok) {
    std::cout << "    (not read)\n";
    return;
  }
  std::cout << "    title \"" << Utf8(lib.GetMusic_Title()) << "\", artist \"" << Utf8(lib.GetMusic_Artist())
            << "\", album \"" << Utf8(lib.GetMusic_Album()) << "\", track " << lib.GetMusic_Track() << "\n"
            << "    " << lib.GetMusic_Duration() << " ms, " << lib.GetMusic_BitRate() << " kbit/s, "
            << lib.GetMusic_SampleRate() << " Hz, " << lib.GetMusic_Channels() << " channel(s)\n";
}

}  // namespace

int main(int argc, char** argv) {
  const auto entries = platform::DriveTable::Instance().Entries();
  // An empty argument also yields 0, its terminating null, and so ends in the message below.
  char letter = argc > 1 ? argv[1][0] : (entries.empty() ? 0 : entries.front().letter);
  if (letter == 0) {
    std::cerr << "no drive: set TUNELET_DRIVES (e.g. T=/path/to/player)\n";
    return 2;
  }
  const std::string drive{letter, ':'};

  // The library is found relative to the executable, whatever the working directory:
  // /opt/app/bin/trackinfo leads to /opt/app/lib/libTrackMeta.so.
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  const auto libraryPath = self.parent_path().parent_path() / "lib" / "libTrackMeta.so";
  // RTLD_NOW binds every function at load time, so an undefined one fails here and not in the
  // middle of a listing. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries
  // loaded later.
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::cerr << dlerror() << "\n";
    return 1;
  }
  Library lib{};
  // Resolve every export (not stopping at the first gap) so all missing names are reported.
  const bool resolved[] = {
      Resolve(handle, "DllEnterPoint", lib.DllEnterPoint),         Resolve(handle, "OpenMusicFile", lib.OpenMusicFile),
      Resolve(handle, "GetMusic_Title", lib.GetMusic_Title),       Resolve(handle, "GetMusic_Artist", lib.GetMusic_Artist),
      Resolve(handle, "GetMusic_Album", lib.GetMusic_Album),       Resolve(handle, "GetMusic_Track", lib.GetMusic_Track),
      Resolve(handle, "GetMusic_Duration", lib.GetMusic_Duration), Resolve(handle, "GetMusic_BitRate", lib.GetMusic_BitRate),
      Resolve(handle, "GetMusic_SampleRate", lib.GetMusic_SampleRate),
      Resolve(handle, "GetMusic_Channels", lib.GetMusic_Channels),
  };
  // The array was filled completely beforehand; a direct chain of && would have stopped at the
  // first missing name.
  const bool ok = std::all_of(std::begin(resolved), std::end(resolved), [](bool r) { return r; });
  if (!ok) return 1;

  // The library is started with 1 before the first open and shut down with 0 after the last, while
  // it is still loaded.
  lib.DllEnterPoint(1);
  platform::FileFinder finder(drive + "\\System\\*.m3u");
  while (auto found = finder.Next()) {
    // The pattern matches names only, so a folder called x.m3u would turn up here as well.
    if (found->attributes & platform::kFileAttributeDirectory) continue;
    decklist::TM3uFile list(drive + "\\System\\" + found->name);
    std::cout << Utf8(found->name) << " (" << list.Items.size() << " tracks)\n";
    // Stored paths lack the drive; the current drive goes in front.
    for (const auto& item : list.Items) PrintTrack(lib, drive + item.Path);
  }
  lib.DllEnterPoint(0);
  dlclose(handle);
  return 0;
}
