/*
 * Manages the folder a program writes its data in between tries. MakePlayDataFolder and
 * ResetPlayDataFolder first refuse a link, and creating also refuses a path that is not a folder.
 * PreparePlayData reads the folder's field history to learn the layout the data file was written
 * with. When that layout differs from the current fields, it migrates the records, replaces the
 * file while keeping a backup, and then notes the current fields. Outcomes come back as a
 * PlayDataState or an optional message rather than as exceptions.
 */
#include "play/TryItData.h"

#include <system_error>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataMigration.h"
#include "data/InitialRecords.h"
#include "disk/DataFileReplacement.h"
#include "model/PathText.h"
#include "regen/FieldHistory.h"

namespace tablesmith {
namespace {

std::optional<std::string> RefuseLink(const std::filesystem::path& folder) {
  std::error_code error;
  // symlink_status looks at the path itself and not at what a link points to. When the lookup
  // fails, the status counts as not existing, and a missing folder passes.
  const auto status = std::filesystem::symlink_status(folder, error);
  if (std::filesystem::is_symlink(status)) {
    return "The data folder " + PathToUtf8(folder) +
           " is a link; it is not followed. Remove the link to play in a folder of its own.";
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    return "The data folder " + PathToUtf8(folder) + " is not a folder.";
  }
  return std::nullopt;
}

// Notes that the folder's data file now holds `fields`' layout.
std::optional<std::string> NoteFields(const std::filesystem::path& folder, FieldHistory history,
                                      const FieldList& fields) {
  // When JoinsFieldHistory rejects the fields, nothing is written and no problem is returned. The
  // history arrives by value, so the caller's copy stays as it was.
  if (!JoinsFieldHistory(history, fields)) return std::nullopt;
  AddToFieldHistory(history, fields, "");
  return WriteFieldHistory(folder, history);
}

bool ReadsWhole(const std::string& bytes, const FieldList& fields) {
  try {
    // The decoded records are discarded; only whether decoding succeeds matters.
    ReadDataFile(bytes, fields);
    return true;
  } catch (const DataError&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> MakePlayDataFolder(const std::filesystem::path& folder) {
  if (auto refused = RefuseLink(folder)) return refused;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return "The data folder " + PathToUtf8(folder) + " could not be made: " + error.message();
  }
  return std::nullopt;
}

std::optional<std::string> ResetPlayDataFolder(const std::filesystem::path& folder) {
  if (auto refused = RefuseLink(folder)) return refused;
  std::error_code error;
  // A link was refused above, so remove_all does not run on one here.
  std::filesystem::remove_all(folder, error);
  if (error) return "Could not remove " + PathToUtf8(folder) + ": " + error.message();
  return std::nullopt;
}

PlayDataState PreparePlayData(const std::filesystem::path& folder, const std::string& tableName,
                              const FieldList& fields, bool lossy) {
  using Kind = PlayDataState::Kind;
  if (auto refused = MakePlayDataFolder(folder)) return {Kind::Unreadable, *refused};
  const StoredFieldHistory stored = ReadFieldHistory(folder, nullptr);
  if (stored.problem) return {Kind::Unreadable, *stored.problem};
  const std::filesystem::path file = folder / PathFromUtf8(tableName);
  std::error_code error;
  // With no data file yet, or no table name, the fields are noted at once so a file written later
  // is known to hold them. Looking with symlink_status counts a link there as present.
  if (tableName.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    if (auto problem = NoteFields(folder, stored.history, fields))
      return {Kind::Unreadable, *problem};
    return {};
  }
  std::string bytes;
  try {
    bytes = ReadFileBytes(file);
  } catch (const DataError& problem) {
    return {Kind::Unreadable, problem.what()};
  }
  const std::string shown = PathToUtf8(file);
  if (stored.history.lists.empty()) {
    // A folder from before fields were noted: it may be used when it reads
    // with the fields as a whole, and never read with a layout it lacks.
    if (!ReadsWhole(bytes, fields)) {
      return {Kind::Unreadable, shown +
                                    " was not written for the current fields, and the folder "
                                    "does not say which fields it was written for."};
    }
    if (auto problem = NoteFields(folder, stored.history, fields))
      return {Kind::Unreadable, *problem};
    return {};
  }
  // The last list noted is the layout the data file was last written with.
  const FieldList& written = stored.history.lists.back().fields;
  // The same layout needs no conversion, and the history already ends with it.
  if (SameDataLayout(written, fields)) return {};
  Migration migration;
  try {
    MigrationOptions options;
    options.lossy = lossy;
    // ConversionRefused is caught before DataError, so values that would change in conversion come
    // back as Refused rather than Unreadable.
    migration = MigrateRecords(bytes, written, fields, options);
  } catch (const ConversionRefused& refused) {
    return {Kind::Refused, shown + ": " + refused.what()};
  } catch (const DataError& problem) {
    return {Kind::Unreadable, shown + ": " + problem.what()};
  }
  // The file is replaced only after the whole migration succeeded; the old bytes are kept as a
  // backup whose path goes into the report.
  const Replacement replaced = ReplaceKeepingBackup(file, bytes, migration.bytes);
  if (replaced.error) return {Kind::Unreadable, *replaced.error};
  // Fields are noted only after the file is replaced. When noting fails, the converted file stays
  // on disk but the state is Unreadable.
  if (auto problem = NoteFields(folder, stored.history, fields))
    return {Kind::Unreadable, *problem};
  return {Kind::Converted, DescribeMigration(shown, migration, PathToUtf8(replaced.backup))};
}

}  // namespace tablesmith
