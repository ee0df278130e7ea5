#ifndef PILEFOOT_RECIO_FIELDS_H_
#define PILEFOOT_RECIO_FIELDS_H_

// Decoding of one numeric card field.  Blanks are ignored wherever they
// stand, an all-blank field is zero, and a real without a written point takes
// its last d digits as the fraction.  The decimal value is rounded once,
// directly, to single precision.

#include <string_view>

namespace pilefoot {

/// Reads an Iw field.  False on a conversion error (`value` unchanged).
bool decode_int(std::string_view field, int& value);

/// Reads an Fw.d field with `decimals` implied decimal places.  False on a
/// conversion error (`value` unchanged).
bool decode_real(std::string_view field, int decimals, float& value);

/// Bytes readable past the last column of a field given to decode_real_at():
/// a field of up to this many columns is read in one load.
inline constexpr int kFieldLoad = 16;

/// decode_real() on the `width` columns at `field`, of which the kFieldLoad
/// bytes from `field` on must be readable (a card keeps that many bytes past
/// its columns).  Same results, fewer branches for the common fields.
bool decode_real_at(const char* field, int width, int decimals, float& value);

/// The one-load decoder alone, for tests: false where decode_real_at() falls
/// back to decode_real() (an uncommon field, or no SSE4.1 on this machine).
bool decode_real_loaded(const char* field, int width, int decimals, float& value);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_FIELDS_H_
