#ifndef PILEFOOT_RECIO_OUTPUT_FILE_H_
#define PILEFOOT_RECIO_OUTPUT_FILE_H_

// Where an output goes, and how the outputs of a run take their places
// all together or not at all.  A regular file, new or replacing an old one,
// is written unnamed beside its place (O_TMPFILE; a hidden ".NAME.PID.new"
// where the file system has no unnamed files), so that a run that ends
// early, however it ends, leaves no file behind; the commit then puts every
// output in its place, the old files' permission bits, owner and group kept,
// or undoes what it did (commit_journal.h: what holds against a kill).
// Anything else (a FIFO, a device, a terminal, standard output) is written
// in place, write-only.  Where no file can be made beside an old file it is
// not opened at all: an overwrite in place could be left half old, half new.

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>

#include "recio/fatal.h"
#include "recio/unit_numbers.h"

namespace pilefoot {

/// What a name or an open descriptor designates, by device and inode.
struct FileId {
  bool known = false;  ///< false: no such file (yet)
  dev_t dev = 0;
  ino_t ino = 0;
  bool character_device = false;
  std::string path;  ///< the name made absolute, for files not there yet
};

/// The file `fd` is open on.
FileId id_of_descriptor(int fd);
/// The file `path` names, through symbolic links.
FileId id_of_path(const std::string& path);

/// Whether writing to one would change what is read or written through the
/// other.  Character devices (a terminal, /dev/null) are never one file:
/// reading a deck typed at the terminal and writing the report there is
/// ordinary.
bool one_file(const FileId& a, const FileId& b);

/// What stands at a name, before anything is opened.
enum class Target { kMissing, kRegular, kSpecial, kDirectory, kDanglingLink };
Target target_at(const std::string& path);

/// Descriptors 0, 1 and 2 opened on /dev/null where they are closed, so that
/// no file the program opens takes their place.
void ensure_standard_descriptors();

/// What the commit calls an output and may do to what it finds there.
struct OutputRole {
  int unit = kReportUnit;
  std::string shown;        ///< the name diagnostics show; "": the path
  bool may_replace = true;  ///< false: a file that another program made while
                            ///< this run was writing is refused, not replaced
};

/// The role of the output opened by the name `path` (as given to open()).
/// Outputs never named are the report's unit and may replace what they find.
void name_output(const std::string& path, OutputRole role);

/// One output file, as convert writes one:
///
///   name_output(path, {kReportUnit, path, force});  // how a refusal names it
///   if (const Recovery r = recover_outputs({path}); r.refusal) throw *r.refusal;
///   OutputFile out;
///   if (!out.open(path)) throw open_failure(kReportUnit, path, errno);
///   std::fwrite(text.data(), 1, text.size(), out.file());
///   if (!out.finish(true)) throw record_error(kWriteError, kReportUnit, path);
///   if (const auto refused = commit_outputs()) throw *refused;
///
/// (open() undoes a killed run's commit of `path` itself; recovering first
/// only gives a refusal its own words.)
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Writes to a stream the program does not own (standard output).
  void attach(std::FILE* stream);
  /// Opens `path` as the kind of file standing there asks, in the role
  /// name_output() gave it.  A commit of it that a killed run left half
  /// done is undone first.  False, with errno set, if it cannot be opened:
  /// EEXIST where the role may not replace a file found there, else the
  /// reason no file can be made beside it.
  bool open(const std::string& path);
  bool open(const std::string& path, const OutputRole& role);

  std::FILE* file() const { return file_; }
  /// Whether finishing without keeping leaves an old file as it was.
  bool replaces() const { return mode_ == Mode::kReplace; }

  /// Ends the output.  With `keep`, a replacement is made ready to take the
  /// old file's place at commit_outputs(); without, the old file stays as it
  /// was.  A new file is made ready either way.  False, and nothing made
  /// ready, if the system refuses a write or the close.
  bool finish(bool keep);
  /// Removes what this run prepared, when the run cannot start.
  void discard();

 private:
  enum class Mode { kNone, kStream, kNew, kReplace, kInPlace };

  /// A file beside target_, unnamed where the system allows; -1 if none.
  int open_beside();
  /// Closes the new contents and removes the name they have, if ours.
  void drop();

  std::FILE* file_ = nullptr;
  Mode mode_ = Mode::kNone;
  int fd_ = -1;    ///< the new contents, kept open for the commit
  dev_t dev_ = 0;  ///< and what they are
  ino_t ino_ = 0;
  std::string target_;  ///< the file replaced or created, absolute
  std::string temp_;    ///< the new contents' name, where they have one
  OutputRole role_;
  mode_t permissions_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

/// The outputs made ready by finish() take their places, all of them, or
/// none does.  Under advisory locks on their folders (another run committing
/// the same files waits) and with the signals that would end the run held
/// back, each new file is flushed to disk and named beside its place, each
/// old file linked to a second name, the journal written, then each renamed
/// into place.  A refused step undoes every one made: the refusal names
/// the output's own unit and file and says why.
std::optional<RecordError> commit_outputs();
/// The same; the name shown for the output refused, or "" when all were made.
std::string commit_replacements();
/// Drops the outputs made ready: every old file stays as it was, no new one
/// appears.
void abandon_replacements();

/// A file too large for the process's limit is a write the system refuses
/// (EFBIG), not the end of the process with its temporary files left.
void refuse_writes_past_the_size_limit();

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_OUTPUT_FILE_H_
