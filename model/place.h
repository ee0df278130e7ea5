#ifndef PILEFOOT_MODEL_PLACE_H_
#define PILEFOOT_MODEL_PLACE_H_

#include <string>

namespace pilefoot {

/// A place in a text file, both 1-based; line 0: nowhere in particular.
struct Place {
  long line = 0;
  int column = 0;
};

/// What reading a problem file found.
struct FileFinding {
  Place at;
  bool error = true;  ///< else a warning
  std::string message;
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PLACE_H_
