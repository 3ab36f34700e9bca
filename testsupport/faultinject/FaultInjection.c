// SPDX-License-Identifier: GPL-3.0-or-later
// A preload library for fault tests: it stands between a program and the C
// library's write-side calls (creating or truncating opens, writes, syncs,
// truncations, renames) on files below the folders FAULT_ROOTS names, counts
// them, and makes one of them fail or kills the process there.
//
//   FAULT_ROOTS   absolute folders, separated by ':'; calls elsewhere pass
//   FAULT_LOG     file to which each counted call is appended as
//                 "<number> <call> <path>"; a fired fault adds "fired <number>"
//   FAULT_AT      the number of the call to fail (from 1); none without it
//   FAULT_KIND    eio     that call fails with EIO
//                 enospc  that call and every later write fail with ENOSPC
//                 short   a write at that call writes half its bytes, then
//                         every later write fails with ENOSPC (other calls
//                         fail as enospc)
//                 kill    the process is killed with SIGKILL before the call
//                 tornkill a write at that call writes half its bytes, then
//                         the process is killed
//
// The program under test links nothing of this: it is loaded with
// LD_PRELOAD. Every entry point resolves the real function with
// dlsym(RTLD_NEXT) and keeps to calls that allocate nothing. Plain C: the
// C library's own declarations are what it stands in for.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum Kind { kNone, kEio, kEnospc, kShort, kKill, kTornKill };
enum Verdict { kPass, kFail, kHalf };

static bool loaded;
static const char* roots;
static int logFd = -1;
static long failAt;
static enum Kind kind = kNone;
static long counted;     // atomically updated: conversions write on worker threads
static int deviceFull;   // likewise
// Calls made by this library itself (its log) are never counted.
static __thread bool inside;

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

typedef ssize_t (*WriteFunction)(int, const void*, size_t);
typedef int (*OpenFunction)(const char*, int, ...);
typedef int (*OpenAtFunction)(int, const char*, int, ...);
typedef FILE* (*FopenFunction)(const char*, const char*);

static enum Kind KindNamed(const char* name) {
  if (name == NULL) return kNone;
  if (strcmp(name, "eio") == 0) return kEio;
  if (strcmp(name, "enospc") == 0) return kEnospc;
  if (strcmp(name, "short") == 0) return kShort;
  if (strcmp(name, "kill") == 0) return kKill;
  if (strcmp(name, "tornkill") == 0) return kTornKill;
  return kNone;
}

static void Load(void) {
  if (loaded) return;
  loaded = true;
  roots = getenv("FAULT_ROOTS");
  const char* at = getenv("FAULT_AT");
  failAt = at != NULL ? strtol(at, NULL, 10) : 0;
  kind = KindNamed(getenv("FAULT_KIND"));
  const char* log = getenv("FAULT_LOG");
  if (log != NULL) logFd = REAL("open", OpenFunction)(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static bool UnderRoots(const char* path) {
  if (path == NULL || path[0] != '/' || roots == NULL) return false;
  const char* root = roots;
  while (*root != '\0') {
    const char* end = strchr(root, ':');
    const size_t length = end != NULL ? (size_t)(end - root) : strlen(root);
    if (length > 0 && strncmp(path, root, length) == 0 && (path[length] == '/' || path[length] == '\0')) return true;
    if (end == NULL) break;
    root = end + 1;
  }
  return false;
}

// The path a descriptor was opened at, in `buffer` (4096 bytes); empty when unknown.
static const char* PathOf(int fd, char* buffer) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, buffer, 4095);
  buffer[length > 0 ? length : 0] = '\0';
  return buffer;
}

static void Log(long number, const char* call, const char* path) {
  if (logFd < 0) return;
  char line[4200];
  int length = snprintf(line, sizeof line, "%ld %s %s\n", number, call, path);
  if (length <= 0) return;
  if ((size_t)length >= sizeof line) length = (int)sizeof line - 1;
  REAL("write", WriteFunction)(logFd, line, (size_t)length);
}

