#ifndef PILEFOOT_RECIO_OUTPUT_FILE_H_
#define PILEFOOT_RECIO_OUTPUT_FILE_H_

// Where an output goes, and how a file already there is replaced without
// ever being lost: a new file is created when it is opened; an existing
// regular file is written to a temporary file beside it, and the outputs of
// a run take the places of the old files all together when the run commits
// them (with the old files' permission bits, owner and group), or none does;
// anything else (a FIFO, a device, a terminal, standard output) is written
// in place, write-only.  Where no temporary file can be made beside an old
// file, it is not opened at all: an overwrite in place could be left half
// old, half new.  An interrupted run leaves the old files whole, and two
// runs replacing the same files at once leave the set of one of them.

#include <sys/types.h>

#include <cstdio>
#include <string>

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

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Writes to a stream the program does not own (standard output).
  void attach(std::FILE* stream);
  /// Opens `path` as the kind of file standing there asks.  False, with
  /// errno set, if it cannot be opened (for an existing regular file: if no
  /// temporary file can be made beside it).
  bool open(const std::string& path);

  std::FILE* file() const { return file_; }
  /// Whether finishing without keeping leaves an old file as it was.
  bool replaces() const { return mode_ == Mode::kReplace; }

  /// Ends the output.  With `keep`, a replacement is made ready to take the
  /// old file's place at commit_replacements(); without, the old file stays
  /// as it was.  A file this run created stays either way.  False if the
  /// system refuses a write or the close.
  bool finish(bool keep);
  /// Removes what this run created or prepared, when the run cannot start.
  void discard();

 private:
  enum class Mode { kNone, kStream, kNew, kReplace, kInPlace };

  std::FILE* file_ = nullptr;
  Mode mode_ = Mode::kNone;
  std::string target_;  ///< the file replaced or created
  std::string temp_;    ///< the replacement being written
  mode_t permissions_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

/// The replacements made ready by finish(true) take the places of their old
/// files, all of them, under an advisory lock on their folders and with the
/// signals that would interrupt the run held back: another run committing
/// the same files waits, and no signal leaves some replaced and some not.
/// The target whose rename the system refused, or "" when all were made.
std::string commit_replacements();
/// Removes the replacements made ready: every old file stays as it was.
void abandon_replacements();

/// A file too large for the process's limit is a write the system refuses
/// (EFBIG), not the end of the process with its temporary files left.
void refuse_writes_past_the_size_limit();

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_OUTPUT_FILE_H_
