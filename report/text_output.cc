/*
 * Empties the buffer into the file, then ends it by replacing an older file or leaving it alone.
 */
#include "report/text_output.h"

#include "recio/fatal.h"

namespace pilefoot {

void TextOutput::flush() {
  if (text_.empty() || !file_.file()) return;
  const bool ok = std::fwrite(text_.data(), 1, text_.size(), file_.file()) == text_.size();
  // Cleared before the throw, so a later flush() cannot repeat refused text.
  text_.clear();
  if (!ok) {
    file_.finish(false);
    throw record_error(kWriteError, unit_, name_);
  }
}

void TextOutput::finish(bool keep) {
  if (!keep && file_.replaces()) {
    text_.clear();
    file_.finish(false);
    return;
  }
  flush();
  if (!file_.finish(true)) throw record_error(kWriteError, unit_, name_);
}

}  // namespace pilefoot
