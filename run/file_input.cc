#include "run/file_input.h"

#include "recio/fatal.h"

namespace pilefoot {

bool read_all(std::FILE* in, std::string& text) {
  text.clear();
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
  return !std::ferror(in);
}

std::string finding_line(const std::string& name, const FileFinding& f) {
  std::string s = name + ":";
  if (f.at.line > 0) s += std::to_string(f.at.line) + ":" + std::to_string(f.at.column) + ":";
  s += f.error ? " error: " : " warning: ";
  return s + f.message;
}

int load_problem_file(std::FILE* in, const std::string& name, ProblemFile& file,
                      std::FILE* diagnostics, FindingCounts* counted) {
  std::string text;
  if (!read_all(in, text)) {
    std::fprintf(diagnostics, "error during read, unit 5, file %s\n", name.c_str());
    return kReadError;
  }
  const auto found = read_problem_file(text, file);
  int errors = 0;
  for (const FileFinding& f : found) {
    std::fprintf(diagnostics, "%s\n", finding_line(name, f).c_str());
    errors += f.error;
  }
  if (counted) *counted = {errors, static_cast<int>(found.size()) - errors};
  if (!errors) return 0;
  std::fprintf(diagnostics, "%s: %d error%s: nothing written\n", name.c_str(), errors,
               errors == 1 ? "" : "s");
  return kProblemFileErrors;
}

}  // namespace pilefoot
