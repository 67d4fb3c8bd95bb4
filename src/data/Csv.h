#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablesmith {

// One record of a CSV file. `number` counts the file's records from 1, the
// header included, as a spreadsheet numbers its rows.
struct CsvRow {
  std::size_t number = 0;
  std::vector<std::string> cells;
};

// Splits comma-separated text as RFC 4180 describes it: quoted cells may hold
// commas, doubled quotes and line breaks; lines end in LF or CR LF; a leading
// UTF-8 byte order mark is skipped. Empty lines are left out (their numbers
// are still counted). Throws DataError for a quoted cell that is not closed or
// is followed by more text.
std::vector<CsvRow> ParseCsv(std::string_view text);

// One cell as RFC 4180 quotes it: in double quotes when it holds a comma, a
// quote or a line break, or when it would otherwise be read as an empty line.
std::string CsvCell(std::string_view text, bool onlyCellOfRow = false);

// Why a text cannot be stored as a value: it is not valid UTF-8, or it holds a
// control character (NUL, tab, line breaks, DEL and the like). Nothing when it
// is fine.
std::optional<std::string> ProblemInText(std::string_view text);

// "the column X is missing" or "the columns X, Y and Z are missing".
std::string MissingColumnsText(const std::vector<std::string>& columns);

}  // namespace tablesmith
