#include "recio/commit_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace pilefoot {
namespace {

constexpr char kJournalPrefix[] = ".pilefoot-commit.";
constexpr char kMagic[] = "pilefoot commit 1";

/// The longest name a folder entry may have.
constexpr std::size_t kNameMax = 255;
/// The longest suffix side_name() adds: '.', the pid (at most 10 digits),
/// '.', the kind, and the leading '.'.
constexpr std::size_t kSideSuffix = 1 + 1 + 10 + 1 + 3;

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

/// The part of a side name that stands for the file: its own name, or
/// where that is too long, a hash of it that no pid changes.
std::string side_stem(const std::string& base) {
  if (base.size() + kSideSuffix <= kNameMax) return base;
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const unsigned char c : base) h = (h ^ c) * 1099511628211ull;
  char hex[20];
  std::snprintf(hex, sizeof hex, "~%016llx", static_cast<unsigned long long>(h));
  return hex;
}

bool same_file(const std::string& path, dev_t dev, ino_t ino) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void remove_if_same(const std::string& path, dev_t dev, ino_t ino) {
  if (!path.empty() && same_file(path, dev, ino)) unlink(path.c_str());
}

/// The decimal digits of `text` as a number, or -1.
long number_of(std::string_view text) {
  if (text.empty() || text.size() > 10) return -1;
  long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

/// The pid of a journal's name ".pilefoot-commit.PID.N", or -1.
long journal_pid(std::string_view name) {
  if (!name.starts_with(kJournalPrefix)) return -1;
  name.remove_prefix(sizeof kJournalPrefix - 1);
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || number_of(name.substr(dot + 1)) < 0) return -1;
  return number_of(name.substr(0, dot));
}

/// The pid of a side name ".STEM.PID.new" or ".STEM.PID.old", or -1.
long side_pid(std::string_view name, const std::string& stem) {
  if (name.size() < stem.size() + 2 || name[0] != '.' || name.substr(1, stem.size()) != stem ||
      name[stem.size() + 1] != '.')
    return -1;
  name.remove_prefix(stem.size() + 2);
  if (!name.ends_with(".new") && !name.ends_with(".old")) return -1;
  return number_of(name.substr(0, name.size() - 4));
}

