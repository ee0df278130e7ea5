#ifndef PILEFOOT_APP_CONVERT_H_
#define PILEFOOT_APP_CONVERT_H_

// pilefoot convert INPUT OUTPUT: a deck written as a problem file, or a
// problem file as a deck, each value the same single in both.  Nothing is
// written unless every problem converts.

#include <cstdio>
#include <string>

#include "model/problem_writer.h"

namespace pilefoot {

struct ConvertOptions {
  std::string from, to;  ///< "toml", "deck", or "" where the names say
  bool force = false;    ///< replace an existing output
  DeckWriting deck;      ///< how a problem file is written as a deck
};

/// Converts `input` to `output` ("-": standard input and output).  Returns
/// 0, 2 for a usage error, kProblemFileErrors when a problem does not
/// convert, or the status of the record layer's condition.
int convert(const std::string& input, const std::string& output, const ConvertOptions& how,
            std::FILE* diagnostics);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_CONVERT_H_
