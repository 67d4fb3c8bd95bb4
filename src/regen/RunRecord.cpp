/*
 * Keeps what the last run into a folder wrote, turns it into a self-describing byte format and
 * back, and finds and reads it on disk. Both formatting forms go through one sink-based writer, so
 * they give the same bytes. RecordEquals lets a caller compare a would-be record with a stored one
 * without building it. Parsing checks every file path with IsSafeRecordPath and every header
 * instant with ParseHeaderInstant, so a record read back names only paths below the output folder
 * and outside the tool's own folder.
 */
#include "regen/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "disk/FileBytes.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/Utf8.h"
#include "regen/RecordEntries.h"

namespace tablesmith {
namespace {

// The first bytes of every record; a file starting otherwise is refused before any entry is read.
constexpr std::string_view kVersionLine = "tablesmith-run-record 1\n";

}  // namespace

const RecordedFile* RunRecord::Find(const std::string& path) const {
  const auto it = files.find(path);
  // An exact, case-sensitive lookup in the map.
  return it == files.end() ? nullptr : &it->second;
}

std::filesystem::path RunRecordPath(const std::filesystem::path& outputFolder) {
  return outputFolder / std::string(kRecordFolderName) / std::string(kRecordFileName);
}

bool IsSafeRecordPath(std::string_view path) {
  // A colon is refused along with backslashes, so no drive prefix such as C: can root the path.
  if (path.empty() || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  bool first = true;
  // Each slash-separated part is checked, including the one after a trailing slash: 'a//b', '/a'
  // and 'a/' each yield an empty part and are refused.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    // Only the first part is compared with the tool's folder, ignoring case, so 'x/.tablesmith' is
    // allowed while '.TableSmith/run-record' is not.
    if (first && SameIgnoringCase(part, kRecordFolderName)) return false;
    first = false;
    start = slash + 1;
  }
  return true;
}

void FormatRunRecord(const ProjectSettings& settings, const FieldList& fields,
                     const RecordedFileViews& files,
                     const std::function<void(std::string_view)>& sink) {
  sink(kVersionLine);
  for (const SettingInfo& info : AllSettings()) {
    // Entries go out in a fixed order: every setting, then the fields, then the files in the map's
    // path order, so equal records format to equal bytes.
    AddEntry(sink, "setting", {info.name, SettingValueText(settings, info)});
  }
  for (const FieldDefinition& field : fields) AddFieldEntry(sink, field);
  for (const auto& [path, file] : files) {
    AddEntry(sink, file.isExtra ? "extra" : "file", {path, file.bytes, file.headerTime});
  }
}

std::string FormatRunRecord(const RunRecord& record) {
  RecordedFileViews files;
  // A reserve estimate: 4096 for the version line, settings and fields, plus each file's path and
  // bytes and 64 for its entry line; two 100-byte files with 10-character paths reserve 4444.
  std::size_t size = 4096;
  for (const auto& [path, file] : record.files) {
    files[path] = {file.bytes, file.headerTime, file.isExtra};
    size += path.size() + file.bytes.size() + 64;
  }
  std::string out;
  out.reserve(size);
  FormatRunRecord(record.settings, record.fields, files,
                  [&out](std::string_view piece) { out += piece; });
  return out;
}

bool RecordEquals(const RunRecord& record, const ProjectSettings& settings, const FieldList& fields,
                  const RecordedFileViews& files) {
  // Cheap checks come first; equal sizes let the loop below walk both maps in step, as both are
  // ordered by path.
  if (!(record.settings == settings) || record.fields != fields ||
      record.files.size() != files.size()) {
    return false;
  }
  auto view = files.begin();
  for (const auto& [path, file] : record.files) {
    if (path != view->first || file.bytes != view->second.bytes ||
        file.headerTime != view->second.headerTime || file.isExtra != view->second.isExtra) {
      return false;
    }
    ++view;
  }
  return true;
}

std::optional<std::string> ParseRunRecord(std::string_view bytes, RunRecord& record) {
  if (bytes.substr(0, kVersionLine.size()) != kVersionLine) {
    return "it is not a run record of this version";
  }
  // Cleared first so that no entry from an earlier record survives; on an error the record is left
  // partly filled.
  record = RunRecord{};
  EntryReader reader(bytes.substr(kVersionLine.size()));
  std::string kind;
  std::vector<std::string_view> chunks;
  while (!reader.AtEnd()) {
    if (auto error = reader.Next(kind, chunks)) return error;
    // A setting entry needs exactly two chunks, name and value, and a file entry three, path,
    // bytes and header instant; any other count falls through to the unknown-entry error.
    if (kind == "setting" && chunks.size() == 2) {
      const SettingInfo* info = FindSetting(chunks[0]);
      if (!info) return "it names an unknown setting " + QuotedExcerpt(chunks[0]);
      if (auto error = AssignSetting(record.settings, *info, chunks[1])) return error;
    } else if (kind == "field") {
      FieldDefinition field;
      if (auto error = ParseFieldEntry(chunks, field)) return error;
      record.fields.push_back(std::move(field));
    } else if ((kind == "file" || kind == "extra") && chunks.size() == 3) {
      if (!IsSafeRecordPath(chunks[0])) {
        return "it lists the path " + QuotedExcerpt(chunks[0]) + ", outside the output folder";
      }
      // An empty instant stands for a file without a header comment block.
      if (!chunks[2].empty() && !ParseHeaderInstant(chunks[2])) {
        return "the file " + QuotedExcerpt(chunks[0]) + " has a bad header instant";
      }
      // A path listed twice keeps its last entry.
      record.files[std::string(chunks[0])] = {std::string(chunks[1]), std::string(chunks[2]),
                                              kind == "extra"};
    } else {
      return "it holds an entry " + QuotedExcerpt(kind) + " that this version does not know";
    }
  }
  return std::nullopt;
}

std::string FormatHeaderInstant(const std::tm& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900,
                time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

std::optional<std::tm> ParseHeaderInstant(std::string_view text) {
  std::tm time{};
  int year = 0, month = 0;
  char tail = 0;
  const std::string copy(text);
  // Six fields must match and the %c must find nothing: a seventh conversion means text after the
  // seconds.
  if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &time.tm_mday, &time.tm_hour,
                  &time.tm_min, &time.tm_sec, &tail) != 6) {
    return std::nullopt;
  }
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  // A real calendar instant only (no month 13, no 30 February); 60 seconds is
  // a leap second.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table's 29 for February holds only in leap years: divisible by 4 and not by 100, or
  // divisible by 400.
  const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12 || time.tm_mday < 1 ||
      time.tm_mday > (month == 2 && !leapYear ? 28 : kDays[month - 1]) || time.tm_hour < 0 ||
      time.tm_hour > 23 || time.tm_min < 0 || time.tm_min > 59 || time.tm_sec < 0 ||
      time.tm_sec > 60) {
    return std::nullopt;
  }
  // Formatting back and comparing rejects forms sscanf accepts but the record never writes, such
  // as a one-digit month, a sign or extra spaces.
  if (FormatHeaderInstant(time) != text) return std::nullopt;
  return time;
}

StoredRecord ReadRunRecord(const std::filesystem::path& outputFolder) {
  const std::filesystem::path path = RunRecordPath(outputFolder);
  const FileContent content = ReadFileIfPresent(path, kRunRecordLimit);
  if (content.error)
    return {std::nullopt, "Run record " + PathToUtf8(path) + ": " + *content.error};
  // No record file: neither a record nor a problem is reported.
  if (!content.bytes) return {};
  RunRecord record;
  if (auto problem = ParseRunRecord(*content.bytes, record)) {
    return {std::nullopt, "Run record " + PathToUtf8(path) + ": " + *problem};
  }
  return {std::move(record), std::nullopt};
}

}  // namespace tablesmith
