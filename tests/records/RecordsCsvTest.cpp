/*
 * Checks ReadRecordsCsv, which turns CSV text into a RecordTable for a field list. The header
 * names columns by field name, and each row becomes a Record of typed values in the field list's
 * order. A field without a type is left out of the table, and an empty first cell becomes the
 * record's place. Bad text throws a DataError naming the row and column. The file also checks the
 * generated program's record limit and the row texts that ListRowTexts builds.
 */
#include <gtest/gtest.h>

#include "data/DataError.h"
#include "data/ListRows.h"
#include "data/RecordsCsv.h"
#include "generator/GeneratedProgram.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::F;

// memo has no type, so it takes no value in any table read for this list.
const FieldList kFields = {F("id", "Integer"), F("name", "String"), F("price", "Float"),
                           F("memo", "")};

// Returns the error message, or "<accepted>" when the text reads, so a read that fails to throw
// also fails the caller's find.
std::string ErrorOf(const std::string& csv, const FieldList& fields = kFields) {
  try {
    ReadRecordsCsv(csv, fields);
  } catch (const DataError& error) {
    return error.what();
  }
  return "<accepted>";
}

TEST(RecordsCsvTest, HeaderNamesTheFieldsInAnyOrderAndCase) {
  // The input has a UTF-8 byte order mark, a header in another order and case, CR LF line ends, a
  // quoted value with doubled quotes and a comma, a blank line that is skipped, and a last row
  // without a line end.
  const RecordTable table = ReadRecordsCsv(
      "\xEF\xBB\xBF"
      "PRICE,Name,ID\r\n2.5,Ann,7\r\n0,\"Bob \"\"B\"\", Jr\",\r\n\r\n-0.125,,3",
      kFields);
  ASSERT_EQ(table.fields.size(), 3u) << "memo has no type and holds no value";
  ASSERT_EQ(table.records.size(), 3u);
  // Values come in field order (id, name, price), not in the header's order (PRICE, Name, ID).
  EXPECT_EQ(table.records[0], (Record{7, std::string("Ann"), 2.5f}));
  // The first field holds the record number: empty means the record's place.
  EXPECT_EQ(std::get<std::int32_t>(table.records[1][0]), 2);
  EXPECT_EQ(std::get<std::string>(table.records[1][1]), "Bob \"B\", Jr");
  // The last line gives the third record: an empty name and the id 3.
  EXPECT_EQ(table.records[2], (Record{3, std::string(""), -0.125f}));
}

TEST(RecordsCsvTest, AnEmptyFirstCellIsTheRecordNumberWhateverItsType) {
  // The rule holds for Integer, Float and String first fields, and ValueText shows the number 2 as
  // "2" for each.
  for (const char* type : {"Integer", "Float", "String"}) {
    const RecordTable table = ReadRecordsCsv("key,x\n,a\n,b\n", {F("key", type), F("x", "String")});
    const RecordValue second = table.records[1][0];
    EXPECT_EQ(ValueText(second), "2") << type;
  }
}

// A file written for earlier fields still reads: a field without a column
// starts at 0 or "" (the first at the record's number), and a column of a
// removed field is ignored with a warning.
TEST(RecordsCsvTest, AFileForEarlierFieldsFollowsTheFields) {
  std::vector<std::string> warnings;
  // colour names no field, so it draws one warning giving its place and the table's typed fields.
  // price has no column and reads as 0, and the empty id reads as 1.
  const RecordTable table =
      ReadRecordsCsv("NAME,colour,id\nAnn,red,\nBob,blue,9\n", kFields, &warnings);
  ASSERT_EQ(table.records.size(), 2u);
  EXPECT_EQ(table.records[0], (Record{1, std::string("Ann"), 0.0f}));
  EXPECT_EQ(table.records[1], (Record{9, std::string("Bob"), 0.0f}));
  EXPECT_EQ(warnings, std::vector<std::string>{"row 1, column 2: \"colour\" names no field of the "
                                               "table (id, name, price); its values are ignored"});
  // With no id column at all, the first field still takes the record's place, 1.
  const RecordTable noFirst = ReadRecordsCsv("price\n1.5\n", kFields);
  EXPECT_EQ(noFirst.records[0], (Record{1, std::string(""), 1.5f}));
}

