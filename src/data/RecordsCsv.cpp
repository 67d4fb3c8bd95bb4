/*
 * Reads a table's records from CSV and writes them back. ReadRecordsCsv first rejects duplicate
 * field names. It then matches header cells to fields without case, and converts each data row
 * through ParseValue into one value per stored field. An empty first-field cell gets the record's
 * number, and a field with no column gets an empty value. Columns that name no field only give
 * warnings. Every other fault throws DataError naming the row and column, so no partial table is
 * returned.
 */
#include "data/RecordsCsv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "data/Csv.h"
#include "data/DataError.h"
#include "generator/GeneratedProgram.h"
#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

// Drops blanks and tabs around the number, then one leading '+', since from_chars accepts neither;
// " +42 " becomes "42".
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::variant<RecordValue, std::string> ParseValue(const FieldDefinition& field,
                                                  const std::string& cell) {
  const ValueKind kind = ValueKindOf(field);
  if (kind == ValueKind::String) {
    // String cells are kept byte for byte, without trimming, and fail only when ProblemInText
    // finds a problem.
    if (auto problem = ProblemInText(cell)) return "the text cannot be stored: " + *problem;
    return RecordValue{cell};
  }
  const std::string_view number = Trimmed(cell);
  const char* first = number.data();
  const char* last = number.data() + number.size();
  if (kind == ValueKind::Integer) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole trimmed text must be consumed, so "12abc" fails. A value outside the int32 range
    // sets an error and gets the same message.
    if (number.empty() || error != std::errc{} || end != last) {
      return QuotedExcerpt(cell) + " is not a whole number from " +
             std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
             std::to_string(std::numeric_limits<std::int32_t>::max());
    }
    return RecordValue{value};
  }
  float value = 0;
  // The general format accepts fixed and exponent forms such as 1.5 and 1.5e3. It also reads "nan"
  // and "inf", which the test below rejects.
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (number.empty() || end != last ||
      (error != std::errc{} && error != std::errc::result_out_of_range) || std::isnan(value) ||
      std::isinf(value)) {
    return QuotedExcerpt(cell) + " is not a decimal number";
  }
  // Out of range is kept apart from other errors so the message can give the float's limits;
  // "1e39", for example, is above the largest float.
  if (error == std::errc::result_out_of_range) {
    return QuotedExcerpt(cell) +
           " does not fit a 32-bit float (about 1.2e-38 to 3.4e38 either side of 0)";
  }
  return RecordValue{value};
}

