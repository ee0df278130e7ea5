// The CSV's rows of the cap's checks: table "cap", one row a check, section
// and quantity, each with the case that governs it.

#include <cmath>

#include "analysis/cap_walk.h"
#include "recio/encode.h"
#include "report/cap_words.h"
#include "report/csv.h"

namespace pilefoot {
namespace {

/// The clause, the bars, the limit state and the case in words, and what
/// the numbers do not say.
std::string cap_message(const CapCheck& c, const CaseNames& names) {
  std::string m = c.clause;
  if (c.face != CapFace::kNone) m += c.face == CapFace::kBottom ? "; bottom bars" : "; top bars";
  m += std::string("; ") + cap_state_name(c.state) + ": " + names.words(c.code);
  if (c.piles > 1) m += "; " + std::to_string(c.piles) + " piles' perimeters alike";
  if (*c.note) m += std::string("; ") + c.note;
  return m;
}

}  // namespace

void CsvWriter::cap_rows(const Problem& p, const ProblemResults& r) {
  const CaseNames& names = *r.cases;
  for (const CapCheck& c : r.cap->work.results.checks) {
    const std::string name = cap_check_key(c.kind), message = cap_message(c, names);
    const auto row = [&](const std::string& quantity, double v, const char* unit) {
      begin_row(p);
      set(Col::kTable, "cap");
      set(Col::kQuantity, quantity);
      set(Col::kValue, std::isnan(v) ? std::string() : shortest(static_cast<float>(v)));
      set_case(names, c.code);
      set(Col::kMessage, message);
      set(Col::kUnit, unit);
      set(Col::kCombination, names.combination(c.code));
      set(Col::kSection, c.section.view());
      set(Col::kX, from_deck_units(static_cast<float>(c.x), units_, Quantity::kLength));
      set(Col::kY, from_deck_units(static_cast<float>(c.y), units_, Quantity::kLength));
      set(Col::kCase, words(names, c.code));
      set(Col::kLimitState, cap_state_name(c.state));
      if (c.kind != CapCheckKind::kTwoWayShear) set(Col::kDirection, direction_name(c.dir));
      end_row();
    };
    const Quantity q = cap_measure(c.kind);
    const auto in_units = [&](double v) {
      return from_deck_units(static_cast<float>(v), units_, q);
    };
    row(name + "_demand", in_units(c.demand), unit_name(units_, q));
    // Where no steel is given the flexure check finds the steel instead:
    // what it was sized for is no resistance.
    if (!std::isnan(c.steel_required)) {
      // ft²/ft to in²/ft, then the file's unit.
      const float in2 = static_cast<float>(c.steel_required * 144);
      row("steel_required", from_deck_units(in2, units_, Quantity::kSteelArea),
          unit_name(units_, Quantity::kSteelArea));
    }
    if (!std::isnan(c.ratio) || c.kind == CapCheckKind::kCrackControl) {
      if (!std::isnan(c.ratio))
        row(name + "_resistance", in_units(c.resistance), unit_name(units_, q));
      row(name + "_ratio", c.ratio, "ratio");
    }
  }
  for (const CapNote& n : r.cap->work.results.notes) {
    begin_row(p);
    set(Col::kTable, "cap");
    set(Col::kQuantity, "note");
    if (n.piles) set(Col::kValue, n.piles);
    set(Col::kMessage, *n.clause ? std::string(n.clause) + ": " + n.text : std::string(n.text));
    set(Col::kSection, n.section.view());
    end_row();
  }
}

}  // namespace pilefoot
