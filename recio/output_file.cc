#include "recio/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "recio/commit_journal.h"

namespace pilefoot {
namespace {

// The signals whose default is to end the process.  Where an output has a
// name while it is written (no unnamed files), the handler removes it; the
// commit holds those that can be held back.  SIGXFSZ is ignored (a write
// past the size limit is a refused write) and SIGKILL cannot be caught: a
// later run removes what a killed one left.
const std::vector<int>& terminating_signals() {
  static const std::vector<int> list = [] {
    std::vector<int> l = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                          SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                          SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
#ifdef SIGSTKFLT
    l.push_back(SIGSTKFLT);
#endif
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) l.push_back(sig);
    return l;
  }();
  return list;
}

/// The signals of a fault: holding them back would not keep them away.
bool is_fault(int sig) {
  return sig == SIGILL || sig == SIGTRAP || sig == SIGBUS || sig == SIGFPE || sig == SIGSEGV ||
         sig == SIGSYS;
}

// The named outputs being written, removed by the signal handler when a run
// is ended: fixed storage, so that the handler touches nothing but these
// bytes, lstat() and unlink().
constexpr int kTempSlots = 8;
struct TempSlot {
  char path[PATH_MAX];
  dev_t dev;
  ino_t ino;
};
TempSlot temp_slots[kTempSlots];
volatile std::sig_atomic_t temp_used[kTempSlots];

extern "C" void remove_temps_and_die(int sig) {
  for (int k = 0; k < kTempSlots; ++k) {
    struct stat st;
    const TempSlot& t = temp_slots[k];
    if (temp_used[k] && lstat(t.path, &st) == 0 && st.st_dev == t.dev && st.st_ino == t.ino)
      unlink(t.path);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install_cleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : terminating_signals()) {
    struct sigaction now {
    }, before{};
    if (sigaction(sig, nullptr, &before) != 0) continue;
    // A signal ignored stays ignored; one with a handler (a sanitizer's)
    // keeps it.
    if (before.sa_handler != SIG_DFL || (before.sa_flags & SA_SIGINFO)) continue;
    now.sa_handler = remove_temps_and_die;
    sigemptyset(&now.sa_mask);
    for (int other : terminating_signals()) sigaddset(&now.sa_mask, other);
    sigaction(sig, &now, nullptr);
  }
}

void register_temp(const std::string& path, dev_t dev, ino_t ino) {
  if (path.size() >= PATH_MAX) return;
  install_cleanup();
  for (int k = 0; k < kTempSlots; ++k) {
    if (temp_used[k]) continue;
    std::memcpy(temp_slots[k].path, path.c_str(), path.size() + 1);
    temp_slots[k].dev = dev;
    temp_slots[k].ino = ino;
    temp_used[k] = 1;
    return;
  }
}

bool registered(const std::string& path) {
  for (int k = 0; k < kTempSlots; ++k)
    if (temp_used[k] && path == temp_slots[k].path) return true;
  return false;
}

void unregister_temp(const std::string& path) {
  for (int k = 0; k < kTempSlots; ++k)
    if (temp_used[k] && path == temp_slots[k].path) temp_used[k] = 0;
}

/// Removes the name `path` if it is still the file (dev, ino): never
/// another run's file that took the name meanwhile.
void unlink_ours(const std::string& path, dev_t dev, ino_t ino) {
  struct stat st;
  if (!path.empty() && lstat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino)
    unlink(path.c_str());
}

/// The signals that would end the run, held back while it commits.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : terminating_signals())
      if (!is_fault(sig)) sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

std::map<std::string, OutputRole>& roles() {
  static std::map<std::string, OutputRole> by_path;
  return by_path;
}

/// An output ready to take its place.
struct Ready {
  int fd;              ///< its new contents, open
  std::string temp;    ///< their name, where they have one
  std::string target;  ///< absolute
  bool replaces;       ///< an old file stood there when it was opened
  dev_t dev;
  ino_t ino;
  OutputRole role;
};
std::vector<Ready>& ready() {
  static std::vector<Ready> list;
  return list;
}

/// Whether the new contents of an output may be written unnamed: the
/// commit names them through /proc (linking an unnamed file by its
/// descriptor alone needs a privilege).
bool unnamed_files() {
  static const bool yes = access("/proc/self/fd", X_OK) == 0;
  return yes;
}

/// Names the unnamed file `fd` `path`.
bool link_unnamed(int fd, const std::string& path) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  const int error = errno;
  if (error != ENOENT && error != EXDEV) return false;
  if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
  errno = error;
  return false;
}

