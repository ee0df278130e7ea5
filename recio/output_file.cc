#include "recio/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pilefoot {
namespace {

// The replacements being written, removed by the signal handler when a run
// is interrupted: the old files then stay whole.  Fixed storage, so that the
// handler touches nothing but these bytes and unlink().
constexpr int kTempSlots = 4;
char temp_paths[kTempSlots][PATH_MAX];
volatile std::sig_atomic_t temp_used[kTempSlots];
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

extern "C" void remove_temps_and_die(int sig) {
  for (int k = 0; k < kTempSlots; ++k)
    if (temp_used[k]) unlink(temp_paths[k]);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install_cleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : kCleanupSignals) {
    struct sigaction now {
    }, before{};
    sigaction(sig, nullptr, &before);
    if (before.sa_handler == SIG_IGN) continue;  // a signal ignored stays ignored
    now.sa_handler = remove_temps_and_die;
    sigemptyset(&now.sa_mask);
    for (int other : kCleanupSignals) sigaddset(&now.sa_mask, other);
    sigaction(sig, &now, nullptr);
  }
}

void register_temp(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (int k = 0; k < kTempSlots; ++k) {
    if (temp_used[k]) continue;
    std::memcpy(temp_paths[k], path.c_str(), path.size() + 1);
    temp_used[k] = 1;
    install_cleanup();
    return;
  }
}

void unregister_temp(const std::string& path) {
  for (int k = 0; k < kTempSlots; ++k)
    if (temp_used[k] && path == temp_paths[k]) temp_used[k] = 0;
}

/// A replacement ready to take its old file's place.
struct Ready {
  std::string temp, target;
};
std::vector<Ready>& ready() {
  static std::vector<Ready> list;
  return list;
}

/// The folders of the targets, open and locked, in one order for every run
/// (by device and inode) so that two runs never wait on each other in turn.
class FolderLocks {
 public:
  explicit FolderLocks(const std::vector<Ready>& list) {
    std::vector<std::pair<std::pair<dev_t, ino_t>, int>> open;
    for (const Ready& r : list) {
      const std::string folder = std::filesystem::path(r.target).parent_path().string();
      const int fd =
          ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat st;
      if (fd < 0) continue;  // the rename then says what is wrong
      if (fstat(fd, &st) != 0) {
        ::close(fd);
        continue;
      }
      open.push_back({{st.st_dev, st.st_ino}, fd});
    }
    std::sort(open.begin(), open.end());
    for (std::size_t k = 0; k < open.size(); ++k) {
      if (k > 0 && open[k].first == open[k - 1].first) {
        ::close(open[k].second);
        continue;
      }
      // A file system without locks still gets its files replaced.
      while (flock(open[k].second, LOCK_EX) != 0 && errno == EINTR) {
      }
      fds_.push_back(open[k].second);
    }
  }
  ~FolderLocks() {
    for (int fd : fds_) ::close(fd);  // closing releases the lock
  }
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

 private:
  std::vector<int> fds_;
};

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

OutputFile::~OutputFile() {
  if (file_ && mode_ != Mode::kStream) finish(false);
}

void OutputFile::attach(std::FILE* stream) {
  file_ = stream;
  mode_ = Mode::kStream;
}

bool OutputFile::open(const std::string& path) {
  int fd = -1;
  switch (target_at(path)) {
    case Target::kMissing:
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      mode_ = Mode::kNew;
      target_ = path;
      break;
    case Target::kRegular: {
      char real[PATH_MAX];
      struct stat st;
      if (!realpath(path.c_str(), real) || stat(real, &st) != 0) return false;
      target_ = real;
      permissions_ = st.st_mode & 07777;
      owner_ = st.st_uid;
      group_ = st.st_gid;
      const std::filesystem::path p(target_);
      std::string temp =
          (p.parent_path() / std::string(".").append(p.filename().string()).append(".XXXXXX"))
              .string();
      fd = mkostemp(temp.data(), O_CLOEXEC);
      if (fd < 0) {
        // A folder we may not write in, a file system without a free inode:
        // the old file is not touched at all.
        return false;
      }
      mode_ = Mode::kReplace;
      temp_ = temp;
      register_temp(temp_);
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
  file_ = fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    discard();
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // the writers buffer whole blocks themselves
  return true;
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
    if (fchown(fileno(f), owner_, group_) != 0) (void)!fchown(fileno(f), -1, group_);
    ok = fchmod(fileno(f), permissions_) == 0 && ok;
  }
  ok = std::fclose(f) == 0 && ok;
  if (mode_ == Mode::kReplace) {
    if (keep && ok) {
      ready().push_back({temp_, target_});  // still removed by a signal
    } else {
      unlink(temp_.c_str());
      unregister_temp(temp_);
    }
  }
  return ok;
}

std::string commit_replacements() {
  std::vector<Ready> list = std::move(ready());
  ready().clear();
  if (list.empty()) return "";
  const FolderLocks locks(list);
  sigset_t held, before;
  sigemptyset(&held);
  for (int sig : kCleanupSignals) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &before);
  std::string refused;
  for (const Ready& r : list) {
    if (refused.empty() && std::rename(r.temp.c_str(), r.target.c_str()) != 0) refused = r.target;
    if (!refused.empty()) unlink(r.temp.c_str());
    unregister_temp(r.temp);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return refused;
}

void abandon_replacements() {
  for (const Ready& r : ready()) {
    unlink(r.temp.c_str());
    unregister_temp(r.temp);
  }
  ready().clear();
}

void refuse_writes_past_the_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

void OutputFile::discard() {
  if (file_ && mode_ != Mode::kStream) std::fclose(file_);
  file_ = nullptr;
  if (mode_ == Mode::kNew) unlink(target_.c_str());
  if (mode_ == Mode::kReplace) {
    unlink(temp_.c_str());
    unregister_temp(temp_);
  }
  mode_ = Mode::kNone;
}

}  // namespace pilefoot
