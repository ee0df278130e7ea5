#ifndef PILEFOOT_MODEL_PROBLEM_WRITER_H_
#define PILEFOOT_MODEL_PROBLEM_WRITER_H_

// A problem written out in either form, from the field table: as the cards
// of a deck, every value in its field in the fewest characters that read
// back to the same single; or as a [[problem]] of a problem file in any of
// its unit systems, every value the shortest decimal that reads back to the
// same single.  Either reads back to the same problem.

#include <string>
#include <vector>

#include "model/problem_input.h"
#include "model/units.h"

namespace pilefoot {

/// The text of a real field `width` columns wide with `decimals` implied
/// decimals: the fewest characters that read back to exactly `v`, with a
/// point where one fits (exponent form where it is shorter or the only fit);
/// else a whole number that only fits without its point (120 in F3.0), the
/// digits alone with the field's implied decimals (999999 for 999.999 in
/// F6.3), or an exponent the reader takes without a letter or a point
/// (1-9, 1E12 in F6.3).  False when no text of `width` characters reads back
/// to `v` (a NaN, or too many digits).
bool field_text(float v, int width, int decimals, std::string& text);

/// The text of `width` characters nearest to `v` that the field reads:
/// `v`'s own where it fits, else its digits rounded to the most that fit.
/// False for a NaN, or a magnitude no text of `width` holds.
bool nearest_field_text(float v, int width, int decimals, std::string& text, float& written);

/// The shortest decimal that reads back to `v` as a TOML float: "30.0",
/// "0.125", "1e+20", "inf", "-0.0".
std::string toml_real(float v);
/// The shortest decimal that reads back to `v` (in the deck's units) when
/// read in system `u` as a `q`: "9.144" (m) for 30 ft.
std::string toml_real(float v, UnitSystem u, Quantity q);

/// A TOML basic string of `text`; false when it is not UTF-8.
bool toml_string(std::string_view text, std::string& out);

/// What keeps a problem from its deck form, or changes it there: a value
/// that fits no field, a value a deck cannot hold at all (a key of a
/// problem file only), a value rounded to fit.
struct Misfit {
  enum Kind { kNoField, kFileOnly, kRounded } kind = kNoField;
  std::string key;    ///< "'length' in [problem.footing]", "[[problem.combination]] 1 (STRENGTH)"
  Place at;           ///< where the input gives it, where it says
  float value = 0;    ///< in the deck's units
  float written = 0;  ///< what was written instead (kRounded)
  int width = 0;      ///< of its field
};

/// How a problem file's problem is written as a deck.
struct DeckWriting {
  bool drop_file_only = false;  ///< leave out what a deck cannot hold, listing it
  bool round = false;           ///< a value no field carries: its nearest that one does
};

/// The cards of problem `in`, appended to `deck`.  Every value that keeps
/// it from its deck form, or is changed, is listed in `misfits`: the cards
/// are not to be used where one is kNoField, or kFileOnly without
/// `drop_file_only`.
void write_deck_problem(const ProblemInput& in, const DeckWriting& how, std::string& deck,
                        std::vector<Misfit>& misfits);

/// Problem `in` as a [[problem]] in system `u`, appended to `out`; with
/// `deck_lines`, comments name the deck lines each table came from (its
/// sources).  False when its number or title is not UTF-8.
bool write_file_problem(const ProblemInput& in, UnitSystem u, bool deck_lines, std::string& out);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_WRITER_H_
