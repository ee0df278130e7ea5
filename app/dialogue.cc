#include "app/dialogue.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "recio/encode.h"
#include "recio/fatal.h"
#include "recio/layout.h"

namespace pilefoot {
namespace {

constexpr Layout kInputPrompt{R"((" ", "ENTER INPUT FILE NAME:", $))"};
constexpr Layout kOutputPrompt{R"((" ", "ENTER OUTPUT FILE NAME:", $))"};
constexpr Layout kOverwriteQuestion{
    R"((" ", "OUTPUT FILE ALREADY EXISTS. ", " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "))"};
constexpr Layout kRefusal{R"((" ", "EXITING PROGRAM"))"};

constexpr int kConsoleUnit = 1;
constexpr int kReportUnit = 6;

/// A console record: its characters as they are, then CR LF unless the
/// layout ends with $.
void console_write(std::FILE* out, const Layout& layout) {
  format_records(layout, {}, [out](std::string_view r, bool line_end) {
    std::fwrite(r.data(), 1, r.size(), out);
    if (line_end) std::fputs("\r\n", out);
  });
  std::fflush(out);
}

}  // namespace

void open_deck(DeckFile& deck, const std::string& path) {
  deck.name = path;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw record_error(kOpenFailure, 5, path);
  errno = 0;
  deck.file = std::fopen(path.c_str(), "rb");
  if (!deck.file) throw record_error(errno == ENOENT ? kFileNotFound : kOpenFailure, 5, path);
  deck.owned = true;
}

void refuse_replacing_the_deck(const DeckFile& deck, const std::string& path, int unit) {
  std::error_code ec;
  if (deck.owned && std::filesystem::equivalent(deck.name, path, ec))
    throw record_error(kOpenFailure, unit, path, "  this file is the deck itself");
}

std::optional<std::string> read_line(std::FILE* in) {
  std::string line;
  int c = std::getc(in);
  if (c == EOF) return std::nullopt;
  for (; c != EOF && c != '\n'; c = std::getc(in)) line.push_back(static_cast<char>(c));
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string typed_name(const std::string& line) {
  std::string name = line.substr(0, 35);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

bool bind_by_dialogue(std::FILE* in, std::FILE* out, DeckFile& deck, ReportFile& report) {
  console_write(out, kInputPrompt);
  const auto infile = read_line(in);
  if (!infile) return false;
  console_write(out, kOutputPrompt);
  const auto outfile = read_line(in);
  if (!outfile) return false;

  // A missing deck ends the run before the report file is looked at.
  open_deck(deck, typed_name(*infile));

  const std::string name = typed_name(*outfile);
  report.name_for_diagnostics(kReportUnit, name);
  std::error_code ec;
  if (!name.empty() && std::filesystem::exists(name, ec)) {
    console_write(out, kOverwriteQuestion);
    const auto answer = read_line(in);
    if (!answer) throw record_error(kEndOfFile, kConsoleUnit, "stdin");
    const char ANS = answer->empty() ? ' ' : (*answer)[0];
    if (ANS != 'Y' && ANS != 'y') {
      console_write(out, kRefusal);
      return false;
    }
    refuse_replacing_the_deck(deck, name, kReportUnit);
    if (!report.replace(name)) throw record_error(kOpenFailure, kReportUnit, name);
  } else if (!report.create(name)) {
    throw record_error(kOpenFailure, kReportUnit, name);
  }
  return true;
}

}  // namespace pilefoot
