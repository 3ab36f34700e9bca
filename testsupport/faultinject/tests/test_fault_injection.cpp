// SPDX-License-Identifier: GPL-3.0-or-later
// Every saving command, run once for each of its write-side calls with that
// call failing (an input/output error, a full device, a write cut short) or
// the process killed there. Whatever happens, each file is as it was before
// or as a clean run leaves it, never anything between; no row names a track
// that is not there in full; an error leaves no temporary file behind (and
// what a killed run leaves goes at the next check); and success is reported
// only for the whole result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "infra/testsupport/ConvertFixtures.h"
#include "core/testsupport/TempPlayer.h"
#include "platform/NamedMutex.h"
#include "platform/TemporaryFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using decklist::core::testing::Fixture;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

constexpr char kMp3[] = "mpeg/cbr128_mpeg1_joint_44100.mp3";
constexpr char kList[] = "我的播放列表";
constexpr auto kRunLimit = std::chrono::seconds(120);

// The player and the computer's folder a command works on, at the same paths
// for every run, so that what the runs write (paths too) compares.
class Place {
 public:
  explicit Place(const fs::path& base) : base_(base) {
    fs::remove_all(base_);
    for (const fs::path& folder : {Root() / "System", Root() / "Music", PcFolder(), Runtime()}) fs::create_directories(folder);
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
  }
  fs::path Root() const { return base_ / "player"; }
  fs::path PcFolder() const { return base_ / "pc"; }
  fs::path Pc(const std::string& name) const { return PcFolder() / name; }
  fs::path Runtime() const { return base_ / "run"; }
  fs::path Music(const std::string& name) const { return Root() / "Music" / name; }

  // Copies a fixture into Music; returns the track's path on the drive.
  std::string AddTrack(const std::string& fixture, const std::string& name) const {
    fs::copy_file(Fixture(fixture), Music(name));
    return "T:\\Music\\" + name;
  }
  void WriteList(const std::string& utf8Name, const std::vector<std::string>& lines) const {
    std::string bytes = "#EXTM3U\r\n";
    for (const std::string& line : lines) bytes += line + "\r\n";
    WriteFileBytes(Root() / "System" / utf8Name, bytes);
  }
  // The file system's path of a row ("\Music\a.mp3" or "T:\Music\a.mp3"), ASCII names only.
  fs::path RowFile(std::string row) const {
    if (row.rfind("T:", 0) == 0) row.erase(0, 2);
    for (char& c : row)
      if (c == '\\') c = '/';
    return Root() / row.substr(1);
  }

 private:
  fs::path base_;
};

struct Scenario {
  const char* name;
  std::function<void(Place&)> prepare;
  std::function<std::vector<std::string>(const Place&)> command;
};

struct Outcome {
  bool killed = false;
  int status = -1;  // exit status when not killed
  std::string err;
};

Outcome RunUnderFaults(const std::vector<std::string>& command, const Place& place,
                       const std::vector<std::string>& faultEnv);

std::string FlacSource() {
  static const testsupport::TempDir folder;
  static const fs::path flac = decklist::infra::convert::testing::MakeAudioFile(
      folder.Path(), "song.flac", "-c:a flac", 1.0, decklist::infra::convert::testing::FixtureTags{"Song", "Band", "Album", "3"});
  return flac.string();
}

// In the form the program writes its lists, so that rewriting the same rows
// gives the same bytes.
void ListWithOneTrack(Place& place) {
  place.AddTrack(kMp3, "a.mp3");
  place.WriteList(std::string(kList) + ".m3u", {"\\Music\\a.mp3"});
}

