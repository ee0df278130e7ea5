#ifndef PILEFOOT_RECIO_ENCODE_X86_H_
#define PILEFOOT_RECIO_ENCODE_X86_H_

// The fast path of encode_four_reals_on_blanks() (encode_x86.cc), taken
// where byte_vectors_on.

namespace pilefoot {

/// Four Fw.0 fields side by side onto blanks, for w >= 9, where every value
/// rounds below 10^8; false, having written nothing, otherwise.
bool four_reals_loaded(char* out, int w, const float* values);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_ENCODE_X86_H_
