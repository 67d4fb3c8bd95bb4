/*
 * Converts a data file's records from one field list to another. MigrateRecords refuses unusable
 * lists, reads the old bytes under the old fields, and maps each new stored field to the old
 * stored field of the same name or to a default via ValueSources. It then converts every value
 * with ConvertValue. Values that do not convert are either all collected and thrown together as
 * ConversionRefused, or, with lossy, replaced by NearestValue and listed as losses. Bytes are
 * produced only once every record is converted. DescribeMigration reports the result, and
 * WriteMigratedDataFile hands the bytes to ReplaceKeepingBackup.
 */
#include "data/DataMigration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "data/DataFile.h"
#include "data/RecordsCsv.h"
#include "disk/DataFileReplacement.h"
#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

using Converted = std::variant<RecordValue, std::string>;

// A value of one type as a value of the field's type; the reason when it
// cannot be one without loss.
Converted ConvertValue(const RecordValue& value, const FieldDefinition& to) {
  const ValueKind kind = ValueKindOf(to);
  // Any value converts to String: text stays as it is, and numbers become the text AgkStrText
  // gives.
  if (kind == ValueKind::String) {
    if (std::holds_alternative<std::string>(value)) return value;
    return RecordValue{AgkStrText(value)};
  }
  // Text to a number is decided by ParseValue, which yields either the value or the reason in the
  // same variant form.
  if (const auto* text = std::get_if<std::string>(&value)) return ParseValue(to, *text);
  if (kind == ValueKind::Float) {
    if (std::holds_alternative<float>(value)) return value;
    const std::int32_t integer = std::get<std::int32_t>(value);
    // The double comparison catches Integers that a float cannot hold: 16777217 becomes
    // 16777216.0f, so it is refused.
    const auto real = static_cast<float>(integer);
    if (static_cast<double>(real) != static_cast<double>(integer)) {
      return "the Integer " + std::to_string(integer) + " has no exact Float (the nearest is " +
             ValueText(real) + ")";
    }
    return RecordValue{real};
  }
  if (std::holds_alternative<std::int32_t>(value)) return value;
  const double real = static_cast<double>(std::get<float>(value));
  // A Float converts only if it is finite, whole and within int32; 3.0 gives 3, while 2.5 or 3e10
  // gives a reason.
  if (!std::isfinite(real) || std::trunc(real) != real ||
      real < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      real > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return "the Float " + ValueText(value) + " is not a whole number from " +
           std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
           std::to_string(std::numeric_limits<std::int32_t>::max());
  }
  // The checks above make the value whole and in range, so this cast is exact.
  return RecordValue{static_cast<std::int32_t>(real)};
}

std::optional<std::size_t> IndexByName(const FieldList& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The first case-insensitive match wins; lists with two fields of one name are refused by
    // RefuseUnusableLists before this runs.
    if (SameIgnoringCase(fields[i].FIELDNAME, name)) return i;
  }
  return std::nullopt;
}

// Where each new stored field's value comes from: the index of the old stored
// field of the same name, or its default for an added field.
struct ValueSource {
  std::optional<std::size_t> oldIndex;
  RecordValue added;
};

// Sources come one per new stored field, in the same order, each starting with EmptyValueOf as its
// value. A default may only name an added field, one with no old source; a later default for the
// same field replaces an earlier one.
std::vector<ValueSource> ValueSources(const FieldList& oldStored, const FieldList& newStored,
                                      const MigrationOptions& options) {
  std::vector<ValueSource> sources;
  for (const FieldDefinition& field : newStored) {
    sources.push_back({IndexByName(oldStored, field.FIELDNAME), EmptyValueOf(field)});
  }
  for (const auto& [name, text] : options.defaults) {
    const auto index = IndexByName(newStored, name);
    // A default naming a kept field, or no stored field, is refused with the added names listed,
    // e.g. "(added: Note, Score)" or "(added: none)".
    if (!index || sources[*index].oldIndex) {
      std::string added;
      for (std::size_t i = 0; i < newStored.size(); ++i) {
        if (!sources[i].oldIndex) added += (added.empty() ? "" : ", ") + newStored[i].FIELDNAME;
      }
      throw DataError("the default for " + QuotedExcerpt(name) +
                      ": only an added field takes a default (added: " +
                      (added.empty() ? std::string("none") : added) + ")");
    }
    const FieldDefinition& field = newStored[*index];
    // The default's text must read as the field's type, or the whole migration is refused.
    Converted value = ParseValue(field, text);
    if (const auto* reason = std::get_if<std::string>(&value)) {
      throw DataError("the default for " + field.FIELDNAME + " (" + field.FIELDTYPE +
                      "): " + *reason);
    }
    sources[*index].added = std::get<RecordValue>(std::move(value));
  }
  return sources;
}

void RefuseUnusableLists(const FieldList& oldFields, const FieldList& newFields) {
  // Duplicate names on either side would make name matching pick one field at random order, so
  // both lists are checked first. Each list also needs a stored field, since without one there is
  // no file to read or write.
  if (auto clash = SameNamedFields(oldFields)) {
    throw DataError("in the old field list, " + *clash + ", so their values cannot be told apart");
  }
  if (auto clash = SameNamedFields(newFields)) {
    throw DataError("in the new field list, " + *clash + ", so their values cannot be told apart");
  }
  if (StoredFields(oldFields).empty()) {
    throw DataError(
        "the old field list has no field of type Integer, Float or String, so no data file was "
        "written for it");
  }
  if (StoredFields(newFields).empty()) {
    throw DataError(
        "the new field list has no field of type Integer, Float or String, so the program keeps "
        "no data file");
  }
}

}  // namespace

