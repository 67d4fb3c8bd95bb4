/*
 * Reads and writes field definition lists in CSV and JSON, and formats them as an aligned text
 * table. There are four fixed columns, plus option columns taken from kFieldOptions. The CSV and
 * table writers add only the options some field has set, while JSON writes each set option inside
 * its own object. The readers match header names or keys to columns without regard to case, and
 * check each text the way `fields add` does. They check that an ID looks like a definition number
 * but do not keep it. ReadFieldsFile picks the format from the file name's ending and prefixes
 * errors with the file's name. WriteDefinitionsFile writes in the same format, through AtomicFile.
 */
#include "data/DefinitionsFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "data/Csv.h"
#include "data/DataError.h"
#include "data/InitialRecords.h"
#include "data/Json.h"
#include "disk/AtomicFile.h"
#include "model/FieldOptions.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

// The enumerators index kColumns, and kColumnCount sizes the per-column arrays.
enum Column { kId, kDescription, kName, kType, kColumnCount };

// These spellings are the header and keys written; ColumnNamed also accepts FIELD_DESCRIPTION when
// reading.
constexpr std::array<const char*, kColumnCount> kColumns = {"ID", "FIELD_DESCRPTION", "FIELDNAME",
                                                            "FIELDTYPE"};

// The options that some field of the list has set: only their columns are
// written, so a list without options is written as it was before they existed.
std::vector<const FieldOptionInfo*> UsedOptions(const FieldList& fields) {
  // Used options keep kFieldOptions order, so header and cells line up.
  std::vector<const FieldOptionInfo*> used;
  for (const FieldOptionInfo& option : kFieldOptions) {
    if (std::any_of(fields.begin(), fields.end(), [&option](const FieldDefinition& field) {
          // Each option is reached through a member pointer to an optional whole number; a field
          // sets it when that optional has a value.
          return (field.*option.member).has_value();
        })) {
      used.push_back(&option);
    }
  }
  return used;
}

std::vector<std::string> HeaderCells(const std::vector<const FieldOptionInfo*>& options) {
  std::vector<std::string> cells(kColumns.begin(), kColumns.end());
  for (const FieldOptionInfo* option : options) cells.emplace_back(option->name);
  return cells;
}

// The definition's cells; an option that is off is an empty cell.
std::vector<std::string> Cells(const FieldDefinition& field,
                               const std::vector<const FieldOptionInfo*>& options) {
  // The cells come in kColumns order, followed by the used options in the same order as
  // HeaderCells.
  std::vector<std::string> cells = {std::to_string(field.ID), field.FIELD_DESCRPTION,
                                    field.FIELDNAME, field.FIELDTYPE};
  for (const FieldOptionInfo* option : options) {
    const std::optional<std::int32_t> value = field.*option->member;
    cells.push_back(value ? std::to_string(*value) : std::string());
  }
  return cells;
}

const FieldOptionInfo* OptionNamed(std::string_view name) {
  for (const FieldOptionInfo& option : kFieldOptions) {
    // This returns the first option whose name matches without regard to case, or null.
    if (SameIgnoringCase(name, option.name)) return &option;
  }
  return nullptr;
}

// An option's cell: empty for off, else a whole number. Whether the value
// suits the field is the check's to say, so that an imported definition is
// kept as the file gives it.
std::optional<std::int32_t> OptionCell(const std::string& where, const FieldOptionInfo& option,
                                       std::string_view text) {
  // An empty cell means the option is off; any other text must be read by OptionValueFromText.
  if (text.empty()) return std::nullopt;
  if (auto value = OptionValueFromText(text)) return value;
  throw DataError(where + ", column " + std::string(option.name) + ": " + QuotedExcerpt(text) +
                  " is not a whole number; leave it empty for none");
}

// ID has no text member, since it is never kept, so it yields null; callers pass only the
// description, name and type columns.
std::string* Member(FieldDefinition& field, int column) {
  switch (column) {
    case kDescription:
      return &field.FIELD_DESCRPTION;
    case kName:
      return &field.FIELDNAME;
    case kType:
      return &field.FIELDTYPE;
    default:
      return nullptr;
  }
}