RecordTable ReadRecordsCsv(std::string_view text, const FieldList& fields,
                           std::vector<std::string>* warnings) {
  // Names are compared pairwise first. A column matching two fields could not be assigned to one,
  // and this check lets the column loop below take a single match.
  for (std::size_t a = 0; a < fields.size(); ++a) {
    for (std::size_t b = a + 1; b < fields.size(); ++b) {
      if (SameIgnoringCase(fields[a].FIELDNAME, fields[b].FIELDNAME)) {
        throw DataError("the fields " + std::to_string(fields[a].ID) + " and " +
                        std::to_string(fields[b].ID) + " are both named \"" + fields[b].FIELDNAME +
                        "\", so a column cannot name one of them; rename one first");
      }
    }
  }
  const std::vector<CsvRow> rows = ParseCsv(text);
  // With no rows there is no header to match columns against.
  if (rows.empty()) throw DataError("the file is empty; row 1 must name the table's fields");
  const CsvRow& header = rows.front();
  const std::string headerRow = "row " + std::to_string(header.number);

  // For each column, the field it names (an index into `fields`); a column
  // that names no field (one removed since the file was written) is ignored.
  std::vector<std::optional<std::size_t>> fieldOfColumn;
  std::vector<std::optional<std::size_t>> columnOfField(fields.size());
  std::vector<std::string> ignored;
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::string& name = header.cells[c];
    std::optional<std::size_t> match;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // After the duplicate check at most one field matches, so keeping the last match loses
      // nothing.
      if (SameIgnoringCase(name, fields[f].FIELDNAME)) match = f;
    }
    const std::string column = headerRow + ", column " + std::to_string(c + 1);
    // A second column naming an already matched field is an error, not a choice between the two.
    if (match && columnOfField[*match]) {
      throw DataError(column + ": the field " + fields[*match].FIELDNAME + " is named twice");
    }
    if (match) columnOfField[*match] = c;
    if (!match) ignored.push_back(column + ": " + QuotedExcerpt(name));
    fieldOfColumn.push_back(match);
  }
  std::string known;
  for (const auto& field : StoredFields(fields))
    known += (known.empty() ? "" : ", ") + field.FIELDNAME;
  bool namesAny = false;
  for (std::size_t f = 0; f < fields.size(); ++f) namesAny = namesAny || columnOfField[f];
  // A header that matches no field, stored or not, is an error rather than a list of warnings. The
  // hint catches a file separated by semicolons, where a header like "ID;NAME" arrives as one
  // cell.
  if (!namesAny && !header.cells.empty()) {
    const std::string& name = header.cells.front();
    const std::string hint =
        name.find(';') != std::string::npos ? " (the values must be separated by commas)" : "";
    throw DataError(
        headerRow + ", column 1: " + QuotedExcerpt(name) + " is not a field of the table (" +
        (known.empty() ? std::string("it has none that holds values") : known) + ")" + hint);
  }
  if (warnings) {
    for (const std::string& column : ignored) {
      warnings->push_back(column + " names no field of the table (" + known +
                          "); its values are ignored");
    }
  }

  RecordTable table;
  // Parallel to table.fields: the header column of each stored field, empty when no column names
  // it.
  std::vector<std::optional<std::size_t>> storedColumns;  // the column of each stored field
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if (!IsStoredField(fields[f])) continue;
    table.fields.push_back(fields[f]);
    storedColumns.push_back(columnOfField[f]);
  }
  const bool firstFieldStored = !fields.empty() && IsStoredField(fields.front());

  const std::size_t recordCount = rows.size() - 1;
  // The header is rows[0], so the first record over the limit is rows[kMaxLoadableRecords + 1].
  // That row exists because the count is above the limit.
  if (recordCount > static_cast<std::size_t>(kMaxLoadableRecords)) {
    throw DataError("the file holds " + std::to_string(recordCount) +
                    " records; the generated program can load at most " +
                    std::to_string(kMaxLoadableRecords) + " (row " +
                    std::to_string(rows[kMaxLoadableRecords + 1].number) +
                    " is the first too many)");
  }
  table.records.reserve(recordCount);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const std::string where = "row " + std::to_string(row.number);
    // A row must have exactly as many cells as the header; short rows are never padded.
    if (row.cells.size() != header.cells.size()) {
      throw DataError(where + " has " + std::to_string(row.cells.size()) +
                      " values; the header names " + std::to_string(header.cells.size()) +
                      " columns");
    }
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      if (!fieldOfColumn[c]) continue;
      const FieldDefinition& field = fields[*fieldOfColumn[c]];
      // Cells for an untyped field that the header names must be empty, because the record has no
      // value for that field.
      if (!IsStoredField(field) && !row.cells[c].empty()) {
        throw DataError(where + ", column " + field.FIELDNAME + ": the field has no type (" +
                        TypeWordList(" or ") +
                        "), so the program keeps no value for it; leave the cell empty or give "
                        "the field a type");
      }
    }
    Record record;
    for (std::size_t s = 0; s < table.fields.size(); ++s) {
      const FieldDefinition& field = table.fields[s];
      // A field without a column (added since the file was written) starts
      // empty, as a migration starts it.
      static const std::string kNoCell;
      const std::string& cell = storedColumns[s] ? row.cells[*storedColumns[s]] : kNoCell;
      // An empty cell in a stored first field gets the row's 1-based record number r. The third
      // data row (r = 3) gets 3, or "3" for a String field. This also holds when no column names
      // the first field, since its cell is then empty.
      if (s == 0 && firstFieldStored && cell.empty()) {
        record.push_back(RecordNumberValue(field, static_cast<std::int32_t>(r)));
        continue;
      }
      // Other fields with no column take 0, 0.0 or "" from EmptyValueOf.
      if (!storedColumns[s]) {
        record.push_back(EmptyValueOf(field));
        continue;
      }
      auto converted = ParseValue(field, cell);
      if (auto* reason = std::get_if<std::string>(&converted)) {
        // The row, field name and type are put before ParseValue's reason.
        throw DataError(where + ", column " + field.FIELDNAME + " (" + field.FIELDTYPE +
                        "): " + *reason);
      }
      record.push_back(std::get<RecordValue>(std::move(converted)));
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

std::string FormatRecordsCsv(const RecordTable& table) {
  const bool oneColumn = table.fields.size() == 1;
  std::string text;
  for (std::size_t f = 0; f < table.fields.size(); ++f) {
    // The header lists only the stored fields, in store order, and each record has one value per
    // stored field. So value v lines up with column v, and the written file reads back with every
    // column naming a field.
    text += (f ? "," : "") + CsvCell(table.fields[f].FIELDNAME, oneColumn);
  }
  text += "\n";
  for (const Record& record : table.records) {
    for (std::size_t v = 0; v < record.size(); ++v) {
      text += (v ? "," : "") + CsvCell(ValueText(record[v]), oneColumn);
    }
    text += "\n";
  }
  return text;
}

}  // namespace tablesmith
