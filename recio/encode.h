#ifndef PILEFOOT_RECIO_ENCODE_H_
#define PILEFOOT_RECIO_ENCODE_H_

// Output records: the fields of a layout filled with values, at fixed
// columns.  A record runs from column 1 to the last column written, so a
// trailing nX adds nothing while a literal's trailing blanks stay.

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "recio/layout.h"

namespace pilefoot {

/// Iw: the integer right-justified in w columns, w asterisks if too wide.
void encode_int(char* out, int w, int value);

/// Fw.0: the single-precision value rounded to an integer (ties to even),
/// with a point, right-justified; w asterisks if too wide.  A value that is
/// not finite writes NaN, Inf or -Inf; an exact negative zero writes 0.
void encode_real(char* out, int w, float value);

/// The shortest decimal that reads back to exactly `value` (as the CSV, the
/// page and the deck check show a single).
std::string shortest(float value);

/// The same two onto columns that already hold blanks, as in a record under
/// construction.
void encode_int_on_blanks(char* out, int w, int value);
void encode_real_on_blanks(char* out, int w, float value);
/// encode_real_on_blanks() of four fields of w columns side by side.
void encode_four_reals_on_blanks(char* out, int w, const float* values);

/// One value for an A, I or F item of an output layout.
/// The item of the layout says which member holds it.
struct RecordValue {
  union {
    int i;
    float f;
    const char* text;
  };
  int length = 0;  ///< of a text
  RecordValue(int v) : i(v) {}
  RecordValue(float v) : f(v) {}
  RecordValue(std::string_view v) : text(v.data()), length(static_cast<int>(v.size())) {}
};

/// Aw of a text of L characters: w = L as it is, w < L its leftmost w
/// characters, w > L right-justified after blanks.
void encode_text(char* out, int w, std::string_view text);

/// Fills the layout with `values` in order and hands every finished record
/// to `emit(std::string_view record, bool line_end)`.  A record that ends
/// with `$` is emitted with line_end false.
/// Room for the longest record: the first line of the page header has 126
/// characters.
inline constexpr int kLongestRecord = 160;

template <class Emit>
void format_records(const Layout& layout, std::initializer_list<RecordValue> values, Emit&& emit) {
  char line[kLongestRecord];
  std::memset(line, ' ', sizeof line);  // what a skip passes over is blank
  int pos = 0, used = 0;
  const RecordValue* v = values.begin();
  for (const Layout::Item& it : layout) {
    switch (it.edit) {
      case Layout::Edit::Lit:
        std::memcpy(line + pos, it.text.data(), it.text.size());
        pos += static_cast<int>(it.text.size());
        break;
      case Layout::Edit::X: pos += it.width; continue;  // a skip writes nothing
      case Layout::Edit::A:
        encode_text(line + pos, it.width, std::string_view(v->text, v->length));
        pos += it.width;
        ++v;
        break;
      case Layout::Edit::I:
        encode_int_on_blanks(line + pos, it.width, v->i);
        pos += it.width;
        ++v;
        break;
      case Layout::Edit::F:
        encode_real_on_blanks(line + pos, it.width, v->f);
        pos += it.width;
        ++v;
        break;
      case Layout::Edit::Slash:
      case Layout::Edit::Dollar:
        emit(std::string_view(line, used), it.edit == Layout::Edit::Slash);
        std::memset(line, ' ', used);
        pos = used = 0;
        continue;
    }
    used = pos;
  }
  if (layout.size() == 0 || layout[layout.size() - 1].edit != Layout::Edit::Dollar)
    emit(std::string_view(line, used), true);
}

/// The records written most are filled by their layout unrolled at compile
/// time, with no look at the items while the report is written.
namespace compiled {

/// Where item K stands in its run of F items of one width: its place in
/// the run and the items of the run from it on.
template <const Layout& L, int K>
constexpr int place_in_run() {
  int place = 0;
  for (int k = K - 1; k >= 0 && L[k].edit == Layout::Edit::F && L[k].width == L[K].width; --k)
    ++place;
  return place;
}
template <const Layout& L, int K>
constexpr int left_in_run() {
  int left = 0;
  for (int k = K; k < L.size() && L[k].edit == Layout::Edit::F && L[k].width == L[K].width; ++k)
    ++left;
  return left;
}

/// Item K of layout L onto the record, its kind chosen at compile time.  A
/// run of F items of one width goes four at a time where it can.
template <const Layout& L, int K>
inline void item(char* line, int& pos, int& used, const RecordValue*& v) {
  constexpr Layout::Item it = L[K];
  static_assert(it.edit != Layout::Edit::Slash && it.edit != Layout::Edit::Dollar,
                "a compiled layout is one record");
  if constexpr (it.edit == Layout::Edit::X) {
    pos += it.width;
    return;
  } else if constexpr (it.edit == Layout::Edit::Lit) {
    std::memcpy(line + pos, it.text.data(), it.text.size());
    pos += static_cast<int>(it.text.size());
  } else if constexpr (it.edit == Layout::Edit::A) {
    encode_text(line + pos, it.width, std::string_view(v->text, v->length));
    pos += it.width;
    ++v;
  } else if constexpr (it.edit == Layout::Edit::I) {
    encode_int_on_blanks(line + pos, it.width, v->i);
    pos += it.width;
    ++v;
  } else {
    constexpr int place = place_in_run<L, K>();
    constexpr int group = place - place % 4;  // the four this item belongs to
    if constexpr (left_in_run<L, K>() + place - group >= 4) {
      if constexpr (place == group) {
        const float values[4] = {v[0].f, v[1].f, v[2].f, v[3].f};
        encode_four_reals_on_blanks(line + pos, it.width, values);
      }
    } else {
      encode_real_on_blanks(line + pos, it.width, v->f);
    }
    pos += it.width;
    ++v;
  }
  used = pos;
}

/// Items From.. of layout L onto `line`, the first of them at its start.
template <const Layout& L, int From = 0, int... K>
inline int record(char* line, const RecordValue* v, std::integer_sequence<int, K...>) {
  int pos = 0;
  int used = 0;
  (item<L, From + K>(line, pos, used, v), ...);
  return used;
}

}  // namespace compiled

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_ENCODE_H_
