#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tablesmith {

// A parsed JSON value. Numbers keep their literal text, so that a reader can
// convert them exactly as it needs; object members keep their file order.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's UTF-8 text, or a number's literal
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;
};

// Parses one JSON document (RFC 8259). Throws DataError naming the line and
// column of the first thing that is not JSON.
JsonValue ParseJson(std::string_view text);

// The JSON form of a text: quoted, with quotes, backslashes and control
// characters escaped, and each byte that is not part of valid UTF-8 written
// as \ufffd (U+FFFD), so that any text gives valid JSON.
std::string JsonString(std::string_view text);

}  // namespace tablesmith
