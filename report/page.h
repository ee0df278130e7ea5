#ifndef PILEFOOT_REPORT_PAGE_H_
#define PILEFOOT_REPORT_PAGE_H_

// The lines every problem card prints: the page header with the run date
// and time, the title echo, and the message line of a problem that is
// abandoned or refused.

#include <string_view>

#include "model/outcome.h"
#include "model/problem.h"
#include "recio/clock.h"
#include "recio/report_file.h"

namespace pilefoot {

void write_page_header(ReportFile& out, const RunStamp& stamp, const Problem& p);

/// The message line of a problem that ends with `r` (not kComplete).
void write_message(ReportFile& out, Outcome r);

/// The text of that line, without its carriage control and indent.
std::string_view message_text(Outcome r);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_PAGE_H_
