/*
 * Turns the results of the cap's checks into findings. Checks whose ratio exceeds 1, and flexure
 * that no steel area can satisfy, become warnings at the cap's table; notes on columns become
 * notes at that column's own entry. Numbers are written in the units of the context, with the
 * quantity chosen by the kind of check.
 */
#include "check/cap.h"

#include <cmath>
#include <string>

#include "analysis/cap_walk.h"
#include "check/capacities.h"
#include "report/values.h"

namespace pilefoot {
namespace {

const char* kind_words(CapCheckKind k) {
  switch (k) {
    case CapCheckKind::kFlexure: return "flexure";
    case CapCheckKind::kMinimumSteel: return "minimum steel";
    case CapCheckKind::kCrackControl: return "crack control";
    case CapCheckKind::kOneWayShear: return "one-way shear";
    case CapCheckKind::kTwoWayShear: return "two-way shear";
  }
  // There is no default above, so a compiler can warn when a new kind lacks its words.
  return "";
}

/// "C2-right-face (flexure, bottom bars, along)".
std::string check_words(const CapCheck& k) {
  std::string s = std::string(k.section.view()) + " (" + kind_words(k.kind);
  // A check without a face names no bars, and two-way shear has no direction to name.
  if (k.face != CapFace::kNone) s += k.face == CapFace::kBottom ? ", bottom bars" : ", top bars";
  if (k.kind != CapCheckKind::kTwoWayShear) s += std::string(", ") + direction_name(k.dir);
  return s + ")";
}

}  // namespace

void check_cap(const CheckContext& c, const ProblemResults& r, Findings& out) {
  // Without cap results there is nothing to report.
  if (!r.cap) return;
  const Place cap{c.at().place(FieldId::kCapTable).line, 1};
  const auto value = [&](double v, CapCheckKind k) {
    // Crack control compares bar spacings, hence a length; the two kinds of shear are forces.
    const Quantity q = k == CapCheckKind::kCrackControl ? Quantity::kLength
                       : k == CapCheckKind::kFlexure || k == CapCheckKind::kMinimumSteel
                           ? Quantity::kMoment
                           : Quantity::kForce;
    return unit_text(static_cast<float>(v), c.units, q) + " " + unit_name(c.units, q);
  };
  for (const CapCheck& k : r.cap->work.results.checks) {
    const std::string in = " in " + r.cases->words(k.code);
    // Both values being NaN marks a section for which no steel could be found. This has to come
    // before the ratio test, which would skip it silently.
    if (k.kind == CapCheckKind::kFlexure && std::isnan(k.ratio) && std::isnan(k.steel_required)) {
      out.add(cap, Severity::kWarning,
              check_words(k) + ": " + value(k.demand, k.kind) + in +
                  ": no singly reinforced section of this depth carries it (" + k.clause + ")");
      continue;
    }
    // Written as a negation so that a NaN ratio is skipped too; a ratio of exactly 1 passes.
    if (!(k.ratio > 1)) continue;
    const std::string what = k.kind == CapCheckKind::kCrackControl
                                 ? ": the bars' spacing " + value(k.demand, k.kind) + in + " is " +
                                       over_percent(static_cast<float>(k.ratio)) +
                                       " of the largest allowed, " + value(k.resistance, k.kind)
                                 : ": " + value(k.demand, k.kind) + in + " is " +
                                       over_percent(static_cast<float>(k.ratio)) +
                                       " of its resistance " + value(k.resistance, k.kind);
    out.add(cap, Severity::kWarning, check_words(k) + what + " (" + k.clause + ")");
  }
  const CapLayout& l = r.cap->work.layout;
  for (const CapNote& n : r.cap->work.results.notes) {
    // The column's number is the single digit after the first letter: "C2-right-face" gives 2.
    const int j = n.section.text[1] - '0';
    const Place at{c.at().place(FieldId::kColumnTable, j).line, 1};
    // An empty clause marks the note for a column without dimensions.
    if (!*n.clause) {
      out.add(at, Severity::kNote,
              "column " + std::to_string(j) +
                  " has neither a size nor a diameter: the cap has no sections at its faces");
      continue;
    }
    std::string nearest;
    // A negative index means no nearest pile, and the phrase is left out. A distance of 0 reads
    // "under it".
    if (n.nearest >= 0)
      nearest =
          " (the nearest " + std::string(pile_name(l.piles[n.nearest]).view()) +
          (n.distance > 0
               ? ", " + unit_text(static_cast<float>(n.distance), c.units, Quantity::kLength) +
                     " " + unit_name(c.units, Quantity::kLength) + " from them"
               : ", under it") +
          ")";
    out.add(at, Severity::kNote,
            "column " + std::to_string(j) + ": " + std::to_string(n.piles) +
                " piles closer to its faces than twice the cap's thickness" + nearest +
                ": the sectional checks may not govern; consider a strut-and-tie model (" +
                n.clause + ")");
  }
}

}  // namespace pilefoot
