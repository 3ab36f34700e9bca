// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The change watch over the drives of the drive table: inotify on every
// folder below each drive's root (new folders are watched as they appear),
// read on the thread that owns the notifier whenever the descriptor is
// readable, and handed to the handler as shell reports on that same thread.
#include <QObject>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "infra/shellnotify/InotifyDecoder.h"
#include "infra/shellnotify/ShellReport.h"

class QSocketNotifier;
class QTimer;

namespace decklist::infra::shellnotify {

using ShellReportHandler = std::function<void(const std::vector<ShellReport>&)>;
// Which drive letters of the table to watch, asked again at every rescan;
// empty means every drive. Watching a large disk costs a watch per folder,
// and a move between a watched and an unwatched folder still comes out as a
// deletion or creation on the watched side.
using DriveScope = std::function<bool(char letter)>;

class ShellChangeNotifier : public QObject {
 public:
  ShellChangeNotifier(ShellReportHandler handler, DriveScope scope);
  ~ShellChangeNotifier() override;

  // Opens the watch over every drive of the table; false when inotify can't
  // be had at all.
  bool Start();
  // No report reaches the handler after this.
  void Stop();
  // Watches drives that came into the table (or the scope) and lets go of
  // those that left it.
  void RescanDrives();
  // Decodes records as if they had been read from the descriptor.
  void FeedRaw(std::span<const std::byte> records);
  // True while the handler runs.
  bool Delivering() const { return delivering_; }

 private:
  void Resync(bool rewalkAll);
  void ReadAvailable();
  void DeliverReady();
  std::vector<ShellReport> CollectReady();
  void ExpireMoves();
  // Watches dir and every folder below it; collects the files found there.
  void WatchTree(const std::filesystem::path& dir, std::vector<std::filesystem::path>* filesFound = nullptr);
  void UnwatchTree(const std::filesystem::path& dir);

  ShellReportHandler handler_;
  DriveScope scope_;
  InotifyDecoder decoder_;
  std::vector<std::filesystem::path> roots_;
  std::vector<std::byte> readBuffer_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* moveGrace_ = nullptr;
  uint64_t graceMark_ = 0;  // records seen when the grace timer was started
  bool stopped_ = false;
  bool delivering_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once destroyed
};

}  // namespace decklist::infra::shellnotify
