// What the command line prints, against golden files in tests/data/cli: the
// help, the field list in every format and each message of a refused
// command. Each golden file is a transcript: the command, its exit code, then
// every line of its standard output ("out: ") and error ("err: ").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/InProcessCli.h"
#include "support/GeneratorTestSupport.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::Lines;

// The arguments on one line: empty or spaced ones quoted, line feeds and
// tabs shown as \n and \t.
std::string CommandLine(const std::vector<std::string>& args) {
  std::string line = "$ tablesmith-cli";
  for (const std::string& arg : args) {
    std::string shown = test::ReplaceAll(test::ReplaceAll(arg, "\n", "\\n"), "\t", "\\t");
    const bool quote = arg.empty() || arg.find_first_of(" \"\n\t") != std::string::npos;
    line += " " + (quote ? "'" + shown + "'" : shown);
  }
  return line;
}

// The stream's lines, each prefixed; a last line without its line end says so.
void AddStream(Lines& lines, const std::string& prefix, const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(prefix + text.substr(start) + " (no line end)");
      break;
    }
    lines.push_back(prefix + text.substr(start, end - start));
    start = end + 1;
  }
}

// Runs each command in `dir` and writes what it printed as a transcript; the
// media folder's path, which differs from machine to machine, is <media>.
Lines Transcript(const test::TempDir& dir, const std::vector<std::vector<std::string>>& commands) {
  Lines lines;
  for (const auto& args : commands) {
    const test::CliResult result = test::RunCliInProcess(dir, args);
    lines.push_back(CommandLine(args));
    lines.push_back("exit " + std::to_string(result.exit));
    AddStream(lines, "out: ", test::ReplaceAll(result.out, TABLESMITH_MEDIA_FOLDER, "<media>"));
    AddStream(lines, "err: ", test::ReplaceAll(result.err, TABLESMITH_MEDIA_FOLDER, "<media>"));
  }
  return lines;
}

void AddField(const test::TempDir& dir, const std::string& description, const std::string& name,
              const std::string& type, const std::string& store = "DBFIELDS.sqlite") {
  ASSERT_EQ(test::RunCliInProcess(dir, {"fields", "add", "--store", store, "--description",
                                        description, "--name", name, "--type", type})
                .exit,
            0);
}

// Not `generate --help`: CLI11 lists the options that one excludes in an
// order of its own that changes from build to build.
TEST(CliTextsTest, Help) {
  test::TempDir dir;
  EXPECT_TRUE(test::MatchesGolden(
      Transcript(dir, {{"--help"}, {"check", "--help"}, {"fields", "--help"}}), "cli/help.txt"));
}

TEST(CliTextsTest, FieldsListInEveryFormat) {
  test::TempDir dir;
  AddField(dir, "Record number", "id", "Integer");
  AddField(dir, "Name, \"first\"", "name", "String");
  AddField(dir, "", "price", "Float");
  AddField(dir, "Not typed", "note", "");
  EXPECT_TRUE(test::MatchesGolden(Transcript(dir, {{"fields", "list"},
                                                   {"fields", "list", "--format", "table"},
                                                   {"fields", "list", "--format", "csv"},
                                                   {"fields", "list", "--format", "json"}}),
                                  "cli/fields_list.txt"));

  test::TempDir empty;
  EXPECT_TRUE(test::MatchesGolden(Transcript(empty, {{"fields", "list"},
                                                     {"fields", "list", "--format", "csv"},
                                                     {"fields", "list", "--format", "json"}}),
                                  "cli/fields_list_empty.txt"));
}

