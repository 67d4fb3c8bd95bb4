/*
 * Parses JSON text into JsonValue trees and writes texts as JSON string literals. JsonParser moves
 * a single cursor `pos_` over a string_view. Document skips a byte order mark, reads one value by
 * recursive descent through Value, and rejects any trailing text. Value picks the object, array,
 * string, number or literal reader by the first character, and each reader moves `pos_` past what
 * it consumed. Every failure goes through Fail, which throws DataError with the line and column of
 * `pos_`.
 */
#include "data/Json.h"

#include <cstdio>

#include "data/DataError.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  JsonValue Document() {
    // The UTF-8 byte order mark is skipped, so text that starts with one still parses.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    JsonValue value = Value(0);
    SkipBlanks();
    if (pos_ != text_.size()) Fail("more text follows the JSON value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    throw DataError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    what);
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  // Take skips blanks before it looks, so callers never skip them first. It consumes `c` only on a
  // match; otherwise the cursor stays just past the blanks.
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void Expect(char c) {
    if (!Take(c)) Fail(std::string("'") + c + "' expected");
  }

  JsonValue Value(int depth) {
    // Depths 0 to 64 are allowed, so at most 65 nested levels. This bounds the recursion, and
    // deeper input fails with a message.
    if (depth > 64) Fail("the values are nested too deeply");
    SkipBlanks();
    if (pos_ >= text_.size()) Fail("the text ends where a value is expected");
    JsonValue value;
    const char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      value.kind = JsonValue::Kind::Object;
      // An empty object is accepted only right after the brace. After a comma a member is
      // required, so {"a":1,} fails with "a quoted member name expected".
      if (Take('}')) return value;
      do {
        SkipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != '"') Fail("a quoted member name expected");
        std::string name = String();
        Expect(':');
        // Members are appended in file order. A repeated name is kept as a separate entry.
        value.members.emplace_back(std::move(name), Value(depth + 1));
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      ++pos_;
      value.kind = JsonValue::Kind::Array;
      // As with objects, a trailing comma fails: in [1,] the ']' reaches Value and gives "a value
      // expected".
      if (Take(']')) return value;
      do {
        value.items.push_back(Value(depth + 1));
      } while (Take(','));
      Expect(']');
    } else if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = String();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      value.kind = JsonValue::Kind::Number;
      value.text = Number();
    } else if (Word("true")) {
      value.kind = JsonValue::Kind::Bool;
      value.boolean = true;
    } else if (Word("false")) {
      // false needs only the kind, since `boolean` starts false. null needs nothing, since `kind`
      // starts as Null.
      value.kind = JsonValue::Kind::Bool;
    } else if (!Word("null")) {
      Fail("a value expected");
    }
    return value;
  }

  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Reads an optional minus, then digits, then an optional fraction and an optional signed
  // exponent. Each part needs at least one digit, so "-", "1." and "1e+" fail with "a digit
  // expected".
  std::string Number() {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      if (pos_ == from) Fail("a digit expected");
    };
    if (text_[pos_] == '-') ++pos_;
    digits();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      digits();
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      digits();
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  // Reads exactly four hex digits, in either case, into a code unit from 0 to 0xFFFF. The length
  // is checked first, so the loop never reads past the text.
  unsigned Hex4() {
    if (pos_ + 4 > text_.size()) Fail("four hex digits expected after \\u");
    unsigned code = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = text_[pos_++];
      code <<= 4;
      if (h >= '0' && h <= '9')
        code |= unsigned(h - '0');
      else if (h >= 'a' && h <= 'f')
        code |= unsigned(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        code |= unsigned(h - 'A' + 10);
      else
        Fail("four hex digits expected after \\u");
    }
    return code;
  }

  // Picks 1 to 4 bytes by the code point's range. For example, U+00E9 is below 0x800, so it gives
  // 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
  static void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string String() {
    ++pos_;  // the opening quote
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) Fail("a string is not closed");
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      // Raw bytes below 0x20 must be escaped inside a JSON string, so a literal tab or newline
      // between quotes fails. Other bytes, including UTF-8 sequences, are copied as they are.
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character inside a string");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      if (pos_ >= text_.size()) Fail("a string is not closed");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          char32_t code = Hex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (!Word("\\u")) Fail("a lone surrogate in a \\u escape");
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in a \\u escape");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("a lone surrogate in a \\u escape");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          // The cursor is moved back onto the escape letter, so the reported column points at it.
          --pos_;
          Fail(std::string("an unknown escape \\") + e);
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

JsonValue ParseJson(std::string_view text) { return JsonParser(text).Document(); }

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      // Valid UTF-8 is kept as it is; each byte that is not part of a valid
      // sequence becomes U+FFFD, so the result is always valid JSON text.
      const std::size_t length = Utf8SequenceAt(text, at);
      if (length == 0) {
        json += "\\ufffd";
        ++at;
      } else {
        json.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
    ++at;
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          json += escaped;
        } else {
          json += static_cast<char>(c);
        }
    }
  }
  return json + "\"";
}

}  // namespace tablesmith