// The column a header or key names, capitals not counted. The description's
// column is also taken under its usual spelling, FIELD_DESCRIPTION, which
// other programs and hand-made files use.
std::optional<int> ColumnNamed(std::string_view name) {
  // The fixed spellings are tried before the alternate one.
  for (int c = 0; c < kColumnCount; ++c) {
    if (SameIgnoringCase(name, kColumns[c])) return c;
  }
  if (SameIgnoringCase(name, "FIELD_DESCRIPTION")) return kDescription;
  return std::nullopt;
}

std::string KnownColumns() { return "ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE"; }

// Checks one text of a definition as `fields add` does; `where` names the row
// or object. The definition holds only that text, so a limit message speaks
// of that column alone.
void CheckCell(const std::string& where, int column, const std::string& value) {
  if (auto problem = ProblemInText(value)) {
    throw DataError(where + ", column " + kColumns[column] + ": " + *problem);
  }
  FieldDefinition alone;
  *Member(alone, column) = value;
  if (auto error = CheckFieldDefinition(alone)) {
    throw DataError(where + ", column " + kColumns[column] + ": " + *error);
  }
}

// An ID cell is not kept, but must look like one, so that a shifted column is
// noticed rather than taken for text.
void CheckId(const std::string& where, std::string_view text) {
  // An empty ID is allowed. from_chars takes no '+' or blanks, and the end check refuses trailing
  // text, so "12" passes but "0", "-3", "12x" and " 7" are refused.
  if (text.empty()) return;
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc{} || end != text.data() + text.size() || id < 1) {
    throw DataError(where + ", column ID: " + QuotedExcerpt(text) +
                    " is not a definition number (a whole number from 1 up)");
  }
}

}  // namespace

std::string FormatFieldsTable(const FieldList& fields) {
  // Widths count UTF-8 characters, not bytes, and take the widest of the header and every row per
  // column.
  const auto options = UsedOptions(fields);
  const std::vector<std::string> header = HeaderCells(options);
  std::vector<std::size_t> widths;
  for (const std::string& name : header) widths.push_back(Utf8Length(name));
  for (const auto& field : fields) {
    const auto cells = Cells(field, options);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      widths[c] = std::max(widths[c], Utf8Length(cells[c]));
    }
  }
  auto row = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::size_t pad = widths[c] - Utf8Length(cells[c]);
      // The ID column is right-aligned. Every later column is preceded by two blanks and padded to
      // its width except the last, and trailing blanks are trimmed from the line.
      if (c == 0)
        line += std::string(pad, ' ') + cells[c];  // numbers to the right
      else
        line += "  " + cells[c] + (c + 1 < cells.size() ? std::string(pad, ' ') : "");
    }
    return std::string(WithoutTrailingSpaces(line)) + "\n";
  };
  std::string text = row(header);
  for (const auto& field : fields) text += row(Cells(field, options));
  return text;
}

std::string FormatFieldsCsv(const FieldList& fields) {
  const auto options = UsedOptions(fields);
  auto line = [](const std::vector<std::string>& cells) {
    std::string text = cells[0];
    // The first cell, the header "ID" or a number, goes out as it is; the others pass through
    // CsvCell.
    for (std::size_t c = 1; c < cells.size(); ++c) text += "," + CsvCell(cells[c]);
    return text + "\n";
  };
  std::string text = line(HeaderCells(options));
  for (const auto& field : fields) text += line(Cells(field, options));
  return text;
}

