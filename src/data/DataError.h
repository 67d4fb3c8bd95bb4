#pragma once

#include <stdexcept>
#include <string>

namespace tablesmith {

// A file that the data layer cannot take: the message names the place in the
// file (row and column, or record and field) and what is wrong there. Nothing
// has been stored or written when it is thrown.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tablesmith
