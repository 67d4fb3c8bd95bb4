/*
 * Tests LineWriter, which keeps one generated file's lines in memory, and the helpers that turn
 * them into disk bytes and a dated header. Lines are stored as written except for the length cut.
 * FormatLineForDisk strips trailing blanks and appends CR LF, and ExportFile writes each line that
 * way. The header clock is passed in as test::FixedClock, so the dates are fixed.
 */
#include "generator/LineWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "run/GenerateProject.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::ReadBytes;

TEST(LineWriterTest, DiskFormatCutsStripsAndEndsWithCrLf) {
  struct Case {
    std::string entry;
    std::string expected;
  };
  // The disk cut keeps 1024 characters: 1030 ASCII bytes become 1024, while 1023 a's plus ä ö keep
  // ä, which makes 1025 bytes. The limit counts characters, not bytes.
  const std::string long1030 = std::string(1020, 'a') + "bcdefghijk";
  const std::string umlauts = std::string(1023, 'a') + "\xC3\xA4\xC3\xB6";  // ä ö
  const Case cases[] = {
      {"    ", "\r\n"},
      {"Sync() ", "Sync()\r\n"},
      {"", "\r\n"},
      {"a\tb \t", "a\tb \t\r\n"},  // only blanks are trailing spaces
      {"  lead", "  lead\r\n"},
      {long1030, std::string(1020, 'a') + "bcde\r\n"},
      {umlauts, std::string(1023, 'a') + "\xC3\xA4\r\n"},  // never splits a character
      {std::string(1024, 'x') + "   ", std::string(1024, 'x') + "\r\n"},
      {std::string(1020, 'x') + "    yy", std::string(1020, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLineForDisk(c.entry), c.expected) << "entry of " << c.entry.size() << " bytes";
  }
}

TEST(LineWriterTest, WriteLineAppendsAndStartFileClears) {
  LineWriter writer(test::FixedClock);
  writer.WriteLine("SetSpriteSize");
  writer.WriteLine("next  ");
  EXPECT_EQ(writer.Lines(), (std::vector<std::string>{"SetSpriteSize", "next  "}));

  writer.StartFile();
  EXPECT_TRUE(writer.Lines().empty());
}

TEST(LineWriterTest, LongLineIsCutToTheEntryLengthWithoutSplittingACharacter) {
  // One short of the limit, so the two-byte ä exactly fills the entry and ö is dropped.
  const std::string almostFull(LineWriter::kMaxEntryLength - 1, 'z');
  LineWriter writer;
  writer.WriteLine(std::string(6000, 'z'));
  writer.WriteLine(almostFull + "\xC3\xA4\xC3\xB6");  // ä ö: one more fits
  EXPECT_EQ(writer.Lines()[0], std::string(LineWriter::kMaxEntryLength, 'z'));
  EXPECT_EQ(writer.Lines()[1], almostFull + "\xC3\xA4");
}

TEST(LineWriterTest, HeaderCommentBlock) {
  LineWriter writer(test::FixedClock);
  WriteHeaderComment(writer);
  const auto& lines = writer.Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "/* Created with Tablesmith for AGK");
  EXPECT_EQ(lines[2], "Version 1.0 (Build: 321)");
  // The day is padded with a blank to two places (" 5"), and the month with a zero ("03").
  EXPECT_EQ(lines[5], "Date:   5/03/2020  Time: 09:05:03");
  EXPECT_EQ(lines[6], "*/");
  EXPECT_EQ(lines[7], "");
}

TEST(LineWriterTest, HeaderDatePictures) {
  std::tm time = test::FixedClock();
  time.tm_mday = 25;
  // tm_mon counts from 0, so 11 prints as month 12.
  time.tm_mon = 11;
  time.tm_hour = 23;
  time.tm_min = 59;
  time.tm_sec = 0;
  EXPECT_EQ(FormatHeaderDate(time), "25/12/2020");
  EXPECT_EQ(FormatHeaderTime(time), "23:59:00");
}

TEST(LineWriterTest, SourceDateEpochIsReadInUtc) {
  // The value is read as seconds in UTC and gives the same moment as FixedClock.
  const std::tm time = HeaderClockFor("1583399103");  // 2020-03-05 09:05:03 UTC
  EXPECT_EQ(FormatHeaderDate(time) + " " + FormatHeaderTime(time), " 5/03/2020 09:05:03");
}

TEST(LineWriterTest, ExportFileWritesLinesAndEmptyListGivesZeroBytes) {
  test::TempDir dir;
  // A false result means the export succeeded.
  ASSERT_FALSE(ExportFile({"a  ", "", "    ", "b"}, dir / "x.inc"));
  EXPECT_EQ(ReadBytes(dir / "x.inc"), "a\r\n\r\n\r\nb\r\n");
  ASSERT_FALSE(ExportFile({}, dir / "empty.inc"));
  EXPECT_EQ(ReadBytes(dir / "empty.inc"), "");
  // The two exported files must be the only directory entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace tablesmith
