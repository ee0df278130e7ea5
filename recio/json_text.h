#ifndef PILEFOOT_RECIO_JSON_TEXT_H_
#define PILEFOOT_RECIO_JSON_TEXT_H_

// JSON text (RFC 8259) appended to a string: objects and arrays with their
// commas placed, strings escaped, reals as the shortest decimal that reads
// back to the same single.  The results' JSON and the problem file's schema
// are written with it.

#include <string>
#include <string_view>
#include <vector>

namespace pilefoot {

class JsonText {
 public:
  /// Appends to `out`.  `depth` containers are taken as open already (a
  /// part of a document written apart), `first` whether the innermost has
  /// no member yet.
  explicit JsonText(std::string& out, int depth = 0, bool first = true);

  JsonText& begin_object();
  JsonText& end_object();
  JsonText& begin_array();
  JsonText& end_array();
  /// An object's member name; its value follows.
  JsonText& key(std::string_view name);

  JsonText& string(std::string_view v);
  JsonText& integer(long long v);
  JsonText& boolean(bool v);
  JsonText& null();
  /// A real: null where it is not a number (JSON has no NaN or Inf).
  JsonText& real(float v);
  /// A double as the shortest decimal that reads back to it; null where
  /// it is not a number.
  JsonText& real(double v);
  /// A decimal already written ("0.5", "1e-07"): null for "inf", "nan".
  JsonText& decimal(std::string_view text);
  /// A value already written as JSON (a part written apart).
  JsonText& raw(std::string_view json);

  /// Members and elements each on a line of their own, indented, down to
  /// this depth; deeper ones on one line.
  void set_lines(int depth) { lines_ = depth; }

 private:
  void before_value();
  void new_line(int depth);

  std::string& out_;
  std::vector<bool> first_;  ///< of each open container: no member yet
  bool after_key_ = false;
  int lines_ = 0;
};

/// `s` as a JSON string, quoted: control characters, quotes and
/// backslashes escaped, bytes that are not UTF-8 as U+FFFD.
std::string json_string(std::string_view s);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_JSON_TEXT_H_
