#ifndef PILEFOOT_APP_CONVERT_H_
#define PILEFOOT_APP_CONVERT_H_

// pilefoot convert INPUT OUTPUT: a deck written as a problem file, or a
// problem file as a deck, each value the same single in both.  Nothing is
// written unless every problem converts.

#include <cstdio>
#include <string>

namespace pilefoot {

/// Converts `input` to `output` ("-": standard input and output).  `from`
/// and `to` ("toml", "deck" or "") name the forms where the names do not.
/// Returns 0, 2 for a usage error, kProblemFileErrors when a problem does
/// not convert, or the status of the record layer's condition.
int convert(const std::string& input, const std::string& output, const std::string& from,
            const std::string& to, bool force, std::FILE* diagnostics);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_CONVERT_H_
