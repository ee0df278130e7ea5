/*
 * Probes the processor once and keeps the switches that choose the fast paths; use_plain_paths()
 * clears the switches and leaves the probe's answer as it was.
 */
#include "recio/cpu.h"

namespace pilefoot {
namespace {

Processor probe() {
  Processor p;
#if defined(__x86_64__)
  __builtin_cpu_init();  // this may run before the library's own initializer
  p.byte_vectors = __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("bmi") &&
                   __builtin_cpu_supports("bmi2");
  p.avx2 = __builtin_cpu_supports("avx2");
#endif
  return p;
}

bool avx2_used = processor().avx2;

}  // namespace

const Processor& processor() {
  // Made on the first call, so the initializers of both switches can use it in either order.
  static const Processor p = probe();
  return p;
}

bool byte_vectors_on = processor().byte_vectors;

bool avx2_in_use() { return avx2_used; }

void use_plain_paths() {
  byte_vectors_on = false;
  avx2_used = false;
}

}  // namespace pilefoot
