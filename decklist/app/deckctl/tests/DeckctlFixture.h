// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// deckctl as a script runs it: the built program on a temporary player
// named in TUNELET_DRIVES, with what it printed and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/testsupport/TempPlayer.h"
#include "testsupport/TempDir.h"

namespace deckctl_test {

namespace fs = std::filesystem;
using decklist::core::testing::Fixture;

// Runs the built deckctl as a child process against a temporary player and returns its exit status
// and output. SetUp puts XDG_RUNTIME_DIR in a temporary directory, and each run passes that
// directory on and maps drive T to the player's root. The Streams helpers describe what a run gets
// besides arguments: input text, an output file or a signal.
constexpr char kMp3[] = "mpeg/cbr128_mpeg1_joint_44100.mp3";
constexpr char kChineseOgg[] = "ogg/chinese_tags.ogg";  // title 夜曲, artist 周杰伦
constexpr char kDefaultList[] = "我的播放列表";
// Two minutes, applied to each wait on its own: for the start, for the signal's condition and for
// the end.
constexpr int kRunMs = 120'000;

struct CommandRun {
  // Stays -1 when the run did not end normally, which no real exit status equals.
  int status = -1;
  std::string out, err;
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Bad JSON marks the test as failed but does not stop it; the caller then gets an empty object.
inline QJsonObject ParseJson(const std::string& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
  return document.object();
}

class DeckctlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lock lives in XDG_RUNTIME_DIR: this process and deckctl must share it.
    fs::permissions(runtime_.Path(), fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
  }

  // What a run gets besides its arguments: standard input's text, a file
  // for standard output, and a signal sent once `signalWhen` says so.
  struct Streams {
    std::string input;
    QString outputFile;
    // 0 means no signal, and signalWhen is then not called, so it may stay empty.
    int signal = 0;
    std::function<bool()> signalWhen;
    std::vector<std::pair<QString, QString>> environment;  // set for the run
  };

  static Streams Input(std::string text) {
    Streams streams;
    streams.input = std::move(text);
    return streams;
  }
  static Streams OutputTo(const QString& file) {
    Streams streams;
    streams.outputFile = file;
    return streams;
  }
  // The condition is polled about every 10 ms while deckctl runs, so it should return quickly and
  // not wait by itself.
  static Streams SignalWhen(int signal, std::function<bool()> when) {
    Streams streams;
    streams.signal = signal;
    streams.signalWhen = std::move(when);
    return streams;
  }

  CommandRun Deckctl(const std::vector<std::string>& args) const { return Deckctl(args, Streams()); }

  CommandRun Deckctl(const std::vector<std::string>& args, const Streams& streams) const {
    QProcess process;
    // Output sent to a file does not come back through the pipe, so the run's out stays empty and
    // the test must read the file.
    if (!streams.outputFile.isEmpty()) process.setStandardOutputFile(streams.outputFile);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TUNELET_DRIVES", QString::fromStdString("T=" + player_.Root().string()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.Path().string()));
    // Inserted last, so that a test can override the two variables above for one run.
    for (const auto& [name, value] : streams.environment) environment.insert(name, value);
    process.setProcessEnvironment(environment);
    QStringList arguments;
    for (const std::string& arg : args) arguments << QString::fromStdString(arg);
    process.start(QStringLiteral(DECKCTL_PATH), arguments);
    process.write(QByteArray::fromStdString(streams.input));
    // Closing the channel gives deckctl the end of its input; without it a command that reads "-"
    // would wait for more lines.
    process.closeWriteChannel();
    if (streams.signal != 0 && process.waitForStarted(kRunMs) && process.processId() > 0) {
      const QDeadlineTimer deadline(kRunMs);
      // The short wait also lets QProcess notice that the child has ended, since no event loop
      // runs here to update its state.
      while (!streams.signalWhen() && !deadline.hasExpired() && process.state() == QProcess::Running)
        process.waitForFinished(10);
      EXPECT_EQ(process.state(), QProcess::Running) << "deckctl ended before the signal";
      ::kill(static_cast<pid_t>(process.processId()), streams.signal);
    }
    CommandRun run;
    // A death by signal counts as abnormal, so a test that sends one passes only if deckctl
    // handles it and exits with a status of its own.
    if (!process.waitForFinished(kRunMs) || process.exitStatus() != QProcess::NormalExit) {
      ADD_FAILURE() << "deckctl did not end normally";
      process.kill();
      process.waitForFinished();
      return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
  }

  // The default list with one present track.
  std::string DefaultListWithTrack() {
    const std::string track = player_.AddTrack(kMp3, "a.mp3");
    player_.WriteList(std::string(kDefaultList) + ".m3u", {track});
    return track;
  }

  // The letter must match the "T=" that Deckctl writes into TUNELET_DRIVES.
  decklist::core::testing::TempPlayer player_{'T'};
  testsupport::TempDir runtime_;
  testsupport::TempDir pc_;
};

}  // namespace deckctl_test
