#include "recio/cpu.h"

namespace pilefoot {

#if defined(__x86_64__)
const bool kByteVectors = [] {
  __builtin_cpu_init();  // this may run before the library's own initializer
  return __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2");
}();
#else
const bool kByteVectors = false;
#endif

}  // namespace pilefoot
