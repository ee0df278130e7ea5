#ifndef PILEFOOT_RUN_SNIFF_H_
#define PILEFOOT_RUN_SNIFF_H_

// The input's form told by what it holds, wherever a deck may stand: a
// problem file piped in, or named pier.txt, is never read as a deck.  The
// first lines that are neither blank nor a comment decide: a deck's first
// card has "*" in column 1; a problem file begins with a table "[...]", a
// key "name =", or "#" comments.  Where they say neither, the name does.

#include <cstdio>
#include <string>
#include <string_view>

#include "run/files.h"

namespace pilefoot {

enum class InputForm { kDeck, kProblemFile, kUnknown };

/// What the beginning of an input says it is; kUnknown where it says
/// neither.  `whole`: `head` is all of the input, so that comments alone
/// (an empty problem file) say problem file.
InputForm form_of_text(std::string_view head, bool whole = true);

/// The form of the open input `deck`: `format` ("toml", "deck") where
/// given, else what its first bytes say, else its name (".toml", any
/// case).  The bytes looked at are given back: the deck reads as if
/// untouched.  Where the content overrules the name, one line on
/// `diagnostics` says so: "pier.txt: read as a problem file (it is TOML)".
InputForm decide_form(DeckFile& deck, std::string_view format, std::FILE* diagnostics);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_SNIFF_H_
