#include "app/convert.h"

#include <memory>
#include <vector>

#include "app/bind.h"
#include "model/deck.h"
#include "model/deck_sources.h"
#include "model/field_table.h"
#include "model/problem_writer.h"
#include "recio/card_input.h"
#include "recio/commit_journal.h"
#include "recio/encode.h"
#include "recio/fatal.h"
#include "recio/unit_numbers.h"
#include "report/page.h"
#include "report/text_output.h"
#include "run/cycle.h"
#include "run/file_input.h"
#include "run/sniff.h"

namespace pilefoot {
namespace {

constexpr int kOutputUnit = kReportUnit;  // the converted file, as a report

std::string problem_name(const Problem& p) {
  const std::string_view number = trim_blanks(view(p.PROBNO));
  return "problem " + (number.empty() ? std::string("(no number)") : std::string(number));
}

/// The problems of a deck read whole, each as a run reads it, or refused
/// with its line where it has no problem-file form.
class DeckProblems {
 public:
  DeckProblems(std::FILE* in, const std::string& name, std::FILE* diagnostics)
      : cards_(in, name), name_(name), diagnostics_(diagnostics), sources_(w_->input.sources) {
    cards_.watch(&sources_);
  }

  /// Calls `take` with every problem that converts; false (messages
  /// written) when one does not or the deck holds none.
  template <class Take>
  bool each(const Take& take) {
    Problem& p = w_->input.problem;
    Word CTYPE{}, DECKID{};
    bool ok = true, more = read_problem_card(cards_, CTYPE, DECKID, p);
    int count = 0;
    while (more) {
      ++count;
      const long at = cards_.line();
      cards_.begin_problem(view(p.PROBNO));
      const std::string why = read(CTYPE, DECKID);
      if (!why.empty()) {
        std::fprintf(diagnostics_, "%s:%ld:1: error: %s (line %ld) %s\n", name_.c_str(), at,
                     problem_name(p).c_str(), at, why.c_str());
        ok = false;
      } else if (!take(w_->input)) {
        ok = false;
      } else {
        line_warning(at);
      }
      more = skip_to_problem_card(cards_, CTYPE, DECKID, p);
    }
    if (!count) {
      std::fprintf(diagnostics_, "%s: error: the deck holds no problem\n", name_.c_str());
      return false;
    }
    return ok;
  }

 private:
  /// The problem whose problem card was just read, with its live-load sets:
  /// "" where it converts, else why not.
  std::string read(const Word& CTYPE, const Word& DECKID) {
    ProblemInput& in = w_->input;
    Problem& p = in.problem;
    in.LL.clear();
    Outcome r = Outcome::kOutOfOrder;
    if (CTYPE == kProblemType && DECKID == kDeckCode) {
      r = read_problem_cards(cards_, p);
      for (int s = 1; r == Outcome::kComplete && s <= p.NLL; ++s) {
        in.LL.emplace_back();
        cards_.at_table(static_cast<std::uint8_t>(TableId::kLive), s);
        r = read_load_set(cards_, '7', p.NCOL, in.LL.back());
      }
    }
    if (r == Outcome::kComplete) {
      // The cases run as a run would run them, for an abandonment they meet.
      HeldLiveLoads held(in.LL);
      r = analyse_read_problem(p, Rules{}, held, *w_);
    }
    if (r != Outcome::kComplete)
      return std::string("is ") +
             (r == Outcome::kOutOfOrder ? "abandoned (CARD OUT OF ORDER)" : "refused") +
             " by a run, so it has no problem file form: " +
             std::string(trim_blanks(message_text(r)));
    return counts();
  }

  /// A problem whose piles stand on one line: its problem file analyses it
  /// as a line (or refuses it), where the deck's arithmetic divides by zero.
  void line_warning(long at) {
    const Problem& p = w_->input.problem;
    const PileLine l = pile_line(p);
    if (!l.degenerate()) return;
    const std::string where =
        l.spread == PileSpread::kNone
            ? "has no pile"
            : std::string("has its piles ") +
                  (l.spread == PileSpread::kPoint ? "at " : "on the line ") +
                  l.words([](double v) { return shortest(static_cast<float>(v)); });
    std::fprintf(diagnostics_,
                 "%s:%ld:1: warning: %s (line %ld) %s: its problem file is analysed as a line "
                 "(or refused), where the deck's arithmetic divides by zero, so their reports "
                 "differ\n",
                 name_.c_str(), at, problem_name(p).c_str(), at, where.c_str());
  }

