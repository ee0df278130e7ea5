#ifndef PILEFOOT_MODEL_TOML_H_
#define PILEFOOT_MODEL_TOML_H_

// toml++, configured once for every file that reads problem files: header
// only, no formatters, and its own checks turned into an exception instead
// of the parser going on regardless (some malformed inputs reach them).
// Values nest no deeper than the screen lets them (model/toml_screen.h);
// the parser's own bound stands behind it.

namespace pilefoot {
/// A check of the TOML parser's own that failed.
struct TomlFault {};
[[noreturn]] inline void toml_fault() { throw TomlFault{}; }
}  // namespace pilefoot

#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#define TOML_MAX_NESTED_VALUES 16
// Debian's toml++ 3.3.0 reads floats through a stream on GCC, though GCC 12
// has from_chars for them: the same values in far fewer instructions.
#define TOML_FLOAT_CHARCONV 1
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(expr) ((expr) ? static_cast<void>(0) : ::pilefoot::toml_fault())
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#endif  // PILEFOOT_MODEL_TOML_H_
