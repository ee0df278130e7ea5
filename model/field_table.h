#ifndef PILEFOOT_MODEL_FIELD_TABLE_H_
#define PILEFOOT_MODEL_FIELD_TABLE_H_

// The one table of a problem's input fields: for every value a problem may
// hold, its card and field in a deck (or none), its table and key in a
// problem file (or none), what it measures, its default and limits, what
// the docs say of it, and where it lands in the problem.  The deck's field
// names, the problem file's reader and both writers, --check's echo and
// the conversion of the page's values to a file's units all come from it;
// a test holds the docs' tables to it.  A new field is a row here and its
// use where the analysis takes it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/problem_input.h"
#include "model/units.h"

namespace pilefoot {

/// The tables of a problem file, each a card (or cards) of a deck where the
/// deck has it.
enum class TableId : std::uint8_t {
  kFile,           ///< the file's own keys
  kProblem,        ///< [[problem]]: the problem card
  kFooting,        ///< [problem.footing]: card 1
  kColumn,         ///< [[problem.column]]: card 2, a pair of fields a column
  kRow,            ///< [[problem.row]]: a card 3 (and its continuation) a row
  kPiles,          ///< [problem.piles]
  kDead,           ///< [problem.dead]: cards 4
  kGroup2,         ///< [[problem.group2]]: cards 5
  kGroup3,         ///< [[problem.group3]]: cards 6
  kLive,           ///< [[problem.live]]: cards 7
  kLoad,           ///< [[problem.load]]: a named load case of a kind
  kCombination,    ///< [[problem.combination]]
  kLoads,          ///< the keys every set of column loads has (no table of its own)
  kPilesStrength,  ///< [problem.piles.strength] and the others: resistances of a limit state
  kPilesService,
  kPilesExtreme,
  kRowStrength,  ///< a row's `strength = { ... }` and the others
  kRowService,
  kRowExtreme,
  kPileModel,  ///< the keys of the piles' batter and stiffness, which [problem.piles] and a row
               ///< take
  kCap,        ///< [problem.cap]: the cap's design
  kPileShape,  ///< the piles' size and shape: keys of [problem.piles] (no table of its own)
};

/// How a field's value is written in a problem file.
enum class Shape : std::uint8_t {
  kOne,        ///< a number (or a text)
  kPair,       ///< [along, across]
  kPerColumn,  ///< one value a column, in the order of the columns
  kPerPile,    ///< one value a pile of the row: its length is the row's count
  kPairs,      ///< [along, across]; in a row also one such pair a pile
  kCount,      ///< no key: the number of tables or values it counts
};

/// What a field holds.
enum class ValueKind : std::uint8_t {
  kReal,         ///< a real in `quantity`'s unit
  kFactor,       ///< a real without a unit
  kCount,        ///< an integer of the deck, counted in a problem file
  kText,         ///< a text of at most `limit` bytes
  kTable,        ///< a table within the problem's (its key names it)
  kChoice,       ///< one of the words `choices` lists
  kKindFactors,  ///< a combination's factor of each kind of load, keyed by the kind's name
  kFlag,         ///< true or false
};

/// What a value must be, beside its type.
enum class Limit : std::uint8_t {
  kAny,
  kAbove0,       ///< a real above 0, where given
  kNotNegative,  ///< a real of 0 or more, where given
};

/// The deck card codes of FieldName::card (model/deck.h): 0, no deck field.
using CardCode = std::uint8_t;

struct Slot;

/// One row of the table: a value a problem may hold.
struct FieldDef {
  FieldId id{};
  TableId table{};
  const char* key = "";  ///< its key in the table; "" where none holds it (a count)
  ValueKind kind = ValueKind::kReal;
  Shape shape = Shape::kOne;
  Quantity quantity = Quantity::kLength;  ///< the unit of a kReal
  bool required = false;
  int limit = 0;               ///< a text's bytes, an array's values; 0: none
  Limit bounds = Limit::kAny;  ///< what a real must be
  const char* refusal = "";    ///< how a value out of its bounds is refused: "must be above 0"
  CardCode card = 0;           ///< the card it stands on, 0 for none
  int field = 0;               ///< its first field in the card's layout (the type is field 0)
  const char* deck = "";       ///< the deck's name for the docs: "FLEN", "XCOL(j)"; "" for none
  const char* label = "";      ///< its name on the card, '#' for the index: "x of column # XCOL(#)"
  const char* meaning = "";    ///< the docs' words
  const char* fallback = "";   ///< the docs' default where it is not required: "0", "none"
  float initial = 0;           ///< the value a problem holds where the input gives none
  TableId counts = TableId::kFile;       ///< a count's tables (kRow for NROW)
  const char* const* choices = nullptr;  ///< a kChoice's words, ending with nullptr
  int choice_base = 0;                   ///< the value of its first word
  /// Where its value lands: the slot of table `i`, value `j` (1-based).
  Slot (*at)(ProblemInput& in, TableId t, int i, int j) = nullptr;
};

/// One table of a problem file.
struct TableDef {
  TableId id{};
  const char* name = "";  ///< "problem.footing"; "" for the file
  FieldId field{};        ///< the table as a field: where it stands
  bool array = false;     ///< an array of tables, [[...]], else one table
  bool required = false;
  int max = 1;                         ///< tables a problem may have
  const char* plural = "";             ///< "columns", for the message that there are too many
  TableId keys = TableId::kFile;       ///< whose keys it takes: its own (kFile: none), or kLoads
  TableId more = TableId::kFile;       ///< whose keys it takes besides (kLoads), or kFile: none
  TableId parent = TableId::kProblem;  ///< the table it stands in
  CardCode card = 0;                   ///< its deck card, 0 for none
  const char* meaning = "";
};

/// Every field and every table, in the order the problem file writes them.
std::span<const FieldDef> fields();
std::span<const TableDef> tables();
const FieldDef& field_def(FieldId id);
const TableDef& table_def(TableId id);
/// The fields whose keys a table takes, in order: `keys` is a table's
/// TableDef::keys.  The problem's own include its tables (ValueKind::kTable).
const std::vector<const FieldDef*>& fields_of(TableId keys);

/// The table's header as the problem file writes it: "[problem.footing]",
/// "[[problem.row]]".
std::string table_header(const TableDef& t);
/// A field's name as the messages give it: "'length' in [problem.footing]".
std::string field_key(const FieldDef& f);

/// Where a value of a problem lands: one of these is set.
struct Slot {
  float* real = nullptr;
  int* count = nullptr;
  bool* given = nullptr;  ///< set where the value is given (capacities)
  std::string* text = nullptr;
  Word* words = nullptr;  ///< a text kept in words of the card: the number, the title
  int nwords = 0;
  /// A kChoice's value: FieldDef::choice_base plus the place of its word.
  unsigned char* choice = nullptr;
  Combination* combination = nullptr;  ///< a combination's factors by kind
  bool* flag = nullptr;                ///< a kFlag's value
};

/// Every field of table `t`: its keys, then the keys it takes besides.
std::vector<const FieldDef*> table_fields(const TableDef& t);
/// The tables that stand in table `parent`, in order.
std::vector<const TableDef*> child_tables(TableId parent);

/// The slot of field `f` in table `t` (a load table for the load keys), for
/// table `i` (the column, the row, the case or set, the combination; 1-based,
/// 0 for a single table) and value `j` (the column, the pile, the pair's
/// side; 1-based, 0 for one value).  A kPairs field's pair is at j = 1, 2,
/// pile k's own at j = 2k + 1, 2k + 2, and j = 0 tells whether it is given.
inline Slot slot(ProblemInput& in, const FieldDef& f, TableId t, int i, int j) {
  return f.at(in, t, i, j);
}
/// The real in a slot, read.
float real_of(const ProblemInput& in, const FieldDef& f, TableId t, int i, int j);

/// The set of column loads a load table's table `i` is.
ColumnLoads* loads_of(ProblemInput& in, TableId t, int i);
const ColumnLoads* loads_of(const ProblemInput& in, TableId t, int i);
/// The number of tables `t` a problem has (1 for a single table).
int count_of(const ProblemInput& in, TableId t);

/// Every real of the problem that has a unit, converted from the deck's
/// units to `u`, each rounded once to single: the values a page in a
/// problem file's units draws and tables.
void to_units(ProblemInput& in, UnitSystem u);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_FIELD_TABLE_H_