/// Makes `make(path)` succeed where a stale name of this pid is in the way
/// (left by a run that had this pid before): removed once, then again.
template <typename Make>
bool clearing_stale(const std::string& path, Make make) {
  if (make()) return true;
  if (errno != EEXIST || registered(path)) return false;
  unlink(path.c_str());
  return make();
}

RecordError refusal(Condition c, const Ready& r, const std::string& why) {
  return record_error(c, r.role.unit, r.role.shown, "  " + why);
}

std::string with_errno(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

/// The commit of the outputs ready, step by step.
class Commit {
 public:
  explicit Commit(std::vector<Ready> list) : list_(std::move(list)), locks_(folders()) {
    journal_.pid = getpid();
    journal_.folders = locks_.paths();
  }
  ~Commit() {
    for (Ready& r : list_) {
      ::close(r.fd);
      unlink_ours(r.temp, r.dev, r.ino);  // put in its place, or refused
      unregister_temp(r.temp);
    }
  }
  Commit(const Commit&) = delete;
  Commit& operator=(const Commit&) = delete;

  std::optional<RecordError> run(std::string& refused) {
    std::optional<RecordError> no;
    for (Ready& r : list_) {
      if ((no = prepare(r))) break;
    }
    if (!no) no = write_journals();
    if (no) {
      for (const std::string& name : made_) unlink(name.c_str());
      for (const std::string& name : journals_) unlink(name.c_str());
      refused = shown_;
      return no;
    }
    for (std::size_t k = 0; k < list_.size(); ++k) {
      if (!(no = place(list_[k], journal_.entries[k]))) continue;
      refused = list_[k].role.shown;
      std::string why;
      if (!put_back(journal_, why)) {
        no->where += "; not every old file could be put back (" + why +
                     "): 'pilefoot --recover' puts them back once it can";
        return no;
      }
      locks_.sync();
      remove_leftovers(journal_);
      no->where += "; every file is as it was";
      return no;
    }
    // Every file in its place on disk before the primary journal goes, and
    // that gone on disk before anything else: from then on a recovery
    // leaves the new files where they are.
    locks_.sync();
    unlink(journal_name(journal_.folders[0], journal_.pid, journal_.number).c_str());
    if (locks_.fds().front() >= 0) fsync(locks_.fds().front());
    remove_leftovers(journal_);
    return no;
  }

 private:
  std::vector<std::string> folders() const {
    std::vector<std::string> list;
    for (const Ready& r : list_) list.push_back(std::filesystem::path(r.target).parent_path());
    return list;
  }

  /// The new contents on disk under their side name, the old file under
  /// its second name.
  std::optional<RecordError> prepare(Ready& r) {
    shown_ = r.role.shown;
    CommitEntry e;
    e.target = r.target;
    e.dev = r.dev;
    e.ino = r.ino;
    e.unit = r.role.unit;
    e.shown = r.role.shown;
    if (!flushed(r.fd))
      return refusal(kWriteError, r, with_errno("the system refused to write it out"));
    e.fresh = r.temp;
    if (e.fresh.empty()) {
      e.fresh = side_name(r.target, journal_.pid, "new");
      if (!clearing_stale(e.fresh, [&] { return link_unnamed(r.fd, e.fresh); }))
        return refusal(kWriteError, r, with_errno("no file can be made beside it"));
      made_.push_back(e.fresh);
    }
    struct stat st;
    if (lstat(r.target.c_str(), &st) == 0) {
      // Made by another run meanwhile: replaced only where the user asked
      // for files to be replaced.
      if (!r.replaces && !r.role.may_replace)
        return refusal(kOpenFailure, r,
                       "another program created it while this run was writing it; use --force "
                       "to replace it");
      e.backup = side_name(r.target, journal_.pid, "old");
      if (clearing_stale(e.backup, [&] { return link(r.target.c_str(), e.backup.c_str()) == 0; }))
        made_.push_back(e.backup);
      else if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK)
        e.moved = true;  // no hard links here: the old file moves aside
      else
        return refusal(kWriteError, r, with_errno("no second name can be made for the old file"));
    }
    journal_.entries.push_back(e);
    return {};
  }

  /// The journal in every folder, the primary first, each on disk.
  std::optional<RecordError> write_journals() {
    for (int n = 0; n < 100; ++n) {
      journal_.number = n;
      const std::string bytes = encode_journal(journal_);
      int error = 0;
      std::string refused_in;
      for (const std::string& folder : journal_.folders) {
        const std::string name = journal_name(folder, journal_.pid, n);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        bool ok = fd >= 0;
        if (ok) journals_.push_back(name);
        ok = ok && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ok && flushed(fd);
        error = ok ? 0 : errno;
        if (fd >= 0) ::close(fd);
        if (!ok) {
          refused_in = folder;
          break;
        }
      }
      if (error == EEXIST) {  // an earlier run of this pid left one: another number
        for (const std::string& name : journals_) unlink(name.c_str());
        journals_.clear();
        continue;
      }
      errno = error;
      if (error)
        return refusal(kWriteError, in_folder(refused_in),
                       with_errno("no journal of the commit can be written beside it"));
      if (!locks_.sync())
        return refusal(kWriteError, list_.front(),
                       with_errno("the system refused to write it out"));
      return {};
    }
    errno = EEXIST;
    return refusal(kWriteError, list_.front(), with_errno("no journal name is free beside it"));
  }

  const Ready& in_folder(const std::string& folder) const {
    for (const Ready& r : list_)
      if (std::filesystem::path(r.target).parent_path() == folder) return r;
    return list_.front();
  }

  /// Renames the new contents into place.
  std::optional<RecordError> place(const Ready& r, const CommitEntry& e) {
    if (!e.backup.empty()) {
      if ((e.moved && std::rename(e.target.c_str(), e.backup.c_str()) != 0) ||
          std::rename(e.fresh.c_str(), e.target.c_str()) != 0)
        return refusal(kWriteError, r, with_errno("it could not take the place of the old file"));
      return {};
    }
    // A file created: never over one that another program made meanwhile.
    if (renameat2(AT_FDCWD, e.fresh.c_str(), AT_FDCWD, e.target.c_str(), RENAME_NOREPLACE) == 0)
      return {};
    if (errno == EINVAL || errno == ENOSYS) {
      if (link(e.fresh.c_str(), e.target.c_str()) == 0) return {};
      if (errno == EPERM && std::rename(e.fresh.c_str(), e.target.c_str()) == 0) return {};
    }
    if (errno == EEXIST)
      return refusal(kOpenFailure, r, "another program created it while this run was writing it");
    return refusal(kWriteError, r, with_errno("it could not be created"));
  }

  std::vector<Ready> list_;
  FolderLocks locks_;
  HeldSignals held_;
  Journal journal_;
  std::vector<std::string> made_;      ///< side names made, until the journal lists them
  std::vector<std::string> journals_;  ///< journals written
  std::string shown_;                  ///< the output of the step under way
};