TEST(RecordsCsvTest, BadFilesAreRefusedNamingRowAndColumn) {
  // Integers must lie from -2^31 to 2^31 - 1, so 2147483648 fails. 1e39 is beyond a 32-bit float's
  // largest value of about 3.4e38. nan, inf and a decimal comma are not decimal numbers. The
  // length 24 keeps the NUL byte inside the string.
  const struct {
    std::string csv;
    std::string expected;
  } cases[] = {
      {"", "the file is empty"},
      {"id;name;price\n", "(the values must be separated by commas)"},
      {"colour,size\n1,2\n",
       "row 1, column 1: \"colour\" is not a field of the table (id, name, price)"},
      {"id,name,price,NAME\n", "row 1, column 4: the field name is named twice"},
      {"id,name,price\n1,a\n", "row 2 has 2 values; the header names 3 columns"},
      {"id,name,price\n1,a,1\n\n1,a,1,4\n", "row 4 has 4 values"},
      {"id,name,price\nx,a,1\n",
       "row 2, column id (Integer): \"x\" is not a whole number from -2147483648 to 2147483647"},
      {"id,name,price\n1,a,1\n2147483648,a,1\n",
       "row 3, column id (Integer): \"2147483648\" is not a whole number"},
      {"id,name,price\n1.5,a,1\n", "row 2, column id (Integer)"},
      {"id,name,price\n1,a,\n", "row 2, column price (Float): \"\" is not a decimal number"},
      {"id,name,price\n1,a,1e39\n",
       "row 2, column price (Float): \"1e39\" does not fit a 32-bit float"},
      {"id,name,price\n1,a,nan\n", "row 2, column price (Float): \"nan\" is not a decimal number"},
      {"id,name,price\n1,a,inf\n", "row 2, column price (Float): \"inf\" is not a decimal number"},
      {"id,name,price\n1,a,\"1,5\"\n",
       "row 2, column price (Float): \"1,5\" is not a decimal number"},
      {"id,name,price\n1,\"two\nlines\",1\n",
       "row 2, column name (String): the text cannot be stored: it holds the control character "
       "U+000A"},
      {"id,name,price\n1,tab\there,1\n", "U+0009"},
      {std::string("id,name,price\n1,nul\0x,1\n", 24), "U+0000"},
      {"id,name,price\n1,\xC3(,1\n",
       "row 2, column name (String): the text cannot be stored: it is not valid UTF-8"},
      {"id,name,price,memo\n1,a,1,note\n", "row 2, column memo: the field has no type"},
      {"id,name,price\n1,\"open,1\n", "row 2, column 2: a quoted value is not closed"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.csv);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST(RecordsCsvTest, FieldsThatShareANameCannotBeToldApart) {
  // Names that match regardless of case cannot be told apart by a header, so the field list itself
  // is refused.
  EXPECT_NE(ErrorOf("id,name\n", {F("id", "Integer"), F("name", "String"), F("Name", "Float")})
                .find("are both named \"Name\""),
            std::string::npos);
}

TEST(RecordsCsvTest, MoreRecordsThanTheProgramLoadsAreRefused) {
  // The program keeps records at 1..N and clears list entry N + 1, which must lie within the
  // bound of its arrays: N may be at most the bound less one.
  EXPECT_EQ(kMaxLoadableRecords, kRecordArrayBound - 1);
  const FieldList fields = {F("id", "Integer")};
  std::string csv = "id\n";
  // Each quoted empty cell is a record whose id becomes its place, and exactly the limit reads.
  for (int i = 0; i < kMaxLoadableRecords; ++i) csv += "\"\"\n";
  EXPECT_EQ(ReadRecordsCsv(csv, fields).records.size(), std::size_t(kMaxLoadableRecords));
  // One record more: the message counts 100000 records and points at row 100001, because the
  // header is row 1.
  csv += "5\n";
  EXPECT_NE(ErrorOf(csv, fields)
                .find("the file holds 100000 records; the generated program can "
                      "load at most 99999 (row 100001 is the first too many)"),
            std::string::npos);
}

TEST(RecordsCsvTest, ListRowsShowTheMembersTheProgramShows) {
  const FieldList fields = {F("id", "Integer"), F("surname", "String"), F("name", "String"),
                            F("price", "Float")};
  const RecordTable table =
      ReadRecordsCsv("id,surname,name,price\n,Doe,Jane,2.5\n,Roe,Rick,0\n", fields);
  // The third argument caps the number of rows: with two records and a cap of 5 both show, and a
  // cap of 1 leaves one.
  EXPECT_EQ(ListRowTexts(fields, table, 5),
            (std::vector<std::string>{"1: Jane Doe: ", "2: Rick Roe: "}))
      << "name before surname, as the generated row text";
  EXPECT_EQ(ListRowTexts(fields, table, 1).size(), 1u);
  const FieldList other = {F("id", "Integer"), F("memo", ""), F("price", "Float"),
                           F("qty", "Integer"), F("label", "String")};
  const RecordTable priced = ReadRecordsCsv("id,price,qty,label\n4,2.5,3,x\n", other);
  // The untyped memo is skipped, price shows as 2.500000 and qty as 3, and the String label's
  // value does not appear. The record's id is 4 yet its text starts with 1.
  EXPECT_EQ(ListRowTexts(other, priced, 5), (std::vector<std::string>{"1: 2.500000 3: "}));
}

}  // namespace
}  // namespace tablesmith