  /// A count below zero is none in a run, as in a problem file, but for
  /// the columns: each takes 10 square feet off a surcharge.
  std::string counts() {
    Problem& p = w_->input.problem;
    if (p.NCOL < 0 && p.SDEP * p.SGAM != 0)
      return "has NCOL = " + std::to_string(p.NCOL) + " (line " +
             std::to_string(w_->input.sources.place(FieldId::kColumnCount).line) +
             "), which adds to the surcharge's area: a problem file counts its columns, so it "
             "has no problem file form; write 0";
    for (int* n : {&p.NCOL, &p.NG2, &p.NG3, &p.NLL}) *n = std::max(*n, 0);
    for (int i = 1; i <= p.NROW; ++i) p.NPILE[i] = std::max(p.NPILE[i], 0);
    std::string text(view(p.PROBNO));
    for (int k = 1; k <= kTitleWords; ++k) text += view(p.TITLE[k]);
    if (text.find('\r') != std::string::npos)
      return "has a carriage return in its number or title (line " +
             std::to_string(w_->input.sources.problem().line) +
             "), which a problem file cannot hold";
    return "";
  }

  CardInput cards_;
  std::string name_;
  std::FILE* diagnostics_;
  std::unique_ptr<Workspace> w_ = new_workspace(Rules{});  // only read: no engine needed
  DeckSources sources_;
};

/// The deck on `in` as a problem file; false (messages written) when a
/// problem does not convert.
bool deck_to_file(std::FILE* in, const std::string& name, std::string& out,
                  std::FILE* diagnostics) {
  out = "# Converted from a deck by pilefoot convert: feet and pounds, as the deck has them.\n";
  out += "# Each value is the shortest decimal that reads back to the deck's own.\n";
  out += "units = \"ft-lb\"\n";
  DeckProblems deck(in, name, diagnostics);
  return deck.each([&](const ProblemInput& p) {
    out += '\n';
    if (write_file_problem(p, UnitSystem::kFtLb, true, out)) return true;
    std::fprintf(diagnostics,
                 "%s:%ld:1: error: %s has a number or title that is not UTF-8 text, which a "
                 "problem file cannot hold\n",
                 name.c_str(), p.sources.problem().line, problem_name(p.problem).c_str());
    return false;
  });
}

/// The deck on `in` written anew, card by card.
bool deck_to_deck(std::FILE* in, const std::string& name, std::string& out,
                  std::FILE* diagnostics) {
  DeckProblems deck(in, name, diagnostics);
  return deck.each([&](const ProblemInput& p) {
    std::vector<Misfit> misfits;
    write_deck_problem(p, DeckWriting{}, out, misfits);
    for (const Misfit& m : misfits)
      std::fprintf(diagnostics, "%s:%ld:%d: error: %s: %s = %s fits no field of %d columns\n",
                   name.c_str(), m.at.line, m.at.column, problem_name(p.problem).c_str(),
                   m.key.c_str(), shortest(m.value).c_str(), m.width);
    return misfits.empty();
  });
}

/// Says what keeps `fp` from its deck form; true where nothing does.
bool report_misfits(const std::string& name, const ProblemInput& fp,
                    const std::vector<Misfit>& misfits, const DeckWriting& how, UnitSystem u,
                    std::FILE* diagnostics) {
  bool ok = true;
  const std::string problem = problem_name(fp.problem);
  for (const Misfit& m : misfits) {
    const std::string at = name + ":" + std::to_string(m.at.line) + ":" +
                           std::to_string(m.at.column ? m.at.column : 1) + ": ";
    switch (m.kind) {
      case Misfit::kFileOnly:
        if (how.drop_file_only) {
          std::fprintf(diagnostics, "%swarning: %s: %s left out: a deck cannot hold it\n",
                       at.c_str(), problem.c_str(), m.key.c_str());
        } else {
          std::fprintf(diagnostics,
                       "%serror: %s: %s cannot be held by a deck (--drop-file-only leaves it "
                       "out)\n",
                       at.c_str(), problem.c_str(), m.key.c_str());
          ok = false;
        }
        break;
      case Misfit::kNoField:
        std::fprintf(diagnostics,
                     "%serror: %s: %s = %s (in feet and pounds) fits no deck field of %d "
                     "columns%s\n",
                     at.c_str(), problem.c_str(), m.key.c_str(), shortest(m.value).c_str(), m.width,
                     u == UnitSystem::kFtLb ? "" : " (--round writes the nearest)");
        ok = false;
        break;
      case Misfit::kRounded:
        std::fprintf(
            diagnostics,
            "%swarning: %s: %s = %s (in feet and pounds) written as %s, "
            "a change of %s\n",
            at.c_str(), problem.c_str(), m.key.c_str(), shortest(m.value).c_str(),
            shortest(m.written).c_str(),
            shortest(static_cast<float>(static_cast<double>(m.written) - m.value)).c_str());
        break;
    }
  }
  return ok;
}

/// The problem file on `in` as a deck, or written anew as a problem file in
/// its own units; a status other than 0 (messages written) when it has
/// errors or a problem does not convert.
int file_to(const std::string& form, const ConvertOptions& how, std::FILE* in,
            const std::string& name, std::string& out, std::FILE* diagnostics) {
  ProblemFile file;
  if (const int status = load_problem_file(in, name, file, diagnostics)) return status;
  if (form == "toml") {
    out = "# Written by pilefoot convert from the problem file " + name + ", in its units.\n";
    out += "# Each value is the shortest decimal that reads back to the file's own.\n";
    out += std::string("units = \"") + unit_system_name(file.units) + "\"\n";
    for (const ProblemInput& fp : file.problems) {
      out += '\n';
      write_file_problem(fp, file.units, false, out);
    }
    return 0;
  }
  bool ok = true;
  for (const ProblemInput& fp : file.problems) {
    std::vector<Misfit> misfits;
    write_deck_problem(fp, how.deck, out, misfits);
    ok = report_misfits(name, fp, misfits, how.deck, file.units, diagnostics) && ok;
  }
  return ok ? 0 : kProblemFileErrors;
}

}  // namespace

int convert(const std::string& input, const std::string& output, const ConvertOptions& how,
            std::FILE* diagnostics) {
  std::string in_form = how.from, out_form = how.to;
  // A named input's form is what it holds (run/sniff.h), decided once it is open.
  const bool sniff = in_form.empty() && input != "-";
  if (sniff) in_form = is_problem_file_name(input) ? "toml" : "deck";
  if (out_form.empty() && output != "-") out_form = is_problem_file_name(output) ? "toml" : "deck";
  if (in_form.empty() && out_form.empty())
    return usage_error("convert between standard input and output needs --to toml or --to deck");
  if (in_form.empty()) in_form = out_form == "toml" ? "deck" : "toml";
  if (out_form.empty()) out_form = in_form == "toml" ? "deck" : "toml";
  if (output != "-" && !how.force && target_at(output) != Target::kMissing &&
      target_at(output) != Target::kSpecial && target_at(output) != Target::kDirectory)
    return usage_error("'" + output + "' exists; use --force to replace it");

  DeckFile deck;
  std::string text;
  try {
    if (input == "-")
      attach_deck(deck, stdin, "stdin");
    else
      open_deck(deck, input);
    if (sniff)
      in_form = decide_form(deck, "", diagnostics) == InputForm::kProblemFile ? "toml" : "deck";
    if (output != "-") refuse_the_deck(deck, id_of_path(output), output, kOutputUnit);
    if (output != "-" && target_at(output) == Target::kDirectory)
      throw record_error(kOpenFailure, kOutputUnit, output, "  this is a folder");
    if (in_form == "toml") {
      if (const int status = file_to(out_form, how, deck.file, deck.name, text, diagnostics))
        return status;
    } else {
      const bool ok = out_form == "toml" ? deck_to_file(deck.file, deck.name, text, diagnostics)
                                         : deck_to_deck(deck.file, deck.name, text, diagnostics);
      if (!ok) return kProblemFileErrors;
    }
    if (output == "-") {
      TextOutput shown(kOutputUnit, stdout, "stdout");
      shown.text() = std::move(text);
      shown.finish(true);
      return 0;
    }
    // The run's own transaction: written unnamed beside its place, put
    // there whole at the commit (or not at all), a killed convert's commit
    // of the same file undone first.
    name_output(output, {kOutputUnit, output, how.force});
    if (const Recovery r = recover_outputs({output}); r.refusal) throw *r.refusal;
    TextOutput out(kOutputUnit, output);
    if (!out.open()) throw open_failure(kOutputUnit, output, errno);
    out.text() = std::move(text);
    out.finish(true);
    if (const auto refused = commit_outputs()) throw *refused;
    return 0;
  } catch (const RecordError& e) {
    for (const std::string* line : {&e.diagnostic, &e.where}) {
      if (line->empty()) continue;
      std::fwrite(line->data(), 1, line->size(), diagnostics);
      std::fputc('\n', diagnostics);
    }
    return e.status;
  }
}

}  // namespace pilefoot
