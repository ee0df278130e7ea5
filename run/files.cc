/*
 * Opens the deck or attaches a stream as the deck, recording the identity of its descriptor, and
 * words the failure of an output that cannot be opened.
 */
#include "run/files.h"

#include <cerrno>
#include <cstring>

#include "recio/card_input.h"
#include "recio/unit_numbers.h"

namespace pilefoot {

RecordError open_failure(int unit, const std::string& path, int error) {
  std::string why = "  ";
  if (path.empty())
    why += "no file name was given";
  else if (error == EISDIR)
    why += "this is a folder";
  else if (target_at(path) == Target::kRegular)
    // Replacing it in place could leave it half old, half new.
    why += "it cannot be replaced safely: no temporary file can be made beside it (" +
           std::string(std::strerror(error)) +
           "); write to a folder where you can create files, or to standard output ('-')";
  else
    why += std::strerror(error);
  return record_error(kOpenFailure, unit, path, why);
}

void open_deck(DeckFile& deck, const std::string& path) {
  deck.name = path;
  // Tested first because fopen can open a folder for reading, and the failure would show only at
  // the first read.
  if (target_at(path) == Target::kDirectory)
    throw record_error(kOpenFailure, kDeckUnit, path, "  this is a folder");
  // Cleared so that an old ENOENT cannot pass for this call's.
  errno = 0;
  deck.file = std::fopen(path.c_str(), "rb");
  if (!deck.file)
    throw record_error(errno == ENOENT ? kFileNotFound : kOpenFailure, kDeckUnit, path);
  deck.owned = true;
  deck.id = id_of_descriptor(fileno(deck.file));
}

void attach_deck(DeckFile& deck, std::FILE* stream, const std::string& name) {
  // `owned` is left false, so the destructor does not close a stream the caller owns.
  deck.file = stream;
  deck.name = name;
  deck.id = id_of_descriptor(fileno(stream));
}

}  // namespace pilefoot
