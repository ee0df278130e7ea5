#ifndef PILEFOOT_CHECK_CARDS_H_
#define PILEFOOT_CHECK_CARDS_H_

// --check's echo of what was read and its findings about the cards
// themselves: each card's fields by name with their values, a real whose
// implied decimals were likely not meant, a byte-order mark, a blank line,
// text past column 80, a card of the wrong type, cards left over, a problem
// card that does not open a problem.  A problem file's problem is echoed
// from what was read.

#include <string>

#include "check/context.h"
#include "check/findings.h"
#include "model/deck_sources.h"
#include "model/outcome.h"
#include "recio/card_input.h"

namespace pilefoot {

class DeckCards : public CardWatcher {
 public:
  /// Records where every value came from into `sources` (the workspace's
  /// problem's), and echoes and checks the cards into `out`.
  DeckCards(Sources& sources, Findings& out) : sources_(sources), out_(out) {}

  void card(const CardInput& in) override;
  void field(const CardInput& in, const Layout::Field& f, const FieldName* name,
             std::string_view text) override;
  void wrong_type(const CardInput& in, char expected) override;
  void problem_begun(const CardInput& in) override { sources_.problem_begun(in); }

  /// The problem was analysed: cards after it, up to the next problem
  /// card, are left over.
  void analysed() { complete_ = true, reading_ = false; }
  /// Why the problem was abandoned, where the cards tell it: a problem card
  /// that opens no problem, no pile row.  True where a finding was made.
  bool abandoned(const CheckContext& c, Outcome why);
  /// The card last read is not read as a card of its type: what its
  /// fields say is beside the point.
  void unread();
  /// The end of the deck.
  void end();

 private:
  void problem_field(const FieldName& name, Place at, std::string_view text);
  void value_field(const Layout::Field& f, const FieldName& name, std::string_view text);
  void leftovers();
  /// A count field read blank where its 0 leaves something out.
  void count_field(const Layout::Field& f, const FieldName& name, std::string_view text,
                   std::string_view card);
  /// The type of the card due, by the reader's card code and table.
  static char due_type(const CardInput& in, std::uint8_t card);

 public:
  /// The type of the card being read, as its layout wants it.
  char due() const { return due_; }

 private:
  DeckSources sources_;
  Findings& out_;
  long line_ = 0;
  char type_ = 0, due_ = 0;
  int field_findings_ = 0;     ///< findings about the card's fields, since its echo
  bool card_primary_ = false;  ///< a primary finding about one of the card's fields
  int columns_ = 0, piles_ = 0;
  // The problem being read.
  long problem_line_ = 0;
  std::string probno_, title_, deck_code_;
  Place deck_code_at_;
  char problem_type_ = 0;
  bool reading_ = false, identity_ok_ = false, wrong_type_seen_ = false, complete_ = false;
  // Cards skipped after an analysed problem.
  long leftover_first_ = 0, leftover_last_ = 0;
};

/// The echo of a problem file's problem: its number and title, the footing,
/// the counts.
void echo_file_problem(const CheckContext& c, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_CARDS_H_