Migration MigrateRecords(std::string_view oldBytes, const FieldList& oldFields,
                         const FieldList& newFields, const MigrationOptions& options) {
  // The lists are checked before the bytes are read, so a list problem is reported rather than a
  // read error it would cause.
  RefuseUnusableLists(oldFields, newFields);
  const RecordTable old = ReadDataFile(oldBytes, oldFields);
  Migration migration;
  migration.changes = FieldChangesBetween(oldFields, newFields);
  migration.table.fields = StoredFields(newFields);
  const FieldList& stored = migration.table.fields;
  // old.fields holds only the old stored fields, in file order, so the indices found here also
  // index each old record.
  const std::vector<ValueSource> sources = ValueSources(old.fields, stored, options);
  // newFields is not empty here, since RefuseUnusableLists required a stored field. If its first
  // field is stored, it is stored field 0.
  const bool firstHoldsNumber = IsStoredField(newFields.front());

  const std::size_t count = old.records.size();
  std::vector<std::string> refusals;  // every value that does not convert, without lossy
  for (std::size_t r = 0; r < count; ++r) {
    Record record;
    for (std::size_t s = 0; s < stored.size(); ++s) {
      const FieldDefinition& field = stored[s];
      if (s == 0 && firstHoldsNumber) {
        // The record number is rewritten as 1..count from the record's position, whatever the old
        // file held there.
        record.push_back(RecordNumberValue(field, static_cast<std::int32_t>(r + 1)));
        continue;
      }
      if (!sources[s].oldIndex) {
        record.push_back(sources[s].added);
        continue;
      }
      const std::size_t from = *sources[s].oldIndex;
      Converted value = ConvertValue(old.records[r][from], field);
      if (auto* reason = std::get_if<std::string>(&value)) {
        const std::string where = "record " + std::to_string(r + 1) + " of " +
                                  std::to_string(count) + ", field " + field.FIELDNAME + " (" +
                                  old.fields[from].FIELDTYPE + " -> " + field.FIELDTYPE + ")";
        // Without lossy, the reason is kept and an empty value stands in, so the loop goes on and
        // every failing value is reported at once.
        if (!options.lossy) {
          refusals.push_back(where + ": " + *reason);
          value = EmptyValueOf(field);
        } else {
          // With lossy, the nearest value is written and the loss is recorded with what was
          // written.
          const RecordValue nearest = NearestValue(old.records[r][from], field);
          migration.losses.push_back(where + ": " + *reason + "; " + ValueText(nearest) +
                                     " written");
          value = nearest;
        }
      }
      record.push_back(std::get<RecordValue>(std::move(value)));
    }
    migration.table.records.push_back(std::move(record));
  }
  if (!refusals.empty()) {
    // At most 20 reasons are shown: with 25 refusals the message has 20 lines and then "and 5 more
    // values".
    constexpr std::size_t kShown = 20;
    std::string text = refusals.front();
    for (std::size_t i = 1; i < std::min(refusals.size(), kShown); ++i)
      text += "\n  " + refusals[i];
    if (refusals.size() > kShown) {
      text += "\n  and " + std::to_string(refusals.size() - kShown) + " more values";
    }
    throw ConversionRefused(text);
  }
  // Bytes are produced only after every value converted, so a refused migration yields none.
  migration.bytes = WriteDataFile(migration.table);
  return migration;
}

// Text keeps only the spaces-trimmed number. A leading '+' is dropped because from_chars does not
// take it, and any leftover characters make the number 0: " 12.5 " gives 12.5, while "12abc" gives
// 0.
RecordValue NearestValue(const RecordValue& value, const FieldDefinition& to) {
  double number = 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    // Read without regard to the locale; blanks around the number are allowed.
    std::string_view digits = *text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) number = 0;
  } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    number = *integer;
  } else {
    number = static_cast<double>(std::get<float>(value));
  }
  // Infinity and NaN, including those from_chars may parse from text, become 0.
  if (!std::isfinite(number)) number = 0;
  if (ValueKindOf(to) == ValueKind::Float) return static_cast<float>(number);
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // std::round takes halves away from zero, and clamping keeps the result within int32: 2.5 gives
  // 3, -2.5 gives -3, 3e10 gives 2147483647.
  return static_cast<std::int32_t>(std::clamp(std::round(number), kLowest, kHighest));
}

std::string DescribeMigration(const std::string& dataFile, const Migration& migration,
                              const std::string& backup) {
  const std::size_t count = migration.table.records.size();
  // The record count chooses between "1 record" and "N records".
  std::string text = "Converted " + std::to_string(count) + (count == 1 ? " record" : " records") +
                     " of " + dataFile + " to the new fields; the old file is kept as " + backup +
                     "\n";
  for (const FieldChange& change : migration.changes) {
    text += "  " + DescribeFieldChange(change) + "\n";
  }
  if (!migration.losses.empty()) {
    // The loss count is followed by "value was" for one and "values were" otherwise.
    text += std::to_string(migration.losses.size()) +
            (migration.losses.size() == 1 ? " value was" : " values were") + " lost:\n";
    for (const std::string& loss : migration.losses) text += "  " + loss + "\n";
  }
  return text;
}

WrittenMigration WriteMigratedDataFile(const std::filesystem::path& file, std::string_view oldBytes,
                                       const Migration& migration) {
  // The backup path and any error come straight from ReplaceKeepingBackup.
  Replacement replaced = ReplaceKeepingBackup(file, oldBytes, migration.bytes);
  return {std::move(replaced.backup), std::move(replaced.error)};
}

}  // namespace tablesmith
