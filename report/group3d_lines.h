#ifndef PILEFOOT_REPORT_GROUP3D_LINES_H_
#define PILEFOOT_REPORT_GROUP3D_LINES_H_

// The printed report's lines of a problem analysed on the three-dimensional
// pile group: under the title, which analysis ran; after the message line
// of a problem it cannot carry, why.  A deck's report has neither.

#include <string>

#include "recio/report_file.h"

namespace pilefoot {

void write_group3d_heading(ReportFile& out);
/// `why` in lines of at most 100 characters, broken at spaces.
void write_group3d_reason(ReportFile& out, const std::string& why);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_GROUP3D_LINES_H_
