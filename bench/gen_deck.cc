// Writes a deterministic near-capacity deck of N problems to standard output:
// 4 columns, 15 pile rows of 9 piles, 5 Group II cases, 5 Group III cases and
// 20 live-load sets (125 load cases a problem), with fields written in the
// styles real decks use: explicit points, implied decimals, signs, blanks.
//   gen_deck N > deck

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint32_t state = 12345;
std::uint32_t next() {  // xorshift: the same deck on every machine
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
int pick(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }

/// A value in a field of width w: "12345.", "  12345", "-1234.5" or blanks.
std::string load(int w, int lo, int hi) {
  char b[32];
  const int v = pick(lo, hi);
  switch (next() % 4) {
    case 0: std::snprintf(b, sizeof b, "%*d.", w - 1, v); break;
    case 1: std::snprintf(b, sizeof b, "%*d", w, v); break;
    case 2: std::snprintf(b, sizeof b, "%*.1f", w, v / 10.0); break;
    default: std::snprintf(b, sizeof b, "%*d.", w - 1, v / 10); break;
  }
  return b;
}

void load_set(char type, int scale) {
  for (int card = 0; card < 2; ++card) {
    std::string c(1, type);
    for (int col = 0; col < 2; ++col) {
      c += load(7, scale * 2, scale * 40);  // P
      c += load(7, -scale * 5, scale * 5);  // MX
      c += load(7, -scale * 5, scale * 5);  // MY
      c += load(6, -scale / 2, scale / 2);  // HY
      c += load(6, -scale / 2, scale / 2);  // HX
    }
    std::printf("%s\n", c.c_str());
  }
}

void problem(int n) {
  std::printf("*K47%4dBENCHMARK FOOTING %d, FOUR COLUMNS ON FIFTEEN ROWS OF NINE PILES\n",
              n % 10000, n);
  // Card 1: FLEN FWID FTHK XOFF YOFF HARM GAMW SDEP SGAM, NROW NG2 NG3 NLL.
  std::printf("1%6.2f%6.2f%5.2f%5.2f%5.2f%5.2f%5.2f%3d%3d%2d%2d%2d%2d\n", 46.0 + pick(0, 8) / 4.0,
              20.0 + pick(0, 8) / 4.0, 4.5, 2.0, 10.0 + pick(0, 4) / 4.0, 4.5, 62.4, 3, 120, 15, 5,
              5, 20);
  // Card 2: four columns, each between two pile rows.
  std::printf("2 4%6.2f%6.2f%6.2f%6.2f%6.2f%6.2f%6.2f%6.2f\n", 4.5, 0.0, 16.5, 0.25, 28.5, -0.25,
              40.5, 0.0);
  for (int i = 0; i < 15; ++i) {
    std::string c = "3 9";
    char b[16];
    std::snprintf(b, sizeof b, "%6.2f", i * 3.0);
    c += b;
    for (int j = 0; j < 9; ++j) {
      const int y = (j - 4) * 225 + pick(-10, 10);  // hundredths
      if (next() % 2)
        std::snprintf(b, sizeof b, "%6.2f", y / 100.0);
      else
        std::snprintf(b, sizeof b, "%6d", y * 10);  // implied decimals: F6.3
      c += b;
    }
    std::printf("%s\n", c.c_str());
  }
  load_set('4', 10000);
  for (int c = 0; c < 5; ++c) load_set('5', 1000);
  for (int c = 0; c < 5; ++c) load_set('6', 500);
  for (int s = 0; s < 20; ++s) load_set('7', 5000);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
  for (int k = 1; k <= n; ++k) problem(k);
  return 0;
}
