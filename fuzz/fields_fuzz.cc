// The card field decoder and the record writer on arbitrary bytes, checked
// against the C library: a shortest decimal must read back to the same
// single, and an Fw.0 field must hold what printf's exact "%.0f" rounding
// gives.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "recio/encode.h"
#include "recio/fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int decimals = data[0] % 8;
  float bits;
  std::memcpy(&bits, data + 1, 4);
  const std::string_view field(reinterpret_cast<const char*>(data + 5), size - 5);

  float v = 0;
  int i = 0;
  const bool ok = pilefoot::decode_real(field, decimals, v);
  pilefoot::decode_int(field, i);

  // The one-load decoder reads a field as the loops do, or declines it.
  if (pilefoot::byte_vectors_on && field.size() <= pilefoot::kFieldLoad) {
    char padded[pilefoot::kFieldLoad] = {};
    std::memcpy(padded, field.data(), field.size());
    float loaded = 0;
    if (pilefoot::decode_real_loaded(padded, static_cast<int>(field.size()), decimals, loaded) &&
        (!ok || std::bit_cast<std::uint32_t>(loaded) != std::bit_cast<std::uint32_t>(v)))
      std::abort();
  }

  // Shortest decimal of a single, read back (no implied decimals: "1e+01"
  // has no point).
  if (std::isfinite(bits)) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, bits, std::chars_format::scientific);
    float back = 0;
    if (!pilefoot::decode_real(std::string_view(buf, r.ptr - buf), 0, back) ||
        std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(bits))
      std::abort();
  }

  // Fw.0 against printf, which rounds the exact binary value half to even.
  for (float x : {bits, v}) {
    char out[12];
    out[11] = '#';
    pilefoot::encode_real(out, 11, x);
    if (out[11] != '#') std::abort();
    if (std::isfinite(x) && x != 0) {
      char ref[64];
      std::snprintf(ref, sizeof ref, "%.0f.", static_cast<double>(x));
      std::string expect = std::strlen(ref) > 11 ? std::string(11, '*') : std::string(ref);
      expect.insert(0, 11 - expect.size(), ' ');
      if (std::string_view(out, 11) != expect) std::abort();
    }
  }
  char ibuf[6];
  pilefoot::encode_int(ibuf, 6, i);
  return 0;
}
