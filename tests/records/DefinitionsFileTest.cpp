/*
 * Checks reading and writing field definitions as CSV and JSON. In the round trips a list is
 * formatted and read back, and Numbered replaces the IDs before comparing, so only the other
 * members must survive. Reading finds columns by name in any case and order, and it accepts both
 * spellings of the description column but not both at once. Bad input is refused with a DataError
 * naming the row or object and the column.
 */
#include <gtest/gtest.h>

#include "data/DataError.h"
#include "data/DefinitionsFile.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::F;

// Sets each ID to its 1-based place, so a list read back compares equal whatever IDs the reader
// gave it.
FieldList Numbered(FieldList fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].ID = static_cast<std::int32_t>(i + 1);
  return fields;
}

// Texts that need quoting or escaping in one format or the other.
const FieldList kTricky =
    Numbered({F("id", "Integer", "Record number"), F("name", "String", "Name, \"first\""),
              F("größe", "Float", "Größe in m² — 日本"), F("x", "", ""),
              F("back\\slash", "String", "  spaced  ")});

// kTricky holds commas and quotes for CSV quoting, a backslash and quotes for JSON escaping,
// non-ASCII text for UTF-8, empty type and description cells, and a description whose leading and
// trailing spaces must be kept.
TEST(DefinitionsFileTest, WhatIsPrintedReadsBackAsTheSameDefinitions) {
  EXPECT_EQ(Numbered(ReadFieldsCsv(FormatFieldsCsv(kTricky))), kTricky);
  EXPECT_EQ(Numbered(ReadFieldsJson(FormatFieldsJson(kTricky))), kTricky);
  // An empty list also round-trips to an empty list.
  EXPECT_TRUE(ReadFieldsCsv(FormatFieldsCsv({})).empty());
  EXPECT_TRUE(ReadFieldsJson(FormatFieldsJson({})).empty());
}

// DECIMALS is printed only for lists that use it, and a file without it
// reads as every option off. A misused value is read as given: the check
// reports it.
TEST(DefinitionsFileTest, TheDecimalsColumnIsPrintedWhenUsedAndReadWhenPresent) {
  FieldList withDecimals = kTricky;
  // Field 3 is a Float with 2 decimals, and field 1 is an Integer given 9; the reader keeps that
  // value as given.
  withDecimals[2].DECIMALS = 2;
  withDecimals[0].DECIMALS = 9;
  EXPECT_EQ(Numbered(ReadFieldsCsv(FormatFieldsCsv(withDecimals))), withDecimals);
  EXPECT_EQ(Numbered(ReadFieldsJson(FormatFieldsJson(withDecimals))), withDecimals);
  // With DECIMALS in use the CSV gains a fifth column, and a field without DECIMALS, like x,
  // prints an empty cell there.
  EXPECT_EQ(FormatFieldsCsv({withDecimals[2], withDecimals[3]}),
            "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE,DECIMALS\n"
            "3,Größe in m² — 日本,größe,Float,2\n4,x,x,,\n");
  // JSON leaves out the key when no field in the list sets DECIMALS, and the table format leaves
  // it out for kTricky, which sets none.
  EXPECT_EQ(FormatFieldsJson({withDecimals[3]}).find("DECIMALS"), std::string::npos);
  EXPECT_EQ(FormatFieldsTable(kTricky).find("DECIMALS"), std::string::npos);

  // DECIMALS 0 is a set value, distinct from unset. The lowercase decimals header is accepted, and
  // both an empty cell and a JSON null read as unset, so id equals a plain F result.
  FieldDefinition price = F("price", "Float", "Price");
  price.DECIMALS = 0;
  EXPECT_EQ(ReadFieldsCsv("FIELD_DESCRPTION,FIELDNAME,FIELDTYPE,decimals\nPrice,price,Float,0\n"
                          "Id,id,Integer,\n"),
            (FieldList{price, F("id", "Integer", "Id")}));
  EXPECT_EQ(ReadFieldsJson(R"([{"FIELD_DESCRPTION": "Price", "FIELDNAME": "price",
                                "FIELDTYPE": "Float", "DECIMALS": 0},
                               {"FIELD_DESCRPTION": "Id", "FIELDNAME": "id",
                                "FIELDTYPE": "Integer", "DECIMALS": null}])"),
            (FieldList{price, F("id", "Integer", "Id")}));
}

TEST(DefinitionsFileTest, ColumnsAreFoundByNameAndTheIdIsOptional) {
  // Header names are read in any letter case and order, with CR LF line ends and a quoted comma,
  // and no ID column is needed.
  const FieldList read = ReadFieldsCsv(
      "fieldtype,FieldName,FIELD_DESCRPTION\r\nInteger,id,Key\r\nString,name,\"a,b\"\r\n");
  EXPECT_EQ(read, (FieldList{F("id", "Integer", "Key"), F("name", "String", "a,b")}));
  // The description's column under its usual spelling is the same column.
  EXPECT_EQ(ReadFieldsCsv("FIELD_DESCRIPTION,FIELDNAME,FIELDTYPE\nKey,id,Integer\n"),
            (FieldList{F("id", "Integer", "Key")}));
  // FIELD_DESCRIPTION and FIELD_DESCRPTION name one column, so a header holding both names it
  // twice.
  EXPECT_THROW(ReadFieldsCsv("FIELD_DESCRIPTION,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n"),
               DataError);
  EXPECT_EQ(ReadFieldsJson(R"([{"FIELDNAME": "a\u00e9\ud83d\ude00", "FIELDTYPE": "",
                                "FIELD_DESCRPTION": "d", "ID": null}])"),
            (FieldList{F("aé😀", "", "d")}));
  // The format follows the file extension compared without case; a name with no extension, such as
  // "json", falls back to CSV.
  EXPECT_EQ(DefinitionsFormatOf("defs.JSON"), DefinitionsFormat::Json);
  EXPECT_EQ(DefinitionsFormatOf("defs.csv"), DefinitionsFormat::Csv);
  EXPECT_EQ(DefinitionsFormatOf("json"), DefinitionsFormat::Csv);
}