std::string FormatFieldsJson(const FieldList& fields) {
  std::string text = "[";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto& field = fields[i];
    text += i == 0 ? "\n" : ",\n";
    // The fixed keys come in column order. Unlike CSV, an option appears only in objects where it
    // is set, never as null.
    text += std::string("  {\"") + kColumns[kId] + "\": " + std::to_string(field.ID) + ", \"" +
            kColumns[kDescription] + "\": " + JsonString(field.FIELD_DESCRPTION) + ", \"" +
            kColumns[kName] + "\": " + JsonString(field.FIELDNAME) + ", \"" + kColumns[kType] +
            "\": " + JsonString(field.FIELDTYPE);
    for (const FieldOptionInfo& option : kFieldOptions) {
      if (const std::optional<std::int32_t> value = field.*option.member) {
        text += ", \"" + std::string(option.name) + "\": " + std::to_string(*value);
      }
    }
    text += "}";
  }
  // An empty list is written as "[]" on one line.
  text += fields.empty() ? "]\n" : "\n]\n";
  return text;
}

DefinitionsFormat DefinitionsFormatOf(std::string_view fileName) {
  const std::string_view ending = ".json";
  // Only a ".json" ending, in any case, selects JSON; any other name, including one with no
  // ending, is CSV.
  return fileName.size() >= ending.size() &&
                 SameIgnoringCase(fileName.substr(fileName.size() - ending.size()), ending)
             ? DefinitionsFormat::Json
             : DefinitionsFormat::Csv;
}