std::vector<std::string> entries_of(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (!d) return names;
  while (const dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  return names;
}

bool read_file(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rbe");
  if (!f) return false;
  bytes.clear();
  char block[4096];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
  std::fclose(f);
  return true;
}

std::string files_of(const Journal& j) {
  std::string list;
  for (std::size_t k = 0; k < j.entries.size(); ++k) {
    if (k > 0) list += k + 1 == j.entries.size() ? " and " : ", ";
    list += j.entries[k].shown;
  }
  return list;
}

void remove_journals(const Journal& j) {
  for (const std::string& folder : j.folders) unlink(journal_name(folder, j.pid, j.number).c_str());
}

/// Undoes or finishes the commit of the journal at `path` if its run is
/// gone and it names one of `targets`.  The pid of a journal that could not
/// be undone joins `stuck`.
void recover_journal(const std::string& path, const std::set<std::string>& targets, Recovery& rec,
                     std::set<long>& stuck) {
  const long pid = journal_pid(base_of(path));
  std::string bytes;
  if (pid < 0 || !read_file(path, bytes)) return;
  Journal j;
  const bool whole = decode_journal(bytes, j);
  if (whole && std::none_of(j.entries.begin(), j.entries.end(),
                            [&](const CommitEntry& e) { return targets.count(e.target) > 0; }))
    return;  // another run's files: not ours to touch
  std::vector<std::string> folders = whole ? j.folders : std::vector<std::string>{};
  folders.push_back(parent_of(path));
  const FolderLocks locks(folders);
  // Holding the locks of its folders, no live commit has its files there;
  // without locks, only a run that is gone is taken as done.
  if (!locks.all_locked() && process_alive(pid, false)) return;
  if (!read_file(path, bytes)) return;  // put back meanwhile
  if (!decode_journal(bytes, j)) {
    // Cut short by a kill before any file was renamed: the side names it
    // was to list go with the sweep.
    unlink(path.c_str());
    rec.notes.push_back("removed " + path + ", the unfinished journal of run " +
                        std::to_string(pid));
    return;
  }
  const std::string who = " by run " + std::to_string(j.pid);
  if (!exists(journal_name(j.folders[0], j.pid, j.number))) {
    remove_leftovers(j);
    rec.notes.push_back("removed what the replacement of " + files_of(j) + who +
                        " left behind; it had finished");
    return;
  }
  std::string why;
  if (!put_back(j, why)) {
    stuck.insert(j.pid);
    const CommitEntry& e = j.entries.front();
    rec.refusal = record_error(
        kWriteError, e.unit, e.shown,
        "  an interrupted replacement of it" + who + " could not be undone (" + why + ")");
    return;
  }
  locks.sync();
  remove_journals(j);
  rec.notes.push_back("put back " + files_of(j) + " as they were: their replacement" + who +
                      " was interrupted");
}

/// Removes the side names of `targets` in `folder` whose runs are gone.
void sweep(const std::string& folder, const std::set<std::string>& targets,
           const std::set<long>& stuck, Recovery& rec) {
  std::vector<std::string> stems;
  for (const std::string& t : targets)
    if (parent_of(t) == folder) stems.push_back(side_stem(base_of(t)));
  const FolderLocks lock({folder});
  for (const std::string& name : entries_of(folder)) {
    for (const std::string& stem : stems) {
      const long pid = side_pid(name, stem);
      if (pid < 0 || stuck.count(pid) || process_alive(pid, true)) continue;
      const std::string path = joined(folder, name);
      struct stat st;
      if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (unlink(path.c_str()) == 0)
        rec.notes.push_back("removed " + path + ", left by run " + std::to_string(pid));
      break;
    }
  }
}

/// Reads the fields of a journal, one by one.
class Fields {
 public:
  explicit Fields(const std::string& bytes) : rest_(bytes) {}
  bool text(std::string& out) {
    const std::size_t end = rest_.find('\0');
    if (end == std::string_view::npos) return false;
    out.assign(rest_.substr(0, end));
    rest_.remove_prefix(end + 1);
    return true;
  }
  template <typename T>
  bool number(T& out) {
    std::string t;
    if (!text(t) || t.empty() || t.size() > 20) return false;
    unsigned long long v = 0;
    for (const char c : t) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    out = static_cast<T>(v);
    return true;
  }
  bool at_end() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

std::string side_name(const std::string& target, long pid, const char* kind) {
  return joined(parent_of(target),
                "." + side_stem(base_of(target)) + "." + std::to_string(pid) + "." + kind);
}

std::string journal_name(const std::string& folder, long pid, int n) {
  return joined(folder, kJournalPrefix + std::to_string(pid) + "." + std::to_string(n));
}

std::string encode_journal(const Journal& j) {
  std::string b;
  const auto put = [&](const std::string& field) { b.append(field).push_back('\0'); };
  const auto num = [&](unsigned long long v) { put(std::to_string(v)); };
  put(kMagic);
  num(j.pid);
  num(j.number);
  num(j.folders.size());
  for (const std::string& f : j.folders) put(f);
  num(j.entries.size());
  for (const CommitEntry& e : j.entries) {
    put(e.target);
    put(e.fresh);
    put(e.backup);
    num(e.moved);
    num(e.dev);
    num(e.ino);
    num(e.unit);
    put(e.shown);
  }
  put("end");
  return b;
}

bool decode_journal(const std::string& bytes, Journal& j) {
  Fields in(bytes);
  std::string magic, end;
  std::size_t folders = 0, entries = 0;
  j = Journal{};
  if (!in.text(magic) || magic != kMagic || !in.number(j.pid) || !in.number(j.number) ||
      !in.number(folders) || folders == 0 || folders > 64)
    return false;
  j.folders.resize(folders);
  for (std::string& f : j.folders)
    if (!in.text(f)) return false;
  if (!in.number(entries) || entries > 64) return false;
  j.entries.resize(entries);
  for (CommitEntry& e : j.entries) {
    int moved = 0;
    if (!in.text(e.target) || !in.text(e.fresh) || !in.text(e.backup) || !in.number(moved) ||
        !in.number(e.dev) || !in.number(e.ino) || !in.number(e.unit) || !in.text(e.shown))
      return false;
    e.moved = moved != 0;
  }
  return in.text(end) && end == "end" && in.at_end();
}

bool process_alive(long pid, bool self_counts) {
  if (pid <= 0) return false;
  if (pid == getpid()) return self_counts;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

FolderLocks::FolderLocks(const std::vector<std::string>& folders) {
  std::vector<std::pair<std::pair<dev_t, ino_t>, std::pair<std::string, int>>> open;
  std::set<std::string> unopened;
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
      // A folder we may write in but not read: no lock, and what is done
      // there says what else is wrong.
      if (fd >= 0) ::close(fd);
      unopened.insert(folder);
      all_locked_ = false;
      continue;
    }
    open.push_back({{st.st_dev, st.st_ino}, {folder, fd}});
  }
  std::sort(open.begin(), open.end());
  for (std::size_t k = 0; k < open.size(); ++k) {
    if (k > 0 && open[k].first == open[k - 1].first) {
      ::close(open[k].second.second);
      continue;
    }
    const int fd = open[k].second.second;
    int locked;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    // A file system without locks still gets its files replaced.
    if (locked != 0) all_locked_ = false;
    paths_.push_back(open[k].second.first);
    fds_.push_back(fd);
  }
  for (const std::string& folder : unopened) {
    paths_.push_back(folder);
    fds_.push_back(-1);
  }
}

FolderLocks::~FolderLocks() {
  for (int fd : fds_)
    if (fd >= 0) ::close(fd);  // closing releases the lock
}

bool flushed(int fd) {
  // A file system that has nothing to flush says so with EINVAL.
  return fsync(fd) == 0 || errno == EINVAL || errno == EOPNOTSUPP;
}

bool FolderLocks::sync() const {
  bool ok = true;
  for (int fd : fds_)
    if (fd >= 0) ok = flushed(fd) && ok;
  return ok;
}

bool put_back(const Journal& j, std::string& why) {
  for (const CommitEntry& e : j.entries) {
    if (!e.backup.empty()) {
      // The old file's second name takes its place back; where both names
      // are still one file, rename() does nothing and the second goes.
      if (exists(e.backup)) {
        if (std::rename(e.backup.c_str(), e.target.c_str()) != 0) {
          why = std::strerror(errno);
          return false;
        }
        unlink(e.backup.c_str());
      }
    } else if (same_file(e.target, e.dev, e.ino) && unlink(e.target.c_str()) != 0) {
      why = std::strerror(errno);
      return false;
    }
    remove_if_same(e.fresh, e.dev, e.ino);
  }
  return true;
}

void remove_leftovers(const Journal& j) {
  unlink(journal_name(j.folders[0], j.pid, j.number).c_str());
  for (std::size_t k = 1; k < j.folders.size(); ++k)
    unlink(journal_name(j.folders[k], j.pid, j.number).c_str());
  for (const CommitEntry& e : j.entries) {
    if (!e.backup.empty()) unlink(e.backup.c_str());
    remove_if_same(e.fresh, e.dev, e.ino);
  }
}

std::string absolute_target(const std::string& path) {
  char real[PATH_MAX];
  if (exists(path) && realpath(path.c_str(), real)) return real;
  const std::string folder = parent_of(path);
  if (realpath(folder.c_str(), real)) return joined(real, base_of(path));
  std::error_code ec;
  return std::filesystem::absolute(path, ec).lexically_normal().string();
}

Recovery recover_outputs(const std::vector<std::string>& paths) {
  Recovery rec;
  std::set<std::string> targets, folders;
  for (const std::string& p : paths) {
    if (p.empty() || p == "-") continue;
    const std::string t = absolute_target(p);
    targets.insert(t);
    folders.insert(parent_of(t));
  }
  std::set<long> stuck;
  for (const std::string& folder : folders) {
    for (const std::string& name : entries_of(folder))
      if (journal_pid(name) >= 0) recover_journal(joined(folder, name), targets, rec, stuck);
    sweep(folder, targets, stuck, rec);
  }
  return rec;
}

}  // namespace pilefoot