// Decides what happens to a write-side call on `path`: it passes, fails
// (errno set), or, for a write, goes half through. Kills the process when
// the fault says so.
static enum Verdict Judge(const char* call, const char* path, bool isWrite) {
  if (inside) return kPass;
  inside = true;
  Load();
  enum Verdict verdict = kPass;
  if (UnderRoots(path)) {
    const long number = __atomic_add_fetch(&counted, 1, __ATOMIC_SEQ_CST);
    Log(number, call, path);
    if (kind != kNone && number == failAt) {
      Log(number, "fired", path);
      switch (kind) {
        case kKill:
          raise(SIGKILL);
          break;
        case kEio:
          errno = EIO;
          verdict = kFail;
          break;
        case kEnospc:
          __atomic_store_n(&deviceFull, 1, __ATOMIC_SEQ_CST);
          errno = ENOSPC;
          verdict = kFail;
          break;
        case kShort:
          __atomic_store_n(&deviceFull, 1, __ATOMIC_SEQ_CST);
          errno = ENOSPC;
          verdict = isWrite ? kHalf : kFail;
          break;
        case kTornKill:
          if (!isWrite) raise(SIGKILL);
          verdict = kHalf;
          break;
        case kNone:
          break;
      }
    } else if (isWrite && __atomic_load_n(&deviceFull, __ATOMIC_SEQ_CST)) {
      errno = ENOSPC;
      verdict = kFail;
    }
  }
  inside = false;
  return verdict;
}

static enum Verdict JudgeFd(const char* call, int fd, bool isWrite) {
  if (inside) return kPass;
  char buffer[4096];
  return Judge(call, PathOf(fd, buffer), isWrite);
}

static bool OpensForWriting(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_ACCMODE) != O_RDONLY; }

// The absolute form of a path given relative to `dirfd`, in `buffer` (4096 bytes).
static const char* AbsolutePath(int dirfd, const char* path, char* buffer) {
  if (path == NULL || path[0] == '/') return path;
  char folder[4096];
  if (dirfd == AT_FDCWD) {
    if (getcwd(folder, sizeof folder) == NULL) return path;
  } else {
    PathOf(dirfd, folder);
  }
  // A path too long to join counts by what fits: the folder decides.
  const size_t folderLength = strnlen(folder, 4095);
  memcpy(buffer, folder, folderLength);
  buffer[folderLength] = '\0';
  if (folderLength + 1 + strlen(path) < 4096) {
    buffer[folderLength] = '/';
    strcpy(buffer + folderLength + 1, path);
  }
  return buffer;
}

// After a half write: the end the fault asked for.
static ssize_t AfterHalfWrite(ssize_t written) {
  if (kind == kTornKill) raise(SIGKILL);
  return written;
}

#define MODE_ARGUMENT(flags, mode)                                                  \
  mode_t mode = 0;                                                                  \
  if (((flags) & O_CREAT) != 0 || ((flags) & O_TMPFILE) == O_TMPFILE) {             \
    va_list arguments;                                                              \
    va_start(arguments, flags);                                                     \
    mode = (mode_t)va_arg(arguments, unsigned);                                     \
    va_end(arguments);                                                              \
  }