const Scenario kScenarios[] = {
    {"AddCopiesATrack",
     [](Place& place) {
       ListWithOneTrack(place);
       fs::copy_file(Fixture(kMp3), place.Pc("new.mp3"));
     },
     [](const Place& place) { return std::vector<std::string>{DECKCTL_PATH, "add", kList, place.Pc("new.mp3")}; }},
    {"AddConvertsATrack",
     [](Place& place) {
       ListWithOneTrack(place);
       fs::copy_file(FlacSource(), place.Pc("song.flac"));
     },
     [](const Place& place) { return std::vector<std::string>{DECKCTL_PATH, "add", kList, place.Pc("song.flac")}; }},
    {"ImportMakesAList",
     [](Place& place) {
       ListWithOneTrack(place);
       fs::copy_file(Fixture(kMp3), place.Pc("new.mp3"));
       WriteFileBytes(place.Pc("mix.m3u"), "#EXTM3U\n" + place.Pc("new.mp3").string() + "\n");
     },
     [](const Place& place) {
       return std::vector<std::string>{DECKCTL_PATH, "import", place.Pc("mix.m3u"), "--name", "Mix"};
     }},
    {"ExportReplacesAPlaylist",
     [](Place& place) {
       ListWithOneTrack(place);
       WriteFileBytes(place.Pc("out.m3u8"), "#EXTM3U\nold.mp3\n");
     },
     [](const Place& place) { return std::vector<std::string>{DECKCTL_PATH, "export", kList, place.Pc("out.m3u8")}; }},
    {"TagSavesOfEveryFormat",
     [](Place& place) {
       // The check that follows a killed run makes the default list when
       // there is none; here it is there already.
       place.WriteList(std::string(kList) + ".m3u", {});
       place.AddTrack(kMp3, "a.mp3");
       place.AddTrack("mpeg/layer2_mpeg1_mono_48000.mp2", "b.mp2");
       place.AddTrack("ogg/stereo_44100_q3.ogg", "c.ogg");
       place.AddTrack("wma/wmav2_stereo_44100.wma", "d.wma");
     },
     [](const Place& place) {
       return std::vector<std::string>{TAG_SAVE_DRIVER_PATH, place.Music("a.mp3"), place.Music("b.mp2"),
                                       place.Music("c.ogg"), place.Music("d.wma")};
     }},
    {"TagSavesIntoTagsThatHaveRoom",
     [](Place& place) {
       place.WriteList(std::string(kList) + ".m3u", {});
       place.AddTrack(kMp3, "a.mp3");
       place.AddTrack("mpeg/layer2_mpeg1_mono_48000.mp2", "b.mp2");
       // Both tags: an ID3v1 tag, then an ID3v2 tag for the title it cannot hold.
       place.AddTrack(kMp3, "d.mp3");
       WriteFileBytes(place.Music("d.mp3"), ReadFileBytes(place.Music("d.mp3")) + "TAG" + std::string(125, ' '));
       // A first save gives each file a tag with room to spare: the next save
       // keeps its length, where overwriting it in place would be tempting.
       // A long old title spreads the difference over most of the tag, so
       // that a write cut anywhere in it shows.
       const Outcome first = RunUnderFaults({TAG_SAVE_DRIVER_PATH, "--title", std::string(3000, 'o'),
                                             place.Music("a.mp3"), place.Music("b.mp2"), place.Music("d.mp3")},
                                            place, {});
       ASSERT_EQ(first.status, 0) << first.err;
       // An ID3v1 tag alone, which the save replaces at the file's end.
       place.AddTrack(kMp3, "c.mp3");
       WriteFileBytes(place.Music("c.mp3"), ReadFileBytes(place.Music("c.mp3")) + "TAG" + std::string(30, 'o') +
                                                std::string(30, 'a') + std::string(65, ' '));
     },
     [](const Place& place) {
       return std::vector<std::string>{TAG_SAVE_DRIVER_PATH, place.Music("a.mp3"), place.Music("b.mp2"),
                                       place.Music("c.mp3"), place.Music("d.mp3")};
     }},
};

const char* const kFaultKinds[] = {"eio", "enospc", "short", "kill", "tornkill"};

// Every regular file below the player's root and the computer's folder, by
// path, with its bytes.
using Files = std::map<std::string, std::string>;

Files FilesOf(const Place& place) {
  Files files;
  for (const fs::path& root : {place.Root(), place.PcFolder()})
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && !entry.is_symlink()) files[entry.path().string()] = ReadFileBytes(entry.path());
  return files;
}

