/*
 * The command line's data commands, built on the data and model layers. Each reads its file as raw
 * bytes, hands them to a reader or converter, and rethrows that layer's DataError with the file's
 * name and a note that nothing was stored or written. ImportDefinitions parses the whole file
 * before it opens the field store, so a bad file leaves the store untouched. FieldsFromHistory and
 * PrintFieldHistory share HistoryOf, which refuses a folder whose field history is unreadable or
 * holds no list. MigrateDataFile writes only when the converted bytes differ from the file's
 * bytes.
 */
#include "cli/DataCommands.h"

#include <ostream>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DefinitionsFile.h"
#include "data/InitialRecords.h"
#include "data/RecordsCsv.h"
#include "data/WritingFields.h"
#include "model/FieldStore.h"
#include "model/PathText.h"

namespace tablesmith {

std::vector<std::int32_t> ImportDefinitions(const std::string& storeFile, const std::string& file,
                                            const std::string& format, bool replace,
                                            std::ostream& out) {
  // An empty `format` picks by the file's extension. Any other value except "json" is read as CSV,
  // so "xml" reads as CSV.
  const DefinitionsFormat chosen = format.empty()     ? DefinitionsFormatOf(file)
                                   : format == "json" ? DefinitionsFormat::Json
                                                      : DefinitionsFormat::Csv;
  const std::string text = ReadFileBytes(PathFromUtf8(file));
  FieldList fields;
  try {
    fields = ReadFields(text, chosen);
  } catch (const DataError& error) {
    throw DataError(file + ": " + error.what() + "; nothing was imported");
  }
  // Store failures reach the command line as they are: a file that is no
  // field store is an input error, a damaged or locked store is not.
  FieldStore store(PathFromUtf8(storeFile));
  // The count and the ID range printed below come only from the IDs this returns.
  const auto ids = store.InsertAll(fields, replace);
  out << (replace ? "Replaced the field definitions with " : "Imported ") << ids.size()
      << (ids.size() == 1 ? " field definition" : " field definitions");
  // IDs 5, 6 and 7 print "(ID 5 to 7)", a single ID 5 prints "(ID 5)", and an empty list prints no
  // range.
  if (!ids.empty()) {
    out << " (ID " << ids.front();
    if (ids.size() > 1) out << " to " << ids.back();
    out << ")";
  }
  out << " from " << file << '\n';
  return ids;
}

ExtraOutput InitialRecordsOutput(const std::string& csvFile, const ProjectSettings& settings,
                                 const FieldList& fields, std::vector<std::string>& warnings) {
  InitialDataFile data = MakeInitialDataFile(PathFromUtf8(csvFile), settings, fields);
  // The warnings are moved onto the end of the caller's list, so they gather after any warnings
  // already there.
  for (std::string& warning : data.warnings) warnings.push_back(std::move(warning));
  return {std::move(data.relativePath), std::move(data.bytes), "TABLENAME"};
}

namespace {

// Throws the stored problem's text as it stands. Refusing an empty history lets callers use
// `history.lists.back()` without a check.
FieldHistory HistoryOf(const std::string& outputFolder) {
  StoredFieldHistory stored = ReadFieldHistory(PathFromUtf8(outputFolder));
  if (stored.problem) throw DataError(*stored.problem);
  if (stored.history.lists.empty()) {
    throw DataError("--from-output: " + outputFolder +
                    " records no field list (no program was generated into it)");
  }
  return std::move(stored.history);
}

}  // namespace

FieldList FieldsFromHistory(const std::string& dataFile, const std::string& outputFolder,
                            int listNumber, std::ostream& note) {
  const FieldHistory history = HistoryOf(outputFolder);
  // A nonzero number picks that list directly, without reading the data file. Zero makes the data
  // file's bytes choose the list.
  if (listNumber != 0) {
    const RecordedFieldList* list = FindFieldList(history, listNumber);
    if (!list) {
      // The range quoted ends at the last recorded list's number. HistoryOf guarantees that list
      // exists.
      throw DataError("--from-list " + std::to_string(listNumber) + ": " + outputFolder +
                      " records field lists 1 to " + std::to_string(history.lists.back().number) +
                      " (see `records history --from-output " + outputFolder + "`)");
    }
    note << dataFile << ": read as " << DescribeRecordedFieldList(*list) << '\n';
    return list->fields;
  }
  const std::string bytes = ReadFileBytes(PathFromUtf8(dataFile));
  // When no recorded list fits the bytes, DescribeNoWritingFields gives the reason the message
  // reports.
  const WritingFields found = FindWritingFields(bytes, history);
  if (!found.Found()) {
    throw DataError(dataFile + ": " + DescribeNoWritingFields(found) +
                    "\nNothing was written. A file written by another project's program needs "
                    "the fields it was written with: give them with --from-fields FILE.");
  }
  note << dataFile << ": written with " << DescribeRecordedFieldList(*found.list) << '\n';
  return found.list->fields;
}

void PrintFieldHistory(const std::string& outputFolder, std::ostream& out) {
  for (const RecordedFieldList& list : HistoryOf(outputFolder).lists) {
    out << DescribeRecordedFieldList(list) << ": " << DescribeFieldLayout(list.fields) << '\n';
  }
}

void ExportRecords(const std::string& dataFile, const std::string& storeFile,
                   const FieldList& fields, std::ostream& out) {
  // This is checked before the data file is read. With no stored field nothing can be read, so the
  // message points at the store rather than the file.
  if (StoredFields(fields).empty()) {
    throw DataError("the field store " + storeFile +
                    " has no field of type Integer, Float or String, so no data file can be read "
                    "with it; name the store the program was generated from with --store");
  }
  const std::string bytes = ReadFileBytes(PathFromUtf8(dataFile));
  try {
    // The CSV text is built completely before it is streamed, so a read error leaves no partial
    // output on `out`.
    out << FormatRecordsCsv(ReadDataFile(bytes, fields));
  } catch (const DataError& error) {
    throw DataError(dataFile + ": " + error.what());
  }
}

std::optional<std::string> MigrateDataFile(const std::string& dataFile, const FieldList& oldFields,
                                           const FieldList& newFields,
                                           const MigrationOptions& options, std::ostream& out) {
  const std::string bytes = ReadFileBytes(PathFromUtf8(dataFile));
  Migration migration;
  try {
    migration = MigrateRecords(bytes, oldFields, newFields, options);
  } catch (const ConversionRefused& error) {
    throw DataError(dataFile + ": " + error.what() +
                    "\nNothing was written: give --lossy to write the nearest value for each value "
                    "that does not convert, with a list of the changes.");
  } catch (const DataError& error) {
    throw DataError(dataFile + ": " + error.what() + "; nothing was written");
  }
  // When the conversion changes no byte, no backup is made and the file is left alone.
  if (migration.bytes == bytes) {
    out << dataFile << " already fits the new fields; nothing was written.\n";
    return std::nullopt;
  }
  const WrittenMigration replaced = WriteMigratedDataFile(PathFromUtf8(dataFile), bytes, migration);
  // A write failure is returned rather than thrown, and then no migration is described.
  if (replaced.error) return replaced.error;
  out << DescribeMigration(dataFile, migration, PathToUtf8(replaced.backup));
  return std::nullopt;
}

}  // namespace tablesmith
