#ifndef PILEFOOT_MODEL_TOML_SCREEN_H_
#define PILEFOOT_MODEL_TOML_SCREEN_H_

// The screen before the TOML parser: what it cannot be given, and what no
// problem file needs, refused at its line and column (columns count
// characters, as the parser's do; a byte-order mark takes none).  The
// bytes are screened as they are read, so that a file that cannot be a
// problem file is refused at its first bad byte, or once it passes the size
// limit, without being read whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/place.h"

namespace pilefoot {

/// What a problem file may hold: far beyond what a problem needs, and
/// little enough that no file can exhaust the machine or the parser's stack
/// (it walks the tree recursively: a key of 168,000 parts overflows it).
constexpr std::size_t kMaxFileBytes = 16 << 20;
constexpr int kMaxKeyParts = 8;  ///< of a dotted key or a table header
constexpr int kMaxNesting = 8;   ///< arrays and inline tables, one inside another
constexpr std::size_t kMaxKeyChars = 128;
constexpr std::size_t kMaxStringChars = 1024;
constexpr std::size_t kMaxProblems = 10000;

/// The bytes of a problem file, in blocks as they come: UTF-8, no control
/// character but the tab and the line end (LF or CR LF), at most
/// kMaxFileBytes.  The first byte refused ends the screening.
class ByteScreen {
 public:
  /// False from the first refused byte on.
  bool feed(std::string_view block);
  /// The end of the text: false for a character or a CR LF cut short.
  bool finish();
  bool refused() const { return !refusal_.message.empty(); }
  const FileFinding& refusal() const { return refusal_; }

 private:
  bool refuse(Place at, std::string why);
  /// The character in `pending_` complete: checked and counted.
  bool end_character();

  std::size_t bytes_ = 0;  ///< screened so far
  Place next_{1, 1};       ///< the next character's place
  char pending_[4]{};      ///< the bytes of a character beyond ASCII so far
  int have_ = 0, need_ = 0;
  bool opens_text_ = false;  ///< it is the first: a byte-order mark takes no column
  bool cr_ = false;          ///< a CR that must be followed by its LF
  FileFinding refusal_;
};

/// The text without the byte-order mark it may start with (the parser skips
/// it, and counts no column for it).
std::string_view without_byte_order_mark(std::string_view text);

/// Screens the whole `text` (valid UTF-8, see ByteScreen): characters beyond
/// ASCII outside strings and comments, table headers without a key, and the
/// limits on keys, strings and nesting.  False with the finding that says
/// why.
bool screen_syntax(std::string_view text, std::vector<FileFinding>& found);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_TOML_SCREEN_H_
