/*
 * Prints a problem's fixed-form lines by pairing a constant layout with a list of values. The
 * header and title take their values from the run stamp and the problem, while a message is a
 * layout without values, chosen by outcome. The printed message and its bare text share that
 * choice, so the two cannot drift apart.
 */
#include "report/page.h"

#include "recio/layout.h"

namespace pilefoot {
namespace {

// The first character of each line is its carriage control; the last line gets its blank from the
// 48X.
constexpr Layout kPageHeader{
    R"(("0", 9A1, 33X, "KELVARA PROVINCIAL ROADWAY AUTHORITY", 33X, "PROB. NO. ", A4, /,)"
    R"( " ", 8A1, 21X, "ENGINEERING SERVICES - BUREAU OF FOUNDATIONS", " AND SPAN ANALYSIS", /,)"
    R"( " ", 40X, "THE ANALYSIS OF CONTINUOUS PILE FOOTINGS", /,)"
    R"( 48X, "REVISED:  JUNE 26, 2008"))"};
constexpr Layout kTitleEcho{R"(("0", 24X, 18A4))"};

constexpr Layout kOutOfOrder{R"(("  CARD OUT OF ORDER"))"};
constexpr Layout kTooManyColumns{R"(("  NUMBER OF COLUMNS EXCEEDS 4"))"};
constexpr Layout kTooManyPiles{R"(("  NUMBER OF PILES IN A ROW EXCEEDS 19"))"};
constexpr Layout kRowsColumnsOutOfOrder{R"(("  PILE ROWS AND COLUMNS OUT OF ORDER"))"};
constexpr Layout kTooManyCases{R"(("  COMBINATIONS FORM TOO MANY LOAD CASES"))"};
constexpr Layout kGroupCannotCarry{R"(("  THE PILE GROUP CANNOT CARRY THE LOADS"))"};

const Layout& message_layout(Outcome r) {
  switch (r) {
    case Outcome::kTooManyColumns: return kTooManyColumns;
    case Outcome::kTooManyPiles: return kTooManyPiles;
    case Outcome::kRowsColumnsOutOfOrder: return kRowsColumnsOutOfOrder;
    case Outcome::kTooManyCases: return kTooManyCases;
    case Outcome::kGroupCannotCarry: return kGroupCannotCarry;
    default: return kOutOfOrder;
  }
}

}  // namespace

void write_page_header(ReportFile& out, const RunStamp& s, const Problem& p) {
  // The date and time go out one character an item (9A1, 8A1).
  const auto ch = [](const char* text, int k) { return std::string_view(text + k, 1); };
  const char* D = s.IDATE;
  const char* T = s.ITIME;
  // Values follow the layout's order: nine date characters, the problem number, then eight of the
  // time.
  out.write(kPageHeader, {ch(D, 0), ch(D, 1), ch(D, 2), ch(D, 3), ch(D, 4), ch(D, 5), ch(D, 6),
                          ch(D, 7), ch(D, 8), view(p.PROBNO), ch(T, 0), ch(T, 1), ch(T, 2),
                          ch(T, 3), ch(T, 4), ch(T, 5), ch(T, 6), ch(T, 7)});
  // The title's words count from 1, and the 18 of them fill 18A4, 72 characters.
  const Word* t = p.TITLE;
  out.write(kTitleEcho,
            {view(t[1]), view(t[2]), view(t[3]), view(t[4]), view(t[5]), view(t[6]), view(t[7]),
             view(t[8]), view(t[9]), view(t[10]), view(t[11]), view(t[12]), view(t[13]),
             view(t[14]), view(t[15]), view(t[16]), view(t[17]), view(t[18])});
}

void write_message(ReportFile& out, Outcome r) { out.write(message_layout(r)); }

// Relies on each message layout opening with its text, and on that text starting with two blanks.
std::string_view message_text(Outcome r) { return message_layout(r)[0].text.substr(2); }

}  // namespace pilefoot
