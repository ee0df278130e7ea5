#include "run/sniff.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/types.h>
#include <unistd.h>

#include "model/problem_file.h"

namespace pilefoot {
namespace {

/// Bytes looked at before the name decides: room for a long comment.
constexpr std::size_t kLookAhead = 64 << 10;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

/// Whether `line` (its leading blanks taken off) begins with a TOML key
/// and its "=": bare, quoted or dotted.
bool key_line(std::string_view line) {
  std::size_t k = 0;
  for (;;) {
    if (k < line.size() && (line[k] == '"' || line[k] == '\'')) {
      const std::size_t end = line.find(line[k], k + 1);
      if (end == std::string_view::npos) return false;
      k = end + 1;
    } else {
      const std::size_t start = k;
      while (k < line.size() && bare_key_char(line[k])) ++k;
      if (k == start) return false;
    }
    while (k < line.size() && blank(line[k])) ++k;
    if (k < line.size() && line[k] == '.') {
      ++k;
      while (k < line.size() && blank(line[k])) ++k;
      continue;
    }
    return k < line.size() && line[k] == '=';
  }
}

/// The bytes read ahead of a pipe given back before the rest of it.
struct ReadAhead {
  std::string bytes;
  std::size_t pos = 0;
  std::FILE* rest = nullptr;
};

ssize_t read_ahead(void* cookie, char* buffer, std::size_t size) {
  ReadAhead& r = *static_cast<ReadAhead*>(cookie);
  if (r.pos < r.bytes.size()) {
    const std::size_t n = std::min(size, r.bytes.size() - r.pos);
    std::memcpy(buffer, r.bytes.data() + r.pos, n);
    r.pos += n;
    return static_cast<ssize_t>(n);
  }
  const std::size_t n = std::fread(buffer, 1, size, r.rest);
  if (n == 0 && std::ferror(r.rest)) return -1;
  return static_cast<ssize_t>(n);
}

/// The input's first bytes, up to a line that decides (or kLookAhead),
/// given back.  False where they cannot be (no stream could be made).
bool look_ahead(DeckFile& deck, std::string& head) {
  std::FILE* f = deck.file;
  const long at = std::ftell(f);
  char buffer[4096];
  while (head.size() < kLookAhead && form_of_text(head, false) == InputForm::kUnknown) {
    // A pipe is read for what it holds, not for a whole buffer: the first
    // line decides, and the run goes on (opens its outputs) while the rest
    // is still coming.
    ssize_t n;
    if (at >= 0) {
      n = static_cast<ssize_t>(std::fread(buffer, 1, sizeof buffer, f));
    } else {
      n = ::read(fileno(f), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
    }
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  // A file is read again from where it stood; a pipe through a stream that
  // gives the bytes first.  A refused read is left for the reader to meet.
  if (at >= 0 && std::fseek(f, at, SEEK_SET) == 0) return true;
  if (head.empty()) return true;
  auto ahead = std::make_shared<ReadAhead>();
  ahead->bytes = head;
  ahead->rest = f;
  cookie_io_functions_t io{};
  io.read = read_ahead;
  std::FILE* stream = fopencookie(ahead.get(), "rb", io);
  if (!stream) return false;
  deck.under = f;
  deck.ahead = ahead;
  deck.file = stream;
  return true;
}

}  // namespace

InputForm form_of_text(std::string_view head, bool whole) {
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  bool comments = false;
  while (!head.empty()) {
    // A last line without its end is taken as it stands: what decides is
    // at its beginning.
    const std::size_t end = std::min(head.find('\n'), head.size());
    const std::string_view line = head.substr(0, end);
    head.remove_prefix(std::min(end + 1, head.size()));
    if (!line.empty() && line[0] == '*') return InputForm::kDeck;
    std::size_t k = 0;
    while (k < line.size() && blank(line[k])) ++k;
    const std::string_view rest = line.substr(k);
    if (rest.empty()) continue;
    if (rest[0] == '#') {
      comments = true;
      continue;
    }
    if (rest[0] == '[' || key_line(rest)) return InputForm::kProblemFile;
    return InputForm::kUnknown;
  }
  return comments && whole ? InputForm::kProblemFile : InputForm::kUnknown;
}

InputForm decide_form(DeckFile& deck, std::string_view format, std::FILE* diagnostics) {
  if (format == "toml") return InputForm::kProblemFile;
  if (format == "deck") return InputForm::kDeck;
  const bool stdin_input = deck.name == "stdin";
  const InputForm by_name =
      is_problem_file_name(deck.name) ? InputForm::kProblemFile : InputForm::kDeck;
  std::string head;
  if (!look_ahead(deck, head)) return by_name;
  const InputForm by_content = form_of_text(head);
  if (by_content == InputForm::kUnknown) return by_name;
  if (by_content != by_name && !stdin_input && diagnostics)
    std::fprintf(diagnostics, "%s: %s\n", deck.name.c_str(),
                 by_content == InputForm::kProblemFile
                     ? "read as a problem file (it is TOML)"
                     : "read as a deck (it begins with a problem card, \"*\" in column 1)");
  return by_content;
}

}  // namespace pilefoot
