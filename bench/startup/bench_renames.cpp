// SPDX-License-Identifier: GPL-3.0-or-later
// Following a burst of renames on a large player. A temporary player holds
// LISTS playlists of TRACKS small files each (not real audio: only the names
// matter here); a PlayerSession loads them and a ShellChangeHandler follows
// the real watch. A forked child renames RENAMES of the listed files as fast
// as it can, spread evenly over every list (so that every list changes and
// is written), and notes when each rename returned. The program waits until
// every row and every playlist file holds the new names, and prints how long
// that took after the last rename, the whole time from the first rename, and
// the longest gap between ticks of a 1 ms timer from the first rename until
// the end: how long the event loop did not answer.
//   bench_renames [LISTS=10] [TRACKS=5000] [RENAMES=500]
// Exits 1 when a goal is missed, 2 when the run itself failed.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/session/PlayerSession.h"
#include "core/shellwatch/ShellChangeHandler.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "infra/shellnotify/ShellNotify.h"

namespace {

namespace sn = decklist::infra::shellnotify;

constexpr double kGoalLatencyMs = 300;  // rows and files follow within this after the last rename
constexpr double kGoalGapMs = 100;      // the event loop answers at least this often meanwhile
constexpr int kTimeoutMs = 60000;

// CLOCK_MONOTONIC in nanoseconds: one clock for this process and the child.
int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

int Argument(int argc, char** argv, int index, int fallback) {
  if (argc <= index) return fallback;
  const int value = std::atoi(argv[index]);
  return value > 0 ? value : fallback;
}

std::string TrackName(const char* stem, int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05d", n);
  return stem + std::string(digits) + ".mp3";
}

std::string ListName(int list) { return list == 0 ? "我的播放列表.m3u" : "列表" + std::to_string(list + 1) + ".m3u"; }

// What the child writes and this process reads once the child has ended.
struct RenameTimes {
  int64_t firstNs;  // just before the first rename
  int64_t lastNs;   // just after the last rename returned
  int failed;       // renames that failed
};

struct Rename {
  int list = 0;
  std::string oldNative, newNative;  // UTF-8 file-system paths
  std::string oldRow, newRow;        // the rows' paths (GBK, with the drive)
  std::string newLine, oldLine;      // the playlist file's lines (GBK, drive-less, CR LF)
};

// Every rename's new line is in its list's file and its old line is not.
bool FilesHoldNewNames(const decklist::core::testing::TempPlayer& player, int lists, const std::vector<Rename>& renames) {
  std::vector<std::string> files;
  for (int list = 0; list < lists; ++list) files.push_back(player.ReadList(ListName(list)));
  return std::all_of(renames.begin(), renames.end(), [&](const Rename& r) {
    const std::string& file = files[static_cast<size_t>(r.list)];
    return file.find(r.newLine) != std::string::npos && file.find(r.oldLine) == std::string::npos;
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int lists = Argument(argc, argv, 1, 10);
  const int tracks = Argument(argc, argv, 2, 5000);
  const int rows = lists * tracks;
  const int renameCount = std::min(Argument(argc, argv, 3, 500), rows);

  // The player: every track its own small file, listed once.
  const int64_t buildStart = NowNs();
  decklist::core::testing::TempPlayer player('T');
  const std::string musicLine = "\\Music\\";
  const std::string prefix = player.Drive() + musicLine;
  for (int list = 0, n = 0; list < lists; ++list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(tracks));
    for (int i = 0; i < tracks; ++i, ++n) {
      const std::string name = TrackName("曲目", n);
      std::ofstream(player.Music(name)) << "not really audio";
      lines.push_back(musicLine + decklist::core::Gbk(name));
    }
    player.WriteList(ListName(list), lines);
  }
  // Every stride-th track is renamed: the same number in every list.
  std::vector<Rename> renames;
  const int stride = rows / renameCount;
  for (int k = 0; k < renameCount; ++k) {
    const int n = k * stride;
    const std::string oldName = TrackName("曲目", n), newName = TrackName("改名", n);
    Rename r;
    r.list = n / tracks;
    r.oldNative = player.Music(oldName).string();
    r.newNative = player.Music(newName).string();
    r.oldRow = prefix + decklist::core::Gbk(oldName);
    r.newRow = prefix + decklist::core::Gbk(newName);
    r.oldLine = musicLine + decklist::core::Gbk(oldName) + "\r\n";
    r.newLine = musicLine + decklist::core::Gbk(newName) + "\r\n";
    renames.push_back(std::move(r));
  }
  const int64_t startStart = NowNs();

  decklist::core::PlayerSession session([&] { return player.Drive(); });
  if (!session.Start() || session.ListCount() != lists) {
    std::fprintf(stderr, "bench_renames: the session did not load %d lists\n", lists);
    return 2;
  }
  // The session opens the lists other than the default one in the file
  // system's order: each list's model is found by its file name.
  int loadedRows = 0;
  std::vector<const decklist::core::TrackModel*> models(static_cast<size_t>(lists), nullptr);
  for (int index = 0; index < session.ListCount(); ++index) {
    const decklist::core::ListId id = session.IdAt(index);
    loadedRows += session.Model(id)->RowCount();
    for (int list = 0; list < lists; ++list)
      if (session.Info(id)->FileName == decklist::core::Gbk(ListName(list))) models[static_cast<size_t>(list)] = session.Model(id);
  }
  if (std::find(models.begin(), models.end(), nullptr) != models.end()) {
    std::fprintf(stderr, "bench_renames: a list did not open under its name\n");
    return 2;
  }
  const int64_t watchStart = NowNs();
  decklist::core::ShellChangeHandler handler(session);

  // Renames are followed in order: `followed` counts those whose rows hold
  // the new path and no longer the old one.
  size_t followed = 0;
  const auto followUp = [&] {
    while (followed < renames.size()) {
      const Rename& r = renames[followed];
      const decklist::core::TrackModel* model = models[static_cast<size_t>(r.list)];
      if (!model->HasFile(decklist::core::AnsiPath(r.newRow)) || model->HasFile(decklist::core::AnsiPath(r.oldRow))) break;
      ++followed;
    }
    return followed == renames.size();
  };
  std::optional<int64_t> rowsDoneNs;  // when the rows and, with them, the files were done
  int batches = 0;
  size_t reports = 0, renameReports = 0, deleteReports = 0, createReports = 0;
  int64_t handlerNs = 0, longestBatchNs = 0;
  const unsigned long watch = sn::ShChangeNotifyRegister(
      [&](const std::vector<sn::ShellReport>& batch) {
        const int64_t begin = NowNs();
        handler.ApplyReports(batch);  // writes the lists that changed before it returns
        const int64_t end = NowNs();
        ++batches;
        reports += batch.size();
        for (const sn::ShellReport& report : batch) {
          renameReports += report.event == sn::kShcneRenameItem;
          deleteReports += report.event == sn::kShcneDelete;
          createReports += report.event == sn::kShcneCreate;
        }
        handlerNs += end - begin;
        longestBatchNs = std::max(longestBatchNs, end - begin);
        if (!rowsDoneNs && followUp()) rowsDoneNs = end;
      },
      [](char letter) { return letter == 'T'; });
  if (watch == 0) {
    std::fprintf(stderr, "bench_renames: no watch\n");
    return 2;
  }
  const int64_t ready = NowNs();

  // The child's clock readings, in memory shared with it.
  void* shared = mmap(nullptr, sizeof(RenameTimes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return 2;
  auto* times = static_cast<RenameTimes*>(shared);
  *times = RenameTimes{0, 0, 0};

  // The event loop's pulse: the longest time between two ticks.
  int64_t lastTick = 0, longestGapNs = 0;
  long ticks = 0;
  QTimer pulse;
  pulse.setTimerType(Qt::PreciseTimer);
  pulse.setInterval(1);
  QObject::connect(&pulse, &QTimer::timeout, [&] {
    const int64_t now = NowNs();
    longestGapNs = std::max(longestGapNs, now - lastTick);
    lastTick = now;
    ++ticks;
  });

  // Done once the rows follow and the files on disk say so too. They are
  // written in the same handler call: when the first look at them after the
  // rows followed agrees, that call's end is the time; otherwise the look
  // that first agrees.
  std::optional<int64_t> doneNs;
  bool lookedAtFiles = false, timedOut = false;
  QTimer check;
  check.setInterval(1);
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (!rowsDoneNs || doneNs) return;
    const int64_t now = NowNs();
    if (FilesHoldNewNames(player, lists, renames)) {
      doneNs = lookedAtFiles ? now : *rowsDoneNs;
      QCoreApplication::exit(0);
    }
    lookedAtFiles = true;
  });
  QTimer::singleShot(kTimeoutMs, [&] {
    timedOut = true;
    QCoreApplication::exit(0);
  });

  std::vector<const char*> from, to;
  for (const Rename& r : renames) {
    from.push_back(r.oldNative.c_str());
    to.push_back(r.newNative.c_str());
  }
  pulse.start();
  check.start();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    // Only async-signal-safe calls here: the parent may run threads.
    times->firstNs = NowNs();
    for (size_t i = 0; i < from.size(); ++i)
      if (::rename(from[i], to[i]) != 0) ++times->failed;
    times->lastNs = NowNs();
    _exit(0);
  }
  // The pulse counts from here: the fork's own pause is not the program's.
  lastTick = NowNs();
  app.exec();
  pulse.stop();
  check.stop();
  if (timedOut) ::kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  sn::ShChangeNotifyDeregister(watch);

  std::printf("player: %d lists x %d tracks (%d rows loaded), made in %.0f ms, loaded in %.0f ms, watched in %.0f ms\n",
              lists, tracks, loadedRows, Ms(startStart - buildStart), Ms(watchStart - startStart),
              Ms(ready - watchStart));
  if (times->failed != 0 || !WIFEXITED(status)) {
    std::fprintf(stderr, "bench_renames: %d renames failed\n", times->failed);
    return 2;
  }
  std::printf("renames: %d in %.1f ms; %d handler calls for %zu reports (%zu renames, %zu deletions, %zu creations), "
              "%.1f ms in the handler, longest call %.1f ms; %ld ticks\n",
              renameCount, Ms(times->lastNs - times->firstNs), batches, reports, renameReports, deleteReports,
              createReports, Ms(handlerNs), Ms(longestBatchNs), ticks);
  if (timedOut || !doneNs) {
    std::fprintf(stderr, "bench_renames: after %d s, %zu of %d renames followed in the rows%s\n", kTimeoutMs / 1000,
                 followed, renameCount, rowsDoneNs ? " but not all in the files" : "");
    return 2;
  }
  const double latencyMs = Ms(*doneNs - times->lastNs);
  const double totalMs = Ms(*doneNs - times->firstNs);
  const double gapMs = Ms(longestGapNs);
  std::printf("%d renames on %d rows: %.1f ms after the last rename (goal < %.0f ms), %.1f ms in all; "
              "longest event-loop gap %.1f ms (goal < %.0f ms)\n",
              renameCount, loadedRows, latencyMs, kGoalLatencyMs, totalMs, gapMs, kGoalGapMs);
  return latencyMs < kGoalLatencyMs && gapMs < kGoalGapMs ? 0 : 1;
}