int open(const char* path, int flags, ...) {
  MODE_ARGUMENT(flags, mode)
  char buffer[4096];
  if (OpensForWriting(flags) && Judge("open", AbsolutePath(AT_FDCWD, path, buffer), false) != kPass) return -1;
  return REAL("open", OpenFunction)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  MODE_ARGUMENT(flags, mode)
  char buffer[4096];
  if (OpensForWriting(flags) && Judge("open", AbsolutePath(AT_FDCWD, path, buffer), false) != kPass) return -1;
  return REAL("open64", OpenFunction)(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  MODE_ARGUMENT(flags, mode)
  char buffer[4096];
  if (OpensForWriting(flags) && Judge("openat", AbsolutePath(dirfd, path, buffer), false) != kPass) return -1;
  return REAL("openat", OpenAtFunction)(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  MODE_ARGUMENT(flags, mode)
  char buffer[4096];
  if (OpensForWriting(flags) && Judge("openat", AbsolutePath(dirfd, path, buffer), false) != kPass) return -1;
  return REAL("openat64", OpenAtFunction)(dirfd, path, flags, mode);
}

int mkostemp(char* pattern, int flags) {
  if (Judge("mkostemp", pattern, false) != kPass) return -1;
  return REAL("mkostemp", int (*)(char*, int))(pattern, flags);
}

FILE* fopen(const char* path, const char* mode) {
  char buffer[4096];
  if (strpbrk(mode, "wa+") != NULL && Judge("fopen", AbsolutePath(AT_FDCWD, path, buffer), false) != kPass) return NULL;
  return REAL("fopen", FopenFunction)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  char buffer[4096];
  if (strpbrk(mode, "wa+") != NULL && Judge("fopen", AbsolutePath(AT_FDCWD, path, buffer), false) != kPass) return NULL;
  return REAL("fopen64", FopenFunction)(path, mode);
}

ssize_t write(int fd, const void* data, size_t count) {
  const WriteFunction real = REAL("write", WriteFunction);
  switch (JudgeFd("write", fd, true)) {
    case kPass: return real(fd, data, count);
    case kFail: return -1;
    case kHalf: return AfterHalfWrite(real(fd, data, count / 2));
  }
  return -1;
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
  ssize_t (*real)(int, const void*, size_t, off_t) = REAL("pwrite", ssize_t (*)(int, const void*, size_t, off_t));
  switch (JudgeFd("pwrite", fd, true)) {
    case kPass: return real(fd, data, count, offset);
    case kFail: return -1;
    case kHalf: return AfterHalfWrite(real(fd, data, count / 2, offset));
  }
  return -1;
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset) {
  ssize_t (*real)(int, const void*, size_t, off64_t) = REAL("pwrite64", ssize_t (*)(int, const void*, size_t, off64_t));
  switch (JudgeFd("pwrite", fd, true)) {
    case kPass: return real(fd, data, count, offset);
    case kFail: return -1;
    case kHalf: return AfterHalfWrite(real(fd, data, count / 2, offset));
  }
  return -1;
}

ssize_t writev(int fd, const struct iovec* vectors, int count) {
  ssize_t (*real)(int, const struct iovec*, int) = REAL("writev", ssize_t (*)(int, const struct iovec*, int));
  switch (JudgeFd("writev", fd, true)) {
    case kPass: return real(fd, vectors, count);
    case kFail: return -1;
    case kHalf:
      // Half of the first buffer only: the rest never reaches the device.
      if (count <= 0) return real(fd, vectors, count);
      return AfterHalfWrite(REAL("write", WriteFunction)(fd, vectors[0].iov_base, vectors[0].iov_len / 2));
  }
  return -1;
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
  size_t (*real)(const void*, size_t, size_t, FILE*) = REAL("fwrite", size_t (*)(const void*, size_t, size_t, FILE*));
  switch (JudgeFd("fwrite", fileno(stream), true)) {
    case kPass: return real(data, size, count, stream);
    case kFail: return 0;
    case kHalf: {
      const size_t written = real(data, size, count / 2, stream);
      if (kind == kTornKill) {
        fflush(stream);
        raise(SIGKILL);
      }
      return written;
    }
  }
  return 0;
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count, unsigned flags) {
  ssize_t (*real)(int, off64_t*, int, off64_t*, size_t, unsigned) =
      REAL("copy_file_range", ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned));
  switch (JudgeFd("copy_file_range", out, true)) {
    case kPass: return real(in, inOffset, out, outOffset, count, flags);
    case kFail: return -1;
    case kHalf: return AfterHalfWrite(real(in, inOffset, out, outOffset, count / 2, flags));
  }
  return -1;
}

ssize_t sendfile(int out, int in, off_t* offset, size_t count) {
  ssize_t (*real)(int, int, off_t*, size_t) = REAL("sendfile", ssize_t (*)(int, int, off_t*, size_t));
  switch (JudgeFd("sendfile", out, true)) {
    case kPass: return real(out, in, offset, count);
    case kFail: return -1;
    case kHalf: return AfterHalfWrite(real(out, in, offset, count / 2));
  }
  return -1;
}

int ftruncate(int fd, off_t length) {
  if (JudgeFd("ftruncate", fd, true) != kPass) return -1;
  return REAL("ftruncate", int (*)(int, off_t))(fd, length);
}

int ftruncate64(int fd, off64_t length) {
  if (JudgeFd("ftruncate", fd, true) != kPass) return -1;
  return REAL("ftruncate64", int (*)(int, off64_t))(fd, length);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
  if (JudgeFd("fallocate", fd, true) != kPass) return -1;
  return REAL("fallocate", int (*)(int, int, off_t, off_t))(fd, mode, offset, length);
}

int fsync(int fd) {
  if (JudgeFd("fsync", fd, false) != kPass) return -1;
  return REAL("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
  if (JudgeFd("fdatasync", fd, false) != kPass) return -1;
  return REAL("fdatasync", int (*)(int))(fd);
}

int rename(const char* from, const char* to) {
  char buffer[4096];
  if (Judge("rename", AbsolutePath(AT_FDCWD, to, buffer), false) != kPass) return -1;
  return REAL("rename", int (*)(const char*, const char*))(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  char buffer[4096];
  if (Judge("renameat", AbsolutePath(toDir, to, buffer), false) != kPass) return -1;
  return REAL("renameat", int (*)(int, const char*, int, const char*))(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  char buffer[4096];
  if (Judge("renameat2", AbsolutePath(toDir, to, buffer), false) != kPass) return -1;
  return REAL("renameat2", int (*)(int, const char*, int, const char*, unsigned))(fromDir, from, toDir, to, flags);
}
