// Faults for the whole-program tests, preloaded (LD_PRELOAD) into pilefoot
// and set by the environment:
//   PILEFOOT_SHIM_REFUSE_RENAME=K  the Kth rename (rename, renameat,
//                                  renameat2) fails with EACCES
//   PILEFOOT_SHIM_KILL_AT=K        SIGKILL before the Kth step that changes
//                                  names or flushes (rename, link, unlink,
//                                  fsync and their *at forms)
//   PILEFOOT_SHIM_NO_TMPFILE=1     a file system without unnamed files
//   PILEFOOT_SHIM_PAUSE=TEXT       at the first open of a name holding TEXT,
//   PILEFOOT_SHIM_PAUSED=FILE      create FILE and wait until
//   PILEFOOT_SHIM_GO=FILE          FILE exists (20 s at most)
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Stands in front of the C library's open, rename, link, unlink and flush calls, so that a test
// can make the program fail, stop or wait at a chosen point. A wrapper looks up the real function,
// runs the fault helpers, and then passes its arguments on unless a helper refused or killed
// first. The counters are statics in the helpers, shared by the wrappers that call them, so K
// counts across the different calls in the order the process makes them.
static long setting(const char* name) {
  const char* v = getenv(name);
  // Unset or non-numeric text gives 0, which the callers take as the fault being off.
  return v ? atol(v) : 0;
}

static void step(void) {
  static long steps;
  const long kill_at = setting("PILEFOOT_SHIM_KILL_AT");
  // Counts before the real call: with K=3 two steps complete and the third never happens. SIGKILL
  // cannot be caught, so no cleanup runs.
  if (kill_at > 0 && ++steps == kill_at) raise(SIGKILL);
}

static int refused_rename(void) {
  static long renames;
  const long refuse = setting("PILEFOOT_SHIM_REFUSE_RENAME");
  if (refuse > 0 && ++renames == refuse) {
    errno = EACCES;
    return 1;
  }
  return 0;
}

static void maybe_pause(const char* path) {
  static int paused;
  const char* text = getenv("PILEFOOT_SHIM_PAUSE");
  // One pause per process: later matching opens go straight through.
  if (paused || !text || !path || !strstr(path, text)) return;
  paused = 1;
  const char* mark = getenv("PILEFOOT_SHIM_PAUSED");
  const char* go = getenv("PILEFOOT_SHIM_GO");
  if (mark) close(creat(mark, 0644));
  struct timespec tick = {0, 10000000};
  // 2000 naps of 10 ms make the 20 s; after that the open goes ahead even without the file.
  for (int k = 0; k < 2000 && go && access(go, F_OK) != 0; ++k) nanosleep(&tick, NULL);
}

static int unnamed_refused(int flags) {
  // O_TMPFILE includes the O_DIRECTORY bit, so all its bits are compared; a plain nonzero test
  // would also refuse directory opens.
  if ((flags & O_TMPFILE) != O_TMPFILE || !setting("PILEFOOT_SHIM_NO_TMPFILE")) return 0;
  errno = EOPNOTSUPP;
  return 1;
}

// The next definition of `name`, the C library's.
#define REAL(name)                      \
  static __typeof__(&name) real = NULL; \
  if (!real) real = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

// The caller passes a mode only with these flags; reading an absent argument would be undefined.
static mode_t mode_of(int flags, va_list ap) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, mode_t) : 0;
}

int open(const char* path, int flags, ...) {
  // RTLD_NEXT skips this library, so the call below does not come back here.
  REAL(open);
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  va_end(ap);
  maybe_pause(path);
  if (unnamed_refused(flags)) return -1;
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  REAL(open64);
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  va_end(ap);
  maybe_pause(path);
  if (unnamed_refused(flags)) return -1;
  return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  REAL(openat);
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_of(flags, ap);
  va_end(ap);
  maybe_pause(path);
  if (unnamed_refused(flags)) return -1;
  return real(dir, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
  REAL(fopen);
  maybe_pause(path);
  return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  REAL(fopen64);
  maybe_pause(path);
  return real(path, mode);
}

DIR* opendir(const char* path) {
  REAL(opendir);
  maybe_pause(path);
  return real(path);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  // Comes before the refusal, so a refused rename still counts as a step.
  step();
  return refused_rename() ? -1 : real(from, to);
}

int renameat(int fd1, const char* from, int fd2, const char* to) {
  REAL(renameat);
  step();
  return refused_rename() ? -1 : real(fd1, from, fd2, to);
}

int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
  REAL(renameat2);
  step();
  return refused_rename() ? -1 : real(fd1, from, fd2, to, flags);
}

int link(const char* from, const char* to) {
  REAL(link);
  step();
  return real(from, to);
}

int linkat(int fd1, const char* from, int fd2, const char* to, int flags) {
  REAL(linkat);
  step();
  return real(fd1, from, fd2, to, flags);
}

int unlink(const char* path) {
  REAL(unlink);
  step();
  return real(path);
}

int unlinkat(int fd, const char* path, int flags) {
  REAL(unlinkat);
  step();
  return real(fd, path, flags);
}

int fsync(int fd) {
  REAL(fsync);
  // For a run of fsync, rename, fsync, K=2 dies with the data flushed but the old name still in
  // place.
  step();
  return real(fd);
}

int fdatasync(int fd) {
  REAL(fdatasync);
  step();
  return real(fd);
}
