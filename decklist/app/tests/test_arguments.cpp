// SPDX-License-Identifier: GPL-3.0-or-later
// decklist's own command line: --version and --help answer without a
// window or a display; an option it does not know, or a file that is not
// there, exits 2.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs the built program as a child process and checks what it prints and how it exits. Decklist()
// starts it with a prepared environment, waits for its end and hands back the exit code and both
// streams in a ProgramRun, which the tests compare with fixed text. A status still at -1 means
// that the program did not end normally.
struct ProgramRun {
  int status = -1;
  QString out, err;
};

ProgramRun Decklist(const QStringList& arguments) {
  QTemporaryDir runtime;
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // No display: a request answered before the window library starts needs none.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // QApplication is built before unknown options and file names are checked, so those runs need a
  // Qt platform that works with no display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("TUNELET_DRIVES"), QString());
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(DECKLIST_PROGRAM), arguments);
  ProgramRun run;
  // Also true when the program could not be started. The second wait lets the killed child end
  // before its QProcess is destroyed; the caller goes on with status -1 and empty texts.
  if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "decklist did not end by itself";
    return run;
  }
  run.status = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(ProgramArguments, VersionAndHelpAnswerOnStandardOutput) {
  const ProgramRun version = Decklist({QStringLiteral("--version")});
  EXPECT_EQ(version.status, 0) << version.err.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^decklist \\d+\\.\\d+\\.\\d+\n$")).match(version.out).hasMatch())
      << version.out.toStdString();
  const ProgramRun help = Decklist({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: decklist"))) << help.out.toStdString();
}

TEST(ProgramArguments, WhatTheProgramDoesNotKnowExitsTwoWithTheUsage) {
  struct Case {
    QStringList arguments;
    const char* message;
  };
  // Qt takes "-platform offscreen" out of the arguments for itself, so only -x is left to be
  // refused; after "--" the same -x counts as a file name.
  for (const Case& c : {Case{{QStringLiteral("--frobnicate")}, "decklist: unknown option --frobnicate\n"},
                        Case{{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-x")},
                             "decklist: unknown option -x\n"},
                        Case{{QStringLiteral("--"), QStringLiteral("-x")}, "decklist: -x: no such file\n"},
                        Case{{QStringLiteral("/no/such/list.m3u")}, "decklist: /no/such/list.m3u: no such file\n"},
                        Case{{QStringLiteral("/")}, "decklist: /: not a regular file\n"}}) {
    const ProgramRun run = Decklist(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
    // Both sides must agree: an unknown option brings the usage, while the file messages hold no
    // "option" and must come without it.
    EXPECT_EQ(run.err.contains(QStringLiteral("usage: decklist")), run.err.contains(QStringLiteral("option")))
        << run.err.toStdString();
  }
}

}  // namespace
