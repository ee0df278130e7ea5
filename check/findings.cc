#include "check/findings.h"

#include <algorithm>

#include "recio/printable.h"

namespace pilefoot {
namespace {

/// Where the count of what follows from primary `k` goes in its line.
std::string mark(std::size_t k) { return "\x01" + std::to_string(k) + "\x02"; }

}  // namespace

bool Findings::add(Place at, Severity s, const std::string& message, const About& about) {
  const bool counts = s != Severity::kNote;
  if (counts) ++warnings_;
  if (const int k = follows(about); k >= 0) {
    ++folds_[k].folded;
    return false;
  }
  std::string text = input_ + ":";
  if (at.line > 0)
    text += std::to_string(at.line) + ":" + std::to_string(at.column ? at.column : 1) + ":";
  text += s == Severity::kError ? " error: " : s == Severity::kWarning ? " warning: " : " note: ";
  ++printed_[static_cast<int>(s)];
  held_.push_back({text + message, s, -1});
  if (echo_.empty()) flush();  // else after the echo line
  return true;
}

bool Findings::primary(Place at, Severity s, const std::string& message, const About& wrong) {
  if (const int k = follows(wrong); k >= 0) {  // itself explained by an earlier one
    if (s != Severity::kNote) ++warnings_;
    ++folds_[k].folded;
    return false;
  }
  // Every line is held from here to the end of the problem; the primary's
  // carries a mark where the count of what follows from it goes.
  folds_.push_back({wrong});
  const int k = static_cast<int>(folds_.size() - 1);
  add(at, s, message + mark(k));
  held_.back().fold = k;
  return true;
}

int Findings::follows(const About& about) const {
  for (std::size_t k = 0; k < folds_.size(); ++k)
    for (FieldId f : about)
      if (std::find(folds_[k].wrong.begin(), folds_[k].wrong.end(), f) != folds_[k].wrong.end())
        return static_cast<int>(k);
  return -1;
}

void Findings::echo(std::string line) {
  flush();
  echo_ = std::move(line);
}

void Findings::drop(int n) {
  for (; n > 0 && !held_.empty(); --n) {
    const Held& h = held_.back();
    if (h.severity != Severity::kNote) --warnings_;
    --printed_[static_cast<int>(h.severity)];
    if (h.fold >= 0) folds_[h.fold].wrong.clear();  // nothing follows from it now
    held_.pop_back();
  }
}

void Findings::flush() {
  if (!echo_.empty()) print(echo_);
  echo_.clear();
  for (const Held& f : held_) print(f.line);
  held_.clear();
}

void Findings::end_problem() {
  flush();
  std::vector<std::string> lines;
  lines.swap(held_lines_);
  for (std::string& line : lines) {
    for (std::size_t k = 0; k < folds_.size(); ++k) {
      const std::string m = mark(k);
      const std::size_t at = line.find(m);
      if (at == std::string::npos) continue;
      const int n = folds_[k].folded;
      line.replace(at, m.size(),
                   n == 0 ? std::string()
                          : " (" + std::to_string(n) +
                                (n == 1 ? " further finding follows" : " further findings follow") +
                                " from this)");
    }
  }
  folds_.clear();
  for (const std::string& line : lines) emit(line);
}

void Findings::summary() {
  end_problem();
  std::string s;
  const auto part = [&](int n, const char* what) {
    if (!n) return;
    s += (s.empty() ? "" : ", ") + std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  part(printed_[static_cast<int>(Severity::kWarning)], "warning");
  part(printed_[static_cast<int>(Severity::kError)], "error");
  part(printed_[static_cast<int>(Severity::kNote)], "note");
  emit(input_ + ": " + (s.empty() ? "no findings" : s));
}

void Findings::print(const std::string& line) {
  if (!folds_.empty()) {
    held_lines_.push_back(line);
    return;
  }
  emit(line);
}

void Findings::emit(const std::string& line) {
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
