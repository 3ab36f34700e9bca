// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/NamedMutex.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::NamedMutex;

// Checks a mutex known by its name across processes and kept through a lock file in the user's
// runtime folder. The constructor tries for the name at once and ends in one of three states: it
// failed with an error, the name already exists elsewhere, or this object holds it until it is
// destroyed. The fixture moves XDG_RUNTIME_DIR to a fresh folder so that no real mutex is touched.
// Tests with a second process fork a child and use pipes to keep it at a known point.
constexpr const char* kName = "Korvex Tunelet";

// The mutexes of these tests live in a runtime folder of their own.
class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("XDG_RUNTIME_DIR")) saved_ = value;
    ::setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
  }
  void TearDown() override {
    // A variable that was not set is removed again, since one set to an empty string would not be
    // the same.
    if (saved_)
      ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  // The space in kName is escaped as %20 in the file name.
  fs::path LockFile() const { return runtime_.Path() / "Korvex%20Tunelet.lock"; }

  testsupport::TempDir runtime_;

 private:
  std::optional<std::string> saved_;
};

TEST_F(NamedMutexTest, SecondHolderLearnsThatItExists) {
  {
    NamedMutex first(kName);
    EXPECT_FALSE(first.AlreadyExists());
    EXPECT_FALSE(first.Failed());
    // A second holder in the same process must be told as well, not only one in another process.
    NamedMutex second(kName);
    EXPECT_TRUE(second.AlreadyExists());
    EXPECT_FALSE(second.Failed());
    NamedMutex other("another name");
    EXPECT_FALSE(other.AlreadyExists());
  }
  NamedMutex again(kName);  // released with its holder
  EXPECT_FALSE(again.AlreadyExists());
  EXPECT_FALSE(again.Failed());
}

// Starts a child that asks for the name and ends with what it found: 1 when
// the name is held, 0 when it took it, 2 when it failed. Given `proceed`, it
// tells `tookIt` and waits for a byte on `proceed` before it lets go.
pid_t StartChildAskingForTheName(std::optional<int> proceed, int tookIt) {
  const pid_t child = ::fork();
  // The child leaves through _exit, so it runs no destructors: its copy of the fixture would
  // otherwise delete the folder the parent still uses. Its mutex is therefore released by the end
  // of the process. Exit code 3 means that a pipe failed.
  if (child == 0) {
    const NamedMutex mutex(kName);
    const int seen = mutex.Failed() ? 2 : mutex.AlreadyExists() ? 1 : 0;
    if (proceed) {
      const char taken = 't';
      char go = 0;
      if (::write(tookIt, &taken, 1) != 1 || ::read(*proceed, &go, 1) != 1) ::_exit(3);
    }
    ::_exit(seen);
  }
  return child;
}

// Returns -1 if the child could not be waited for or was killed, a value no exit code can have.
int ExitCodeOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(NamedMutexTest, AnotherProcessSeesTheHolderAndIsSeen) {
  {
    NamedMutex holder(kName);
    ASSERT_FALSE(holder.AlreadyExists());
    const pid_t child = StartChildAskingForTheName(std::nullopt, -1);
    ASSERT_GT(child, 0);
    EXPECT_EQ(ExitCodeOf(child), 1);
  }
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t child = StartChildAskingForTheName(toChild[0], fromChild[1]);
  ASSERT_GT(child, 0);
  // The child's ends only: a child that dies unblocks the read.
  ::close(toChild[0]);
  ::close(fromChild[1]);
  char taken = 0;
  // Blocks until the child reports that it has asked for the name, so the check below does not
  // race with it.
  EXPECT_EQ(::read(fromChild[0], &taken, 1), 1);
  {
    NamedMutex second(kName);
    EXPECT_TRUE(second.AlreadyExists());
  }
  // This byte lets the child go, and its exit code 0 then confirms that it had taken the name
  // itself.
  EXPECT_EQ(::write(toChild[1], "g", 1), 1);
  EXPECT_EQ(ExitCodeOf(child), 0);
  ::close(toChild[1]);
  ::close(fromChild[0]);
  NamedMutex afterwards(kName);  // the child's end let it go
  EXPECT_FALSE(afterwards.AlreadyExists());
}

