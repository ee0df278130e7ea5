#include "check/findings.h"

#include "recio/printable.h"

namespace pilefoot {

void Findings::add(Place at, Severity s, const std::string& message) {
  const bool counts = s != Severity::kNote;
  if (counts) ++warnings_;
  std::string text = input_ + ":";
  if (at.line > 0)
    text += std::to_string(at.line) + ":" + std::to_string(at.column ? at.column : 1) + ":";
  text += s == Severity::kError ? " error: " : s == Severity::kWarning ? " warning: " : " note: ";
  held_.emplace_back(text + message, counts);
  if (echo_.empty()) flush();  // else after the echo line
}

void Findings::echo(std::string line) {
  flush();
  echo_ = std::move(line);
}

void Findings::drop(int n) {
  for (; n > 0 && !held_.empty(); --n) {
    if (held_.back().second) --warnings_;
    held_.pop_back();
  }
}

void Findings::flush() {
  if (!echo_.empty()) print(echo_);
  echo_.clear();
  for (const auto& f : held_) print(f.first);
  held_.clear();
}

void Findings::print(const std::string& line) {
  // What an input holds reaches the terminal escaped: a title or a name may
  // hold any byte.
  const std::string shown = printable(line);
  if (out_) {
    std::fwrite(shown.data(), 1, shown.size(), out_);
    std::fputc('\n', out_);
  } else {
    text_ += shown + "\n";
  }
}

}  // namespace pilefoot