// Every refusal names the value or file at fault in one line and writes
// nothing; the texts are the ones the golden file shows.
TEST(CliTextsTest, ErrorMessages) {
  test::TempDir dir;
  AddField(dir, "Record number", "id", "Integer");
  AddField(dir, "First name", "First Name", "String", "unusable.sqlite");  // not an AGK name
  test::WriteBytes(dir / "notes.sqlite", "hello");
  test::WriteBytes(dir / "bad.ini", "FORMW=1\nFORMH=lots\n");
  test::WriteBytes(dir / "fields.txt", "a,b\n");
  const std::string storeBefore = test::ReadBytes(dir / "DBFIELDS.sqlite");
  const std::vector<std::vector<std::string>> commands = {
      {},
      {"nonsense"},
      {"generate", "--no-such-option"},
      {"fields"},
      {"fields", "add", "--description", "d", "--name", std::string(40, 'n'), "--type", "String"},
      {"fields", "add", "--description", std::string(40, 'd'), "--name", "n", "--type", ""},
      {"fields", "add", "--description", "d", "--name", "n", "--type", "string"},
      {"fields", "add", "--description", "d", "--name", "n"},
      {"fields", "add", "--description", "two\nlines", "--name", "n", "--type", ""},
      {"fields", "add", "--store", "", "--description", "d", "--name", "n", "--type", ""},
      {"fields", "add", "--store", "notes.sqlite", "--description", "d", "--name", "n", "--type",
       ""},
      {"fields", "change", "1", "--type", "Double"},
      {"fields", "change", "7", "--name", "x"},
      {"fields", "change", "abc"},
      {"fields", "delete", "0"},
      {"fields", "delete", "9"},
      {"fields", "list", "--format", "xml"},
      {"fields", "list", "--store", "notes.sqlite"},
      {"fields", "import", "fields.txt"},
      {"settings", "--set", "TEXTSOZE=40000"},
      {"settings", "--set", "LISTW=12345678901234567"},
      {"settings", "--set", "NOSUCH=1"},
      {"settings", "--set", "FORMW"},
      {"settings", "--set", "PROGRAMPREFIX=" + std::string(20, 'p')},
      {"settings", "--set", "FHEADER=a\tb"},
      {"settings", "--settings", "bad.ini"},
      {"settings", "--settings", "missing.ini"},
      {"settings", "--settings", "."},
      {"check", "--format", "xml"},
      {"generate", "--set", "LISTW=abc", "--output", "out"},
      {"generate", "--set", "OUTPUTFOLDER="},
      {"generate", "--output", "out", "--set", "PROGRAMPREFIX=../"},
      {"generate", "--output", "out", "--set", "MESSAGEPREFIX=list_"},
      {"generate", "--output", "out", "--set", "AGKVERSION=AGK Other"},
      {"generate", "--output", "out", "--set", "PROJECTNAME="},
      {"generate", "--output", "out", "--set", "THEME=Theme9", "--force"},
      {"generate", "--store", "unusable.sqlite", "--output", "out"},
      {"generate", "--output", "out", "--on-conflict", "never"},
      {"generate", "--from-output", "out", "--store", "DBFIELDS.sqlite"},
      // Slips are answered with the nearest known name.
      {"fields", "chnage", "1"},
      {"generate", "--outptu", "out"},
      {"generate", "--set", "TEXTSIZE=22", "--output", "out"},
      {"check", "--set", "THEME=theme2"},
      {"generate", "--store", "typo.sqlite", "--output", "out"},
      {"settings", "set", "TEXTSOZE=22", "TEXTSIZE=22", "LISTW=x"},
      {"settings", "unset", "LISTQ"},
  };
  EXPECT_TRUE(test::MatchesGolden(Transcript(dir, commands), "cli/errors.txt"));
  EXPECT_EQ(test::ReadBytes(dir / "DBFIELDS.sqlite"), storeBefore);
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tablesmith.INI"));
}

// Files that are not there: the reason is the system's own text, which
// Windows words differently.
#ifndef _WIN32
TEST(CliTextsTest, ErrorMessagesForMissingFiles) {
  test::TempDir dir;
  AddField(dir, "Record number", "id", "Integer");
  EXPECT_TRUE(test::MatchesGolden(
      Transcript(dir, {{"fields", "import", "missing.csv"},
                       {"records", "export", "missing.db"},
                       {"generate", "--output", "out", "--records", "missing.csv"},
                       {"generate", "--from-output", "nowhere"}}),
      "cli/errors_missing_files.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
#endif

}  // namespace
}  // namespace tablesmith
