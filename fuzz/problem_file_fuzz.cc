// Arbitrary bytes as a problem file: read, and when it reads without an
// error, run through the analysis, the report, the CSV and the page, then
// written as a deck and read back; nothing may read or write outside a
// table, and a deck written from a problem reads back to its very bits.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/deck.h"
#include "model/problem_file.h"
#include "model/problem_writer.h"
#include "recio/card_input.h"
#include "recio/report_file.h"
#include "report/csv.h"
#include "report/html.h"
#include "run/run.h"

namespace {
std::FILE* null_file() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}

bool same_bits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pilefoot;
  ProblemFile file;
  const auto found =
      read_problem_file(std::string_view(reinterpret_cast<const char*>(data), size), file);
  for (const FileFinding& f : found)
    if (f.error) return 0;
  ReportFile report;
  report.attach(null_file());
  CsvWriter csv(null_file(), "csv");
  HtmlWriter html(null_file(), "html");
  const std::vector<OutputSink*> outputs = {&csv, &html};
  if (run_problem_file(file, "file.toml", Settings{}, report, outputs, null_file()) != 0)
    std::abort();

  for (const ProblemInput& fp : file.problems) {
    std::string deck;
    std::vector<Misfit> misfits;
    write_deck_problem(fp, DeckWriting{true, false}, deck, misfits);
    bool fits = true;
    for (const Misfit& m : misfits) fits = fits && m.kind == Misfit::kFileOnly;
    if (!fits) continue;
    std::FILE* in = fmemopen(deck.data(), deck.size(), "rb");
    if (!in) continue;
    CardInput cards(in, "deck");
    auto p = std::make_unique<Problem>();
    Word CTYPE{}, DECKID{};
    if (!read_problem_card(cards, CTYPE, DECKID, *p) ||
        read_problem_cards(cards, *p) != Outcome::kComplete)
      std::abort();
    const Problem& q = fp.problem;
    const float reals[] = {q.FLEN, q.FWID, q.FTHK, q.XOFF, q.YOFF, q.HARM, q.GAMW, q.SDEP, q.SGAM};
    const float back[] = {p->FLEN, p->FWID, p->FTHK, p->XOFF, p->YOFF,
                          p->HARM, p->GAMW, p->SDEP, p->SGAM};
    if (!same_bits(reals, back, sizeof reals) || p->NROW != q.NROW || p->NCOL != q.NCOL ||
        !same_bits(&p->XCOL[1], &q.XCOL[1], sizeof(float) * q.NCOL) ||
        !same_bits(&p->DL.P[1], &q.DL.P[1], sizeof(float) * q.NCOL))
      std::abort();
    for (int i = 1; i <= q.NROW; ++i)
      if (p->XROW[i] != q.XROW[i] || p->NPILE[i] != q.NPILE[i] ||
          !same_bits(&p->YPILE[i][1], &q.YPILE[i][1], sizeof(float) * q.NPILE[i]))
        std::abort();
    std::fclose(in);
  }
  return 0;
}
