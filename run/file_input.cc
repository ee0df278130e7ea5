/*
 * Turns an open problem file into a ProblemFile and printed findings. The bytes pass through the
 * screen block by block, and the parser gets the text only if the screen refused nothing. A failed
 * read returns its own status before any parsing; otherwise the number of errors decides the
 * status, and warnings alone still give 0.
 */
#include "run/file_input.h"

#include <vector>

#include "recio/fatal.h"
#include "recio/printable.h"

namespace pilefoot {

bool read_screened(std::FILE* in, std::string& text, ByteScreen& screen) {
  text.clear();
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    // A refusal also returns true, with the refused block left out of the text, so the caller must
    // ask the screen before using it.
    if (!screen.feed({buffer, n})) return true;
    text.append(buffer, n);
  }
  if (std::ferror(in)) return false;
  screen.finish();
  return true;
}

std::string finding_line(const std::string& name, const FileFinding& f) {
  std::string s = printable(name) + ":";
  if (f.at.line > 0) s += std::to_string(f.at.line) + ":" + std::to_string(f.at.column) + ":";
  s += f.error ? " error: " : " warning: ";
  return s + printable(f.message);
}

int load_problem_file(std::FILE* in, const std::string& name, ProblemFile& file,
                      std::FILE* diagnostics, FindingCounts* counted) {
  std::string text;
  ByteScreen screen;
  if (!read_screened(in, text, screen)) {
    std::fprintf(diagnostics, "error during read, unit 5, file %s\n", printable(name).c_str());
    return kReadError;
  }
  return load_problem_text(text, screen, name, file, diagnostics, counted);
}

int load_problem_text(std::string_view text, const ByteScreen& screen, const std::string& name,
                      ProblemFile& file, std::FILE* diagnostics, FindingCounts* counted) {
  std::vector<FileFinding> found;
  if (screen.refused())
    found.push_back(screen.refusal());
  else
    found = read_problem_file(without_byte_order_mark(text), file);
  int errors = 0;
  for (const FileFinding& f : found) {
    errors += f.error;
    // The count goes on past the limit, but from the 101st error nothing is printed, later
    // warnings included: 151 errors give 100 error lines, then "and 51 more errors".
    if (errors > kMaxErrorsListed) continue;  // nothing after the error not listed
    std::fprintf(diagnostics, "%s\n", finding_line(name, f).c_str());
  }
  // Warnings are the findings that are not errors, so unprinted ones count too.
  if (counted) *counted = {errors, static_cast<int>(found.size()) - errors};
  if (!errors) return 0;
  const std::string shown = printable(name);
  if (errors > kMaxErrorsListed)
    std::fprintf(diagnostics, "%s: and %d more error%s\n", shown.c_str(), errors - kMaxErrorsListed,
                 errors - kMaxErrorsListed == 1 ? "" : "s");
  std::fprintf(diagnostics, "%s: %d error%s: nothing written\n", shown.c_str(), errors,
               errors == 1 ? "" : "s");
  return kProblemFileErrors;
}

}  // namespace pilefoot
