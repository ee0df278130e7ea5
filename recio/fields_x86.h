#ifndef PILEFOOT_RECIO_FIELDS_X86_H_
#define PILEFOOT_RECIO_FIELDS_X86_H_

// The fast path of the field decode (fields_x86.cc), taken where
// byte_vectors_on.  decode_real_loaded() is declared with the plain decode
// in fields.h, whose inline decode_real_at() calls it.

#include "recio/layout.h"

namespace pilefoot {

/// decode_reals_at() with the kernel: every F field of the card in one
/// call, its constants loaded once; a field the kernel declines goes to
/// decode_real().  Returns the index of the first field that does not
/// convert, or `n`.
int decode_reals_loaded(const char* card, const Layout::Field* fields, int n, float* const* values);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_FIELDS_X86_H_
