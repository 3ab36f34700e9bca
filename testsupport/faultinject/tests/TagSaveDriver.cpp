// Saves a new title into each music file named on the command line through
// the tag library's exports, as the track dialog does. Exits 0 only when
// every save succeeded; the fault tests run it under the preload library.
#include <cstdio>
#include <exception>

#include <trackmeta/TrackMeta.h>

int main(int argc, char** argv) {
  int status = 0;
  DllEnterPoint(kDllProcessAttach);
  for (int i = 1; i < argc; ++i) {
    try {
      if (!OpenMusicFile(argv[i])) {
        std::fprintf(stderr, "cannot open %s\n", argv[i]);
        status = 1;
        continue;
      }
      SetMusic_Title("New title");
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
