#ifndef PILEFOOT_MODEL_PROBLEM_WRITER_H_
#define PILEFOOT_MODEL_PROBLEM_WRITER_H_

// A problem written out in either form: as the cards of a deck, every value
// in its field in the fewest characters that read back to the same single;
// or as a [[problem]] of a problem file, every value the shortest decimal
// that reads back to the same single.  Either reads back to the same tables.

#include <string>
#include <vector>

#include "model/problem.h"

namespace pilefoot {

/// The deck lines a problem's cards stood on, for the comments of a
/// problem file converted from a deck (first and last line of each).
struct DeckLines {
  long problem = 0, footing = 0, columns = 0;
  std::vector<std::pair<long, long>> rows, group2, group3, live;
  std::pair<long, long> dead{0, 0};
};

/// The text of a real field `width` columns wide with `decimals` implied
/// decimals: the fewest characters that read back to exactly `v`, always
/// with a point (exponent form where it is shorter or the only fit), but
/// for a whole number that only fits a field of no implied decimals without
/// it.  False when no text of `width` characters reads back to `v` (a NaN,
/// or too many digits).
bool field_text(float v, int width, int decimals, std::string& text);

/// The shortest decimal that reads back to `v` as a TOML float: "30.0",
/// "0.125", "1e+20", "inf", "-0.0".
std::string toml_real(float v);

/// A TOML basic string of `text`; false when it is not UTF-8.
bool toml_string(std::string_view text, std::string& out);

/// One value that fits no field of its card, for the message.
struct Misfit {
  std::string key;  ///< "footing.length", "row 2 piles[3]", "dead.P[1]"
  float value = 0;
  int width = 0;
};

/// The cards of problem `p` with live-load sets `LL`, appended to `deck`.
/// Every value that fits no field is listed in `misfits` (the cards are
/// then not to be used).
void write_deck_problem(const Problem& p, const std::vector<ColumnLoads>& LL, std::string& deck,
                        std::vector<Misfit>& misfits);

/// Problem `p` as a [[problem]] in feet and pounds, appended to `out`;
/// `lines` (if given) name the deck lines in comments.  False when its
/// number or title is not UTF-8.
bool write_file_problem(const Problem& p, const std::vector<ColumnLoads>& LL,
                        const DeckLines* lines, std::string& out);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_WRITER_H_
