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

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_FIELDS_H_