std::optional<RecordError> commit_replacing(std::string& refused) {
  std::vector<Ready> list = std::move(ready());
  ready().clear();
  if (list.empty()) return {};
  Commit commit(std::move(list));
  return commit.run(refused);
}

FileId id_of_stat(const struct stat& st) {
  FileId id;
  id.known = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.character_device = S_ISCHR(st.st_mode);
  return id;
}

}  // namespace

FileId id_of_descriptor(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return {};
  return id_of_stat(st);
}

FileId id_of_path(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return id_of_stat(st);
  FileId id;
  std::error_code ec;
  id.path = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec).string();
  return id;
}

bool one_file(const FileId& a, const FileId& b) {
  if (a.known && b.known) return a.dev == b.dev && a.ino == b.ino && !a.character_device;
  return !a.known && !b.known && !a.path.empty() && a.path == b.path;
}

Target target_at(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Target::kMissing;
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) return Target::kDanglingLink;
  if (S_ISDIR(st.st_mode)) return Target::kDirectory;
  return S_ISREG(st.st_mode) ? Target::kRegular : Target::kSpecial;
}

void ensure_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the one missing.
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null != fd && null >= 0) close(null);
  }
}

void name_output(const std::string& path, OutputRole role) {
  if (role.shown.empty()) role.shown = path;
  roles()[path] = std::move(role);
}

OutputFile::~OutputFile() {
  if (file_ && mode_ != Mode::kStream) finish(false);
  drop();
}

void OutputFile::attach(std::FILE* stream) {
  file_ = stream;
  mode_ = Mode::kStream;
}

bool OutputFile::open(const std::string& path) {
  const auto named = roles().find(path);
  if (named != roles().end()) return open(path, named->second);
  OutputRole role;
  role.shown = path;
  return open(path, role);
}

