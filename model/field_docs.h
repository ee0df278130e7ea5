#ifndef PILEFOOT_MODEL_FIELD_DOCS_H_
#define PILEFOOT_MODEL_FIELD_DOCS_H_

// The docs' tables of the problem's fields, written from the field table:
// the key tables of docs/problem-file.md and the card tables of
// docs/deck.md.  A test holds the docs to them.

#include <string>

#include "model/field_table.h"

namespace pilefoot {

/// The Markdown table of the keys of problem-file table `t`.
std::string key_table(TableId t);
/// The Markdown table of the columns of deck card `card` (part 2: a pile
/// row's continuation card).
std::string card_table(CardCode card, int part = 1);

/// The names the docs mark their tables with: "problem.footing",
/// "card 1"; every table and card the field table has.
struct DocTable {
  std::string doc;   ///< "docs/problem-file.md" or "docs/deck.md"
  std::string name;  ///< its marker: <!-- fields: NAME -->
  std::string text;  ///< the table
};
std::vector<DocTable> doc_tables();

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_FIELD_DOCS_H_