// Another user tries what any user can: an abstract socket named for this
// user's session, and the lock file's place. Neither takes the name.
TEST_F(NamedMutexTest, AnotherUserCannotTakeTheName) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // Built before the fork, so it carries this user's id and not the one the child changes to.
  const std::string key = std::string(kName) + "-" + std::to_string(::getuid());
  const std::string lockFile = LockFile().string();
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because after setuid the child no longer has the right to change it.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero byte left at the start of sun_path makes this an abstract address, one without a
    // file.
    key.copy(address.sun_path + 1, sizeof address.sun_path - 2);
    // The length counts that zero byte and the key but not the rest of the array, since in an
    // abstract address trailing zeros would be part of the name.
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());
    // The result does not matter: bound or not, the socket must not affect the mutex.
    [[maybe_unused]] const int bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), size);
    const int file = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (file >= 0) ::flock(file, LOCK_EX | LOCK_NB);
    char go = 0;
    if (::write(fromChild[1], "t", 1) != 1 || ::read(toChild[0], &go, 1) != 1) ::_exit(4);
    ::_exit(file >= 0 ? 1 : 0);
  }
  ASSERT_GT(child, 0);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  char tried = 0;
  EXPECT_EQ(::read(fromChild[0], &tried, 1), 1);
  {
    // Taken while the child is still waiting, with whatever it got hold of still in its hands.
    NamedMutex mutex(kName);
    EXPECT_FALSE(mutex.AlreadyExists());
    EXPECT_FALSE(mutex.Failed());
  }
  EXPECT_EQ(::write(toChild[1], "g", 1), 1);
  EXPECT_EQ(ExitCodeOf(child), 0) << "the other user opened the lock file";
  ::close(toChild[1]);
  ::close(fromChild[0]);
}

constexpr fs::perms kUserReadWrite = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(NamedMutexTest, TheLockFileIsReadableAndWritableByTheUserAlone) {
  // With an empty mask nothing is taken from the mode of a new file, so 0600 has to come from the
  // mutex itself.
  const mode_t umask = ::umask(0);
  {
    NamedMutex mutex(kName);
    EXPECT_EQ(fs::symlink_status(LockFile()).permissions(), kUserReadWrite);
  }
  // A lock file found with wider permissions must be narrowed to 0600 again when it is used.
  ASSERT_EQ(::chmod(LockFile().c_str(), 0666), 0);
  {
    NamedMutex mutex(kName);
    EXPECT_FALSE(mutex.Failed());
    EXPECT_EQ(fs::symlink_status(LockFile()).permissions(), kUserReadWrite);
  }
  ::umask(umask);
}

// Whatever stands at the lock file's name and is not the user's own regular
// file is neither followed nor taken.
TEST_F(NamedMutexTest, ALockFileThatIsNotTheUsersOwnIsRefused) {
  testsupport::TempDir elsewhere;
  const fs::path victim = elsewhere.Path() / "victim";
  testsupport::WriteFileBytes(victim, "keep");
  // `put` places the obstacle at the lock file's name, and `error` is the errno value the mutex
  // must report for it.
  struct Case {
    const char* what;
    std::function<void()> put;
    int error;
    bool needsRoot;
  };
  const Case cases[] = {
      {"a link to a file", [&] { fs::create_symlink(victim, LockFile()); }, ELOOP, false},
      {"a dangling link", [&] { fs::create_symlink(elsewhere.Path() / "made", LockFile()); }, ELOOP, false},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(LockFile().c_str(), 0600), 0); }, EINVAL, false},
      {"a folder", [&] { fs::create_directory(LockFile()); }, EISDIR, false},
      {"another user's file",
       [&] {
         testsupport::WriteFileBytes(LockFile(), "");
         ASSERT_EQ(::chown(LockFile().c_str(), 65534, 65534), 0);
       },
       EPERM, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;
    c.put();
    {
      NamedMutex mutex(kName);
      EXPECT_TRUE(mutex.Failed());
      EXPECT_EQ(mutex.Error(), c.error);
      // A refusal has to stay distinct from a held name, or the caller would believe that another
      // holder is running.
      EXPECT_FALSE(mutex.AlreadyExists());
    }
    fs::remove_all(LockFile());
  }
  EXPECT_EQ(testsupport::ReadFileBytes(victim), "keep");
  // Opening through the dangling link with permission to create would have made this file.
  EXPECT_FALSE(fs::exists(elsewhere.Path() / "made"));
  // The victim was not locked either.
  const int fd = ::open(victim.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
}

TEST_F(NamedMutexTest, NamesThatDifferOnlyInPunctuationAreDifferentMutexes) {
  // All six are alive together, so any two sharing a lock file would show up as AlreadyExists.
  // Since a space becomes %20, the percent sign in "a%20b" needs escaping too, or it would meet "a
  // b".
  NamedMutex spaced("a b");
  NamedMutex underlined("a_b");
  NamedMutex escaped("a%20b");
  NamedMutex dotted("a.b");
  NamedMutex slashed("a/b");
  NamedMutex gbk("\xCE\xD2");
  for (const NamedMutex* mutex : {&spaced, &underlined, &escaped, &dotted, &slashed, &gbk}) {
    EXPECT_FALSE(mutex->AlreadyExists());
    EXPECT_FALSE(mutex->Failed());
  }
  // Each space takes three characters as %20, so 100 of them make 300, beyond the 255 bytes a file
  // name may have.
  NamedMutex tooLong(std::string(100, ' '));
  EXPECT_TRUE(tooLong.Failed());
  EXPECT_EQ(tooLong.Error(), ENAMETOOLONG);
}

}  // namespace
