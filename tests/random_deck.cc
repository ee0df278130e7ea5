// Writes a random deck for the engines' differential test: problems of every
// shape (rows, piles, columns, cases) with ordinary values and hostile ones
// mixed in: loads that overflow to infinity, tiny and zero values, piles all
// at one place (a singular group, loads not numbers), equal load sets (ties),
// rows and columns out of order, counts beyond the tables, wrong cards and a
// deck that ends inside a problem.  The same seed gives the same deck.
//   random_deck SEED PROBLEMS > deck

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::uint64_t state = 1;
std::uint64_t next() {  // xorshift64*
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1DULL;
}
int pick(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }
bool chance(int percent) { return pick(1, 100) <= percent; }

/// `v` in exactly `w` columns: fixed point with as many decimals as fit,
/// else an exponent.
std::string number(int w, double v) {
  char b[64];
  for (int decimals = 3; decimals >= 0; --decimals) {
    std::snprintf(b, sizeof b, "%*.*f", w, decimals, v);
    if (static_cast<int>(std::string(b).size()) == w) return b;
  }
  for (int digits = 3; digits >= 0; --digits) {
    std::snprintf(b, sizeof b, "%*.*E", w, digits, v);
    if (static_cast<int>(std::string(b).size()) == w) return b;
  }
  return std::string(w, '*');  // a field that does not convert: the deck's error
}

/// A value of the scale given, or now and then a hostile one.
std::string value(int w, double scale) {
  if (chance(4)) return std::string(w, ' ');
  if (chance(3)) {
    switch (pick(0, 5)) {
      case 0: return number(w, 0.0).replace(0, 1, "-");      // a negative zero, or a wide one
      case 1: return number(w, chance(50) ? 9e38 : -9e38);   // beyond a single: infinity
      case 2: return number(w, chance(50) ? 1e-44 : 3e-39);  // below normal singles
      case 3: return number(w, 3.4e38);
      case 4: return number(w, 1e-30);
      default: return number(w, scale * 1000);
    }
  }
  const double v = (static_cast<double>(pick(-100000, 100000)) / 100000.0) * scale;
  if (chance(30)) return number(w, static_cast<double>(static_cast<long long>(v)));
  return number(w, v);
}

std::string integer(int w, int v) {
  char b[32];
  std::snprintf(b, sizeof b, "%*d", w, v);
  return b;
}

void card(const std::string& c) { std::printf("%s\n", c.c_str()); }

/// A load set: its cards, or now and then a card of the wrong type.
std::string load_card(char type, double scale) {
  std::string c(1, chance(1) ? '8' : type);
  for (int k = 0; k < 2; ++k) {
    c += value(7, scale * 40);  // P
    c += value(7, scale * 5);   // MX
    c += value(7, scale * 5);   // MY
    c += value(6, scale / 2);   // HY
    c += value(6, scale / 2);   // HX
  }
  return c;
}

void load_sets(char type, int sets, int NCOL, double scale, std::vector<std::string>& previous) {
  const int cards = (NCOL + 1) / 2;
  for (int s = 0; s < sets; ++s) {
    std::vector<std::string> set;
    if (!previous.empty() && chance(15)) {
      set = previous;  // the same loads again: ties
      for (std::string& c : set) c[0] = type;
    } else {
      for (int n = 1; n <= cards; ++n) set.push_back(load_card(type, scale));
    }
    for (const std::string& c : set) card(c);
    previous = set;
  }
}

void problem(int number_of_problem, bool last) {
  std::printf("*K47%4d RANDOM FOOTING %d <&\"'>\n", number_of_problem % 10000, number_of_problem);
  const int NROW = chance(2) ? 0 : chance(5) ? pick(10, 99) : pick(1, 7);
  const int NCOL = chance(2) ? 5 : pick(0, 4);
  const int NG2 = chance(3) ? pick(10, 30) : pick(0, 4);
  const int NG3 = chance(3) ? pick(10, 30) : pick(0, 4);
  const int NLL = chance(3) ? pick(10, 20) : pick(0, 5);
  const double span = 3.0 * (NROW + 2);

  std::string c = "1";
  c += number(6, span + pick(0, 4)) + number(6, pick(8, 30));                   // FLEN FWID
  c += number(5, pick(2, 6)) + number(5, pick(0, 3)) + number(5, pick(0, 15));  // FTHK XOFF YOFF
  c += number(5, pick(0, 6)) + number(5, 62.4);                                 // HARM GAMW
  c += integer(3, pick(0, 5)) + integer(3, pick(0, 130));                       // SDEP SGAM
  c += integer(2, NROW) + integer(2, NG2) + integer(2, NG3) + integer(2, NLL);
  card(c);

  c = "2" + integer(2, NCOL);
  std::vector<double> xs;
  for (int j = 0; j < NCOL && j < 4; ++j) xs.push_back(span * pick(0, 100) / 100.0);
  if (!chance(10)) std::sort(xs.begin(), xs.end());  // now and then out of order
  for (double x : xs) c += number(6, x) + value(6, 2);
  card(c);

  const bool singular = chance(5);  // every pile at one place
  for (int i = 1; i <= NROW; ++i) {
    const int NPILE = chance(2)    ? pick(-1, 0)
                      : chance(2)  ? 20
                      : chance(20) ? pick(10, 19)
                                   : pick(1, 9);
    const double x = chance(3) ? span * pick(0, 100) / 100.0 : 3.0 * i;
    c = "3" + integer(2, NPILE) + (singular ? number(6, 1.0) : number(6, x));
    for (int j = 1; j <= 9; ++j)
      c += j <= NPILE ? (singular ? number(6, 0.5) : value(6, 10)) : std::string(6, ' ');
    card(c);
    if (NPILE >= 10) {
      c = "3" + integer(2, NPILE);
      for (int j = 10; j <= NPILE && j <= 19; ++j) c += singular ? number(6, 0.5) : value(6, 10);
      card(c);
    }
  }
  std::vector<std::string> previous;
  load_sets('4', 1, NCOL, 10000, previous);
  load_sets('5', NG2, NCOL, 1000, previous);
  load_sets('6', NG3, NCOL, 500, previous);
  // The last problem may end early: the deck ends inside it.
  load_sets('7', last && chance(30) ? NLL / 2 : NLL, NCOL, 5000, previous);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: random_deck SEED PROBLEMS\n");
    return 2;
  }
  state = std::strtoull(argv[1], nullptr, 10) * 0x9E3779B97F4A7C15ULL + 1;
  const int n = std::atoi(argv[2]);
  for (int k = 1; k <= n; ++k) problem(k, k == n);
  return 0;
}
