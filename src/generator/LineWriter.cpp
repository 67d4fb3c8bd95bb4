/*
 * Builds the text of generated files line by line and turns it into disk bytes. The header clock
 * is either a fixed SOURCE_DATE_EPOCH instant in UTC or the local time now. WriteLine cuts each
 * entry to kMaxEntryLength characters, then hands it to the sink or keeps it. AppendLineForDisk
 * applies a tighter 1024-character cut, drops trailing spaces and ends the line with CRLF.
 * WriteHeaderComment reads the clock once through LineWriter::Now and writes the block in AGK or
 * key-file comment style.
 */
#include "generator/LineWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Version.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

constexpr std::size_t kDiskLineLength = 1024;

std::tm ToTm(std::time_t instant, bool utc) {
  std::tm result{};
#ifdef _WIN32
  utc ? gmtime_s(&result, &instant) : localtime_s(&result, &instant);
#else
  utc ? gmtime_r(&instant, &result) : localtime_r(&instant, &result);
#endif
  return result;
}

}  // namespace

std::tm ReadHeaderClock() { return ToTm(std::time(nullptr), false); }

std::optional<std::tm> SourceDateEpochInstant(const char* epoch) {
  // A null or empty value gives nothing, so HeaderClockFor falls back to the local time.
  if (!epoch || !*epoch) return std::nullopt;
  char* end = nullptr;
  // errno is cleared first so that an out-of-range number is caught. Trailing characters such as
  // "12x" leave end short of the terminator and are rejected, while leading blanks and a sign are
  // accepted by strtoll.
  errno = 0;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (errno != 0 || !end || *end != '\0') return std::nullopt;
  // UTC keeps the header the same whatever the machine's time zone.
  return ToTm(static_cast<std::time_t>(seconds), true);
}

std::tm HeaderClockFor(const char* epoch) {
  // The local time is an argument of value_or, so it is read even when the epoch is valid, but it
  // is returned only when the epoch is not.
  return SourceDateEpochInstant(epoch).value_or(ReadHeaderClock());
}

void LineWriter::WriteLine(std::string_view text) {
  std::string cut;
  // The byte count is tested first: a text of at most 4999 bytes cannot have more than 4999
  // characters, so Utf8Length runs only for long lines. cut owns the prefix because text is only a
  // view.
  if (text.size() > kMaxEntryLength && Utf8Length(text) > kMaxEntryLength) {
    cut = Utf8Prefix(text, kMaxEntryLength);
    text = cut;
  }
  // With a sink set, lines_ stays empty and Lines() returns nothing.
  if (sink_) {
    sink_(text);
  } else {
    lines_.emplace_back(text);
  }
}

std::string FormatLineForDisk(std::string_view entry) {
  std::string line;
  AppendLineForDisk(line, entry);
  return line;
}

void AppendLineForDisk(std::string& out, std::string_view entry) {
  // Trailing spaces are removed after the cut, so spaces that the cut brings to the end are
  // dropped as well.
  if (entry.size() > kDiskLineLength) {
    const std::string cut = Utf8Prefix(entry, kDiskLineLength);
    out += WithoutTrailingSpaces(cut);
  } else {
    out += WithoutTrailingSpaces(entry);
  }
  // Every line, the last included, ends in CRLF.
  out += "\r\n";
}

std::string FormatHeaderDate(const std::tm& time) {
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900, so tm_mday 5 and tm_mon 2 give " 5/03/" before the
  // year.
  std::snprintf(text, sizeof text, "%2d/%02d/%04d", time.tm_mday, time.tm_mon + 1,
                time.tm_year + 1900);
  return text;
}

std::string FormatHeaderTime(const std::tm& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

void WriteHeaderComment(LineWriter& writer, CommentStyle style) {
  // One reading of the clock serves both the date and the time, so they come from the same
  // instant.
  const std::tm now = writer.Now();
  // A key file has no block comments: there every line of the block is a
  // "#" comment, the opening one included, and the closing line is a bare "#".
  const bool keyFile = style == CommentStyle::KeyFile;
  const std::string open = keyFile ? "# " : "/* ";
  const std::string inner = keyFile ? "# " : "";
  writer.WriteLine("");
  writer.WriteLine(open + "Created with Tablesmith for AGK");
  writer.WriteLine(inner + kVersionText);
  writer.WriteLine(inner + "Made by the Tablesmith team");
  writer.WriteLine(inner + "Contact: tablesmith@users.noreply.example.org");
  writer.WriteLine(inner + "Date:  " + FormatHeaderDate(now) + "  Time: " + FormatHeaderTime(now));
  writer.WriteLine(keyFile ? "#" : "*/");
  writer.WriteLine("");
}

}  // namespace tablesmith
