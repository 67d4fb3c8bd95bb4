#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <regex>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/RecordsCsv.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

using test::F;

// What the generated program does with its data file, read from the code that
// WriteFileUtilsInc writes: loadfile's ReadInteger/ReadFloat/ReadString calls
// after the record count, in order, and SaveToFile's matching writes.
struct GeneratedFileCode {
  std::vector<std::string> loadCommands;  // "Integer", "Float" or "String" per member
  std::vector<std::string> saveCommands;
  bool countFirst = false;  // SaveToFile writes the record count before the records
};

GeneratedFileCode ReadGeneratedCode(const FieldList& fields) {
  const test::Lines body = test::BodyOf(WriteFileUtilsInc, ProjectSettings{}, fields);
  GeneratedFileCode code;
  const std::regex load(R"(^ +prg_db\[i\]\.\w+ = Read(Integer|Float|String)\(1\)$)");
  const std::regex save(R"(^ +Write(Integer|Float|String)\(1,prg_db\[i\]\.\w+\)$)");
  std::string function;
  std::smatch match;
  for (const std::string& line : body) {
    if (line.rfind("Function ", 0) == 0) function = line;
    if (function == "Function list_loadfile()" && std::regex_match(line, match, load)) {
      code.loadCommands.push_back(match[1]);
    }
    if (function == "Function list_SaveToFile()") {
      if (line == "    WriteInteger(1,prg_total_records)" && code.saveCommands.empty()) {
        code.countFirst = true;
      }
      if (std::regex_match(line, match, save)) code.saveCommands.push_back(match[1]);
    }
  }
  return code;
}

// A reader that follows the generated loadfile: ReadInteger and ReadFloat take
// 4 bytes little-endian, ReadString takes the bytes up to a 0 byte.
std::vector<std::vector<std::string>> ReadAsTheProgram(const GeneratedFileCode& code,
                                                       const std::string& bytes) {
  std::size_t at = 0;
  auto word = [&] {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      value |= std::uint32_t(static_cast<unsigned char>(bytes.at(at++))) << (8 * k);
    }
    return value;
  };
  const auto count = static_cast<std::int32_t>(word());
  std::vector<std::vector<std::string>> records;
  for (std::int32_t i = 1; i <= count; ++i) {
    std::vector<std::string> record;
    for (const std::string& command : code.loadCommands) {
      if (command == "Integer") {
        record.push_back(std::to_string(static_cast<std::int32_t>(word())));
      } else if (command == "Float") {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", double(std::bit_cast<float>(word())));
        record.push_back(text);
      } else {
        const std::size_t end = bytes.find('\0', at);
        record.push_back(bytes.substr(at, end - at));
        at = end + 1;
      }
    }
    records.push_back(record);
  }
  EXPECT_EQ(at, bytes.size()) << "the program reads every byte";
  return records;
}

TEST(DataFileTest, BytesAreWhatTheGeneratedLoadfileReads) {
  // Store order, not type order; a field without a type holds no value.
  const FieldList fields = {F("id", "Integer"),  F("note", "String"), F("skip", ""),
                            F("price", "Float"), F("name", "String"), F("count", "Integer")};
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
  EXPECT_EQ(
      ReadAsTheProgram(code, bytes),
      (std::vector<std::vector<std::string>>{{"1", "Grüße 日本", "1.5", "Smith, J", "-2147483648"},
                                             {"9", "", "-3.40282347e+38", "😀", "2147483647"}}));
  // The count and the first value, byte by byte.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\x00\x00\x00\x01\x00\x00\x00", 8));
}

TEST(DataFileTest, ExtremeValuesSurviveTheRoundTripExactly) {
  const FieldList fields = {F("i", "Integer"), F("f", "Float"), F("s", "String")};
  const float floats[] = {std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          -0.0f,
                          0.1f,
                          16777217.0f};
  RecordTable table{fields, {}};
  const std::int32_t integers[] = {std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max(),
                                   0,
                                   -1,
                                   1,
                                   42,
                                   7};
  for (std::size_t k = 0; k < std::size(floats); ++k) {
    table.records.push_back({integers[k], floats[k], std::string(k, 'x') + "é"});
  }
  const std::string csv = FormatRecordsCsv(table);
  const RecordTable fromCsv = ReadRecordsCsv(csv, fields);
  const RecordTable fromFile = ReadDataFile(WriteDataFile(fromCsv), fields);
  ASSERT_EQ(fromFile.records.size(), table.records.size());
  for (std::size_t k = 0; k < table.records.size(); ++k) {
    EXPECT_EQ(std::get<std::int32_t>(fromFile.records[k][0]), integers[k]);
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
  EXPECT_EQ(WriteDataFile(empty), std::string(4, '\0'));
  EXPECT_EQ(FormatRecordsCsv(ReadDataFile(std::string(4, '\0'), fields)), "id,name\n");
}

}  // namespace
}  // namespace tablesmith
