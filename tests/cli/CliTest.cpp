/*
 * Runs the tablesmith command line against a fresh temporary folder per test and checks exit
 * codes, stdout, stderr and the files left behind. Cli passes the arguments to the in-process
 * runner with that folder as the working folder. Within one test the calls share the folder, so
 * later commands see the field store and settings file that earlier ones wrote. Exit 0 means
 * success, 2 means refused input, and 1 means a run that could not write what it set out to. One
 * test starts the built program to see its exit codes as a shell does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/InProcessCli.h"
#include "model/FieldStore.h"
#include "run/GenerateProject.h"
#include "support/CliRunner.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

// The command line runs inside the test process; the tests of what a real
// process does (exit codes, concurrent runs, arguments) start the program.
using Result = test::CliResult;
// The map holds environment variables given only to the command line, as the epoch tests use it;
// it is empty unless a test passes one.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& variables = {}) {
  return test::RunCliInProcess(dir, args, variables);
}

TEST(CliTest, FieldsAreAddedChangedDeletedAndListedInEveryFormat) {
  test::TempDir dir;
  EXPECT_EQ(Cli(dir, {"fields", "add", "--description", "Record number", "--name", "id", "--type",
                      "Integer"})
                .exit,
            0);
  EXPECT_EQ(Cli(dir, {"fields", "add", "--description", "Name, \"first\"", "--name", "name",
                      "--type", "String"})
                .exit,
            0);
  // An empty description and an empty type are both accepted on add; the type is filled in by the
  // change below, and the description shows as an empty cell in every list.
  EXPECT_EQ(Cli(dir, {"fields", "add", "--description", "", "--name", "x", "--type", ""}).exit, 0);
  EXPECT_TRUE(fs::exists(dir / "DBFIELDS.sqlite")) << "the store lives in the working folder";
  // Field 3 is the one added with an empty type; change sets only the option given and leaves its
  // name and description as they were.
  EXPECT_EQ(Cli(dir, {"fields", "change", "3", "--type", "Float"}).exit, 0);
  EXPECT_EQ(
      Cli(dir, {"fields", "add", "--description", "d", "--name", "gone", "--type", "String"}).exit,
      0);
  // Field 4 is added only to be deleted, so the lists below must show exactly three rows.
  EXPECT_EQ(Cli(dir, {"fields", "delete", "4"}).exit, 0);

  // The description holding a comma and quotes is wrapped in quotes, with each inner quote
  // doubled. No DECIMALS column appears because no field has decimals; compare the decimals test,
  // where it does.
  EXPECT_EQ(Cli(dir, {"fields", "list", "--format", "csv"}).out,
            "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n"
            "1,Record number,id,Integer\n"
            "2,\"Name, \"\"first\"\"\",name,String\n"
            "3,,x,Float\n");
  // JSON escapes the inner quotes with backslashes, writes IDs as bare numbers, and puts one
  // object per line with a comma after each but the last.
  EXPECT_EQ(Cli(dir, {"fields", "list", "--format", "json"}).out,
            "[\n"
            "  {\"ID\": 1, \"FIELD_DESCRPTION\": \"Record number\", \"FIELDNAME\": \"id\", "
            "\"FIELDTYPE\": \"Integer\"},\n"
            "  {\"ID\": 2, \"FIELD_DESCRPTION\": \"Name, \\\"first\\\"\", \"FIELDNAME\": "
            "\"name\", \"FIELDTYPE\": \"String\"},\n"
            "  {\"ID\": 3, \"FIELD_DESCRPTION\": \"\", \"FIELDNAME\": \"x\", \"FIELDTYPE\": "
            "\"Float\"}\n"
            "]\n");
  // Each column is as wide as its header or widest value, plus two spaces, and IDs are
  // right-aligned. FIELD_DESCRPTION is 16 characters against 13 for "Record number", so that cell
  // is followed by 5 spaces (16 + 2 − 13). The empty description of row 3 becomes 18 spaces.
  EXPECT_EQ(Cli(dir, {"fields", "list"}).out,
            "ID  FIELD_DESCRPTION  FIELDNAME  FIELDTYPE\n"
            " 1  Record number     id         Integer\n"
            " 2  Name, \"first\"     name       String\n"
            " 3                    x          Float\n");
}

// --decimals sets and clears a Float's decimals; a type change away from
// Float must clear them too.
TEST(CliTest, DecimalsAreSetAndClearedOnAFloatField) {
  test::TempDir dir;
  ASSERT_EQ(Cli(dir, {"fields", "add", "--description", "Price", "--name", "price", "--type",
                      "Float", "--decimals", "2"})
                .exit,
            0);
  // The DECIMALS column appears because a field now carries decimals.
  EXPECT_EQ(Cli(dir, {"fields", "list", "--format", "csv"}).out,
            "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE,DECIMALS\n1,Price,price,Float,2\n");
  // Changing the type away from Float while decimals are still set is refused with exit 2, and the
  // message names the option that clears them.
  const Result retyped = Cli(dir, {"fields", "change", "1", "--type", "Integer"});
  EXPECT_EQ(retyped.exit, 2);
  EXPECT_NE(retyped.err.find("--decimals none clears it"), std::string::npos) << retyped.err;
  // Giving --decimals none together with the new type clears both in one accepted command.
  EXPECT_EQ(Cli(dir, {"fields", "change", "1", "--type", "Integer", "--decimals", "none"}).exit, 0);
  // With no field carrying decimals, the DECIMALS column is gone again.
  EXPECT_EQ(Cli(dir, {"fields", "list", "--format", "csv"}).out,
            "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n1,Price,price,Integer\n");
}

TEST(CliTest, BadInputIsRefusedWithExitTwoAndNothingStored) {
  // Each case pairs a command line with a fragment its error message must contain.
  struct Case {
    std::vector<std::string> args;
    std::string mustSay;
  };
  // Forty characters is one more than the limit of 39 that the message quotes.
  const std::string long40(40, 'n');
  // Type names must match exactly, so "string" is refused. ID 7 and ID 0 name no field. The
  // --decimals cases on "change 1" hit the Integer field made in the loop below. PROGRAMPREFIX and
  // MESSAGEPREFIX are checked as parts of output file names.
  const Case cases[] = {
      {{"fields", "add", "--description", "d", "--name", long40, "--type", "String"}, "at most 39"},
      {{"fields", "add", "--description", std::string(40, 'd'), "--name", "n", "--type", ""},
       "FIELD_DESCRPTION"},
      {{"fields", "add", "--description", "d", "--name", "n", "--type", "string"}, "\"string\""},
      {{"fields", "add", "--description", "d", "--name", "n"}, "--type"},
      {{"fields", "change", "1", "--type", "Double"}, "\"Double\""},
      {{"fields", "change", "7", "--name", "x"}, "ID 7"},
      {{"fields", "change", "abc"}, "\"abc\""},
      {{"fields", "delete", "0"}, "\"0\""},
      {{"fields", "list", "--format", "xml"}, "xml"},
      {{"fields", "add", "--description", "d", "--name", "n", "--type", "Integer", "--decimals",
        "2"},
       "DECIMALS 2 is set on a field of type Integer, but only a Float field takes it; --decimals "
       "N is for a Float field only"},
      {{"fields", "add", "--description", "d", "--name", "n", "--type", "Float", "--decimals", "7"},
       "--decimals \"7\" is not a number from 0 to 6 or none"},
      {{"fields", "change", "1", "--decimals", "2"}, "type Integer"},
      {{"fields", "change", "1", "--decimals", "two"}, "\"two\""},
      {{"settings", "--set", "TEXTSOZE=40000"}, "TEXTSOZE"},
      {{"settings", "--set", "LISTW=12345678901234567"}, "LISTW"},
      {{"settings", "--set", "NOSUCH=1"}, "NOSUCH"},
      {{"settings", "--set", "FORMW"}, "NAME=VALUE"},
      {{"settings", "--set", "PROGRAMPREFIX=" + std::string(20, 'p')}, "at most 19"},
      {{"generate", "--set", "LISTW=abc", "--output", "out"}, "\"abc\""},
      {{"generate", "--set", "OUTPUTFOLDER="}, "OUTPUTFOLDER"},
      {{"generate", "--output", "out", "--set", "PROGRAMPREFIX=../"}, "PROGRAMPREFIX"},
      {{"generate", "--output", "out", "--set", "MESSAGEPREFIX=list_"}, "\"list_.inc\""},
      {{"nonsense"}, "nonsense"},
  };
  // Each case gets its own folder holding one Integer field with ID 1, so change and delete have a
  // target and no case sees another's store.
  for (const Case& c : cases) {
    test::TempDir dir;
    ASSERT_EQ(
        Cli(dir, {"fields", "add", "--description", "d", "--name", "id", "--type", "Integer"}).exit,
        0);
    // The store's bytes are kept so the check below proves a refused command does not write the
    // store at all, not even by rewriting it unchanged.
    const std::string storeBefore = test::ReadBytes(dir / "DBFIELDS.sqlite");
    const Result result = Cli(dir, c.args);
    EXPECT_EQ(result.exit, 2) << c.args.front() << " " << c.mustSay << "\n" << result.err;
    EXPECT_NE(result.err.find(c.mustSay), std::string::npos) << result.err;
    EXPECT_EQ(test::ReadBytes(dir / "DBFIELDS.sqlite"), storeBefore);
    // No case may create the output folder, even the generate cases that name it.
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
}

TEST(CliTest, ForeignStoreIsReportedWithItsPathAndLeftAlone) {
  test::TempDir dir;
  // The file has a database name but holds plain text.
  test::WriteBytes(dir / "notes.sqlite", "hello");
  for (const auto& command : std::vector<std::vector<std::string>>{
           {"fields", "list", "--store", "notes.sqlite"},
           {"fields", "add", "--store", "notes.sqlite", "--description", "d", "--name", "n",
            "--type", "String"},
           {"generate", "--store", "notes.sqlite", "--output", "out"}}) {
    // All three commands must refuse with exit 2 and name the file. Add must not take the file
    // over as a new store, so its bytes stay "hello".
    const Result result = Cli(dir, command);
    EXPECT_EQ(result.exit, 2) << command[1];
    EXPECT_NE(result.err.find("notes.sqlite"), std::string::npos) << result.err;
    EXPECT_EQ(test::ReadBytes(dir / "notes.sqlite"), "hello");
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
}

TEST(CliTest, SettingsFileAndSetCombineAndRoundTrip) {
  test::TempDir dir;
  // The file has CRLF line endings, a ';' comment, a section header, a trailing space in the
  // FHEADER value, and a blank line.
  test::WriteBytes(dir / "my.ini",
                   "; project settings\r\n[tablesmith]\r\nFHEADER=My Title \r\n"
                   "TEXTSOZE=-5\r\n\r\nLISTPREFIX=lst\r\n");
  // Each --set is applied over the file, so LISTPREFIX ends as L rather than lst, and THEME= gives
  // an empty value.
  const Result result =
      Cli(dir, {"settings", "--settings", "my.ini", "--set", "LISTPREFIX=L", "--set", "THEME="});
  ASSERT_EQ(result.exit, 0) << result.err;
  // The printed settings use LF endings and keep the value's trailing space. TEXTSOZE −5 lies
  // within the range −32768 to 32767 given by --describe, and a setting absent from the file
  // prints its default, such as MESSAGEHEADERTEXTSIZE=25.
  EXPECT_NE(result.out.find("\nFHEADER=My Title \n"), std::string::npos);
  EXPECT_NE(result.out.find("\nTEXTSOZE=-5\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nLISTPREFIX=L\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nTHEME=\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nMESSAGEHEADERTEXTSIZE=25\n"), std::string::npos);

  // Reading the printed output back must print it again unchanged, so the format is one the reader
  // accepts.
  test::WriteBytes(dir / "printed.ini", result.out);
  EXPECT_EQ(Cli(dir, {"settings", "--settings", "printed.ini"}).out, result.out);

  test::WriteBytes(dir / "bad.ini", "FORMW=1\nFORMH=lots\n");
  const Result bad = Cli(dir, {"settings", "--settings", "bad.ini"});
  EXPECT_EQ(bad.exit, 2);
  EXPECT_NE(bad.err.find("bad.ini line 2"), std::string::npos) << bad.err;
}

// The wizard's settings file in the working folder is what generate, check
// and settings use when no --settings is given; --settings and --set go over it.
TEST(CliTest, TheWorkingFoldersSettingsFileIsReadWithoutSettings) {
  test::TempDir dir;
  // The folder's tablesmith.INI is read whenever no --settings is given.
  test::WriteBytes(dir / "tablesmith.INI", "FHEADER=From the folder\nTHEME=Theme2\n");
  Result result = Cli(dir, {"settings"});
  ASSERT_EQ(result.exit, 0) << result.err;
  EXPECT_NE(result.out.find("\nFHEADER=From the folder\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\nTHEME=Theme2\n"), std::string::npos);

  test::WriteBytes(dir / "other.ini", "FHEADER=Other\n");
  // --settings replaces the folder's file rather than being layered on it, so THEME falls back to
  // its default Theme1.
  result = Cli(dir, {"settings", "--settings", "other.ini", "--set", "LISTW=700"});
  EXPECT_NE(result.out.find("\nFHEADER=Other\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nTHEME=Theme1\n"), std::string::npos)
      << "the folder's file is not read";
  EXPECT_NE(result.out.find("\nLISTW=700\n"), std::string::npos);

  // Generate copies only the chosen theme's media and writes the folder file's header text into
  // main.agc.
  result = Cli(dir, {"generate", "--output", "out"});
  ASSERT_EQ(result.exit, 0) << result.err;
  EXPECT_TRUE(fs::is_regular_file(dir / "out/media/Theme2/ok.png"));
  EXPECT_FALSE(fs::exists(dir / "out/media/Theme1"));
  EXPECT_NE(test::ReadBytes(dir / "out/main.agc").find("From the folder"), std::string::npos);

  // A bad value in the folder's own file stops generate with exit 2, names that file and line, and
  // creates no output folder.
  test::WriteBytes(dir / "tablesmith.INI", "LISTW=wide\n");
  result = Cli(dir, {"generate", "--output", "out2"});
  EXPECT_EQ(result.exit, 2);
  EXPECT_NE(result.err.find("tablesmith.INI line 1"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(dir / "out2"));
}

// One line per setting from the descriptors; the reference page's setting
// table is that output, so the two cannot drift apart.
TEST(CliTest, DescribeListsEverySettingAsTheReferenceShowsIt) {
  test::TempDir dir;
  // HOME is set to "~" for the command only, so the default output folder prints as
  // "~/Tablesmith_output" on every non-Windows machine.
  const test::CliResult described = Cli(dir, {"settings", "--describe"}, {{"HOME", "~"}});
  ASSERT_EQ(described.exit, 0) << described.err;
  const std::string& out = described.out;
  // Splits the output at each '\n'. Text after the last newline would be dropped, and the 31 lines
  // expected are one per setting.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
      result.push_back(out.substr(start, end - start));
    }
    return result;
  }();
  ASSERT_EQ(lines.size(), 31u) << out;
#ifdef _WIN32
  // Windows has a default folder of its own; the reference's table shows the other one.
  const std::string defaultFolder = "\"c:\\Tablesmith_output\"";
#else
  const std::string defaultFolder = "\"~/Tablesmith_output\"";
#endif
  // rfind(prefix, 0) == 0 tests that a row starts with the prefix. A row gives the name, the
  // control's label and group, the default, the allowed values, and further text not checked here.
  EXPECT_EQ(lines[0].rfind("| OUTPUTFOLDER | \"Output Folder:\" (App Defaults) | " + defaultFolder +
                               " | text of at most 254 characters | ",
                           0),
            0u)
      << lines[0];
  EXPECT_EQ(lines[7].rfind("| TEXTSOZE | \"Textsize:\" (App Defaults) | 20 | "
                           "whole number from -32768 to 32767 | ",
                           0),
            0u)
      << lines[7];
  EXPECT_EQ(lines[15].rfind("| KEYBOARD | \"Keyboard control\" (List Defaults) | 0 | "
                            "0 (off) or 1 (on) | ",
                            0),
            0u)
      << lines[15];
  EXPECT_EQ(lines[30].rfind("| MESSAGEHEADERTEXTSIZE | (no control) | 25 | fixed at 25 | ", 0), 0u)
      << lines[30];
  // Every row must occur word for word as a line of docs/reference.md, so a changed descriptor
  // fails until the table is remade.
  const std::string reference =
      test::ReadBytes(fs::path(TABLESMITH_SOURCE_DIR) / "docs" / "reference.md");
  for (const std::string& line : lines) {
#ifdef _WIN32
    // The first row holds the default folder, which differs on Windows, so it is not looked for in
    // the reference.
    if (&line == &lines[0]) continue;
#endif
    EXPECT_NE(reference.find(line + "\n"), std::string::npos)
        << "docs/reference.md lacks the row (remake the table with `HOME='~' tablesmith-cli "
           "settings "
           "--describe`): "
        << line;
  }
}

TEST(CliTest, GenerateUsesEveryDefinitionAndReportsTheOutcome) {
  test::TempDir dir;
  // Thirty Integer fields named f1 to f30 go into the default store.
  for (int i = 1; i <= 30; ++i) {
    ASSERT_EQ(Cli(dir, {"fields", "add", "--description", "d", "--name", "f" + std::to_string(i),
                        "--type", "Integer"})
                  .exit,
              0);
  }
  // Thirty fields push the generated form's OK button off the screen: the
  // check says so, and --force writes the project anyway.
  const Result result = Cli(dir, {"generate", "--output", "new/out", "--force"});
  // --force turns the check's error into a report on stderr, and the run still exits 0.
  EXPECT_EQ(result.exit, 0) << result.out << result.err;
  EXPECT_NE(result.err.find("error: FORMY1: the form's OK and Cancel buttons"), std::string::npos)
      << result.err;
  const std::string folder = (dir / "new/out").string();
  // The success text keeps its CRLF pairs and ends with the output folder as it was given on the
  // command line.
  EXPECT_EQ(result.out,
            "Congratulatons... \r\n\r\nPlease open die Project file in:\r\n\r\n"
            "new/out\n");
  EXPECT_TRUE(fs::exists(dir / "new/out/media/Theme1/upimage.png"));
  EXPECT_NE(result.err.find("Writing main.agc"), std::string::npos);
  const std::string globals = test::ReadBytes(dir / "new/out/prg_globals.inc");
  EXPECT_NE(globals.find("f30"), std::string::npos) << "the last of 30 definitions is generated";

  // A plain file named blocker makes it impossible to create blocker/out.
  test::WriteBytes(dir / "blocker", "a file");
  const Result failed = Cli(dir, {"generate", "--output", "blocker/out", "--force"});
  // When the folder cannot be made, the run exits 1, reports the reason, and counts every file it
  // would have written as not written.
  EXPECT_EQ(failed.exit, 1);
  EXPECT_EQ(failed.out,
            "The project was not written completely.\r\n\r\nOutput folder:\r\n"
            "blocker/out\r\n\r\nThe folder blocker/out could not be created: Not a "
            "directory\r\nTherefore 32 files were not written.\n");
  // Progress lines on stderr appear only for files actually written.
  EXPECT_EQ(failed.err.find("Writing"), std::string::npos) << "no line for a file not written";

  // A folder takes the place where list_.inc belongs, so only that one file cannot be written.
  fs::create_directories(dir / "other/out/list_.inc");  // a folder where a file belongs
  const Result partly = Cli(dir, {"generate", "--output", "other/out", "--force"});
  EXPECT_EQ(partly.exit, 1);
#ifdef _WIN32
  const std::string inTheWay = "other/out\\list_.inc";  // joined with Windows' separator
#else
  const std::string inTheWay = "other/out/list_.inc";
#endif
  EXPECT_NE(partly.out.find("These could not be written:\r\nFile " + inTheWay + ": "),
            std::string::npos)
      << partly.out;
  // The blocked file is reported on stdout and skipped without an attempt, so stderr has neither a
  // Writing line nor a failure line for it, while the other files are still written and logged.
  EXPECT_EQ(partly.err.find("Writing list_.inc"), std::string::npos)
      << "a file that cannot be compared is not attempted: " << partly.err;
  EXPECT_EQ(partly.err.find(": failed"), std::string::npos) << partly.err;
  EXPECT_NE(partly.err.find("Writing main.agc ("), std::string::npos);

  // Something in the way of NAME.new is left alone: the new version goes to
  // the next free name.
  test::WriteBytes(dir / "new/out/main.agc", "edited");
  fs::create_directories(dir / "new/out/main.agc.new/taken");  // a folder where it belongs
  const Result beside = Cli(dir, {"generate", "--output", "new/out", "--force", "--set",
                                  "FHEADER=Changed", "--on-conflict", "keep"});
  EXPECT_EQ(beside.exit, 0) << beside.err;
  EXPECT_NE(beside.err.find("Writing main.agc.new.2 ("), std::string::npos) << beside.err;
  EXPECT_TRUE(fs::is_directory(dir / "new/out/main.agc.new/taken"));
  EXPECT_EQ(test::ReadBytes(dir / "new/out/main.agc"), "edited");
}

TEST(CliTest, CheckPrintsFindingsAsTextOrJsonAndExitsTwoOnErrors) {
  test::TempDir dir;
  // With no store in the folder, check still runs on an empty field list, and a warning alone
  // gives exit 0.
  const Result empty = Cli(dir, {"check"});
  EXPECT_EQ(empty.exit, 0) << "warnings alone exit 0";
  EXPECT_EQ(empty.out.rfind("warning: The project has no fields", 0), 0u) << empty.out;

  // Field IDs 1 to 4 follow this order; name and surname are String fields, the others Integer.
  for (const char* name : {"id", "name", "surname", "age"}) {
    ASSERT_EQ(Cli(dir, {"fields", "add", "--description", name, "--name", name, "--type",
                        std::string(name) == "name" || std::string(name) == "surname" ? "String"
                                                                                      : "Integer"})
                  .exit,
              0);
  }
  const Result clean = Cli(dir, {"check", "--format", "json"});
  EXPECT_EQ(clean.exit, 0);
  // No findings gives an empty JSON array.
  EXPECT_EQ(clean.out, "[]\n");

  // Renaming field 2 to a keyword makes the check report an error for it.
  ASSERT_EQ(Cli(dir, {"fields", "change", "2", "--name", "type"}).exit, 0);
  // Theme9 is not installed, an error. The warning's 600 pixels is 30 rows times text size 20,
  // against a list showing 444.
  const Result text = Cli(dir, {"check", "--set", "THEME=Theme9", "--set", "LISTMAXRECORDS=30"});
  EXPECT_EQ(text.exit, 2);
  EXPECT_EQ(text.out,
            "error: THEME: 'Theme9' is not a theme whose images a run copies (installed: Theme1, "
            "Theme2; capitals count), so the generated program loads images that are not there "
            "and stops; choose 'Theme1'.\n"
            "warning: LISTMAXRECORDS: 30 rows of text size 20 need 600 pixels, but the list "
            "shows 444, so the last rows run past the list; lower LISTMAXRECORDS or TEXTSOZE, "
            "or raise LISTH.\n"
            "error: Field 2 'type': 'type' is an AGK keyword, so the project will not compile; "
            "rename it, e.g. 'ftype'.\n");
  // Each JSON finding has all four keys; setting and field are null where not filled in, as here
  // even for the OUTPUTFOLDER finding.
  const Result json = Cli(dir, {"check", "--format", "json", "--set", "OUTPUTFOLDER="});
  EXPECT_EQ(json.exit, 2);
  EXPECT_EQ(json.out,
            "[\n  {\"severity\": \"error\", \"setting\": null, \"field\": 2, \"message\": "
            "\"Field 2 'type': 'type' is an AGK keyword, so the project will not compile; rename "
            "it, e.g. 'ftype'.\"},\n"
            "  {\"severity\": \"error\", \"setting\": null, \"field\": null, \"message\": "
            "\"OUTPUTFOLDER is empty; choose the folder that is to receive the project.\"}\n]\n");
  // An unknown output format is refused with exit 2.
  EXPECT_EQ(Cli(dir, {"check", "--format", "xml"}).exit, 2);
}

TEST(CliTest, CheckRefusesWhatGenerateRefuses) {
  test::TempDir dir;
  for (const char* command : {"check", "generate"}) {
    // The edition name must match as spelt, so "AGK classic" is refused. Both stdout and stderr
    // are searched because either command may report it on either stream.
    const Result result = Cli(dir, {command, "--set", "AGKVERSION=AGK classic"});
    EXPECT_EQ(result.exit, 2) << command;
    EXPECT_NE((result.out + result.err).find("AGKVERSION \"AGK classic\" names no edition"),
              std::string::npos)
        << command << ": " << result.out << result.err;
  }
}

TEST(CliTest, SettingsSetAndUnsetChangeTheFileInPlaceOrNotAtAll) {
  test::TempDir dir;
  const fs::path file = dir / "tablesmith.INI";
  // The file starts with a comment and uses CRLF endings.
  test::WriteBytes(file, "; my project\r\nTEXTSOZE=18\r\nLISTW=600\r\n");

  // set rewrites an existing line in place and appends a new key at the end, keeping the comment
  // and the file's CRLF endings.
  const Result set = Cli(dir, {"settings", "set", "TEXTSOZE=22", "THEME=Theme2"});
  EXPECT_EQ(set.exit, 0) << set.err;
  EXPECT_EQ(test::ReadBytes(file), "; my project\r\nTEXTSOZE=22\r\nLISTW=600\r\nTHEME=Theme2\r\n");
  EXPECT_EQ(Cli(dir, {"settings"}).out.find("TEXTSOZE=22\n") != std::string::npos, true);

  // One refused value: every refusal is told and the file stays as it was.
  const Result refused = Cli(dir, {"settings", "set", "LISTW=700", "TEXTSIZE=9", "LISTH=x"});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_NE(refused.err.find("did you mean TEXTSOZE?"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("LISTH"), std::string::npos) << refused.err;
  EXPECT_EQ(test::ReadBytes(file), "; my project\r\nTEXTSOZE=22\r\nLISTW=600\r\nTHEME=Theme2\r\n");

  // unset removes the named lines and nothing else; a name no setting has is refused with exit 2.
  EXPECT_EQ(Cli(dir, {"settings", "unset", "TEXTSOZE", "THEME"}).exit, 0);
  EXPECT_EQ(test::ReadBytes(file), "; my project\r\nLISTW=600\r\n");
  EXPECT_EQ(Cli(dir, {"settings", "unset", "NOSUCH"}).exit, 2);

  // --settings names another file, which is made when missing.
  EXPECT_EQ(Cli(dir, {"settings", "set", "--settings", "other.INI", "LISTW=5"}).exit, 0);
  EXPECT_EQ(test::ReadBytes(dir / "other.INI"), "LISTW=5\n");
  // Removing from a missing file succeeds without creating it.
  EXPECT_EQ(Cli(dir, {"settings", "unset", "--settings", "none.INI", "LISTW"}).exit, 0);
  EXPECT_FALSE(fs::exists(dir / "none.INI")) << "nothing to remove makes no file";
}

#ifndef _WIN32
// A settings file that is a link to nothing is reported by name rather than
// taken for no file, which would quietly run on the defaults.
TEST(CliTest, ABrokenLinkAsSettingsFileIsAnErrorNamingIt) {
  test::TempDir dir;
  // The link points to a name that does not exist in the folder.
  fs::create_symlink("gone.INI", dir / "tablesmith.INI");
  const std::vector<std::vector<std::string>> commands = {
      {"settings"}, {"check"}, {"generate", "--output", "out"}};
  for (const auto& args : commands) {
    const Result result = Cli(dir, args);
    EXPECT_EQ(result.exit, 2) << args.front();
    EXPECT_NE(result.err.find("\"tablesmith.INI\" is a link to \"gone.INI\", which does not exist"),
              std::string::npos)
        << result.err;
  }
  // Unlike the reading commands' exit 2, set exits 1 here, names the file, and leaves the link as
  // it was.
  const Result set = Cli(dir, {"settings", "set", "TEXTSOZE=22"});
  EXPECT_EQ(set.exit, 1);
  EXPECT_NE(set.err.find("tablesmith.INI"), std::string::npos) << set.err;
  EXPECT_TRUE(fs::is_symlink(dir / "tablesmith.INI")) << "the link is left as it is";
  EXPECT_FALSE(fs::exists(dir / "out"));
}
#endif

// A value that generate would refuse (one no run can represent, an error of
// the check, an output name no run can write) is refused as `settings set`
// reads it: exit 2, the setting and value named, and the file left as it was.
TEST(CliTest, SettingsSetRefusesWhatGenerateRefuses) {
  struct Case {
    std::string assignment;
    std::vector<std::string> said;  // parts of the message
  };
  // Theme names match by case, and a near miss gets a suggestion. A project name of only an
  // extension and spaces gives no name, and a slash or ".." in a name that would reach out of the
  // output folder is refused.
  const Case cases[] = {
      {"AGKVERSION=AGK classic", {"AGKVERSION \"AGK classic\" names no edition"}},
      {"AGKVERSION=", {"AGKVERSION \"\" names no edition", "\"AGK Classic\" or \"AGK Studio\""}},
      {"PROJECTNAME=", {"PROJECTNAME \"\" gives the project file no name"}},
      {"PROJECTNAME=.agk  ", {"PROJECTNAME \".agk  \" gives the project file no name"}},
      {"PROJECTNAME=a/b.agk", {"PROJECTNAME \"a/b.agk\"", "outside the output folder"}},
      {"OUTPUTFOLDER=", {"OUTPUTFOLDER is empty"}},
      {"TABLENAME=../x.db", {"TABLENAME: \"../x.db\"", "leads out of it"}},
      {"THEME=theme2", {"THEME: 'theme2'", "installed: Theme1, Theme2", "choose 'Theme2'"}},
      {"THEME=Mine", {"THEME: 'Mine'", "installed: Theme1, Theme2"}},
      {"FHEADER=say \"hi\"", {"FHEADER:", "double quote"}},
      {"LISTPREFIX=2x", {"LISTPREFIX: '2x'"}},
      {"FORMW=0", {"FORMW: 0"}},
      {"KEYBOARD=2", {"KEYBOARD: \"2\" is not 0 (off) or 1 (on)"}},
  };
  for (const Case& refused : cases) {
    test::TempDir dir;
    const fs::path file = dir / "tablesmith.INI";
    test::WriteBytes(file, "TEXTSOZE=18\n");
    // Each refused value is paired with a valid LISTW, so the unchanged file shows that nothing at
    // all is written.
    const Result result = Cli(dir, {"settings", "set", "LISTW=700", refused.assignment});
    EXPECT_EQ(result.exit, 2) << refused.assignment;
    for (const std::string& part : refused.said) {
      EXPECT_NE(result.err.find(part), std::string::npos) << part << " in " << result.err;
    }
    EXPECT_EQ(test::ReadBytes(file), "TEXTSOZE=18\n") << refused.assignment;
  }

  // The editions as they are spelt, and a project's own theme, are taken.
  test::TempDir dir;
  // themes/Mine in the working folder, a copy of Theme2, makes Mine a theme the check and the run
  // accept.
  fs::create_directories(dir / "themes");
  fs::copy(fs::path(TABLESMITH_MEDIA_FOLDER) / "Theme2", dir / "themes" / "Mine");
  for (const char* accepted :
       {"AGKVERSION=AGK Classic", "AGKVERSION=AGK Studio", "THEME=Mine", "KEYBOARD=1"}) {
    const Result result = Cli(dir, {"settings", "set", accepted});
    EXPECT_EQ(result.exit, 0) << accepted << ": " << result.err;
  }
  // Each accepted set appends or rewrites one line, so the second AGKVERSION replaces the first in
  // its place and the file keeps first-set order.
  EXPECT_EQ(test::ReadBytes(dir / "tablesmith.INI"),
            "AGKVERSION=AGK Studio\nTHEME=Mine\nKEYBOARD=1\n");
}

TEST(CliTest, OnlyAddAndImportMakeAStore) {
  test::TempDir dir;
  // out.csv exists beforehand, so the export case fails only for the missing store.
  test::WriteBytes(dir / "out.csv", "a\n");
  // change and delete without --store use the default store, which is missing here; all six
  // commands must refuse with the same hint.
  const std::vector<std::vector<std::string>> reading = {
      {"generate", "--store", "typo.sqlite", "--output", "out"},
      {"check", "--store", "typo.sqlite"},
      {"fields", "list", "--store", "typo.sqlite"},
      {"records", "export", "--store", "typo.sqlite", "out.csv"},
      {"fields", "change", "1", "--name", "x"},
      {"fields", "delete", "1"},
  };
  for (const auto& args : reading) {
    const Result result = Cli(dir, args);
    EXPECT_EQ(result.exit, 2) << args[0] << " " << args[1];
    EXPECT_NE(result.err.find("`fields add` or `fields import` makes a new store"),
              std::string::npos)
        << result.err;
  }
  EXPECT_FALSE(fs::exists(dir / "typo.sqlite"));
  EXPECT_FALSE(fs::exists(dir / "DBFIELDS.sqlite"));
  EXPECT_FALSE(fs::exists(dir / "out"));
  // Only listing takes a missing default store as an empty one.
  EXPECT_EQ(Cli(dir, {"fields", "list"}).exit, 0) << "the default store may be missing";
}

TEST(CliTest, AProjectsOwnThemeIsCheckedAndCopiedLikeAShippedOne) {
  test::TempDir dir;
  const fs::path mine = dir / "themes" / "Mine";
  fs::create_directories(mine);
  fs::copy(fs::path(TABLESMITH_MEDIA_FOLDER) / "Theme2", mine);
  // Overwriting ok.png with non-PNG bytes gives a warning only, so check still exits 0.
  test::WriteBytes(mine / "ok.png", "drawn by hand");
  ASSERT_EQ(
      Cli(dir, {"fields", "add", "--description", "Id", "--name", "id", "--type", "Integer"}).exit,
      0);
  const Result checked = Cli(dir, {"check", "--set", "THEME=Mine"});
  EXPECT_EQ(checked.exit, 0) << checked.out;
  // The results quote paths in the test's folder from there (InProcessCli.h).
  EXPECT_NE(
      checked.out.find("warning: The theme image " +
                       (fs::path("themes") / "Mine" / "ok.png").string() + " is not a PNG image."),
      std::string::npos)
      << checked.out;

  const Result generated = Cli(dir, {"generate", "--set", "THEME=Mine", "--output", "out"});
  EXPECT_EQ(generated.exit, 0) << generated.err;
  // The project's theme is copied byte for byte, the hand-drawn file included.
  EXPECT_EQ(test::ReadBytes(dir / "out" / "media" / "Mine" / "ok.png"), "drawn by hand");
}

TEST(CliTest, FieldCommandsWarnAboutWhatTheyStored) {
  test::TempDir dir;
  const Result first =
      Cli(dir, {"fields", "add", "--description", "Id", "--name", "id", "--type", "Integer"});
  EXPECT_EQ(first.exit, 0);
  // A valid name gives no warning, so stderr stays empty.
  EXPECT_EQ(first.err, "");
  const Result second =
      Cli(dir, {"fields", "add", "--description", "d", "--name", "my var", "--type", "String"});
  EXPECT_EQ(second.exit, 0);
  EXPECT_NE(second.err.find("warning: Field 2 'my var': 'my var' is not an AGK name"),
            std::string::npos)
      << second.err;
  // The warning covers only the field just changed, even though field 1 is also in the store.
  const Result changed = Cli(dir, {"fields", "change", "2", "--name", "ID"});
  EXPECT_EQ(changed.exit, 0);
  EXPECT_NE(changed.err.find("warning: Field 2 'ID'"), std::string::npos) << changed.err;
  EXPECT_EQ(changed.err.find("Field 1"), std::string::npos) << "only what was stored";

  test::WriteBytes(dir / "more.csv", "FIELD_DESCRIPTION,FIELDNAME,FIELDTYPE\nx,print,Integer\n");
  // The imported row is given the next ID, 3, and warned about like an added field.
  const Result imported = Cli(dir, {"fields", "import", "more.csv"});
  EXPECT_EQ(imported.exit, 0) << imported.err;
  EXPECT_NE(imported.err.find("warning: Field 3 'print'"), std::string::npos) << imported.err;
}

TEST(CliTest, GenerateRefusesOnCheckErrorsAndForceWritesTheUsualBytes) {
  test::TempDir dir;
  // The fixed epoch pins the header clock, so two runs write the same bytes.
  const std::map<std::string, std::string> epoch = {{"SOURCE_DATE_EPOCH", "1583399103"}};
  ASSERT_EQ(
      Cli(dir, {"fields", "add", "--description", "Number", "--name", "id", "--type", "Integer"})
          .exit,
      0);
  ASSERT_EQ(Cli(dir, {"fields", "add", "--description", "First name", "--name", "First Name",
                      "--type", "String"})
                .exit,
            0);

  // Without --force, a check error stops generate with exit 2, the message points to --force, and
  // no folder is made.
  const Result refused = Cli(dir, {"generate", "--output", "out"});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_NE(refused.err.find("error: Field 2 'First Name': 'First Name' is not an AGK name"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out")) << "nothing is written";

  const Result warned =
      Cli(dir, {"generate", "--output", "out", "--force", "--set", "LISTMAXRECORDS=30"}, epoch);
  EXPECT_EQ(warned.exit, 0) << warned.err;
  EXPECT_NE(warned.err.find("warning: LISTMAXRECORDS"), std::string::npos) << warned.err;

  // The same project through the run itself, as generate wrote it before the check.
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "direct").string();
  settings.LISTMAXRECORDS = 30;
  const FieldList fields = {{1, "Number", "id", "Integer"},
                            {2, "First name", "First Name", "String"}};
  const RunEnvironment pinned{TABLESMITH_MEDIA_FOLDER, [] { return HeaderClockFor("1583399103"); }};
  ASSERT_EQ(GenerateProject(settings, fields, pinned).outcome, RunReport::Outcome::Done);
  std::size_t compared = 0;
  // Only regular files at the top of the output are compared; the media subfolders are not, and
  // exactly 12 such files must match.
  for (const auto& entry : fs::directory_iterator(dir / "direct")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(test::ReadBytes(dir / "out" / name), test::ReadBytes(entry.path())) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 12u);
}

// The real program: its exit codes and streams as a shell sees them.
TEST(CliTest, TheProgramPrintsItsVersionAndExitsTwoWithoutACommand) {
  test::TempDir dir;
  const Result version = test::RunCliProgram(TABLESMITH_CLI_PATH, dir, {"--version"});
  EXPECT_EQ(version.exit, 0);
  EXPECT_EQ(version.out, "tablesmith-cli 1.0 (Build: 321)\n");
  // Alone it is answered first; among other words by the command line's parser.
  const Result among = test::RunCliProgram(TABLESMITH_CLI_PATH, dir, {"--version", "check"});
  EXPECT_EQ(among.exit, 0);
  EXPECT_EQ(among.out, version.out);
  // With no arguments, the program exits 2 with nothing on stdout and a pointer to --help on
  // stderr.
  const Result none = test::RunCliProgram(TABLESMITH_CLI_PATH, dir, {});
  EXPECT_EQ(none.exit, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("Run with --help for usage."), std::string::npos) << none.err;
}

}  // namespace
}  // namespace tablesmith

namespace tablesmith {
namespace {

// Relative names are found in the command line's working folder, and the
// process's current folder (which other threads share) stays where it is.
TEST(CliTest, RelativeNamesAreFoundInTheWorkingFolderWithoutChangingTheCurrentOne) {
  test::TempDir dir;
  const fs::path current = fs::current_path();
  test::WriteBytes(dir / "defs.csv",
                   "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n1,Number,id,Integer\n");
  test::WriteBytes(dir / "tablesmith.INI", "PROJECTNAME=FromFolder\n");
  ASSERT_EQ(Cli(dir, {"fields", "import", "defs.csv"}).exit, 0);
  const Result generated = Cli(dir, {"generate", "--output", "out"});
  ASSERT_EQ(generated.exit, 0) << generated.err;
  // The process's current folder must be the same after both commands.
  EXPECT_EQ(fs::current_path(), current);
  // The import made the default store in the temporary folder, resolved from the working folder.
  EXPECT_TRUE(fs::exists(dir / kDefaultStoreFile));
  EXPECT_TRUE(fs::exists(dir / "out" / "FromFolder.agk")) << "the folder's settings file is read";
  EXPECT_FALSE(fs::exists(current / "out")) << "nothing lands in the process's folder";
}

// SOURCE_DATE_EPOCH given to the command line (not set in the process) pins
// every header, also of files whose text did not change since the last run.
TEST(CliTest, TheEpochOfTheCliEnvironmentPinsEveryHeader) {
  test::TempDir dir;
  ASSERT_EQ(
      Cli(dir, {"fields", "add", "--description", "Number", "--name", "id", "--type", "Integer"})
          .exit,
      0);
  // Epoch 0 gives the header date printed for that instant.
  ASSERT_EQ(Cli(dir, {"generate", "--output", "out"}, {{"SOURCE_DATE_EPOCH", "0"}}).exit, 0);
  ASSERT_NE(test::ReadBytes(dir / "out" / "main.agc").find(" 1/01/1970"), std::string::npos);
  // The second run writes the same text apart from the header, and the header still follows the
  // new epoch.
  ASSERT_EQ(Cli(dir, {"generate", "--output", "out"}, {{"SOURCE_DATE_EPOCH", "1583399103"}}).exit,
            0);
  EXPECT_NE(test::ReadBytes(dir / "out" / "main.agc").find(" 5/03/2020"), std::string::npos);
}

}  // namespace
}  // namespace tablesmith