bool OutputFile::open(const std::string& path, const OutputRole& role) {
  role_ = role;
  if (role_.shown.empty()) role_.shown = path;
  const Target there = target_at(path);
  if (there == Target::kMissing || there == Target::kRegular) {
    // What a killed run left of a commit of this file goes first.
    if (recover_outputs({path}).refusal) {
      errno = EBUSY;
      return false;
    }
  }
  int fd = -1;
  switch (target_at(path)) {
    case Target::kMissing: {
      // No name ("") or a folder's ("out/"): nothing to create.
      const std::string name = std::filesystem::path(path).filename();
      if (name.empty() || name == "." || name == "..") {
        errno = path.empty() ? ENOENT : EISDIR;
        return false;
      }
      mode_ = Mode::kNew;
      target_ = absolute_target(path);
      fd = open_beside();
      break;
    }
    case Target::kRegular: {
      if (!role_.may_replace) {
        errno = EEXIST;  // made by another program since the run looked
        return false;
      }
      struct stat st;
      target_ = absolute_target(path);
      if (stat(target_.c_str(), &st) != 0) return false;
      permissions_ = st.st_mode & 07777;
      owner_ = st.st_uid;
      group_ = st.st_gid;
      // A folder we may not write in, a file system without a free inode:
      // the old file is not touched at all.
      mode_ = Mode::kReplace;
      fd = open_beside();
      break;
    }
    case Target::kSpecial:
      fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      mode_ = Mode::kInPlace;
      break;
    case Target::kDirectory: errno = EISDIR; return false;
    case Target::kDanglingLink: errno = ENOENT; return false;
  }
  if (fd < 0) {
    mode_ = Mode::kNone;
    return false;
  }
  const int stream_fd = mode_ == Mode::kInPlace ? fd : fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (mode_ != Mode::kInPlace) fd_ = fd;
  file_ = stream_fd < 0 ? nullptr : fdopen(stream_fd, "wb");
  if (!file_) {
    const int error = errno;
    if (stream_fd >= 0) ::close(stream_fd);
    discard();
    errno = error;
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // the writers buffer whole blocks themselves
  return true;
}

int OutputFile::open_beside() {
  const std::string folder = std::filesystem::path(target_).parent_path();
  int fd = -1;
  if (unnamed_files()) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // Only a file system without unnamed files falls back on a name.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
      if (fd >= 0) {
        const FileId id = id_of_descriptor(fd);
        dev_ = id.dev;
        ino_ = id.ino;
      }
      return fd;
    }
  }
  const std::string temp = side_name(target_, getpid(), "new");
  if (!clearing_stale(temp, [&] {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
      }))
    return -1;
  const FileId id = id_of_descriptor(fd);
  dev_ = id.dev;
  ino_ = id.ino;
  temp_ = temp;
  register_temp(temp_, dev_, ino_);
  return fd;
}

void OutputFile::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  unlink_ours(temp_, dev_, ino_);
  unregister_temp(temp_);
  temp_.clear();
}

bool OutputFile::finish(bool keep) {
  if (!file_) return true;
  std::FILE* f = file_;
  file_ = nullptr;
  bool ok = std::fflush(f) == 0;
  if (mode_ == Mode::kStream) return ok;
  if (mode_ == Mode::kReplace && keep) {
    // The owner where the process may give it (as root), else the group
    // where it may; the permission bits last, since a change of owner
    // clears set-user-ID bits.
    if (fchown(fd_, owner_, group_) != 0) (void)!fchown(fd_, -1, group_);
    ok = fchmod(fd_, permissions_) == 0 && ok;
  }
  ok = std::fclose(f) == 0 && ok;
  if (mode_ == Mode::kInPlace) return ok;
  if (ok && (keep || mode_ == Mode::kNew)) {
    ready().push_back({fd_, temp_, target_, mode_ == Mode::kReplace, dev_, ino_, role_});
    fd_ = -1;  // the commit's now, named temporary and all
    temp_.clear();
  } else {
    drop();
  }
  return ok;
}

void OutputFile::discard() {
  if (file_ && mode_ != Mode::kStream) std::fclose(file_);
  file_ = nullptr;
  drop();
  mode_ = Mode::kNone;
}

std::optional<RecordError> commit_outputs() {
  std::string refused;
  return commit_replacing(refused);
}

std::string commit_replacements() {
  std::string refused;
  commit_replacing(refused);
  return refused;
}

void abandon_replacements() {
  for (Ready& r : ready()) {
    ::close(r.fd);
    unlink_ours(r.temp, r.dev, r.ino);
    unregister_temp(r.temp);
  }
  ready().clear();
}

void refuse_writes_past_the_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace pilefoot
