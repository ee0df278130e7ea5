#ifndef PILEFOOT_MODEL_DECK_SOURCES_H_
#define PILEFOOT_MODEL_DECK_SOURCES_H_

// Where each value of a deck's problem came from: the line and column of
// its field, and the lines of each card, recorded as the deck reader reads
// them.  Only --check and convert ask for it; a run reads without.

#include <vector>

#include "model/problem_input.h"
#include "recio/card_input.h"

namespace pilefoot {

class DeckSources : public CardWatcher {
 public:
  /// Records into `sources`, which each problem begun starts afresh.
  explicit DeckSources(Sources& sources) : sources_(sources) {}

  void card(const CardInput& in) override;
  void field(const CardInput& in, const Layout::Field& f, const FieldName* name,
             std::string_view text) override;
  void wrong_type(const CardInput&, char) override {}
  void problem_begun(const CardInput& in) override;

 private:
  Sources& sources_;
  /// The problem card's fields, read before the reader says the problem
  /// begins.
  std::vector<Source> problem_card_;
  long problem_line_ = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_DECK_SOURCES_H_
