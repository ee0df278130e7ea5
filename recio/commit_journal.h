#ifndef PILEFOOT_RECIO_COMMIT_JOURNAL_H_
#define PILEFOOT_RECIO_COMMIT_JOURNAL_H_

// What a commit of a run's outputs leaves on disk while it runs, and how a
// later run puts back what a commit that was killed left half done.
//
// While a run commits, each output has two names beside it: ".NAME.PID.new"
// for its new contents and, for a file it replaces, ".NAME.PID.old", a second
// link to the old file.  Before the first rename a journal listing them,
// ".pilefoot-commit.PID.N", is written and flushed to disk in every folder
// that holds an output.  The journal of the first folder (the primary) is
// the commit: while it exists, a recovery puts every old file back; once the
// commit has renamed every file and flushed the folders it removes the
// primary, and a recovery only removes what is left over.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "recio/fatal.h"

namespace pilefoot {

/// One output of a commit.
struct CommitEntry {
  std::string target;  ///< the file replaced or created, absolute
  std::string fresh;   ///< its new contents, beside it
  std::string backup;  ///< the old file's second name; "" for a file created
  bool moved = false;  ///< the old file is renamed to `backup`, not linked (no hard links)
  dev_t dev = 0;       ///< the new contents: what a file created must still be to be removed
  ino_t ino = 0;
  int unit = 0;  ///< what diagnostics call it
  std::string shown;
};

struct Journal {
  long pid = 0;
  int number = 0;                    ///< the run's how manyth commit (the name's N)
  std::vector<std::string> folders;  ///< absolute, in lock order; [0] holds the primary
  std::vector<CommitEntry> entries;
};

/// The name beside `target` (an absolute path) under which run `pid` keeps
/// a file of kind `kind` ("new", "old"); a name too long to take the suffix
/// is replaced by its hash, so that every name that can be created can also
/// be replaced.
std::string side_name(const std::string& target, long pid, const char* kind);
/// The journal's name in `folder`, the `n`th of run `pid`.
std::string journal_name(const std::string& folder, long pid, int n);

std::string encode_journal(const Journal& j);
/// False when `bytes` is not a whole journal (one cut short by a kill).
bool decode_journal(const std::string& bytes, Journal& j);

/// Whether run `pid` may still be at work (it is this process only if
/// `self_counts`).
bool process_alive(long pid, bool self_counts);

/// fsync(), where the file system flushes at all; false if it refuses.
bool flushed(int fd);

/// Advisory locks on folders, taken in one order for every run (by device
/// and inode) so that two runs never wait on each other in turn.  A commit
/// holds them from its first step to its last, so that whoever holds a
/// folder's lock knows no live commit has files there.
class FolderLocks {
 public:
  explicit FolderLocks(const std::vector<std::string>& folders);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  /// The distinct folders, absolute, in lock order.
  const std::vector<std::string>& paths() const { return paths_; }
  /// Their open descriptors, -1 where a folder cannot be opened.
  const std::vector<int>& fds() const { return fds_; }
  /// Whether every folder is locked (a file system without locks: no).
  bool all_locked() const { return all_locked_; }
  /// Flushes the folders' entries to disk; false if the system refuses.
  bool sync() const;

 private:
  std::vector<std::string> paths_;
  std::vector<int> fds_;
  bool all_locked_ = true;
};

/// Puts back what a commit not yet done changed: every old file in its
/// place, every file it created (still the one it created) removed, its
/// side names removed.  False, with `why` set, if the system refuses a step:
/// what is left is still described by the journal.
bool put_back(const Journal& j, std::string& why);
/// Removes what a commit leaves once every new file is in place: the old
/// files' second names and the journals, the primary first.
void remove_leftovers(const Journal& j);

/// What a recovery did, and what it could not.
struct Recovery {
  std::vector<std::string> notes;      ///< one line for each thing done
  std::optional<RecordError> refusal;  ///< a commit that could not be put back
};

/// Before a run touches `paths` (its outputs): a commit of any of them that
/// a killed run left half done is undone (or its leftovers removed once it
/// was done), and the side names of these files that runs which are gone
/// left behind are removed.  Nothing else is touched.
Recovery recover_outputs(const std::vector<std::string>& paths);

/// `path` made absolute, through the links of its folder (and of the file,
/// if it exists): the name a commit gives it.
std::string absolute_target(const std::string& path);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_COMMIT_JOURNAL_H_
