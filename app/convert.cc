/*
 * Turns a deck into problem file text or the reverse, building the whole result in memory before
 * the output is opened, so a problem that does not convert leaves an existing output as it was.
 * deck_to_file reads and analyses each problem first, because only one that completes is written;
 * file_to_deck writes cards and collects the values that fit no field. When input and output have
 * the same form, the text goes through the other form and back. Both directions go on after a bad
 * problem to report later ones, so the caller must drop their text when they fail.
 */
#include "app/convert.h"

#include <memory>
#include <vector>

#include "app/bind.h"
#include "model/deck.h"
#include "model/problem_writer.h"
#include "recio/card_input.h"
#include "recio/encode.h"
#include "recio/fatal.h"
#include "recio/unit_numbers.h"
#include "report/page.h"
#include "report/text_output.h"
#include "run/cycle.h"
#include "run/file_input.h"

namespace pilefoot {
namespace {

constexpr int kOutputUnit = kReportUnit;  // the converted file, as a report

/// The line and type of every card read, for the comments that name them.
class CardLines : public CardWatcher {
 public:
  void card(const CardInput& in) override { cards.push_back(in.line()); }
  void field(const CardInput&, const Layout::Field&, const FieldName*, std::string_view) override {}
  void wrong_type(const CardInput&, char) override {}
  std::vector<long> cards;
};

/// The deck lines of a problem's cards, from the lines read in order after
/// its problem card.
DeckLines lines_of(const Problem& p, const std::vector<long>& cards, long problem_line) {
  DeckLines d;
  d.problem = problem_line;
  std::size_t k = 0;
  // Hands out the lines of the next n cards as a first and last pair and moves k past them. With k
  // = 2 and n = 2 it returns the lines of cards[2] and cards[3] and leaves k at 4. A count of 0 or
  // less, or more cards than remain, gives {0, 0} and leaves k alone.
  const auto take = [&](int n) {
    std::pair<long, long> l{0, 0};
    if (n <= 0 || k + n > cards.size()) return l;
    l = {cards[k], cards[k + n - 1]};
    k += n;
    return l;
  };
  d.footing = take(1).first;
  d.columns = take(1).first;
  // A row of 10 piles or more takes two cards. A wrong count here would shift the lines of all the
  // load sets after it.
  for (int i = 1; i <= p.NROW; ++i) d.rows.push_back(take(p.NPILE[i] >= 10 ? 2 : 1));
  // Two columns to a card, rounded up: 3 columns need (3 + 1) / 2 = 2 cards, and so do 4.
  const int per_set = (p.NCOL + 1) / 2;
  d.dead = take(per_set);
  for (int c = 1; c <= p.NG2; ++c) d.group2.push_back(take(per_set));
  for (int c = 1; c <= p.NG3; ++c) d.group3.push_back(take(per_set));
  for (int s = 1; s <= p.NLL; ++s) d.live.push_back(take(per_set));
  return d;
}

std::string problem_name(const Problem& p, long line) {
  const std::string_view number = trim_blanks(view(p.PROBNO));
  return "problem " + (number.empty() ? std::string("(no number)") : std::string(number)) +
         " (line " + std::to_string(line) + ")";
}

/// The deck on `in` as a problem file; false (messages written) when a
/// problem does not convert.
bool deck_to_file(std::FILE* in, const std::string& name, std::string& out,
                  std::FILE* diagnostics) {
  CardInput cards(in, name);
  CardLines lines;
  cards.watch(&lines);
  auto w = new_workspace(Rules{});  // only read: no engine runs
  Problem& p = w->problem;
  Word CTYPE{}, DECKID{};
  out = "# Converted from a deck by pilefoot convert: feet and pounds, as the deck has them.\n";
  out += "# Each value is the shortest decimal that reads back to the deck's own.\n";
  out += "units = \"ft-lb\"\n";
  bool ok = true;
  int count = 0;
  bool more = read_problem_card(cards, CTYPE, DECKID, p);
  while (more) {
    // Kept now, because reading the problem's other cards moves the input's line on.
    const long at = cards.line();
    cards.begin_problem(view(p.PROBNO));
    // Emptied once the problem card is read, so that the first entry is the footing card, which
    // lines_of takes first.
    lines.cards.clear();
    const auto refuse = [&](const std::string& why) {
      std::fprintf(diagnostics, "%s:%ld:1: error: %s %s\n", name.c_str(), at,
                   problem_name(p, at).c_str(), why.c_str());
      ok = false;
    };
    Outcome r = Outcome::kOutOfOrder;
    std::vector<ColumnLoads> LL;
    if (CTYPE == kProblemType && DECKID == kDeckCode) {
      r = read_problem_cards(cards, p);
      if (r == Outcome::kComplete) {
        pile_group_geometry(p, w->group);
        plan_sections(p, w->group, Rules{}, w->plan);
        r = check_section_order(w->plan);
      }
      // A set that fails ends the loop and may leave an incomplete last entry in LL; that does no
      // harm, since LL is used below only when r is still kComplete.
      for (int s = 1; r == Outcome::kComplete && s <= p.NLL; ++s) {
        LL.emplace_back();
        r = read_load_set(cards, '7', p.NCOL, LL.back());
      }
    }
    if (r == Outcome::kComplete) {
      // The cases run as a run would run them, for an abandonment they meet.
      HeldLiveLoads held(LL);
      r = analyse_read_problem(Rules{}, held, *w);
    }
    ++count;
    if (r != Outcome::kComplete) {
      refuse(std::string("is ") +
             (r == Outcome::kOutOfOrder ? "abandoned (CARD OUT OF ORDER)" : "refused") +
             " by a run, so it has no problem file form: " +
             std::string(trim_blanks(message_text(r))));
    } else {
      out += '\n';
      // This has to wait for the whole problem: lines_of shares out the cards by NROW, NPILE, NCOL
      // and the load counts, which the cards themselves supply.
      const DeckLines d = lines_of(p, lines.cards, at);
      if (!write_file_problem(p, LL, &d, out))
        refuse("has a number or title that is not UTF-8 text, which a problem file cannot hold");
    }
    // Reached after a failed problem too, so that one pass can report several.
    more = skip_to_problem_card(cards, CTYPE, DECKID, p);
  }
  if (!count) {
    std::fprintf(diagnostics, "%s: error: the deck holds no problem\n", name.c_str());
    return false;
  }
  return ok;
}

/// The problem file on `in` as a deck; false (messages written) when it has
/// errors or a value fits no field.
int file_to_deck(std::FILE* in, const std::string& name, std::string& out, std::FILE* diagnostics) {
  ProblemFile file;
  if (const int status = load_problem_file(in, name, file, diagnostics)) return status;
  bool ok = true;
  for (const FileProblem& fp : file.problems) {
    if (!fp.combinations.empty()) {
      std::fprintf(diagnostics,
                   "%s:%ld:%d: error: problem %s has load combinations, which a deck cannot "
                   "hold\n",
                   name.c_str(), fp.at.line, fp.at.column,
                   std::string(trim_blanks(view(fp.problem.PROBNO))).c_str());
      // No cards are written for this problem, but the ones after it are still checked.
      ok = false;
      continue;
    }
    std::vector<Misfit> misfits;
    write_deck_problem(fp.problem, fp.LL, out, misfits);
    for (const Misfit& m : misfits) {
      std::fprintf(diagnostics,
                   "%s:%ld:%d: error: problem %s: %s = %s (%s) fits no deck field of %d "
                   "columns\n",
                   name.c_str(), fp.at.line, fp.at.column,
                   std::string(trim_blanks(view(fp.problem.PROBNO))).c_str(), m.key.c_str(),
                   shortest(m.value).c_str(), "in feet and pounds", m.width);
      ok = false;
    }
  }
  return ok ? 0 : kProblemFileErrors;
}

}  // namespace

int convert(const std::string& input, const std::string& output, const std::string& from,
            const std::string& to, bool force, std::FILE* diagnostics) {
  std::string in_form = from, out_form = to;
  // A form given by the caller wins over the file name. For "-" there is no name to go by, so the
  // form stays empty for now.
  if (in_form.empty() && input != "-") in_form = is_problem_file_name(input) ? "toml" : "deck";
  if (out_form.empty() && output != "-") out_form = is_problem_file_name(output) ? "toml" : "deck";
  if (in_form.empty() && out_form.empty())
    return usage_error("convert between standard input and output needs --to toml or --to deck");
  // A side still unknown takes the opposite of the other: standard input with an output form of
  // "toml" is read as a deck.
  if (in_form.empty()) in_form = out_form == "toml" ? "deck" : "toml";
  if (out_form.empty()) out_form = in_form == "toml" ? "deck" : "toml";
  // A folder is let through here so that it meets the open failure below, with that condition's
  // status, and not a usage error.
  if (output != "-" && !force && target_at(output) != Target::kMissing &&
      target_at(output) != Target::kSpecial && target_at(output) != Target::kDirectory)
    return usage_error("'" + output + "' exists; use --force to replace it");

  DeckFile deck;
  std::string text;
  try {
    if (input == "-")
      attach_deck(deck, stdin, "stdin");
    else
      open_deck(deck, input);
    // The file ids are compared, not the spelling of the paths, and `force` does not lift this
    // check.
    if (output != "-") refuse_the_deck(deck, id_of_path(output), output, kOutputUnit);
    if (output != "-" && target_at(output) == Target::kDirectory)
      throw record_error(kOpenFailure, kOutputUnit, output, "  this is a folder");
    if (in_form == "toml") {
      if (const int status = file_to_deck(deck.file, deck.name, text, diagnostics)) return status;
      // The deck text just made is read back as a deck, so the new problem file holds only what a
      // deck can carry. deck_text owns the buffer behind mem and must outlive it.
      if (out_form == "toml") {  // a problem file written anew
        std::string deck_text = text;
        text.clear();
        std::FILE* mem = fmemopen(deck_text.data(), deck_text.size(), "rb");
        if (!mem) return kOpenFailure;
        const bool ok = deck_to_file(mem, deck.name, text, diagnostics);
        std::fclose(mem);
        if (!ok) return kProblemFileErrors;
      }
    } else {
      if (!deck_to_file(deck.file, deck.name, text, diagnostics)) return kProblemFileErrors;
      // The problem file text is parsed into `file` before `text` is emptied, since the new cards
      // are appended to the same string.
      if (out_form == "deck") {  // a deck written anew from its problems
        ProblemFile file;
        read_problem_file(text, file);
        text.clear();
        for (const FileProblem& fp : file.problems) {
          std::vector<Misfit> misfits;
          write_deck_problem(fp.problem, fp.LL, text, misfits);
        }
      }
    }
    TextOutput out(kOutputUnit, output == "-" ? "stdout" : output);
    if (output == "-") {
      TextOutput shown(kOutputUnit, stdout, "stdout");
      shown.text() = std::move(text);
      shown.finish(true);
      return 0;
    }
    if (!out.open()) throw open_failure(kOutputUnit, output, errno);
    out.text() = std::move(text);
    out.finish(true);
    // Finishing the text is not enough for status 0: a result here that is not empty ends in the
    // write error.
    if (!commit_replacements().empty()) throw record_error(kWriteError, kOutputUnit, output);
    return 0;
  } catch (const RecordError& e) {
    // The diagnostic goes first, then its place; an empty one is skipped so that no blank line
    // appears.
    for (const std::string* line : {&e.diagnostic, &e.where}) {
      if (line->empty()) continue;
      std::fwrite(line->data(), 1, line->size(), diagnostics);
      std::fputc('\n', diagnostics);
    }
    return e.status;
  }
}

}  // namespace pilefoot
