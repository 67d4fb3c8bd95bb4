/*
 * Checks text from users and files before it becomes a value, and shows bad text readably in
 * messages. SequenceLength walks UTF-8 one sequence at a time, and both ProblemWithText and
 * Excerpt build on it with IsControl, so the two agree on what is invalid and what is a control.
 * The remaining helpers check input paths, trim blanks and lower ASCII letters for comparisons
 * without case.
 */
#include "model/InputText.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "model/PathText.h"

namespace tablesmith {
namespace {

// Length of the valid UTF-8 sequence that starts at `i`, or 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF
// are not valid).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Narrowing the second byte's range rejects overlong forms and surrogates at the lead: after E0
  // only A0 to BF may follow, after ED only 80 to 9F (higher would be U+D800 and up), and F0 and
  // F4 bound four-byte values to U+10000 through U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, so a lone E2 as the last byte
  // yields 0.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// True for the C0 controls, DEL and the C1 controls (U+0080 to U+009F, whose
// UTF-8 form is C2 80 to C2 9F).
bool IsControl(std::string_view text, std::size_t i, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

std::string Hex(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
  return buffer;
}

const char* ControlName(unsigned char byte) {
  switch (byte) {
    case 0x00:
      return "NUL";
    case 0x09:
      return "tab";
    case 0x0A:
      return "line feed";
    case 0x0D:
      return "carriage return";
    case 0x1B:
      return "escape";
    case 0x7F:
      return "delete";
    default:
      return "control character";
  }
}

}  // namespace

std::optional<std::string> ProblemWithText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) {
      return "is not valid UTF-8 text (byte " + Hex(static_cast<unsigned char>(text[i])) +
             " at position " + std::to_string(i + 1) + ")";
    }
    if (IsControl(text, i, length)) {
      // The last byte of the sequence is the one named: for a one-byte control it is the byte
      // itself, and for C2 85 it is 85.
      const auto byte = static_cast<unsigned char>(text[i + length - 1]);
      return std::string("holds a ") + ControlName(byte) + " (" + Hex(byte) + ") at position " +
             std::to_string(i + 1) +
             "; values are single lines of "
             "printable text";
    }
    i += length;
  }
  return std::nullopt;
}

std::string Excerpt(std::string_view text, std::size_t maxCharacters) {
  std::string shown;
  std::size_t characters = 0;
  std::size_t i = 0;
  for (; i < text.size() && characters < maxCharacters; ++characters) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0 || IsControl(text, i, length)) {
      // An invalid byte is shown alone and the scan resumes at the next byte, so one bad byte uses
      // one character of the limit; a control is shown as all its bytes, C2 85 as two escapes.
      const std::size_t bytes = length == 0 ? 1 : length;
      for (std::size_t k = 0; k < bytes; ++k) shown += Hex(static_cast<unsigned char>(text[i + k]));
      i += bytes;
    } else {
      shown.append(text.substr(i, length));
      i += length;
    }
  }
  // The full byte count is added only when characters were left unshown: a 50-byte ASCII text with
  // the default limit of 40 becomes its first 40 bytes followed by "... (50 bytes)".
  if (i < text.size()) {
    shown += "... (" + std::to_string(text.size()) + " bytes)";
  }
  return shown;
}

std::string QuotedExcerpt(std::string_view text, std::size_t maxCharacters) {
  return "\"" + Excerpt(text, maxCharacters) + "\"";
}

std::optional<std::string> ProblemWithInputFile(const std::filesystem::path& file,
                                                std::string_view kind) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  const std::string name = QuotedExcerpt(PathToUtf8(file), 200);
  if (status.type() == std::filesystem::file_type::not_found) {
    // status follows links, so a dangling link reports not_found; the link itself is checked so
    // that the message can name its target.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
      return "the " + std::string(kind) + " " + name + " is a link to " +
             QuotedExcerpt(PathToUtf8(std::filesystem::read_symlink(file, error)), 200) +
             ", which does not exist";
    }
    return "the " + std::string(kind) + " " + name + " does not exist";
  }
  if (status.type() == std::filesystem::file_type::directory) {
    return "the " + std::string(kind) + " " + name + " is a folder; name a file";
  }
  return std::nullopt;
}

bool NameIsTaken(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::symlink_status(file, error).type() !=
         std::filesystem::file_type::not_found;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace tablesmith
