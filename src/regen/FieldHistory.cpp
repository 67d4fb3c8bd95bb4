/*
 * Keeps the field lists that programs in an output folder were generated with, plus the data files
 * whose writing list is known, and moves them to and from a file in the tool folder.
 * FormatFieldHistory and ParseFieldHistory turn a FieldHistory into entries of the shared entry
 * format and back, and ReadFieldHistory and WriteFieldHistory add the disk. When no history file
 * exists, a history is derived from the run record. A caller reads a history, extends it with
 * AddToFieldHistory and NoteDataFile, then writes it back.
 */
#include "regen/FieldHistory.h"

#include <charconv>

#include "disk/AtomicFile.h"
#include "disk/FileBytes.h"
#include "model/FieldChanges.h"
#include "model/PathText.h"
#include "regen/RecordEntries.h"
#include "regen/RunRecord.h"

namespace tablesmith {
namespace {

// The first line of every history; ParseFieldHistory rejects bytes that do not begin with exactly
// this line, line feed included.
constexpr std::string_view kVersionLine = "tablesmith-field-history 1\n";

// FNV-1a, 64 bits: tells a noted data file from one changed since (by a
// person or a program), not from a forgery.
std::uint64_t HashOf(std::string_view bytes) {
  // Starts from the FNV-1a offset basis, then XORs in each byte and multiplies by the FNV prime,
  // wrapping modulo 2^64; the unsigned char cast keeps bytes above 127 from sign-extending.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Accepts only a text that is one whole number: "12x" fails the end check, "" fails, and a '-'
  // fails for unsigned types.
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::filesystem::path FieldHistoryPath(const std::filesystem::path& outputFolder) {
  return outputFolder / std::string(kRecordFolderName) / std::string(kFieldHistoryFileName);
}

std::string FormatFieldHistory(const FieldHistory& history) {
  std::string out(kVersionLine);
  const auto sink = [&out](std::string_view piece) { out += piece; };
  for (const RecordedFieldList& list : history.lists) {
    // Each list's fields follow its own entry, because the parser files every field entry under
    // the last list it read.
    AddEntry(sink, "list", {std::to_string(list.number), list.time});
    for (const FieldDefinition& field : list.fields) AddFieldEntry(sink, field);
  }
  // Data entries come after all lists, because the parser accepts one only when the list it names
  // has already been read.
  for (const KnownDataFile& file : history.dataFiles) {
    AddEntry(sink, "data",
             {file.path, std::to_string(file.size), std::to_string(file.hash),
              std::to_string(file.list)});
  }
  return out;
}

std::optional<std::string> ParseFieldHistory(std::string_view bytes, FieldHistory& history) {
  if (bytes.substr(0, kVersionLine.size()) != kVersionLine) {
    return "it is not a field history of this version";
  }
  history = FieldHistory{};
  EntryReader reader(bytes.substr(kVersionLine.size()));
  std::string kind;
  std::vector<std::string_view> chunks;
  while (!reader.AtEnd()) {
    if (auto error = reader.Next(kind, chunks)) return error;
    if (kind == "list" && chunks.size() == 2) {
      RecordedFieldList list;
      // Numbers must be at least 1 and strictly rise: 1, 2, 4 is accepted, while 1, 3, 2 or a
      // repeated 2 is not.
      if (!ParseNumber(chunks[0], list.number) || list.number < 1 ||
          (!history.lists.empty() && list.number <= history.lists.back().number)) {
        return "a field list has a bad number";
      }
      if (!chunks[1].empty() && !ParseHeaderInstant(chunks[1])) {
        return "field list " + std::to_string(list.number) + " has a bad time";
      }
      list.time = chunks[1];
      history.lists.push_back(std::move(list));
    } else if (kind == "field" && !history.lists.empty()) {
      FieldDefinition field;
      if (auto error = ParseFieldEntry(chunks, field)) return error;
      history.lists.back().fields.push_back(std::move(field));
    } else if (kind == "data" && chunks.size() == 4) {
      KnownDataFile file{std::string(chunks[0]), 0, 0, 0};
      if (!IsSafeRecordPath(file.path) || !ParseNumber(chunks[1], file.size) ||
          !ParseNumber(chunks[2], file.hash) || !ParseNumber(chunks[3], file.list) ||
          !FindFieldList(history, file.list)) {
        return "a data file entry is not valid";
      }
      history.dataFiles.push_back(std::move(file));
    } else {
      return "it holds an entry \"" + kind.substr(0, 20) + "\" that this version does not know";
    }
  }
  return std::nullopt;
}

StoredFieldHistory ReadFieldHistory(const std::filesystem::path& outputFolder,
                                    const RunRecord* record) {
  StoredFieldHistory stored;
  const std::filesystem::path path = FieldHistoryPath(outputFolder);
  const FileContent content = ReadFileIfPresent(path, kRunRecordLimit);
  if (content.error) {
    stored.problem = "Field history " + PathToUtf8(path) + ": " + *content.error;
    return stored;
  }
  if (content.bytes) {
    stored.onDisk = true;
    // A file that exists but does not parse still sets onDisk, with an empty history and the
    // reason in problem.
    if (auto problem = ParseFieldHistory(*content.bytes, stored.history)) {
      stored.problem = "Field history " + PathToUtf8(path) + ": " + *problem;
      stored.history = FieldHistory{};
    }
    return stored;
  }
  // No history file: the record's fields become list 1 with an empty time, shown as "date
  // unknown"; no record leaves the history empty.
  if (record) stored.history.lists.push_back({1, "", record->fields});
  return stored;
}

StoredFieldHistory ReadFieldHistory(const std::filesystem::path& outputFolder) {
  // While a history file exists the run record is not read, so a damaged record cannot hide a
  // readable history.
  if (std::filesystem::exists(FieldHistoryPath(outputFolder))) {
    return ReadFieldHistory(outputFolder, nullptr);
  }
  StoredRecord record = ReadRunRecord(outputFolder);
  if (record.problem) return {{}, false, std::move(record.problem)};
  return ReadFieldHistory(outputFolder, record.record ? &*record.record : nullptr);
}

bool SameDataLayout(const FieldList& a, const FieldList& b) {
  return FieldChangesBetween(a, b).empty();
}

bool JoinsFieldHistory(const FieldHistory& history, const FieldList& fields) {
  // An empty history always takes the list as its first; otherwise only a list laid out unlike the
  // newest one joins.
  return history.lists.empty() || !SameDataLayout(history.lists.back().fields, fields);
}

void AddToFieldHistory(FieldHistory& history, const FieldList& fields, const std::string& time) {
  // Numbers continue from the newest list, not from the count: after lists 1 and 3 the next is 4.
  const int number = history.lists.empty() ? 1 : history.lists.back().number + 1;
  history.lists.push_back({number, time, fields});
}

void NoteDataFile(FieldHistory& history, const std::string& path, std::string_view bytes,
                  int list) {
  // An earlier note for the same path is dropped first, so this function keeps one note per path.
  std::erase_if(history.dataFiles, [&](const KnownDataFile& file) { return file.path == path; });
  history.dataFiles.push_back({path, bytes.size(), HashOf(bytes), list});
}

const RecordedFieldList* KnownWritingList(const FieldHistory& history, const std::string& path,
                                          std::string_view bytes) {
  for (const KnownDataFile& file : history.dataFiles) {
    // Size is compared before hashing, so the bytes are hashed only for a note with the same path
    // and length; the first matching note wins.
    if (file.path == path && file.size == bytes.size() && file.hash == HashOf(bytes)) {
      return FindFieldList(history, file.list);
    }
  }
  return nullptr;
}

const RecordedFieldList* FindFieldList(const FieldHistory& history, int number) {
  for (const RecordedFieldList& list : history.lists) {
    if (list.number == number) return &list;
  }
  return nullptr;
}

std::optional<std::string> WriteFieldHistory(const std::filesystem::path& outputFolder,
                                             const FieldHistory& history) {
  const std::filesystem::path path = FieldHistoryPath(outputFolder);
  std::error_code error;
  // A failure to create the folder is not reported here; if the folder is missing, Open fails and
  // its reason is returned.
  std::filesystem::create_directories(path.parent_path(), error);
  AtomicFile file(path);
  if (auto problem = file.Open()) return "The field history " + PathToUtf8(path) + ": " + *problem;
  file.Write(FormatFieldHistory(history));
  if (auto problem = file.Commit()) {
    return "The field history " + PathToUtf8(path) + " could not be written: " + *problem;
  }
  return std::nullopt;
}

std::string DescribeRecordedFieldList(const RecordedFieldList& list) {
  return "field list " + std::to_string(list.number) + " (" +
         (list.time.empty() ? std::string("date unknown") : list.time) + ")";
}

std::string DescribeFieldLayout(const FieldList& fields) {
  std::string text;
  for (const FieldDefinition& field : fields) {
    // Fields for which HasKnownType is false are left out, so a list made only of such fields
    // reads "no field holding a value".
    if (!HasKnownType(field)) continue;
    if (!text.empty()) text += ", ";
    text += field.FIELDNAME + " " + field.FIELDTYPE;
  }
  return text.empty() ? "no field holding a value" : text;
}

}  // namespace tablesmith
