#ifndef PILEFOOT_RECIO_FIELDS_H_
#define PILEFOOT_RECIO_FIELDS_H_

// Decoding of one numeric card field.  Blanks are ignored wherever they
// stand, an all-blank field is zero, and a real without a written point takes
// its last d digits as the fraction.  The decimal value is rounded once,
// directly, to single precision.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recio/cpu.h"
#include "recio/layout.h"

namespace pilefoot {

/// Reads an Iw field.  False on a conversion error (`value` unchanged).
bool decode_int(std::string_view field, int& value);

/// Reads an Fw.d field with `decimals` implied decimal places.  False on a
/// conversion error (`value` unchanged).
bool decode_real(std::string_view field, int decimals, float& value);

/// `digits` / 10^`scale` rounded once to single, for `digits` up to 2^24
/// and `scale` up to 10: both are exact singles, so a divide in single
/// rounds it once.  It is made a multiply in double by the reciprocal,
/// rounded once to single, as a divide is several times slower: the same
/// single for every `digits` and `scale` (the tests try them all).  Inline,
/// as the plain decode and its kernel take it for most fields.
inline float decimal_to_single(std::uint32_t digits, int scale) {
  static constexpr double kTenth[] = {1e0,  1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                      1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
  return static_cast<float>(static_cast<double>(digits) * kTenth[scale]);
}

/// Bytes readable from the first column of a field given to decode_real_at():
/// a field of up to this many columns is read in one load.
inline constexpr int kFieldLoad = 16;

/// decode_real() on a field of at most kFieldLoad columns, read in one load
/// from `field` (all kFieldLoad bytes readable), where byte_vectors_on.  It
/// declines (false, `value` unchanged) a field of an uncommon shape, or a
/// wrong one, for decode_real() to read.
bool decode_real_loaded(const char* field, int width, int decimals, float& value);

/// decode_real() on the `width` columns at `field`, of which the kFieldLoad
/// bytes from `field` on must be readable (a card keeps that many past its
/// columns).
inline bool decode_real_at(const char* field, int width, int decimals, float& value) {
  return (byte_vectors_on && width <= kFieldLoad &&
          decode_real_loaded(field, width, decimals, value)) ||
         decode_real({field, static_cast<std::size_t>(width)}, decimals, value);
}

/// decode_real_at() on `n` F fields of one card, field k into *values[k],
/// in order; the fields' kFieldLoad bytes readable as there.  Returns the
/// index of the first field that does not convert (the fields after it
/// unread), or `n`.
int decode_reals_at(const char* card, const Layout::Field* fields, int n, float* const* values);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_FIELDS_H_