TEST(DefinitionsFileTest, BadRowsAreRefusedNamingRowAndColumn) {
  const std::string header = "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n";
  // A name one character over the 39-character limit in the expected message.
  const std::string forty(40, 'n');
  // Row numbers count the header as row 1. Header faults name the column by its place and value
  // faults by its column name. JSON objects are counted from 1, and a syntax error gives the line
  // and column within the text.
  const struct {
    std::string text;
    DefinitionsFormat format;
    std::string expected;
  } cases[] = {
      {"", DefinitionsFormat::Csv, "the file is empty"},
      {"ID,FIELDNAME,FIELDTYPE\n", DefinitionsFormat::Csv,
       "row 1: the column FIELD_DESCRPTION is missing"},
      {"ID\n", DefinitionsFormat::Csv,
       "row 1: the columns FIELD_DESCRPTION, FIELDNAME and FIELDTYPE are missing"},
      {"ID,FIELDNAME,FIELDTYPE,FIELD_DESCRPTION,Colour\n", DefinitionsFormat::Csv,
       "row 1, column 5: \"Colour\" is not a column"},
      {"FIELDNAME,FIELDNAME,FIELDTYPE,FIELD_DESCRPTION\n", DefinitionsFormat::Csv,
       "row 1, column 2: FIELDNAME is named twice"},
      {header + "1,a,b,String\n2,c,d\n", DefinitionsFormat::Csv,
       "row 3 has 3 values; the header has 4"},
      {header + "1,a,b,String\n2,c,d,Text\n", DefinitionsFormat::Csv,
       "row 3, column FIELDTYPE: FIELDTYPE \"Text\" is not a known type"},
      {header + "1,a," + forty + ",String\n", DefinitionsFormat::Csv,
       "row 2, column FIELDNAME: FIELDNAME \"" + forty + "\" is 40 characters long; at most 39"},
      {header + "1,\"two\nlines\",b,String\n", DefinitionsFormat::Csv,
       "row 2, column FIELD_DESCRPTION: it holds the control character U+000A"},
      {header + "1,a,b\x01,String\n", DefinitionsFormat::Csv,
       "row 2, column FIELDNAME: it holds the control character U+0001"},
      {header + "1,a,\xFF,String\n", DefinitionsFormat::Csv,
       "row 2, column FIELDNAME: it is not valid UTF-8"},
      {header + "x,a,b,String\n", DefinitionsFormat::Csv,
       "row 2, column ID: \"x\" is not a definition number"},
      {"{}", DefinitionsFormat::Json, "must hold an array"},
      {"[1]", DefinitionsFormat::Json, "object 1 is not an object"},
      {R"([{"FIELD_DESCRPTION":"","FIELDNAME":"a","FIELDTYPE":""},{"FIELDNAME":"b","FIELDTYPE":""}])",
       DefinitionsFormat::Json, "object 2: the column FIELD_DESCRPTION is missing"},
      {R"([{"FIELD_DESCRPTION":"","FIELDNAME":5,"FIELDTYPE":""}])", DefinitionsFormat::Json,
       "object 1, column FIELDNAME: not a text in quotes"},
      {R"([{"FIELD_DESCRPTION":"a\tb","FIELDNAME":"a","FIELDTYPE":""}])", DefinitionsFormat::Json,
       "object 1, column FIELD_DESCRPTION: it holds the control character U+0009"},
      {R"([{"FIELD_DESCRPTION":"","FIELDNAME":"a","FIELDTYPE":"Real"}])", DefinitionsFormat::Json,
       "object 1, column FIELDTYPE"},
      {R"([{"FIELD_DESCRPTION":"","FIELDNAME":"a","FIELDTYPE":"", "size": 3}])",
       DefinitionsFormat::Json, "object 1, key \"size\": not a column"},
      {"[{\"FIELDNAME\": \"a\",\n  \"FIELDTYPE\" \"\"}]", DefinitionsFormat::Json,
       "line 2, column 15: ':' expected"},
      {R"([{"FIELDNAME": "\ud800"}])", DefinitionsFormat::Json, "lone surrogate"},
      {"[] []", DefinitionsFormat::Json, "more text follows"},
      {"FIELD_DESCRPTION,FIELDNAME,FIELDTYPE,DECIMALS\na,b,Float,two\n", DefinitionsFormat::Csv,
       "row 2, column DECIMALS: \"two\" is not a whole number"},
      {"FIELD_DESCRPTION,FIELDNAME,FIELDTYPE,DECIMALS,DECIMALS\n", DefinitionsFormat::Csv,
       "row 1, column 5: DECIMALS is named twice"},
      {R"([{"FIELD_DESCRPTION":"","FIELDNAME":"a","FIELDTYPE":"Float","DECIMALS":"2"}])",
       DefinitionsFormat::Json, "object 1, column DECIMALS: not a number"},
      {R"([{"FIELD_DESCRPTION":"","FIELDNAME":"a","FIELDTYPE":"Float","DECIMALS":1.5}])",
       DefinitionsFormat::Json, "object 1, column DECIMALS: \"1.5\" is not a whole number"},
  };
  // Each text is read in the format given with it, and a case passes only if reading throws a
  // DataError whose message contains the expected part.
  for (const auto& c : cases) {
    try {
      ReadFields(c.text, c.format);
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace tablesmith
