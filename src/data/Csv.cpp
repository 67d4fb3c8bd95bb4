/*
 * Reads and writes CSV and checks text values. ParseCsv makes a single pass over the bytes,
 * keeping the current row and cell and whether the cell has started, so it can tell an opening
 * quote from a literal one. CsvCell is its inverse for one cell: it quotes exactly the cells that
 * ParseCsv would otherwise split, merge or drop. ProblemInText decodes UTF-8 by hand to find
 * malformed bytes and control characters. MissingColumnsText joins column names into an English
 * list.
 */
#include "data/Csv.h"

#include <cstdio>

#include "data/DataError.h"

namespace tablesmith {

std::vector<CsvRow> ParseCsv(std::string_view text) {
  // The byte order mark is skipped so that it does not become part of the first header cell.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRow> rows;
  std::size_t number = 1;  // of the row being read
  CsvRow row;
  std::string cell;
  bool rowHasText = false;
  bool cellStarted = false;  // a quote opens a quoted cell only at its start
  std::size_t i = 0;
  // A row is kept only if something was read in it, so a blank line is dropped while its number is
  // still counted. A line holding just "," gives two empty cells.
  auto endRow = [&] {
    if (rowHasText) {
      row.number = number;
      row.cells.push_back(std::move(cell));
      rows.push_back(std::move(row));
    }
    row = CsvRow{};
    cell.clear();
    rowHasText = false;
    cellStarted = false;
  };
  while (i < text.size()) {
    const char c = text[i];
    // A quote opens a quoted cell only at the cell's start. In `ab"c` the quote is kept as a
    // literal character.
    if (c == '"' && !cellStarted) {
      // A quoted cell: up to the quote that is not doubled.
      const std::size_t start = i;
      ++i;
      for (;;) {
        if (i >= text.size()) {
          throw DataError(
              "row " + std::to_string(number) + ", column " + std::to_string(row.cells.size() + 1) +
              ": a quoted value is not closed (opened at byte " + std::to_string(start + 1) + ")");
        }
        if (text[i] == '"') {
          // A doubled quote inside a quoted cell stands for one quote character.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += text[i++];
      }
      rowHasText = true;
      cellStarted = true;
      // After the closing quote there must be a comma, LF, CR LF or the end of the text. `"a"b`
      // throws here, and so does a closing quote followed by a lone CR.
      if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
          !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
        throw DataError("row " + std::to_string(number) + ", column " +
                        std::to_string(row.cells.size() + 1) +
                        ": text follows the closing quote of a quoted value");
      }
      continue;
    }
    if (c == ',') {
      row.cells.push_back(std::move(cell));
      cell.clear();
      rowHasText = true;
      cellStarted = false;
      ++i;
      continue;
    }
    // A lone CR not followed by LF is not a line end and is kept in the cell. Line breaks inside
    // quotes never reach this test, so `number` counts records rather than physical lines.
    if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      i += c == '\r' ? 2 : 1;
      endRow();
      ++number;
      continue;
    }
    // A quote inside an unquoted cell is taken as it stands.
    cell += c;
    rowHasText = true;
    cellStarted = true;
    ++i;
  }
  // Ends a final row that has no line break after it. After a trailing newline the row is empty
  // and nothing is added.
  endRow();
  return rows;
}

std::string CsvCell(std::string_view text, bool onlyCellOfRow) {
  // An empty cell that is the only one in its row is written as "" so that ParseCsv does not drop
  // it as a blank line.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos && !(onlyCellOfRow && text.empty())) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::optional<std::string> ProblemInText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    // The lead byte gives the sequence length: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is 3
    // and 11110xxx is 4. Any other lead byte, including a stray continuation byte, is refused.
    if (byte < 0x80) {
      length = 1;
      code = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      code = byte & 0x07;
    } else {
      return "it is not valid UTF-8 text (byte " + std::to_string(i + 1) + ")";
    }
    // A sequence cut off by the end of the text is refused before any continuation byte is read.
    if (i + length > text.size()) return "it is not valid UTF-8 text (it ends inside a character)";
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return "it is not valid UTF-8 text (byte " + std::to_string(i + k + 1) + ")";
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms are refused. For example, C0 80 decodes to 0 with length 2, which is below
    // 0x80.
    const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                          (length == 4 && code < 0x10000);
    // Code points above U+10FFFF and UTF-16 surrogate halves are not valid in UTF-8.
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return "it is not valid UTF-8 text (byte " + std::to_string(i + 1) + ")";
    }
    // Refuses the C0 controls (tab, LF and CR among them), DEL and the C1 controls.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) {
      char name[16];
      // Here `code` is at most 0x9F, so "U+009F" and its terminator fit easily in the 16-byte
      // buffer.
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      return std::string("it holds the control character ") + name + " (at byte " +
             std::to_string(i + 1) + ")";
    }
    i += length;
  }
  return std::nullopt;
}

std::string MissingColumnsText(const std::vector<std::string>& columns) {
  if (columns.size() == 1) return "the column " + columns.front() + " is missing";
  std::string list;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // For three names this gives "A, B and C", and for two it gives "A and B".
    list += i == 0 ? "" : i + 1 == columns.size() ? " and " : ", ";
    list += columns[i];
  }
  return "the columns " + list + " are missing";
}

}  // namespace tablesmith
