/*
 * Asks for both file names on the console, then opens the deck, lets the caller read it, and opens
 * the report last. A false result covers an end of input at a name, a refused replacement and a
 * non-zero status from take_input, which the caller has to tell apart itself.
 */
#include "app/dialogue.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "recio/encode.h"
#include "recio/fatal.h"
#include "recio/layout.h"
#include "recio/unit_numbers.h"

namespace pilefoot {
namespace {

constexpr Layout kInputPrompt{R"((" ", "ENTER INPUT FILE NAME:", $))"};
constexpr Layout kOutputPrompt{R"((" ", "ENTER OUTPUT FILE NAME:", $))"};
constexpr Layout kOverwriteQuestion{
    R"((" ", "OUTPUT FILE ALREADY EXISTS. ", " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "))"};
constexpr Layout kRefusal{R"((" ", "EXITING PROGRAM"))"};

/// A console record: its characters as they are, then CR LF unless the
/// layout ends with $.
void console_write(std::FILE* out, const Layout& layout) {
  format_records(layout, {}, [out](std::string_view r, bool line_end) {
    std::fwrite(r.data(), 1, r.size(), out);
    if (line_end) std::fputs("\r\n", out);
  });
  // A prompt ending in $ has no line end, so without the flush it could stay in the buffer while
  // read_line waits.
  std::fflush(out);
}

}  // namespace

std::optional<std::string> read_line(std::FILE* in, std::size_t keep) {
  int c = std::getc(in);
  if (c == EOF) return std::nullopt;
  std::string line;
  bool cr_last = false;  // the byte before LF was a CR
  for (; c != EOF && c != '\n'; c = std::getc(in)) {
    // One byte more than `keep` is stored, so that the resize below can cut a CR after a full
    // line: with keep = 1, Y CR LF stores two bytes and returns "Y".
    if (line.size() < keep + 1) line.push_back(static_cast<char>(c));
    cr_last = c == '\r';
  }
  // One CR before the LF belongs to the line end.
  if (c == '\n' && cr_last && line.size() <= keep) line.pop_back();
  if (line.size() > keep) line.resize(keep);
  return line;
}

std::string typed_name(const std::string& line) {
  std::string name = line.substr(0, kNameLength);
  // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole name is erased.
  // Leading blanks stay.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

bool bind_by_dialogue(std::FILE* in, std::FILE* out, DeckFile& deck, ReportFile& report,
                      const TakeInput& take_input) {
  console_write(out, kInputPrompt);
  const auto infile = read_line(in, kNameLength);
  if (!infile) return false;
  console_write(out, kOutputPrompt);
  const auto outfile = read_line(in, kNameLength);
  if (!outfile) return false;

  // A missing deck ends the run before the report file is looked at.
  open_deck(deck, typed_name(*infile));
  if (take_input && take_input(deck)) return false;

  const std::string name = typed_name(*outfile);
  report.name_for_diagnostics(kReportUnit, name);
  std::error_code ec;
  // With ec the test does not throw: an error counts as no file, and the question is not asked.
  if (!name.empty() && std::filesystem::exists(name, ec)) {
    console_write(out, kOverwriteQuestion);
    const auto answer = read_line(in, 1);
    if (!answer) throw record_error(kEndOfFile, kConsoleUnit, "stdin");
    // An empty answer counts as no, and so does a blank typed before the Y.
    const char ANS = answer->empty() ? ' ' : (*answer)[0];
    if (ANS != 'Y' && ANS != 'y') {
      console_write(out, kRefusal);
      return false;
    }
  }
  // Checked after a yes as well: the answer cannot permit writing over the deck.
  refuse_the_deck(deck, id_of_path(name), name, kReportUnit);
  if (!report.open(name)) throw open_failure(kReportUnit, name, errno);
  return true;
}

}  // namespace pilefoot
