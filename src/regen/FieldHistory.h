#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldDefinition.h"
#include "regen/RunRecord.h"

namespace tablesmith {

// <OUTPUT>/.tablesmith/field-history, beside the run record.
inline constexpr std::string_view kFieldHistoryFileName = "field-history";

// One field list that programs in an output folder were generated with. The
// program's data file has no header, so a data file written on a device by
// any earlier generation can only be read with the list it was written for.
struct RecordedFieldList {
  int number = 0;    // 1 for the first list, one more for each later one
  std::string time;  // "YYYY-MM-DD hh:mm:ss" of the run that first used it; empty: unknown
  FieldList fields;
  bool operator==(const RecordedFieldList&) const = default;
};

// A data file in the folder whose layout is known for sure, because a run
// or a migration wrote it: the file as it was written (size and a hash of its
// bytes) and the list it was written with. While the file keeps those bytes,
// it is read with that list without trying the others.
struct KnownDataFile {
  std::string path;  // relative to the output folder, '/' between folders
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  int list = 0;
  bool operator==(const KnownDataFile&) const = default;
};

struct FieldHistory {
  std::vector<RecordedFieldList> lists;  // oldest first
  std::vector<KnownDataFile> dataFiles;
  bool operator==(const FieldHistory&) const = default;
};

std::filesystem::path FieldHistoryPath(const std::filesystem::path& outputFolder);

// A version line, then per list an entry "list" (number, time) followed by
// its field entries, then an entry "data" (path, size, hash, list) per known
// data file.
std::string FormatFieldHistory(const FieldHistory& history);
// Returns the reason when the bytes are not a history this version understands.
std::optional<std::string> ParseFieldHistory(std::string_view bytes, FieldHistory& history);

// A folder's history. A folder whose run record was written before histories
// were kept has a history of one list: the record's fields, time unknown. No
// record and no history: an empty history. `problem` names the file and the
// reason when one cannot be read or understood.
struct StoredFieldHistory {
  FieldHistory history;
  bool onDisk = false;  // the history file exists (else the history is derived or empty)
  std::optional<std::string> problem;
};
StoredFieldHistory ReadFieldHistory(const std::filesystem::path& outputFolder);
// The same with the folder's run record given (null: none), as a run read it
// before it wrote its own.

StoredFieldHistory ReadFieldHistory(const std::filesystem::path& outputFolder,
                                    const RunRecord* record);

// True when two field lists lay out a data file alike and name its values
// alike: the same fields holding values, by name without regard to case,
// type and order.
bool SameDataLayout(const FieldList& a, const FieldList& b);

// True when `fields` would join the history: it is empty, or its newest list
// lays out a data file otherwise.
bool JoinsFieldHistory(const FieldHistory& history, const FieldList& fields);
// Adds `fields` as the newest list, numbered one more than the last.
void AddToFieldHistory(FieldHistory& history, const FieldList& fields, const std::string& time);

// Notes that the data file at `path` now holds `bytes`, written with the list
// numbered `list` (replacing an earlier note of that path).
void NoteDataFile(FieldHistory& history, const std::string& path, std::string_view bytes, int list);
// The list a noted data file was written with, when it still holds the noted
// bytes; else null.
const RecordedFieldList* KnownWritingList(const FieldHistory& history, const std::string& path,
                                          std::string_view bytes);

// The history's list numbered `number`, or null.
const RecordedFieldList* FindFieldList(const FieldHistory& history, int number);

// Writes the history atomically. Returns the reason on failure.
std::optional<std::string> WriteFieldHistory(const std::filesystem::path& outputFolder,
                                             const FieldHistory& history);

// "field list 2 (2026-12-13 20:04:18)", "field list 1 (date unknown)".
std::string DescribeRecordedFieldList(const RecordedFieldList& list);

// "id Integer, name String, price Float": the fields that hold values.
std::string DescribeFieldLayout(const FieldList& fields);

}  // namespace tablesmith