FieldList ReadFieldsCsv(std::string_view text) {
  const std::vector<CsvRow> rows = ParseCsv(text);
  // A file with no rows at all gets an error that names the columns row 1 must hold.
  if (rows.empty())
    throw DataError("the file is empty; row 1 must name the columns " + KnownColumns());
  const CsvRow& header = rows.front();
  // Errors name the header by the row number ParseCsv gives it.
  const std::string headerRow = "row " + std::to_string(header.number);
  std::array<std::optional<std::size_t>, kColumnCount> position;
  std::vector<std::pair<const FieldOptionInfo*, std::size_t>> optionPositions;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string& name = header.cells[i];
    const auto column = ColumnNamed(name);
    // A name that is not a fixed column but names an option becomes an option column; each option
    // may appear once.
    if (const FieldOptionInfo* option = column ? nullptr : OptionNamed(name)) {
      for (const auto& [named, at] : optionPositions) {
        if (named == option) {
          throw DataError(headerRow + ", column " + std::to_string(i + 1) + ": " +
                          std::string(option->name) + " is named twice");
        }
      }
      optionPositions.emplace_back(option, i);
      continue;
    }
    if (!column) {
      throw DataError(headerRow + ", column " + std::to_string(i + 1) + ": " + QuotedExcerpt(name) +
                      " is not a column of a definition (" + KnownColumns() + ")");
    }
    if (position[*column]) {
      throw DataError(headerRow + ", column " + std::to_string(i + 1) + ": " + kColumns[*column] +
                      " is named twice");
    }
    position[*column] = i;
  }
  std::vector<std::string> missing;
  // ID may be absent from the header; description, name and type must each be there.
  for (int c = kDescription; c < kColumnCount; ++c) {
    if (!position[c]) missing.emplace_back(kColumns[c]);
  }
  if (!missing.empty()) throw DataError(headerRow + ": " + MissingColumnsText(missing));

  FieldList fields;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const std::string where = "row " + std::to_string(row.number);
    // Every row must have exactly as many cells as the header, so a row with one cell too many or
    // too few is refused.
    if (row.cells.size() != header.cells.size()) {
      throw DataError(where + " has " + std::to_string(row.cells.size()) +
                      " values; the header has " + std::to_string(header.cells.size()));
    }
    // The ID is checked only when the header has it, and never kept.
    if (position[kId]) CheckId(where, row.cells[*position[kId]]);
    FieldDefinition field;
    for (int c = kDescription; c < kColumnCount; ++c) {
      const std::string& value = row.cells[*position[c]];
      CheckCell(where, c, value);
      *Member(field, c) = value;
    }
    for (const auto& [option, at] : optionPositions) {
      // Option cells are read from the positions recorded in the header.
      field.*option->member = OptionCell(where, *option, row.cells[at]);
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

FieldList ReadFieldsJson(std::string_view text) {
  const JsonValue document = ParseJson(text);
  // The top level must be an array; each item is one definition.
  if (document.kind != JsonValue::Kind::Array) {
    throw DataError("the file must hold an array of definitions, one object each");
  }
  FieldList fields;
  for (std::size_t i = 0; i < document.items.size(); ++i) {
    const JsonValue& item = document.items[i];
    const std::string where = "object " + std::to_string(i + 1);
    if (item.kind != JsonValue::Kind::Object) throw DataError(where + " is not an object");
    // Each object tracks its own seen columns and options, so a name may repeat across objects but
    // not within one.
    std::array<bool, kColumnCount> seen{};
    std::vector<const FieldOptionInfo*> seenOptions;
    FieldDefinition field;
    for (const auto& [name, value] : item.members) {
      const auto column = ColumnNamed(name);
      if (const FieldOptionInfo* option = column ? nullptr : OptionNamed(name)) {
        const std::string optionName(option->name);
        if (std::find(seenOptions.begin(), seenOptions.end(), option) != seenOptions.end()) {
          throw DataError(where + ", column " + optionName + ": named twice");
        }
        seenOptions.push_back(option);
        // An option takes a number, or null for none.
        if (value.kind != JsonValue::Kind::Number && value.kind != JsonValue::Kind::Null) {
          throw DataError(where + ", column " + optionName + ": not a number; null for none");
        }
        field.*option->member = OptionCell(where, *option, value.text);
        continue;
      }
      if (!column) {
        throw DataError(where + ", key " + QuotedExcerpt(name) +
                        ": not a column of a definition (" + KnownColumns() + ")");
      }
      if (seen[*column]) throw DataError(where + ", column " + kColumns[*column] + ": named twice");
      seen[*column] = true;
      // An ID must be a number or null; it is checked by its text and not kept.
      if (*column == kId) {
        if (value.kind != JsonValue::Kind::Number && value.kind != JsonValue::Kind::Null) {
          throw DataError(where + ", column ID: not a number");
        }
        CheckId(where, value.text);
        continue;
      }
      // Description, name and type must be quoted strings.
      if (value.kind != JsonValue::Kind::String) {
        throw DataError(where + ", column " + kColumns[*column] + ": not a text in quotes");
      }
      CheckCell(where, *column, value.text);
      *Member(field, *column) = value.text;
    }
    // Each object needs description, name and type; ID and options may be left out.
    for (int c = kDescription; c < kColumnCount; ++c) {
      if (!seen[c])
        throw DataError(where + ": the column " + std::string(kColumns[c]) + " is missing");
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

FieldList ReadFields(std::string_view text, DefinitionsFormat format) {
  return format == DefinitionsFormat::Json ? ReadFieldsJson(text) : ReadFieldsCsv(text);
}

FieldList ReadFieldsFile(const std::filesystem::path& file) {
  const std::string text = ReadFileBytes(file);
  const std::string name = PathToUtf8(file);
  // Only parse errors get the file name prefixed here; ReadFileBytes runs outside the try.
  try {
    return ReadFields(text, DefinitionsFormatOf(name));
  } catch (const DataError& error) {
    throw DataError(name + ": " + error.what());
  }
}

std::optional<std::string> WriteDefinitionsFile(const std::filesystem::path& file,
                                                const FieldList& fields) {
  // The format follows the file name's ending, as in ReadFieldsFile, so a written file reads back
  // in the same format.
  const std::string text = DefinitionsFormatOf(PathToUtf8(file)) == DefinitionsFormat::Json
                               ? FormatFieldsJson(fields)
                               : FormatFieldsCsv(fields);
  AtomicFile out(file);
  auto error = out.Open();
  // The text is written only if Open succeeds; an error from Open or Commit becomes the message
  // below.
  if (!error) {
    out.Write(text);
    error = out.Commit();
  }
  if (error) return "The definitions could not be written to " + PathToUtf8(file) + ": " + *error;
  return std::nullopt;
}

}  // namespace tablesmith
