#ifndef PILEFOOT_TESTING_DECK_BUILDER_H_
#define PILEFOOT_TESTING_DECK_BUILDER_H_

// Card images for tests, written at the columns of the deck layouts.

#include <cstdio>
#include <initializer_list>
#include <string>

namespace pilefoot::testing {

inline std::string fmt(const char* f, double v) {
  char b[32];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
inline std::string i2(int v) { return fmt("%2.0f", v); }

inline std::string problem_card(const char* number = "   1", const char* title = "TEST") {
  return std::string("*K47") + number + title + "\n";
}

inline std::string footing_card(
    int NROW, int NG2, int NG3, int NLL,
    const char* values = "   10.    2.  0.5   0.   1.   0. 140. 0. 0.") {
  return std::string("1") + values + i2(NROW) + i2(NG2) + i2(NG3) + i2(NLL) + "\n";
}

/// Card 2 with `ncol` as its count and the (x, y) pairs given.
inline std::string column_card(int ncol, std::initializer_list<double> xy, char type = '2') {
  std::string c(1, type);
  c += i2(ncol);
  for (double v : xy) c += fmt("%6.2f", v);
  return c + "\n";
}

/// Card 3: count, row position, pile positions.
inline std::string pile_row_card(int count, double x, std::initializer_list<double> y,
                                 char type = '3') {
  std::string c(1, type);
  c += i2(count) + fmt("%6.2f", x);
  for (double v : y) c += fmt("%6.2f", v);
  return c + "\n";
}

/// A column-load card: P, MX, MY, HY, HX of two columns.
inline std::string load_card(char type, std::initializer_list<double> v) {
  std::string c(1, type);
  int k = 0;
  for (double x : v) c += fmt(k++ % 5 < 3 ? "%7.1f" : "%6.1f", x);
  return c + "\n";
}

}  // namespace pilefoot::testing

#endif  // PILEFOOT_TESTING_DECK_BUILDER_H_