// The caller's environment with the variables of `set` ("NAME=value") in
// place of its own. A name left in twice would give the child the caller's
// value, the first it finds: a run would share the caller's runtime folder,
// and with it the single-instance lock, with every other run.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set) {
  const auto nameOf = [](std::string_view variable) { return variable.substr(0, variable.find('=')); };
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view name = nameOf(*variable);
    if (std::none_of(set.begin(), set.end(), [&](const std::string& own) { return nameOf(own) == name; }))
      environment.emplace_back(*variable);
  }
  environment.insert(environment.end(), set.begin(), set.end());
  return environment;
}

Outcome RunUnderFaults(const std::vector<std::string>& command, const Place& place, const std::vector<std::string>& faultEnv) {
  std::vector<std::string> own = {
      "TUNELET_DRIVES=T=" + place.Root().string(),
      "XDG_RUNTIME_DIR=" + place.Runtime().string(),
      "LD_PRELOAD=" FAULT_INJECTION_PATH,
      "FAULT_ROOTS=" + place.Root().string() + ":" + place.PcFolder().string(),
  };
  own.insert(own.end(), faultEnv.begin(), faultEnv.end());
  std::vector<std::string> environment = EnvironmentWith(own);
  std::vector<char*> argv, envp;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const fs::path errFile = place.Runtime() / "stderr";
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(err, 2);
    ::dup2(null, 1);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  Outcome outcome;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << command[0] << " hung";
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.err = ReadFileBytes(errFile);
  return outcome;
}

int CountCalls(const fs::path& log) {
  std::ifstream in(log);
  int calls = 0;
  for (std::string line; std::getline(in, line);) calls += line.find(" fired ") == std::string::npos ? 1 : 0;
  return calls;
}

bool Fired(const fs::path& log) { return ReadFileBytes(log).find(" fired ") != std::string::npos; }

// The files on the player that the rows of its lists name ("\Music\a.mp3").
std::vector<fs::path> RowFiles(const Place& place) {
  std::vector<fs::path> rows;
  for (const auto& entry : fs::directory_iterator(place.Root() / "System")) {
    if (entry.path().extension() != ".m3u" || !entry.is_regular_file()) continue;
    std::istringstream lines(ReadFileBytes(entry.path()));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      rows.push_back(place.RowFile(line));
    }
  }
  return rows;
}

std::string Describe(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes" : std::string("absent");
}

