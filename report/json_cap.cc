// The JSON's "cap": every check of the cap with its section, direction,
// clause, limit state, demand, resistance and ratio, in the file's units,
// and the notes of what the checks do not cover.

#include <cmath>

#include "analysis/cap_walk.h"
#include "report/cap_words.h"
#include "report/json_values.h"

namespace pilefoot {
namespace {

/// A value of a check in the file's units, or null where it has none.
void number(JsonText& j, const char* name, double v, UnitSystem u, Quantity q) {
  j.key(name);
  if (std::isnan(v)) {
    j.null();
  } else {
    j.real(from_deck_units(static_cast<float>(v), u, q));
  }
}

}  // namespace

void json_cap(JsonText& j, const ProblemResults& r, UnitSystem u) {
  const CaseNames& names = *r.cases;
  const CapResults& results = r.cap->work.results;
  j.key("cap").begin_object().key("checks").begin_array();
  for (const CapCheck& c : results.checks) {
    const Quantity q = cap_measure(c.kind);
    j.begin_object();
    j.key("check").string(cap_check_key(c.kind)).key("section").string(c.section.view());
    j.key("direction");
    if (c.kind == CapCheckKind::kTwoWayShear) {
      j.null();
    } else {
      j.string(direction_name(c.dir));
    }
    j.key("x").real(from_deck_units(static_cast<float>(c.x), u, Quantity::kLength));
    j.key("y").real(from_deck_units(static_cast<float>(c.y), u, Quantity::kLength));
    j.key("clause").string(c.clause);
    j.key("bars");
    if (c.face == CapFace::kNone) {
      j.null();
    } else {
      j.string(c.face == CapFace::kBottom ? "bottom" : "top");
    }
    j.key("limit_state").string(cap_state_name(c.state));
    j.key("unit").string(unit_name(u, q));
    number(j, "demand", c.demand, u, q);
    number(j, "resistance", std::isnan(c.ratio) ? c.ratio : c.resistance, u, q);
    j.key("ratio");
    if (std::isnan(c.ratio)) {
      j.null();
    } else {
      j.real(static_cast<float>(c.ratio));
    }
    // ft²/ft to in²/ft, then the file's unit, as the CSV gives it.
    if (!std::isnan(c.steel_required)) {
      j.key("steel_required").begin_object();
      number(j, "value", c.steel_required * 144, u, Quantity::kSteelArea);
      j.key("unit").string(unit_name(u, Quantity::kSteelArea)).end_object();
    }
    if (c.piles > 1) j.key("piles_alike").integer(c.piles);
    j.key("note").string(c.note);
    j.key("case");
    json_case(j, names, c.code);
    j.end_object();
  }
  j.end_array().key("notes").begin_array();
  for (const CapNote& n : results.notes) {
    j.begin_object().key("section").string(n.section.view()).key("clause").string(n.clause);
    j.key("text").string(n.text).key("piles").integer(n.piles).end_object();
  }
  j.end_array().end_object();
}

}  // namespace pilefoot
