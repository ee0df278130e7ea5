#ifndef PILEFOOT_RECIO_OUTPUT_FILE_H_
#define PILEFOOT_RECIO_OUTPUT_FILE_H_

// Where an output goes, and how a file already there is replaced without
// ever being lost: a new file is created when it is opened; an existing
// regular file is written to a temporary file beside it that takes its place
// (with its permission bits) only when the run ends having written into it;
// anything else (a FIFO, a device, a terminal, standard output) is written
// in place, write-only.  An interrupted run leaves the old file whole, and
// two runs replacing one file at once never mix their lines.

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
  /// errno set, if it cannot be opened.
  bool open(const std::string& path);

  std::FILE* file() const { return file_; }
  /// Whether finishing without keeping leaves an old file as it was.
  bool replaces() const { return mode_ == Mode::kReplace || mode_ == Mode::kOverwrite; }

  /// Ends the output.  With `keep`, a replacement takes the old file's place;
  /// without, the old file stays as it was.  A file this run created stays
  /// either way.  False if the system refuses a write, the close or the
  /// rename.
  bool finish(bool keep);
  /// Removes what this run created or prepared, when the run cannot start.
  void discard();

 private:
  enum class Mode { kNone, kStream, kNew, kReplace, kOverwrite, kInPlace };

  std::FILE* file_ = nullptr;
  Mode mode_ = Mode::kNone;
  std::string target_;  ///< the file replaced or created
  std::string temp_;    ///< the replacement being written
  mode_t permissions_ = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_OUTPUT_FILE_H_
