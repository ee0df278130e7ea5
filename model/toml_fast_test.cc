/*
 * Reads the same text with two readers and fails where their results differ. For trees,
 * differential() parses with FastToml and, unless that declines, with toml++; compare() then walks
 * both trees in step and gathers the mismatches as text, so a test expects "" or "declined". For
 * problem files, the plain reader and the full one each fill a result, and problem_text() turns
 * both into text to compare. The inputs are example files, short handwritten texts and an example
 * with one byte altered at a time.
 */
#include "model/toml_fast.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "model/problem_file.h"
#include "model/problem_writer.h"

namespace pilefoot {
namespace {

std::string where(const toml::source_position& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

/// The differences of the fast tree from toml++'s, one a line.
void compare(const toml::node& t, const FastNode& f, const std::string& path, std::string& out) {
  const auto differ = [&](const std::string& what) { out += path + ": " + what + "\n"; };
  // Nodes of two types cannot be compared further: as_array() and as_table() of the fast node give
  // null for another type, and the branches below dereference them.
  if (t.type() != f.type()) return differ("type");
  if (where(t.source().begin) != where(f.source().begin))
    differ("place " + where(t.source().begin) + " against " + where(f.source().begin));
  if (const auto* s = t.as_string()) {
    if (s->get() != f.text()) differ("string");
  } else if (const auto* i = t.as_integer()) {
    std::int64_t v = 0;
    const std::string_view w = f.written();
    // from_chars takes a minus but no leading plus, so a plus is stepped over: for "+3" the
    // comparison adds 1 to the pointer and reading starts at the 3.
    std::from_chars(w.data() + (w[0] == '+'), w.data() + w.size(), v);
    if (i->get() != v) differ("integer");
  } else if (const auto* d = t.as_floating_point()) {
    double v = 0;
    const std::string_view w = f.written();
    std::from_chars(w.data() + (w[0] == '+'), w.data() + w.size(), v);
    if (d->get() != v) differ("number " + std::string(w));
  } else if (const auto* b = t.as_boolean()) {
    if (b->get() != f.boolean()) differ("boolean");
  } else if (const auto* a = t.as_array()) {
    const FastArray& fa = *f.as_array();
    // Ends here because the loop below asks both arrays for the same indices, and FastArray::get()
    // gives null past its end.
    if (a->size() != fa.size()) return differ("size");
    if (a->is_array_of_tables() != fa.is_array_of_tables()) differ("array of tables");
    for (std::size_t k = 0; k < a->size(); ++k)
      compare(*a->get(k), *fa.get(k), path + "[" + std::to_string(k) + "]", out);
  } else if (const auto* tt = t.as_table()) {
    const FastTable& ft = *f.as_table();
    // Both tables yield their keys in sorted order, so one walk over the two is enough: a key
    // absent from either side shows up as an unequal pair or as one side ending early.
    auto it = ft.begin();
    for (auto&& [key, value] : *tt) {
      if (!(it != ft.end())) return differ("key " + std::string(key.str()) + " missing");
      const auto [fkey, fvalue] = *it;
      // Past a mismatched key the two walks are out of step, and going on would pair up unrelated
      // values.
      if (key.str() != fkey.str()) return differ("key " + std::string(key.str()));
      if (where(key.source().begin) != where(fkey.source().begin)) differ("key place");
      compare(value, fvalue, path + "." + std::string(key.str()), out);
      ++it;
    }
    if (it != ft.end()) differ("more keys");
  }
}

/// "declined", or the differences of an accepted text's tree from toml++'s
/// ("" where none): toml++ must take every text the fast reader takes.
std::string differential(const std::string& text) {
  FastToml fast;
  if (!fast.parse(text)) return "declined";
  toml::table doc;
  try {
    doc = toml::parse(text);
  } catch (const toml::parse_error& e) {
    return "taken, though toml++ refuses it: " + std::string(e.description());
  }
  std::string out;
  compare(doc, fast.root(), "", out);
  return out;
}

std::string file(const std::string& name) {
  // Binary mode keeps the line ends as they are on disk. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(std::string(PILEFOOT_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two tests need each of these files to be taken by the fast path from end to end, so an example
// that uses, say, an inline table does not belong here.
const char* const kExamples[] = {
    "examples/pier3.toml",
    "examples/pier3-cap.toml",
    "examples/pier3-lrfd.toml",
    "examples/pier3-battered.toml",
    "examples/pier3-limit-states.toml",
    "tests/inputs/every_key.toml",
};

TEST(FastToml, ExamplesGiveToml_sTree) {
  for (const char* name : kExamples) EXPECT_EQ(differential(file(name)), "") << name;
}

TEST(FastToml, PlainTextGivesToml_sTree) {
  const char* const cases[] = {
      "a = 1\nb = -2.5\nc = +3\nd = 1e5\ne = 2.5E-3\nf = 0\ng = -0.0\n",
      "# comment\n\n  a = 1 # after\n\tb = 2\r\nc = 3\r\n",
      "x = [1, 2,\n  3, # a comment\n  4,]\ny = []\nz = [[1, 2], [3, 4]]\n",
      "t = \"ab c\"\nu = \"é – ü\" # ü\nv = 1\nw = \"\t\"\n",
      "p = true\nq = false\nr = [true, false]\n",
      "[[problem]]\nn = 1\n[problem.footing]\nlength = 2.0\n[[problem.row]]\nx = 1\n"
      "[[problem.row]]\nx = 2\n[problem.piles.strength]\ncompression = 3\n[[problem]]\nn = 2\n",
      "[a]  # header\nk = 1\n[a.b]\nk = 2\n[[a.c]]\nk = 3\n",
      "[a.b.c]\nk = 1\n[a]\nm = 2\n[a.b]\nn = 3\n",  // tables made on the way, defined later
      "zeta = 1\nalpha = 2\nmid = 3\n",              // toml++ keeps keys in order
  };
  for (const char* text : cases) EXPECT_EQ(differential(text), "") << text;
}

// Declining is no verdict on the text: 1_000 is good TOML and 01 is not, and both are left alone.
// Where [a.b] is followed by [a] twice, the first [a] defines the table that [a.b] made on the
// way, and only the second repeats it.
TEST(FastToml, DeclinesWhatItDoesNotRead) {
  // Each is TOML it leaves to toml++, valid or not.
  const char* const cases[] = {
      "a = 01\n",
      "a = 1.\n",
      "a = .5\n",
      "a = 1_000\n",
      "a = 0x10\n",
      "a = inf\n",
      "a = nan\n",
      "a = 1e100\n",
      "a = 1979-05-27\n",
      "a = \"\\n\"\n",
      "a = 'x'\n",
      "a = \"\"\"x\"\"\"\n",
      "a = {b = 1}\n",
      "a.b = 1\n",
      "\"a\" = 1\n",
      "a = 1\na = 2\n",
      "[a]\n[a]\n",
      "[a.b]\n[a]\n[a]\n",
      "[ a ]\n",
      "[[a]]\n[a]\n",
      "a = [1, 2\n",
      "a = 1 2\n",
      "a = \"x\n",
      "a = truex\n",
      "a = 99999999999999999999\n",
      "a = [[[[[[[[[1]]]]]]]]]\n",
      "a = 1\n[a.b]\n",
  };
  for (const char* text : cases) EXPECT_EQ(differential(text), "declined") << text;
}

TEST(FastToml, EveryByteChangedStillAgrees) {
  // A small problem file with every byte in turn replaced by characters
  // that matter to TOML: whatever the fast reader takes, toml++ takes the
  // same.
  const std::string whole = file("examples/pier3.toml");
  // Cut just after the first line end at or past offset 1500, so the text stops at a whole line
  // and has at least 1501 bytes; with 13 replacement characters that makes 19513 trials or more.
  const std::string base = whole.substr(0, whole.find('\n', 1500) + 1);
  ASSERT_EQ(differential(base), "");
  int taken = 0;
  for (std::size_t k = 0; k < base.size(); ++k)
    for (char c : {'[', ']', '=', '"', '.', ',', '#', '\n', ' ', '1', 'e', '-', '+'}) {
      std::string text = base;
      text[k] = c;
      const std::string d = differential(text);
      taken += d != "declined";
      if (d != "declined") {
        ASSERT_EQ(d, "") << "byte " << k << " as '" << c << "'";
      }
    }
  // Without this floor, a reader that declined nearly everything would pass the loop above with
  // hardly a tree compared.
  EXPECT_GT(taken, 1000);
}

/// A problem as the writer gives it back, with every value's source.
std::string problem_text(const ProblemInput& in, UnitSystem u) {
  std::string s;
  write_file_problem(in, u, false, s);
  // The sources follow in the order they were recorded, so two readers that agree on the values
  // but not on a place or on that order still give different texts.
  for (const Source& src : in.sources.list)
    s += std::to_string(static_cast<int>(src.field)) + " " + std::to_string(src.table) + " " +
         std::to_string(src.i) + " " + std::to_string(src.j) + " " + std::to_string(src.at.line) +
         ":" + std::to_string(src.at.column) + " " + src.written + "\n";
  return s;
}

TEST(PlainProblemFile, ReadsWhatTheFullReaderReads) {
  for (const char* name : kExamples) {
    const std::string text = file(name);
    ProblemFile fast, full;
    ASSERT_TRUE(read_plain_problem_file(text, fast)) << name;
    ASSERT_TRUE(read_problem_file_in_full(text, full).empty()) << name;
    ASSERT_EQ(fast.units, full.units);
    ASSERT_EQ(fast.problems.size(), full.problems.size());
    for (std::size_t k = 0; k < fast.problems.size(); ++k)
      EXPECT_EQ(problem_text(fast.problems[k], fast.units),
                problem_text(full.problems[k], full.units))
          << name << " problem " << k + 1;
  }
}

TEST(PlainProblemFile, PartsReadAsTheWhole) {
  // The example cut at its second problem: each part read alone, at its
  // line, numbered on from the first.
  const std::string text = file("examples/pier3.toml");
  // The search starts one character into the first header, so it finds the next one, and the final
  // + 1 steps from the line end to its bracket. With no second header, npos + 1 wraps to 0, which
  // the next line rejects.
  const std::size_t second = text.find("\n[[problem]]", text.find("[[problem]]") + 1) + 1;
  ASSERT_NE(second, 0u);
  ProblemFile whole;
  ASSERT_TRUE(read_plain_problem_file(text, whole));
  const std::size_t first = text.find("[[problem]]");
  UnitSystem units{};
  ASSERT_TRUE(read_plain_head(text.substr(0, first), units));
  EXPECT_EQ(units, whole.units);
  std::vector<ProblemInput> parts;
  // Lines count from 1, so a part that begins after n line ends begins on line n + 1.
  const long line = 1 + static_cast<long>(std::count(text.begin(), text.begin() + second, '\n'));
  const long first_line =
      1 + static_cast<long>(std::count(text.begin(), text.begin() + first, '\n'));
  ASSERT_TRUE(read_plain_problems(text.substr(first, second - first), first_line, 1, units, parts));
  ASSERT_TRUE(read_plain_problems(text.substr(second), line, 2, units, parts));
  ASSERT_EQ(parts.size(), whole.problems.size());
  for (std::size_t k = 0; k < parts.size(); ++k)
    EXPECT_EQ(problem_text(parts[k], units), problem_text(whole.problems[k], units));
  // A part with a key of the file's own, or a file's head with a problem,
  // is left to the full reader.
  EXPECT_FALSE(
      read_plain_problems("units = \"ft-lb\"\n" + text.substr(second), 1, 2, units, parts));
  EXPECT_FALSE(read_plain_head(text, units));
}

TEST(PlainProblemFile, LeavesAFileWithFindingsToTheFullReader) {
  ProblemFile f;
  const std::string text = file("examples/pier3.toml");
  std::string unknown = text;
  // A misspelt key is still valid TOML, so the refusal below comes from the reading of keys and
  // not from syntax.
  unknown.insert(unknown.find("length"), "lenght = 1.0\n");
  EXPECT_FALSE(read_plain_problem_file(unknown, f));
  EXPECT_TRUE(f.problems.empty());
  const std::vector<FileFinding> found = read_problem_file(unknown, f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].message.find("did you mean 'length'?"), std::string::npos);
}

}  // namespace
}  // namespace pilefoot
