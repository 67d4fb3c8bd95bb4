/*
 * Checks the binary data file in three ways: against the reading and saving commands that the
 * generated program contains, through round trips between CSV text and the file, and through the
 * errors that report a file which does not fit its table. WriteDataFile encodes a RecordTable,
 * ReadDataFile decodes bytes against a field list and throws DataError when they do not fit, and
 * ReadRecordsCsv and FormatRecordsCsv convert to and from CSV text. From the bytes checked here,
 * the file starts with a 4-byte little-endian record count, followed by each typed field's value
 * in store order, with strings ended by a 0 byte.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/RecordsCsv.h"
#include "support/GeneratorTestSupport.h"
#include "support/ProgramDataReader.h"

namespace tablesmith {
namespace {

using test::F;
using test::GeneratedFileCode;
using test::ReadAsTheProgram;
using test::ReadGeneratedCode;

TEST(DataFileTest, BytesAreWhatTheGeneratedLoadfileReads) {
  // Store order, not type order; a field without a type holds no value.
  const FieldList fields = {F("id", "Integer"),  F("note", "String"), F("skip", ""),
                            F("price", "Float"), F("name", "String"), F("count", "Integer")};
  // The untyped "skip" field has no load command, so six fields give five commands, in store
  // order, not grouped by type.
  const GeneratedFileCode code = ReadGeneratedCode(fields);
  ASSERT_EQ(code.loadCommands,
            (std::vector<std::string>{"Integer", "String", "Float", "String", "Integer"}));
  EXPECT_EQ(code.saveCommands, code.loadCommands) << "SaveToFile writes what loadfile reads";
  EXPECT_TRUE(code.countFirst);

  const RecordTable table = ReadRecordsCsv(
      "id,note,skip,price,name,count\n"
      ",Grüße 日本,,1.5,\"Smith, J\",-2147483648\n"
      "9,,,-3.40282347e38,😀,2147483647\n",
      fields);
  const std::string bytes = WriteDataFile(table);
  // The program's reader sees the empty id as 1, and prints the Float as -3.40282347e+38.
  EXPECT_EQ(
      ReadAsTheProgram(code, bytes),
      (std::vector<std::vector<std::string>>{{"1", "Grüße 日本", "1.5", "Smith, J", "-2147483648"},
                                             {"9", "", "-3.40282347e+38", "😀", "2147483647"}}));
  // The count and the first value, byte by byte.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\x00\x00\x00\x01\x00\x00\x00", 8));
}

TEST(DataFileTest, ExtremeValuesSurviveTheRoundTripExactly) {
  const FieldList fields = {F("i", "Integer"), F("f", "Float"), F("s", "String")};
  // The values are the largest and lowest Floats, the smallest normal and the smallest subnormal
  // Float, negative zero, 0.1, which has no exact binary form, and 16777217, which a float cannot
  // hold and which the compiler rounds to 16777216 before the test runs.
  const float floats[] = {std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          -0.0f,
                          0.1f,
                          16777217.0f};
  RecordTable table{fields, {}};
  // Paired with the floats by index, so both arrays need the same length; the loop takes its count
  // from floats.
  const std::int32_t integers[] = {std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max(),
                                   0,
                                   -1,
                                   1,
                                   42,
                                   7};
  for (std::size_t k = 0; k < std::size(floats); ++k) {
    // Record k's string has k 'x' characters followed by "é", which is 2 bytes in UTF-8, so the
    // string lengths vary from 2 to 8 bytes.
    table.records.push_back({integers[k], floats[k], std::string(k, 'x') + "é"});
  }
  const std::string csv = FormatRecordsCsv(table);
  const RecordTable fromCsv = ReadRecordsCsv(csv, fields);
  // The values go from the table to CSV text, back to a table, through the binary file and back
  // again, so both the text form and the binary form must be exact.
  const RecordTable fromFile = ReadDataFile(WriteDataFile(fromCsv), fields);
  ASSERT_EQ(fromFile.records.size(), table.records.size());
  for (std::size_t k = 0; k < table.records.size(); ++k) {
    EXPECT_EQ(std::get<std::int32_t>(fromFile.records[k][0]), integers[k]);
    // The bits are compared, not the values, because -0.0f == 0.0f would let a lost sign pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(fromFile.records[k][1])),
              std::bit_cast<std::uint32_t>(floats[k]))
        << "float " << k << " kept every bit";
    EXPECT_EQ(std::get<std::string>(fromFile.records[k][2]), std::string(k, 'x') + "é");
  }
  EXPECT_EQ(FormatRecordsCsv(fromFile), csv) << "CSV -> data file -> CSV gives the same text";
}

TEST(DataFileTest, AFileThatDoesNotMatchTheTableIsReportedNamingTheRecord) {
  const FieldList fields = {F("id", "Integer"), F("name", "String"), F("price", "Float")};
  const std::string good =
      WriteDataFile(ReadRecordsCsv("id,name,price\n1,Ann,2.5\n2,Bob,3\n", fields));
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"", "is 0 bytes long"},
      {std::string("\x01\x00", 2), "is 2 bytes long"},
      {std::string("\xff\xff\xff\xff", 4), "record count -1"},
      {good.substr(0, good.size() - 2), "record 2 of 2, field price (Float): the file ends"},
      {good.substr(0, 4 + 4 + 2),
       "record 1 of 2, field name (String): the text at byte 9 has no closing 0 byte"},
      {good + "x", "1 bytes follow record 2"},
  };
  for (const auto& c : cases) {
    try {
      // If no DataError is thrown the case fails; any other exception type would escape the catch
      // and fail the test as well.
      ReadDataFile(c.bytes, fields);
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
  // Read with a table of other fields, the same bytes do not fit either.
  EXPECT_THROW(ReadDataFile(good, {F("id", "Integer"), F("price", "Float")}), DataError);
  EXPECT_EQ(ReadDataFile(good, fields).records.size(), 2u);
}

TEST(DataFileTest, AnEmptyTableHasOnlyTheCount) {
  const FieldList fields = {F("id", "Integer"), F("name", "String")};
  const RecordTable empty = ReadRecordsCsv("id,name\n", fields);
  // Zero records give just the count, which is four 0 bytes; reading them back yields a CSV that
  // has only its header line.
  EXPECT_EQ(WriteDataFile(empty), std::string(4, '\0'));
  EXPECT_EQ(FormatRecordsCsv(ReadDataFile(std::string(4, '\0'), fields)), "id,name\n");
}

}  // namespace
}  // namespace tablesmith
