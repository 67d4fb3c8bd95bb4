#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablesmith {

// Broken-down local time used by the header comment block.
using Clock = std::function<std::tm()>;

// The current local time. The core reads no environment variable: a front
// end that honours SOURCE_DATE_EPOCH hands a clock made by HeaderClockFor to
// the run (RunEnvironment::clock).
std::tm ReadHeaderClock();

// The instant of a SOURCE_DATE_EPOCH value in UTC, so that two runs give
// identical bytes; nothing when it is null, empty or no number.
std::optional<std::tm> SourceDateEpochInstant(const char* sourceDateEpoch);

// That instant, or the local time now when there is none.
std::tm HeaderClockFor(const char* sourceDateEpoch);

// Collects the lines of one generated file. Generators append lines; the run
// starts each file with an empty list and hands the lines to ExportFile.
class LineWriter {
 public:
  // A line entry holds at most this many characters; a longer line is cut.
  static constexpr std::size_t kMaxEntryLength = 4999;

  explicit LineWriter(Clock clock = ReadHeaderClock) : clock_(std::move(clock)) {}

  // Each line goes to `sink` as it is written and none is kept, so that a
  // large file is never held twice (as lines and as the bytes made of them).
  using LineSink = std::function<void(std::string_view)>;
  LineWriter(Clock clock, LineSink sink) : clock_(std::move(clock)), sink_(std::move(sink)) {}

  // Removes every line of the previous file.
  void StartFile() { lines_.clear(); }

  // Appends the text as a line, cut to kMaxEntryLength characters.
  void WriteLine(std::string_view text);

  const std::vector<std::string>& Lines() const { return lines_; }

  // Reads the clock once; the header comment block calls it once per file.
  std::tm Now() const { return clock_(); }

 private:
  Clock clock_;
  LineSink sink_;  // when set, lines go here instead of lines_
  std::vector<std::string> lines_;
};

// The bytes of one line entry on disk: cut to 1024 characters, trailing
// spaces removed, then carriage return and line feed.
std::string FormatLineForDisk(std::string_view entry);
// The same bytes, appended to `out` (no string of its own per line).
void AppendLineForDisk(std::string& out, std::string_view entry);

// How the header comment block is marked as a comment: as an AGK block
// comment (/* ... */), or, for the project file that the IDE reads as a key
// file, with a "# " before each line.
enum class CommentStyle { Agk, KeyFile };

// Writes the header comment block that opens every generated file but one.
void WriteHeaderComment(LineWriter& writer, CommentStyle style = CommentStyle::Agk);

// "d/mm/yyyy" with a day below 10 led by a blank, and "hh:mm:ss".
std::string FormatHeaderDate(const std::tm& time);
std::string FormatHeaderTime(const std::tm& time);

}  // namespace tablesmith
