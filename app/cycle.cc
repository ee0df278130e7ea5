/*
 * Runs the deck one problem at a time: the page header, the analysis, then either the results or
 * one message telling why the problem was abandoned. One Model serves all the problems, and the
 * type and code on the problem card decide whether it is analysed at all. An abandoned problem
 * does not stop the run: the cards it left unread are passed over up to the next problem card or
 * the end of the deck.
 */
#include "app/cycle.h"

#include "analysis/geometry.h"
#include "analysis/resultants.h"
#include "analysis/sequencer.h"
#include "analysis/walk.h"
#include "recio/layout.h"
#include "report/results.h"

namespace pilefoot {
namespace {

// Takes 18 values in this order: nine characters of the date, the problem number, eight characters
// of the time. write_page_header must pass them to match.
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

constexpr Word kProblemType = word("*   ");
constexpr Word kDeckCode = word("K47 ");

// An outcome without a case of its own, kComplete included, gets the out of order text, so ask
// only after a failure.
const Layout& message_layout(Outcome r) {
  switch (r) {
    case Outcome::kTooManyColumns: return kTooManyColumns;
    case Outcome::kTooManyPiles: return kTooManyPiles;
    case Outcome::kRowsColumnsOutOfOrder: return kRowsColumnsOutOfOrder;
    default: return kOutOfOrder;
  }
}

/// Reads a card with the problem-card layout; false at the end of the deck.
bool read_problem_card(CardInput& in, Model& m, Word& CTYPE, Word& DECKID) {
  if (!in.next()) return false;
  // The number and title in m are overwritten whatever the type of the card, so during a skip they
  // hold text from other cards until a problem card is found.
  CardFields card(in, kProblemCard);
  card.a(CTYPE);
  card.a(DECKID);
  card.a(m.PROBNO);
  for (int k = 1; k <= 18; ++k) card.a(m.TITLE[k]);
  return true;
}

void write_page_header(ReportFile& out, const RunStamp& s, const Model& m) {
  const auto ch = [](const char* text, int k) { return std::string_view(text + k, 1); };
  const char* D = s.IDATE;
  const char* T = s.ITIME;
  out.write(kPageHeader,
            {ch(D, 0), ch(D, 1), ch(D, 2), ch(D, 3), ch(D, 4), ch(D, 5), ch(D, 6),
             ch(D, 7), ch(D, 8), view(m.PROBNO), ch(T, 0), ch(T, 1), ch(T, 2),
             ch(T, 3), ch(T, 4), ch(T, 5), ch(T, 6), ch(T, 7)});
  const Word* t = m.TITLE;
  out.write(kTitleEcho,
            {view(t[1]), view(t[2]), view(t[3]), view(t[4]), view(t[5]), view(t[6]),
             view(t[7]), view(t[8]), view(t[9]), view(t[10]), view(t[11]), view(t[12]),
             view(t[13]), view(t[14]), view(t[15]), view(t[16]), view(t[17]),
             view(t[18])});
}

// The first outcome other than kComplete ends the problem, so the load resultants and the cases
// are worked out only for sections whose order has passed.
Outcome run_problem(CardInput& in, Model& m, const Rules& rules, Word& CTYPE) {
  Outcome r = read_problem_cards(in, m, CTYPE);
  if (r != Outcome::kComplete) return r;
  pile_group_geometry(m);
  SectionPlan plan;
  plan_sections(m, rules, plan);
  r = check_section_order(plan);
  if (r != Outcome::kComplete) return r;
  load_resultants(m);
  return analyse_cases(in, m, plan, rules, CTYPE);
}

}  // namespace

std::string_view message_text(Outcome r) {
  const Layout& l = message_layout(r);
  // Cuts the two blanks that start each message layout: "  CARD OUT OF ORDER" gives "CARD OUT OF
  // ORDER". A new message needs them too, or it loses its first two letters.
  return l[0].text.substr(2);
}

void run_cycle(CardInput& in, ReportFile& out, const RunStamp& stamp, const Rules& rules,
               Model& m, ProblemListener* listener) {
  Word CTYPE{}, DECKID{};
  if (!read_problem_card(in, m, CTYPE, DECKID)) return;
  for (;;) {
    in.begin_problem();
    // Written before the identity test, so that an abandoned problem also has its header above the
    // message.
    write_page_header(out, stamp, m);
    const Outcome r = CTYPE == kProblemType && DECKID == kDeckCode
                          ? run_problem(in, m, rules, CTYPE)
                          : Outcome::kOutOfOrder;
    if (r == Outcome::kComplete) {
      write_results(out, m);
      if (listener) listener->analysed(m);
    } else {
      out.write(message_layout(r));
      if (listener) listener->abandoned(m, message_text(r));
    }
    // Only the card type is tested here. A problem card with another deck code is not skipped: it
    // gets its own header and the out of order message.
    do {  // skip to the next problem card
      if (!read_problem_card(in, m, CTYPE, DECKID)) return;
    } while (CTYPE != kProblemType);
  }
}

}  // namespace pilefoot