std::optional<std::string> Lookup(const Files& files, const std::string& path) {
  const auto found = files.find(path);
  return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Each file is as before or as after a clean run.
void ExpectOldOrNew(const Files& before, const Files& clean, const Files& now) {
  std::set<std::string> paths;
  for (const Files* files : {&before, &clean, &now})
    for (const auto& [path, bytes] : *files) paths.insert(path);
  for (const std::string& path : paths) {
    const auto was = Lookup(before, path), wanted = Lookup(clean, path), is = Lookup(now, path);
    EXPECT_TRUE(is == was || is == wanted) << path << " is " << Describe(is) << ", neither the old "
                                           << Describe(was) << " nor the new " << Describe(wanted);
  }
}

class FaultInjection : public ::testing::TestWithParam<std::tuple<int, const char*>> {
 protected:
  const Scenario& Scene() const { return kScenarios[std::get<0>(GetParam())]; }
  const char* Kind() const { return std::get<1>(GetParam()); }
};

TEST_P(FaultInjection, EveryFileIsOldOrNewAndSuccessMeansTheWholeResult) {
  const Scenario& scene = Scene();
  const testsupport::TempDir base;
  // A clean run: what the command writes, and how many write-side calls.
  const Files before = [&] {
    Place place(base.Path() / "place");
    scene.prepare(place);
    return FilesOf(place);
  }();
  Files after;
  int calls = 0;
  {
    Place place(base.Path() / "place");
    scene.prepare(place);
    const fs::path log = base.Path() / "calls";
    const Outcome clean = RunUnderFaults(scene.command(place), place, {"FAULT_LOG=" + log.string()});
    ASSERT_EQ(clean.status, 0) << clean.err;
    after = FilesOf(place);
    calls = CountCalls(log);
    ASSERT_GT(calls, 0) << "the preload library saw no write-side call";
    ASSERT_NE(before, after) << "the command wrote nothing";
  }

  for (int at = 1; at <= calls; ++at) {
    SCOPED_TRACE(std::string(Kind()) + " at write-side call " + std::to_string(at) + " of " + std::to_string(calls));
    Place place(base.Path() / "place");
    scene.prepare(place);
    const fs::path log = base.Path() / ("calls" + std::to_string(at));
    const Outcome run = RunUnderFaults(scene.command(place), place,
                            {"FAULT_LOG=" + log.string(), "FAULT_AT=" + std::to_string(at),
                             std::string("FAULT_KIND=") + Kind()});
    if (!Fired(log)) {
      // The run took another path and made fewer calls; it must be whole.
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    if (run.killed) {
      // What the killed run left on the player goes at the next check; the
      // computer's folders are the user's, and keep it.
      RunUnderFaults({DECKCTL_PATH, "check"}, place, {});
    } else {
      EXPECT_NE(run.status, -1) << "ended by a signal: " << run.err;
    }
    Files now = FilesOf(place);
    if (run.killed)
      std::erase_if(now, [&](const auto& file) {
        const fs::path path = file.first;
        return path.parent_path() == place.PcFolder() &&
               platform::IsTemporaryFileName(path.filename().string());
      });
    if (!run.killed && run.status == 0) {
      EXPECT_TRUE(now == after) << "success was reported for a result that is not whole";
    }
    ExpectOldOrNew(before, after, now);
    for (const fs::path& row : RowFiles(place)) {
      const auto bytes = Lookup(now, row.string());
      EXPECT_TRUE(bytes && bytes == Lookup(after, row.string()))
          << "a row names " << row << ", which is " << Describe(bytes);
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, const char*>>& info) {
  return std::string(kScenarios[std::get<0>(info.param)].name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(SavingCommands, FaultInjection,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScenarios))),
                                            ::testing::ValuesIn(kFaultKinds)),
                         CaseName);

// A list save that fails says why, in words a user can act on.
TEST(FaultInjectionCauses, AFailedListSaveNamesTheCause) {
  struct Case {
    const char* kind;
    const char* said;
  };
  for (const Case& c : {Case{"eio", "input/output error"}, {"enospc", "no space left"}}) {
    SCOPED_TRACE(c.kind);
    const testsupport::TempDir base;
    Place place(base.Path() / "place");
    ListWithOneTrack(place);
    place.AddTrack(kMp3, "b.mp3");
    // The copy is skipped for a track already on the player, so the first
    // write-side call is the list's.
    const fs::path log = base.Path() / "calls";
    const Outcome run = RunUnderFaults({DECKCTL_PATH, "add", kList, place.Music("b.mp3").string()}, place,
                            {"FAULT_LOG=" + log.string(), "FAULT_AT=1", std::string("FAULT_KIND=") + c.kind});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
}

// A run under faults is a program of its own: a runtime folder the caller
// names, and a lock held there (a Decklist of the caller's, another run),
// are not its.
TEST(FaultInjectionRuns, HaveTheirOwnRuntimeFolderWhateverTheCallers) {
  const testsupport::TempDir callers;
  fs::permissions(callers.Path(), fs::perms::owner_all, fs::perm_options::replace);
  const char* const before = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("XDG_RUNTIME_DIR", callers.Path().c_str(), 1);
  {
    const platform::NamedMutex held("Korvex Tunelet");
    ASSERT_FALSE(held.Failed());
    const testsupport::TempDir base;
    Place place(base.Path() / "place");
    kScenarios[0].prepare(place);
    const Outcome run = RunUnderFaults(kScenarios[0].command(place), place, {});
    EXPECT_EQ(run.status, 0) << run.err;
  }
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
