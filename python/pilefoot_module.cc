// The Python module: pilefoot.run("pier.toml") (or the text of a problem
// file or a deck) runs the problems in memory, as the program would, and
// returns the results of --json as Python objects, with table(name) giving
// the CSV's rows of one table as dicts that pandas.DataFrame takes as they
// are.  An input with errors raises pilefoot.Error, carrying the file, line,
// column and message of the first error and the list of all of them.

#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "model/problem_file.h"
#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/fatal.h"
#include "recio/report_file.h"
#include "report/csv.h"
#include "report/json.h"
#include "run/cycle.h"
#include "run/sniff.h"

namespace py = pybind11;

namespace pilefoot {
namespace {

/// What a run in memory gives.
struct Outputs {
  std::string report, json, csv;
  std::vector<FileFinding> warnings;
};

/// One error of the input, as pilefoot.Error carries it.
struct InputError {
  std::string file;
  long line = 0;
  int column = 0;
  std::string message;
};

/// The run of `text` (named `name` in the results and the errors).  Throws
/// a list of errors where the input has any.
Outputs run_text(const std::string& text, const std::string& name, InputForm form,
                 const Rules& rules, std::vector<InputError>& errors) {
  Outputs out;
  ReportFile report;
  report.to_memory(&out.report, false);
  JsonWriter json("");
  CsvWriter csv("");
  const RunStamp stamp = run_stamp(parse_epoch(std::getenv("SOURCE_DATE_EPOCH")));
  json.begin_run(name, stamp);
  csv.begin_run(name, stamp);
  std::vector<OutputSink*> list = {&json, &csv};
  Sinks sinks(list);
  if (form == InputForm::kProblemFile) {
    ProblemFile file;
    for (const FileFinding& f : read_problem_file(text, file)) {
      if (f.error)
        errors.push_back({name, f.at.line, f.at.column, f.message});
      else
        out.warnings.push_back(f);
    }
    if (!errors.empty()) return out;
    json.set_units(file.units);
    csv.set_units(file.units);
    run_file_cycle(file, stamp, rules, report, &sinks);
  } else {
    try {
      CardInput in(std::string_view(text), name);
      run_cycle(in, stamp, rules, report, &sinks);
    } catch (const RecordError& e) {
      std::string message = e.diagnostic;
      const std::string_view where = trim_blanks(e.where);
      if (!where.empty()) message += ": " + std::string(where);
      errors.push_back({name, e.line, e.column, message});
      return out;
    }
  }
  report.sync();
  if (report.written()) out.report += '\n';  // the last record's end, as closing a file writes it
  out.json = json.document();
  out.csv = csv.take_part().text;
  return out;
}

/// The CSV's columns whose cells are integers, and reals; the others text.
bool integer_column(std::string_view c) {
  for (const char* name :
       {"seq", "row", "pile", "column", "group", "load_group", "ll_case", "wl_case"})
    if (c == name) return true;
  return false;
}
bool real_column(std::string_view c) { return c == "value" || c == "x" || c == "y"; }

/// A cell's number, read whatever the locale.
template <class T>
T number_of(const std::string& cell) {
  T v{};
  std::from_chars(cell.data(), cell.data() + cell.size(), v);
  return v;
}

/// One CSV row's fields, RFC 4180 as the CSV writes it.
std::vector<std::string> csv_fields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted) {
      if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
        fields.back() += '"';
        ++k;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

/// The rows of the CSV whose table is `table` ("" for all), each a dict of
/// the CSV's columns: integers and reals as numbers, empty cells None.
py::list table_rows(const std::string& csv, const std::string& table) {
  py::list rows;
  std::vector<std::string> header;
  std::size_t table_column = 0;
  // A line end inside a quoted field is no row's end: quotes are counted.
  std::string line;
  bool quoted = false;
  for (char c : csv) {
    if (c == '"') quoted = !quoted;
    if (quoted || c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f = csv_fields(line);
    line.clear();
    if (header.empty()) {
      header = f;
      for (std::size_t k = 0; k < header.size(); ++k)
        if (header[k] == "table") table_column = k;
      continue;
    }
    if (!table.empty() && (table_column >= f.size() || f[table_column] != table)) continue;
    py::dict row;
    for (std::size_t k = 0; k < header.size(); ++k) {
      const std::string cell = k < f.size() ? f[k] : "";
      if (cell.empty() && (integer_column(header[k]) || real_column(header[k])))
        row[py::str(header[k])] = py::none();
      else if (integer_column(header[k]))
        row[py::str(header[k])] = py::int_(number_of<long>(cell));
      else if (real_column(header[k]))
        row[py::str(header[k])] = py::float_(number_of<double>(cell));
      else
        row[py::str(header[k])] = py::str(cell);
    }
    rows.append(row);
  }
  return rows;
}

/// The results of one run, as Python objects.
class Results {
 public:
  Results(Outputs out) : out_(std::move(out)) {
    data_ = py::module_::import("json").attr("loads")(out_.json);
  }
  py::object data() const { return data_; }
  py::object item(const std::string& key) const { return data_[py::str(key)]; }
  py::list table(const std::string& name) const {
    static const char* const kTables[] = {"pile", "row", "column", "design", ""};
    bool known = false;
    for (const char* t : kTables) known = known || name == t;
    if (!known)
      throw py::value_error("no table '" + name + "': pile, row, column or design ('' for all)");
    return table_rows(out_.csv, name);
  }
  const std::string& report() const { return out_.report; }
  const std::string& csv() const { return out_.csv; }
  const std::string& json() const { return out_.json; }
  py::list warnings() const {
    py::list list;
    for (const FileFinding& f : out_.warnings)
      list.append(py::make_tuple(f.at.line, f.at.column, f.message));
    return list;
  }

 private:
  Outputs out_;
  py::object data_;
};

/// The whole of `f`; false on a refused read (errno set).
bool read_whole(std::FILE* f, std::string& text) {
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return !std::ferror(f);
}

/// Whether `source` names a file rather than holding the input's text: a
/// path, or a str of one line (no input of one line has a problem to run,
/// so a name mistyped is not taken for a deck).
bool names_a_file(const py::object& source, std::string& path) {
  if (py::hasattr(source, "__fspath__")) {
    path = py::str(source.attr("__fspath__")());
    return true;
  }
  if (!py::isinstance<py::str>(source)) return false;
  path = source.cast<std::string>();
  return path.find('\n') == std::string::npos;
}

}  // namespace
}  // namespace pilefoot

PYBIND11_MODULE(pilefoot, m) {
  using namespace pilefoot;
  m.doc() =
      "pilefoot: the analysis of continuous pile footings.  run(source) analyses a problem file "
      "or a deck (a file name, or the text itself) and returns its results.";
  // The exception, with the place of the first error and all of them.
  py::exec(R"(
class Error(Exception):
    """An input pilefoot cannot run: file, line and column of the first error
    (0 where none applies), its message, and errors, every (file, line, column,
    message) found."""
    def __init__(self, file, line, column, message, errors=()):
        super().__init__(f"{file}:{line}:{column}: {message}" if line else f"{file}: {message}")
        self.file, self.line, self.column, self.message = file, line, column, message
        self.errors = list(errors) or [(file, line, column, message)]
)",
           m.attr("__dict__"));
  py::class_<Results>(m, "Results",
                      "The results of a run: as the JSON of --json (data, or results[key]), "
                      "the CSV's tables as rows (table), the report's text (report)")
      .def_property_readonly("data", &Results::data, "the whole document, as --json writes it")
      .def_property_readonly(
          "problems", [](const Results& r) { return r.item("problems"); },
          "every problem, in order")
      .def_property_readonly("units", [](const Results& r) { return r.item("units"); })
      .def("__getitem__", &Results::item)
      .def("table", &Results::table, py::arg("name"),
           "the CSV's rows of table 'pile', 'row', 'column' or 'design' ('' for all), each a "
           "dict of the CSV's columns: pandas.DataFrame(results.table('pile'))")
      .def_property_readonly("report", &Results::report, "the printed report's text")
      .def_property_readonly("csv", &Results::csv, "the CSV's text, as --csv writes it")
      .def_property_readonly("json", &Results::json, "the JSON's text, as --json writes it")
      .def_property_readonly("warnings", &Results::warnings,
                             "a problem file's warnings, each (line, column, message)");
  m.def(
      "run",
      [m](const py::object& source, const std::string& format, bool legacy_sections,
          const std::string& pile_capacity, const std::string& name) {
        std::string path, text, shown = name;
        if (names_a_file(source, path)) {
          // The system's reason as Python's own: FileNotFoundError, IsADirectoryError, ...
          std::FILE* f = std::fopen(path.c_str(), "rb");
          if (!f || !read_whole(f, text)) {
            if (f) std::fclose(f);
            PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
            throw py::error_already_set();
          }
          std::fclose(f);
          if (shown.empty()) shown = path;
        } else if (py::isinstance<py::bytes>(source)) {
          text = source.cast<std::string>();
        } else if (py::isinstance<py::str>(source)) {
          text = source.cast<std::string>();
        } else {
          throw py::type_error(
              "run() takes a file name, a path, or the text of a problem file or deck");
        }
        if (shown.empty()) shown = "<text>";
        if (!format.empty() && format != "toml" && format != "deck")
          throw py::value_error("format must be 'toml', 'deck' or ''");
        InputForm form = format == "toml"   ? InputForm::kProblemFile
                         : format == "deck" ? InputForm::kDeck
                                            : form_of_text(text);
        if (form == InputForm::kUnknown)
          form = is_problem_file_name(shown) ? InputForm::kProblemFile : InputForm::kDeck;
        Rules rules;
        rules.legacy_sections = legacy_sections;
        if (!pile_capacity.empty() && !parse_pile_capacity(pile_capacity, rules.capacity))
          throw py::value_error("pile_capacity needs 'C[,T[,H]]': loads in pounds above 0");
        std::vector<InputError> errors;
        Outputs out;
        {
          py::gil_scoped_release free;  // the analysis needs no Python
          out = run_text(text, shown, form, rules, errors);
        }
        if (!errors.empty()) {
          py::list all;
          for (const InputError& e : errors)
            all.append(py::make_tuple(e.file, e.line, e.column, e.message));
          const InputError& e = errors.front();
          PyErr_SetObject(m.attr("Error").ptr(),
                          m.attr("Error")(e.file, e.line, e.column, e.message, all).ptr());
          throw py::error_already_set();
        }
        return Results(std::move(out));
      },
      py::arg("source"), py::kw_only(), py::arg("format") = "", py::arg("legacy_sections") = false,
      py::arg("pile_capacity") = "", py::arg("name") = "",
      "Analyse a problem file or a deck: `source` a file name (or path), or the text itself "
      "(str or bytes).  format 'toml' or 'deck' says which, else its content (and name) does.  "
      "legacy_sections and pile_capacity ('C[,T[,H]]', pounds) as the program's options.  "
      "Returns Results; raises pilefoot.Error where the input has errors.");
}
