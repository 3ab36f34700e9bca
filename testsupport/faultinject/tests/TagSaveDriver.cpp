// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a new title and artist into each music file named on the command
// line through the tag library's exports, as the track dialog does:
// "New title" unless --title TEXT comes first. Exits 0 only when every save
// succeeded; the fault tests run it under the preload library.
#include <cstdio>
#include <cstring>
#include <exception>

#include <trackmeta/TrackMeta.h>

int main(int argc, char** argv) {
  int status = 0;
  int first = 1;
  const char* title = "New title";
  if (argc > 2 && std::strcmp(argv[1], "--title") == 0) {
    title = argv[2];
    first = 3;
  }
  DllEnterPoint(kDllProcessAttach);
  for (int i = first; i < argc; ++i) {
    try {
      if (!OpenMusicFile(argv[i])) {
        std::fprintf(stderr, "cannot open %s\n", argv[i]);
        status = 1;
        continue;
      }
      SetMusic_Title(title);
      SetMusic_Artist("New artist");
      if (!SaveMusicFile(argv[i])) {
        std::fprintf(stderr, "cannot save %s\n", argv[i]);
        status = 1;
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.what());
      status = 1;
    } catch (...) {
      std::fprintf(stderr, "%s: failed\n", argv[i]);
      status = 1;
    }
  }
  DllEnterPoint(kDllProcessDetach);
  return status;
}
