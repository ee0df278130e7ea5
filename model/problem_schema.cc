/*
 * Writes the JSON Schema of the problem file by walking the field table. problem_file_schema()
 * writes the root from the file's own fields, then one definition for each named table;
 * table_object() writes a table's keys and field() the schema of one key. A table inside another
 * is written as a reference to its definition, not nested. The helpers append to one JsonText in
 * the order they are called, so each object or array begun must be ended before its neighbour
 * starts.
 */
#include "model/problem_schema.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/field_table.h"
#include "model/load_kinds.h"
#include "recio/json_text.h"

namespace pilefoot {
namespace {

// The order here is the order of the systems in the descriptions and in the choices for 'units'.
constexpr UnitSystem kSystems[] = {UnitSystem::kFtLb, UnitSystem::kFtKip, UnitSystem::kMkN};

/// The field's unit in every system: "ft (ft-lb, ft-kip), m (m-kN)".
std::string units_text(Quantity q) {
  // Systems that share a unit are gathered under it: ft-lb and ft-kip both give ft, so the second
  // joins the first's entry and only m-kN opens another. A vector keeps the units in the order
  // met.
  std::vector<std::pair<std::string, std::string>> units;  // a unit, its systems
  for (UnitSystem u : kSystems) {
    const std::string name = unit_name(u, q);
    auto it =
        std::find_if(units.begin(), units.end(), [&](const auto& e) { return e.first == name; });
    if (it == units.end())
      units.emplace_back(name, unit_system_name(u));
    else
      it->second += std::string(", ") + unit_system_name(u);
  }
  std::string text;
  for (const auto& [unit, systems] : units)
    text += (text.empty() ? "" : ", ") + unit + " (" + systems + ")";
  return text;
}

/// The words of the docs without their markup.
std::string plain(std::string_view s) {
  // Only backquotes are dropped; other characters pass unchanged.
  std::string out;
  for (char c : s)
    if (c != '`') out += c;
  return out;
}

// Joins what the table says of the field with semicolons, leaving out the parts that are empty. A
// required field never shows a default, even where the table has a fallback for it.
std::string description(const FieldDef& f) {
  std::string d = plain(f.meaning);
  if (f.kind == ValueKind::kReal) d += "; in " + units_text(f.quantity);
  if (f.deck[0]) d += std::string("; the deck's ") + f.deck;
  if (!f.required && f.fallback[0]) d += "; default: " + plain(f.fallback);
  if (f.required) d += "; required";
  return d;
}

/// The table a field of kind kTable stands for, where it stands in
/// `parent`: a table that takes another's keys (a limit state's
/// resistances) does not take its tables.
const TableDef* table_of(const FieldDef& f, TableId parent) {
  // Field and parent must both match. The kLoads table is never returned; a field with no other
  // match gives nullptr, and table_object() then leaves its key out. The pointer is into what
  // tables() gives, which has to outlive its use.
  for (const TableDef& t : tables())
    if (t.field == f.id && t.parent == parent && t.id != TableId::kLoads) return &t;
  return nullptr;
}

// Adds keys to an object the caller has already begun and will end. Above 0 means 0 itself is
// refused, hence the exclusive minimum; other bounds write nothing here.
void number(JsonText& j, const FieldDef& f) {
  j.key("type").string("number");
  if (f.bounds == Limit::kAbove0) j.key("exclusiveMinimum").integer(0);
}

void field(JsonText& j, const FieldDef& f, const TableDef* sub);

/// A combination's factor of each kind, keyed by the kind: a number, or
/// for a permanent kind [max, min].
void kind_factors(JsonText& j, const FieldDef& f) {
  // One row of the field table becomes as many keys as there are load kinds, written straight into
  // the open "properties" object.
  for (const KindInfo& k : load_kinds()) {
    j.key(k.name).begin_object();
    j.key("description")
        .string("the factor on " + std::string(k.meaning) + "; " + plain(f.meaning));
    if (k.permanent) {
      // A permanent kind takes either form: DC = 1.25, or DC = [1.25, 0.9] with the larger factor
      // first. Both length limits are 2, so a list of one or three is refused.
      j.key("oneOf").begin_array();
      j.begin_object().key("type").string("number").end_object();
      j.begin_object().key("type").string("array").key("items").begin_object();
      j.key("type").string("number").end_object();
      j.key("minItems").integer(2).key("maxItems").integer(2).end_object();
      j.end_array();
    } else {
      j.key("type").string("number");
    }
    j.end_object();
  }
}

/// The object schema of table `t`'s keys.
void table_object(JsonText& j, const TableDef& t) {
  j.begin_object();
  j.key("type").string("object");
  if (t.meaning[0]) j.key("description").string(plain(t.meaning) + "; " + table_header(t));
  // Makes a misspelt key such as 'lenght' an error in the editor instead of a key passed over.
  j.key("additionalProperties").boolean(false);
  // Collected while the properties are written, because "required" is a key beside "properties"
  // and can only be written once that object has ended.
  std::vector<const FieldDef*> required;
  j.key("properties").begin_object();
  for (const FieldDef* f : table_fields(t)) {
    if (f->kind == ValueKind::kKindFactors) {
      kind_factors(j, *f);
      continue;
    }
    if (!f->key[0]) continue;  // a count: the length of its tables or array
    const TableDef* sub = f->kind == ValueKind::kTable ? table_of(*f, t.id) : nullptr;
    if (f->kind == ValueKind::kTable && !sub) continue;
    j.key(f->key);
    field(j, *f, sub);
    // A key is required when its field is, or when the table it stands for is.
    if (f->required || (sub && sub->required)) required.push_back(f);
  }
  j.end_object();
  if (!required.empty()) {
    j.key("required").begin_array();
    for (const FieldDef* f : required) j.string(f->key);
    j.end_array();
  }
  j.end_object();
}

/// The schema of field `f`; `sub` the table it is, for a kTable.
void field(JsonText& j, const FieldDef& f, const TableDef* sub) {
  if (sub) {
    const TableDef& t = *sub;
    const std::string ref = "#/definitions/" + std::string(t.name);
    // A draft-07 reader ignores keys beside "$ref", so a single table gets the reference alone and
    // its description comes from the definition. For an array the reference goes inside "items",
    // where the description and the counts next to it still hold.
    if (!t.array) {
      j.begin_object().key("$ref").string(ref).end_object();
      return;
    }
    j.begin_object().key("type").string("array");
    j.key("description").string(plain(t.meaning) + "; " + table_header(t));
    j.key("items").begin_object().key("$ref").string(ref).end_object();
    // "required" asks only that the key be there; without this an empty array would satisfy it.
    if (t.required) j.key("minItems").integer(1);
    // A maximum of 1 << 20 or more is taken as no limit and not written.
    if (t.max < (1 << 20)) j.key("maxItems").integer(t.max);
    j.end_object();
    return;
  }
  j.begin_object().key("description").string(description(f));
  // The tests on id and kind come before those on shape, so the shape decides only for what is
  // left. 'units' takes its choices from kSystems, and its default agrees with the one ProblemFile
  // starts from.
  if (f.id == FieldId::kUnits) {
    j.key("enum").begin_array();
    for (UnitSystem u : kSystems) j.string(unit_system_name(u));
    j.end_array().key("default").string(unit_system_name(UnitSystem::kFtLb));
  } else if (f.kind == ValueKind::kChoice) {
    j.key("enum").begin_array();
    // The list of choices ends with a null pointer, and a null list gives an empty enum.
    for (const char* const* c = f.choices; c && *c; ++c) j.string(*c);
    j.end_array();
  } else if (f.kind == ValueKind::kText) {
    // The reader takes a problem number written as an integer as its digits.
    if (f.id == FieldId::kNumber) {
      j.key("type").begin_array().string("string").string("integer").end_array();
    } else {
      j.key("type").string("string");
    }
    if (f.limit) j.key("maxLength").integer(f.limit);
  } else if (f.kind == ValueKind::kFlag) {
    j.key("type").string("boolean");
    // The fallback is text for the docs, backquotes included, so the comparison has them too. A
    // fallback other than this one shows only in the description.
    if (std::string_view(f.fallback) == "`true`") j.key("default").boolean(true);
  } else if (f.shape == Shape::kPairs) {
    // One pair for the whole table, or in a row one pair a pile.
    const auto pair = [&j, &f] {
      j.begin_object().key("type").string("array").key("items").begin_object();
      number(j, f);
      j.end_object().key("minItems").integer(2).key("maxItems").integer(2).end_object();
    };
    // "oneOf" wants exactly one match, and no value fits both: [1, 2] has numbers as items and
    // fits the first, [[1, 2], [3, 4]] has arrays and fits the second.
    j.key("oneOf").begin_array();
    pair();
    j.begin_object().key("type").string("array").key("items");
    pair();
    j.key("maxItems").integer(kMaxPiles).end_object();
    j.end_array();
  } else if (f.shape == Shape::kOne) {
    number(j, f);
    if (std::string_view(f.fallback) == "0") j.key("default").integer(0);
  } else {
    // The remaining shapes are lists of numbers: a pair has exactly two, a list by pile at most
    // the field's limit, and others get no count here.
    j.key("type").string("array");
    j.key("items").begin_object();
    number(j, f);
    j.end_object();
    if (f.shape == Shape::kPair) j.key("minItems").integer(2).key("maxItems").integer(2);
    if (f.shape == Shape::kPerPile && f.limit) j.key("maxItems").integer(f.limit);
  }
  j.end_object();
}

}  // namespace

std::string problem_file_schema() {
  std::string out;
  JsonText j(out);
  j.set_lines(4);
  j.begin_object();
  j.key("$schema").string("http://json-schema.org/draft-07/schema#");
  j.key("title").string("pilefoot problem file");
  j.key("description")
      .string(
          "A problem file of pilefoot (TOML): one [[problem]] table a footing, every value under "
          "its key in the units of the file's 'units'. Written from the program's field table; "
          "docs/problem-file.md is the reference.");
  j.key("type").string("object");
  j.key("additionalProperties").boolean(false);
  j.key("properties").begin_object();
  for (const FieldDef* f : fields_of(TableId::kFile)) {
    // Unlike table_object(), this loop skips nothing: a field of the file needs a key, and a table
    // field needs a table that table_of() finds under kFile.
    j.key(f->key);
    field(j, *f, f->kind == ValueKind::kTable ? table_of(*f, TableId::kFile) : nullptr);
  }
  j.end_object();
  j.key("required").begin_array().string("problem").end_array();
  j.key("definitions").begin_object();
  for (const TableDef& t : tables()) {
    // The root object above already stands for kFile. The names written here must be those field()
    // puts after "#/definitions/", or its references lead nowhere.
    if (t.id == TableId::kFile || !t.name[0]) continue;  // keys other tables take
    j.key(t.name);
    table_object(j, t);
  }
  j.end_object();
  j.end_object();
  return out + "\n";
}

}  // namespace pilefoot
